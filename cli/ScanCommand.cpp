/*
 * Lists the menus found in a file, and provides scanWithWarnings, which the import command uses as
 * well, so both report scan problems alike.
 */
#include "cli/CliContext.h"

#include "workflows/ImportSession.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace mz::cli {

// A null result means the reason has already been reported, so callers just return. Otherwise the
// caller owns the scan.
std::unique_ptr<ScannedMenus> scanWithWarnings(CliContext& context, const std::string& path) {
    auto scanned = scanForMenus(path, context.codePage());
    if (!scanned) {
        context.report(scanned.error());
        return nullptr;
    }
    for (const UserMessage& warning : scanned->warnings)
        context.warn(warning.text);
    // A file that was read but holds no menus counts as a failure, after its warnings have been
    // shown.
    if (scanned->noMenus) {
        context.fail(scanned->noMenus->text);
        return nullptr;
    }
    // The explicit move is needed, since a unique_ptr member is neither copied nor moved
    // implicitly.
    return std::move(scanned->menus);
}

void addScanCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("scan", "List the top-level menus of a VB6 form file, or the menu resources of "
                                               "a Windows resource script with their languages");
    auto frm = std::make_shared<std::string>();
    command->add_option("FRM", *frm, "the form file or resource script (told apart by content)")->required();
    command->callback([&context, frm] {
        const auto scanned = scanWithWarnings(context, *frm);
        if (!scanned)
            return;
        for (const FoundMenu& menu : scanned->topLevelMenus())
            *context.out << context.codePage().toUtf8(menu.name) << '\t' << context.codePage().toUtf8(menu.caption)
                         << '\n';
    });
}

} // namespace mz::cli
