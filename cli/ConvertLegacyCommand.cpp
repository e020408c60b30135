/*
 * Registers the "convert-legacy" command, which converts a folder's map files and reports file by
 * file before the summary. Reasons go to stderr and the summary to stdout.
 */
#include "cli/CliContext.h"

#include "core/LegacyMapConversion.h"

#include <CLI/CLI.hpp>

namespace mz::cli {

void addConvertLegacyCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("convert-legacy",
                                       "Convert the map files of the older format in a folder, as Retrofile does");
    auto folder = std::make_shared<std::string>();
    command->add_option("DIR", *folder, "the folder whose *.map files are converted")->required();
    command->callback([&context, folder] {
        const auto result = ConvertLegacyMaps(*folder);
        // This is a failure of the whole conversion; trouble with single files arrives in the
        // lists below.
        if (!result) {
            context.report(result.error());
            return;
        }
        // Skipped files were never touched, so they only warn; a failed rewrite is a failure.
        for (const auto& file : result->skipped)
            context.warn(file.reason);
        // Each call also sets the exit code to 1, so one skipped and one failed file give two
        // lines on stderr, the summary, and exit code 1.
        for (const auto& file : result->failed)
            context.fail(file.reason);
        // The summary can report failure on its own, even with an empty failed list.
        const auto summary = conversionSummary(*result);
        if (summary.failed)
            context.exitCode = kExitFailed;
        context.closing(summary.text);
    });
}

} // namespace mz::cli
