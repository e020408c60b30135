#include "cli/CliContext.h"

#include "formimport/FormFile.h"
#include "formimport/FormMenuScan.h"
#include "formimport/ImportMessages.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace mz::cli {

std::optional<ScannedForm> readFormWithMenus(CliContext& context, const std::string& path) {
    auto form = FormFile::read(path);
    if (!form) {
        context.report(form.error());
        return std::nullopt;
    }
    auto scan = FormMenuScan::of(*form);
    for (const UserMessage& warning : scanWarnings(*form, scan, context.codePage()))
        context.warn(warning.text);
    if (scan.topLevel().empty()) {
        context.fail(noMenusFoundMessage().text);
        return std::nullopt;
    }
    return ScannedForm{std::move(*form), std::move(scan)};
}

void addScanCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("scan", "List the top-level menus of a VB6 form file");
    auto frm = std::make_shared<std::string>();
    command->add_option("FRM", *frm, "the form file")->required();
    command->callback([&context, frm] {
        const auto scanned = readFormWithMenus(context, *frm);
        if (!scanned)
            return;
        for (const std::size_t index : scanned->scan.topLevel()) {
            const FormMenu& menu = scanned->scan.menus()[index];
            *context.out << context.codePage().toUtf8(menu.name) << '\t' << context.codePage().toUtf8(menu.caption)
                         << '\n';
        }
    });
}

} // namespace mz::cli
