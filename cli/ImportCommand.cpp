#include "cli/CliContext.h"

#include "codegen/Generators.h"
#include "codegen/OutputSet.h"
#include "core/FileWrite.h"
#include "core/MapFile.h"
#include "core/PathText.h"
#include "core/TextFile.h"
#include "formimport/FormFile.h"
#include "formimport/FormMenuImport.h"
#include "formimport/FormMenuScan.h"
#include "formimport/ImportMessages.h"
#include "formimport/VBMenuSuckedCode.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace mz::cli {

namespace {
namespace fs = std::filesystem;

struct ImportOptions {
    std::string frm;
    bool all = false;
    std::string menu;
    std::string save;
    std::string list7Out;
    bool force = false;
    bool generate = false;
};

// More than any map file or carried-code file the import replaces; a larger file is not restored.
constexpr ReadLimit kRestoredFileLimit{256 * kMegabyte, "a file the import may have to restore"};

// An import writes several files; when one fails, the ones written before it get their old
// content back (or disappear again), so a failed import leaves nothing behind.
class WrittenFiles {
public:
    WrittenFiles() = default;
    WrittenFiles(const WrittenFiles&) = delete;
    WrittenFiles& operator=(const WrittenFiles&) = delete;

    /// Remembers what the file holds now; call before writing it.
    void remember(const fs::path& path) {
        std::error_code ec;
        Previous previous{path, State::Absent, {}};
        if (!fs::is_regular_file(path, ec) && (fs::exists(path, ec) || ec)) {
            // A pipe or a device is not read: reading a pipe would wait for a writer.
            previous.state = State::Unreadable;
        } else if (fs::exists(path, ec) || ec) {
            auto bytes = readFileBytes(path, kRestoredFileLimit);
            previous.state = bytes ? State::Held : State::Unreadable;
            if (bytes)
                previous.bytes = std::move(bytes.value());
        }
        m_files.push_back(std::move(previous));
    }

    void restore() {
        for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
            std::error_code ec;
            if (it->state == State::Held)
                (void)writeFileAtomically(it->path, it->bytes, LinkAtPath::ReplaceTarget);
            else if (it->state == State::Absent)
                fs::remove(it->path, ec);
            // A file that could not be read before is left as it is: removing it could lose more.
        }
        m_files.clear();
    }

private:
    enum class State { Absent, Held, Unreadable };
    struct Previous {
        fs::path path;
        State state;
        std::string bytes;
    };
    std::vector<Previous> m_files;
};

// The import the options choose, or nothing after reporting why not.
std::optional<FormMenuImport> chosenImport(const FormMenuScan& scan, const ImportOptions& options, const FormFile& form,
                                           CliContext& context) {
    const auto taken = [&](Result<FormMenuImport> imported) -> std::optional<FormMenuImport> {
        if (!imported) {
            context.report(imported.error());
            return std::nullopt;
        }
        return std::move(imported).value();
    };
    if (options.all)
        return taken(importAllMenus(scan));
    const auto name = context.codePage().fromUtf8(options.menu);
    if (!name) {
        context.fail("The menu name \"" + options.menu + "\" cannot be written in the code page " +
                     context.codePage().name() + ".");
        return std::nullopt;
    }
    const auto position = findTopLevelMenu(scan, *name, context.codePage());
    if (!position) {
        context.fail("The form \"" + form.displayName() + "\" has no top-level menu named \"" + options.menu + "\".");
        return std::nullopt;
    }
    if (const auto count = countTopLevelMenusNamed(scan, *name, context.codePage()); count > 1)
        context.warn("The form \"" + form.displayName() + "\" has " + std::to_string(count) +
                     " top-level menus named \"" + options.menu + "\" (a control array); the first was imported.");
    return taken(importTopLevelMenu(scan, *position));
}

std::string foreignFileHint(const Error& error) {
    return error.code == ErrorCode::ForeignFile ? error.message + " Give --force to replace it." : error.message;
}

void runImport(const ImportOptions& options, CliContext& context) {
    const auto appFolder = context.appFolder();
    if (!appFolder)
        return;
    const auto scanned = readFormWithMenus(context, options.frm);
    if (!scanned)
        return;
    auto imported = chosenImport(scanned->scan, options, scanned->form, context);
    if (!imported)
        return;
    const auto carried = buildVBMenuSuckedCode(scanned->form, imported->List7, context.codePage());

    // As the window has it after an import: the rows replaced, the open dialog's path recorded.
    MenuStructure structure;
    structure.setRows(std::move(imported->rows));
    std::error_code ec;
    const std::string formPathText = context.toCodePage(fs::absolute(options.frm, ec).string());
    structure.setIdentity(MapIdentity{{}, FileNameOfPath(formPathText, context.codePage()), formPathText});

    WrittenFiles written;
    written.remember(options.save);
    const auto policy = options.force ? ForeignFilePolicy::Replace : ForeignFilePolicy::Refuse;
    if (auto saved = SaveStructure(structure, options.save, context.toCodePage(fs::absolute(options.save, ec).string()),
                                   policy, context.codePage());
        !saved) {
        context.fail(foreignFileHint(saved.error()));
        return;
    }
    written.remember(*appFolder / kVBMenuSuckedCodeFile);
    if (auto status = writeVBMenuSuckedCode(*appFolder, carried); !status) {
        written.restore();
        context.report(status.error());
        return;
    }
    if (!options.list7Out.empty()) {
        written.remember(options.list7Out);
        if (auto status =
                writeFileAtomically(options.list7Out, joinLinesCrLf(imported->List7), LinkAtPath::ReplaceTarget);
            !status) {
            written.restore();
            context.report(status.error());
            return;
        }
    }
    for (const auto& warning : carried.warnings)
        context.warn(warning);

    if (options.generate) {
        CheckVarCounter counter;
        GeneratorContext generator = generatorContext(context, *appFolder, counter);
        reportGeneratorOutcome(
            context, GeneratePopupMenuCode(structure, CodeMode::VBMenuSuckedCode, imported->List7, generator));
    }
}

} // namespace

void addImportCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("import", "Import the menus of a VB6 form file and save them as a map file");
    auto options = std::make_shared<ImportOptions>();
    command->add_option("FRM", options->frm, "the form file")->required();
    auto* selection = command->add_option_group("selection", "which menus to import");
    selection->add_flag("--all", options->all, "every menu of the form");
    selection->add_option("--menu", options->menu, "the items of the top-level menu with this control name");
    selection->require_option(1);
    command->add_option("--save", options->save, "the map file to save the structure to")
        ->required()
        ->check(CLI::Validator(
            [](const std::string& name) { return name.empty() ? std::string("a file name is needed") : std::string(); },
            "FILE"));
    command->add_option("--list7-out", options->list7Out, "write the Click procedure heads, one per row, to FILE");
    command->add_flag("--force", options->force, "replace an existing file that is not a map file");
    command->add_flag("--generate", options->generate, "then generate the popup menu code with the carried code");
    command->callback([&context, options] { runImport(*options, context); });
}

} // namespace mz::cli
