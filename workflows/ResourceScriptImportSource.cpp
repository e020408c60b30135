/*
 * Imports menus from resource scripts. A file is claimed by its first bytes or its extension; the
 * scan then reads it, joins its notes into a single warning and keeps its menu resources in a
 * ScannedScript. The list entries and the resources share one order, so a position picked from the
 * list or found by name selects the resource whose items become rows. Heads and carried code stay
 * empty, as a script has no Click code.
 */
#include "workflows/ResourceScriptImportSource.h"

#include "core/MessageTitle.h"
#include "core/TextFile.h"
#include "core/VbText.h"
#include "formimport/ResourceMenuRows.h"
#include "formimport/ResourceScript.h"

#include <algorithm>

namespace mz {

namespace {

// Only the last extension counts, in either case: menu.RC passes, menu.rc2 does not.
bool hasScriptExtension(const std::filesystem::path& file) {
    return vbtext::equalsIgnoringAsciiCase(file.extension().string(), ".rc");
}

// The reader's notes in one message: a message box each would stop the user once per note.
UserMessage notesWarning(const ResourceScript& script) {
    std::string text = "The resource script \"" + script.displayName + "\" was read with these notes:";
    for (const std::string& note : script.notes)
        text += "\n" + note;
    return {kMessageTitle, text};
}

UserMessage noMenuResourcesMessage(const ResourceScript& script) {
    return {kMessageTitle, "The resource script \"" + script.displayName + "\" holds no MENU or MENUEX resource."};
}

UserMessage scriptImportDoneMessage() {
    return {kTitleWithoutBlank,
            "The menu items of the resource script are imported. Save this structure to a map file before generating "
            "its code. A resource script holds no Click code, so Vb Sucker stays disabled: Generate Code gives every "
            "item its placeholder code."};
}

class ScannedScript final : public ScannedMenus {
public:
    // The body reads m_script because the parameter has been moved from. The list texts are
    // converted once, with the scan's code page; what that conversion loses is lost in the list
    // only, since m_script keeps the UTF-8 names that the searches compare with.
    ScannedScript(ResourceScript script, const CodePage& codePage) : m_script(std::move(script)) {
        // The list shows what tells the resources apart: name, kind and language.
        for (const MenuResource& menu : m_script.menus)
            m_topLevel.push_back({codePage.fromUtf8Lossy(menu.name), codePage.fromUtf8Lossy(menuResourceTitle(menu))});
    }

    const std::vector<FoundMenu>& topLevelMenus() const override { return m_topLevel; }
    Result<ImportedMenus> importAll(const CodePage& codePage) const override {
        return imported(itemsOfAllMenus(m_script), codePage);
    }
    Result<ImportedMenus> importMenu(std::size_t position, const CodePage& codePage) const override {
        // at() throws std::out_of_range for a position beyond the last resource, so pass one taken
        // from topLevelMenus() or findMenu.
        return imported(itemsOfMenu(m_script.menus.at(position)), codePage);
    }
    std::optional<std::size_t> findMenu(std::string_view name, const CodePage& codePage) const override {
        // The name arrives as code-page text while the script's names are UTF-8, so it is
        // converted before the comparison.
        const std::string wanted = codePage.toUtf8(name);
        const auto found = std::find_if(m_script.menus.begin(), m_script.menus.end(),
                                        [&](const MenuResource& menu) { return namesMenu(menu, wanted); });
        if (found == m_script.menus.end())
            return std::nullopt;
        // The distance from the start is the position importMenu takes: a first match on the third
        // resource gives 2.
        return static_cast<std::size_t>(found - m_script.menus.begin());
    }
    std::size_t countMenusNamed(std::string_view name, const CodePage& codePage) const override {
        const std::string wanted = codePage.toUtf8(name);
        return static_cast<std::size_t>(
            std::count_if(m_script.menus.begin(), m_script.menus.end(),
                          [&](const MenuResource& menu) { return namesMenu(menu, wanted); }));
    }
    UserMessage importDoneMessage() const override { return scriptImportDoneMessage(); }
    std::string noMenuNamedMessage(std::string_view file, std::string_view name) const override {
        return "The resource script \"" + std::string(file) + "\" has no MENU or MENUEX resource named \"" +
               std::string(name) + "\".";
    }
    std::string menusNamedAlikeWarning(std::string_view file, std::string_view name, std::size_t count) const override {
        return "The resource script \"" + std::string(file) + "\" has " + std::to_string(count) +
               " menu resources named \"" + std::string(name) +
               "\" (scan lists each with its language); the first was imported.";
    }

private:
    Result<ImportedMenus> imported(const std::vector<ResourceMenuItem>& items, const CodePage& codePage) const {
        auto rows = menuItemsOf(items, m_script.displayName, codePage);
        if (!rows)
            return rows.error();
        // The false is carriesClickCode: it keeps carryImport from writing a carried-code file for
        // an import that has no such code.
        return ImportedMenus{std::move(rows).value(), {}, {}, false};
    }

    ResourceScript m_script;
    std::vector<FoundMenu> m_topLevel;
};

} // namespace

bool ResourceScriptImportSource::accepts(const std::filesystem::path& file) const {
    // A file that cannot be read is left to the form reader, which names it and the reason.
    const auto head = readFileHead(file, kResourceScriptDetectionBytes);
    if (!head)
        return false;
    // Content decides first, so a script saved as menu.txt can be taken. The extension counts when
    // the head does not look like a script, unless it looks like a form: a form saved as menu.rc
    // is left to the form reader.
    return looksLikeResourceScript(*head) || (hasScriptExtension(file) && !looksLikeVbForm(*head));
}

Result<ScanOutcome> ResourceScriptImportSource::scan(const std::filesystem::path& file,
                                                     const CodePage& codePage) const {
    auto script = readResourceScriptFile(file, codePage);
    if (!script)
        return script.error();
    ScanOutcome outcome;
    if (!script->notes.empty())
        outcome.warnings.push_back(notesWarning(*script));
    // Exactly one of noMenus and menus is set. The script is moved only in the last branch, after
    // the notes have been read from it.
    if (script->menus.empty())
        outcome.noMenus = noMenuResourcesMessage(*script);
    else
        outcome.menus = std::make_unique<ScannedScript>(std::move(script).value(), codePage);
    return outcome;
}

} // namespace mz
