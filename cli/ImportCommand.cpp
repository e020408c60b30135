/*
 * Imports menus from a form file or resource script, saves them as a map and can generate code
 * from them at once. The data goes from the scan to the chosen menus, then into a MenuStructure,
 * which is saved through carryImport and takes on the identity that call returns. Each step runs
 * only when the one before it succeeded, so generation works on a structure that has already been
 * saved.
 */
#include "cli/CliContext.h"

#include "core/MapFile.h"
#include "core/PathText.h"
#include "workflows/GeneratorRuns.h"
#include "workflows/ImportSession.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace mz::cli {

namespace {
namespace fs = std::filesystem;

// The options all and menu exclude each other. The option group lets exactly one through, so
// chosenImport tests all and otherwise relies on menu.
struct ImportOptions {
    std::string frm;
    bool all = false;
    std::string menu;
    std::string save;
    std::string list7Out;
    bool force = false;
    bool generate = false;
};

// The import the options choose, or nothing after reporting why not.
std::optional<ImportedMenus> chosenImport(const ScannedMenus& scanned, const ImportOptions& options,
                                          CliContext& context) {
    // Gives both ways of importing the same ending: an error is reported here and becomes nullopt,
    // so the caller only has to stop.
    const auto taken = [&](Result<ImportedMenus> imported) -> std::optional<ImportedMenus> {
        if (!imported) {
            context.report(imported.error());
            return std::nullopt;
        }
        return std::move(imported).value();
    };
    if (options.all)
        return taken(scanned.importAll(context.codePage()));
    // The menus are searched by name in code-page bytes, so a name the code page cannot hold is
    // refused before the search.
    const auto name = context.codePage().fromUtf8(options.menu);
    if (!name) {
        context.fail("The menu name \"" + options.menu + "\" cannot be written in the code page " +
                     context.codePage().name() + ".");
        return std::nullopt;
    }
    const auto position = scanned.findMenu(*name, context.codePage());
    if (!position) {
        context.fail(scanned.noMenuNamedMessage(options.frm, options.menu));
        return std::nullopt;
    }
    // Several menus with one name are no error. With a count of 2 the warning is given and the
    // import still goes on with the position findMenu returned.
    if (const auto count = scanned.countMenusNamed(*name, context.codePage()); count > 1)
        context.warn(scanned.menusNamedAlikeWarning(options.frm, options.menu, count));
    return taken(scanned.importMenu(*position, context.codePage()));
}

// Only ForeignFile gets the hint, because --force changes nothing but the policy for such files.
std::string foreignFileHint(const Error& error) {
    return error.code == ErrorCode::ForeignFile ? error.message + " Give --force to replace it." : error.message;
}

void runImport(const ImportOptions& options, CliContext& context) {
    const auto appFolder = context.appFolder();
    if (!appFolder)
        return;
    const auto scanned = scanWithWarnings(context, options.frm);
    if (!scanned)
        return;
    auto imported = chosenImport(*scanned, options, context);
    if (!imported)
        return;

    // As the window has it after an import: the rows replaced, the open dialog's path recorded.
    MenuStructure structure;
    structure.setRows(imported->rows);
    std::error_code ec;
    // With the error_code overload a failing fs::absolute gives an empty path instead of throwing.
    const std::string formPathText = context.toCodePage(fs::absolute(options.frm, ec).string());
    // The first member stays empty for now; the whole identity is replaced once carryImport has
    // returned the one that belongs to the save.
    structure.setIdentity(MapIdentity{{}, FileNameOfPath(formPathText, context.codePage()), formPathText});

    ImportSave save;
    // The save request holds plain pointers to the structure and the code page, so both must live
    // until carryImport returns.
    save.structure = &structure;
    save.map = options.save;
    save.mapPathText = context.toCodePage(fs::absolute(options.save, ec).string());
    save.policy = options.force ? ForeignFilePolicy::Replace : ForeignFilePolicy::Refuse;
    save.codePage = &context.codePage();
    // An empty --list7-out counts as not given, and headsFile then keeps its initial state.
    if (!options.list7Out.empty())
        save.headsFile = options.list7Out;
    auto carried = carryImport(*imported, *appFolder, &save);
    if (!carried) {
        context.fail(foreignFileHint(carried.error()));
        return;
    }
    // The outer dereference takes the value of the result, the inner one the identity inside it.
    // The code relies on that identity being present, since a save was passed in.
    structure.setIdentity(**carried);
    structure.markClean();
    // These warnings appear only after a successful save; when carryImport fails, its error is
    // shown without them.
    for (const auto& warning : imported->carried.warnings)
        context.warn(warning);

    if (options.generate) {
        CheckVarCounter counter;
        GeneratorContext generator = generatorContext(context, *appFolder, counter);
        // A resource script carries no Click code: its items get the placeholder code, as "Generate Code" gives.
        const CodeMode mode = imported->carriesClickCode ? CodeMode::VBMenuSuckedCode : CodeMode::NormalCode;
        // The heads come straight from the import in memory, so --generate does not depend on
        // --list7-out.
        reportGeneratorOutcome(context, GeneratePopupMenuCode(structure, mode, imported->List7, generator));
    }
}

} // namespace

void addImportCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand(
        "import", "Import the menus of a VB6 form file or a Windows resource script and save them as a map file");
    auto options = std::make_shared<ImportOptions>();
    command->add_option("FRM", options->frm, "the form file or resource script (told apart by content)")->required();
    auto* selection = command->add_option_group("selection", "which menus to import");
    selection->add_flag("--all", options->all, "every menu of the file");
    selection->add_option("--menu", options->menu,
                          "the items of the top-level menu with this control name (of a script: the MENU or MENUEX "
                          "resource with this name)");
    // Exactly one of the two must be given: --all together with --menu is a usage error, and so is
    // neither.
    selection->require_option(1);
    // required() asks only that the option is present, so the validator is what turns down an
    // empty file name.
    command->add_option("--save", options->save, "the map file to save the structure to")
        ->required()
        ->check(CLI::Validator(
            [](const std::string& name) { return name.empty() ? std::string("a file name is needed") : std::string(); },
            "FILE"));
    command->add_option("--list7-out", options->list7Out, "write the Click procedure heads, one per row, to FILE");
    command->add_flag("--force", options->force, "replace an existing file that is not a map file");
    command->add_flag(
        "--generate", options->generate,
        "then generate the popup menu code with the carried code (placeholder code for a resource script)");
    command->callback([&context, options] { runImport(*options, context); });
}

} // namespace mz::cli
