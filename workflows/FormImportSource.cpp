/*
 * Turns a Visual Basic 6 form into menus that can be imported. The scan reads the form, collects
 * its warnings and, when there is a top-level menu, hands the form and its menu scan to a
 * ScannedForm, which keeps both until the user chooses. A later import takes the rows and
 * procedure heads from the scan, then builds the carried code from the form and those heads.
 */
#include "workflows/FormImportSource.h"

#include "formimport/ClickProcedureIndex.h"
#include "formimport/FormFile.h"
#include "formimport/FormMenuImport.h"
#include "formimport/FormMenuScan.h"
#include "formimport/ImportMessages.h"
#include "formimport/VBMenuSuckedCode.h"

namespace mz {

namespace {

class ScannedForm final : public ScannedMenus {
public:
    // topLevel() holds indexes into menus(), and the list keeps their order: with topLevel() {0,
    // 4}, position 1 shows menus()[4]. The body reads the members because the parameters have
    // already been moved from.
    ScannedForm(FormFile form, FormMenuScan scan) : m_form(std::move(form)), m_scan(std::move(scan)) {
        for (const std::size_t index : m_scan.topLevel())
            m_topLevel.push_back({m_scan.menus()[index].name, m_scan.menus()[index].caption});
    }

    const std::vector<FoundMenu>& topLevelMenus() const override { return m_topLevel; }
    Result<ImportedMenus> importAll(const CodePage& codePage) const override {
        return carried(importAllMenus(m_scan), codePage);
    }
    Result<ImportedMenus> importMenu(std::size_t position, const CodePage& codePage) const override {
        return carried(importTopLevelMenu(m_scan, position), codePage);
    }
    std::optional<std::size_t> findMenu(std::string_view name, const CodePage& codePage) const override {
        return findTopLevelMenu(m_scan, name, codePage);
    }
    std::size_t countMenusNamed(std::string_view name, const CodePage& codePage) const override {
        return countTopLevelMenusNamed(m_scan, name, codePage);
    }
    // The mz:: is needed: inside the class the plain name finds this member, which would then call
    // itself without end.
    UserMessage importDoneMessage() const override { return mz::importDoneMessage(); }
    std::string noMenuNamedMessage(std::string_view file, std::string_view name) const override {
        return "The form \"" + std::string(file) + "\" has no top-level menu named \"" + std::string(name) + "\".";
    }
    std::string menusNamedAlikeWarning(std::string_view file, std::string_view name, std::size_t count) const override {
        return "The form \"" + std::string(file) + "\" has " + std::to_string(count) + " top-level menus named \"" +
               std::string(name) + "\" (a control array); the first was imported.";
    }

private:
    Result<ImportedMenus> carried(Result<FormMenuImport> imported, const CodePage& codePage) const {
        if (!imported)
            return imported.error();
        // The code is built while List7 is still in place; the return below moves the heads out,
        // so the two steps cannot be swapped.
        CarriedCodeText code = buildVBMenuSuckedCode(m_form, imported->List7, codePage);
        return ImportedMenus{std::move(imported->rows), std::move(imported->List7), std::move(code)};
    }

    FormFile m_form;
    FormMenuScan m_scan;
    std::vector<FoundMenu> m_topLevel;
};

} // namespace

bool FormImportSource::accepts(const std::filesystem::path&) const {
    // The form reader reads any text file: a form saved under another name still holds its menus.
    return true;
}

Result<ScanOutcome> FormImportSource::scan(const std::filesystem::path& file, const CodePage& codePage) const {
    auto form = FormFile::read(file);
    if (!form)
        return form.error();
    FormMenuScan scan = FormMenuScan::of(*form);
    ScanOutcome outcome;
    // The warnings are taken first, because the last branch moves the form and the scan into the
    // ScannedForm.
    outcome.warnings = scanWarnings(*form, scan, codePage);
    if (scan.topLevel().empty())
        outcome.noMenus = noMenusFoundMessage();
    else
        outcome.menus = std::make_unique<ScannedForm>(std::move(*form), std::move(scan));
    return outcome;
}

} // namespace mz
