/*
 * Registers the "declares" subcommand. Its callback finds the application folder, turns the
 * visibility word into the enum, runs the generator and ends with either the error or the closing
 * message.
 */
#include "cli/CliContext.h"

#include "workflows/GeneratorRuns.h"

#include <CLI/CLI.hpp>

namespace mz::cli {

void addDeclaresCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("declares", "Write the private or public declarations the generated code needs");
    // The option writes this string while parsing and the callback reads it after this function
    // has returned, so the callback's copy of the pointer keeps it alive.
    auto visibility = std::make_shared<std::string>();
    command->add_option("VISIBILITY", *visibility, "Private or Public")
        ->required()
        ->check(CLI::IsMember({"Private", "Public"}));
    command->callback([&context, visibility] {
        const auto appFolder = context.appFolder();
        if (!appFolder)
            return;
        const auto outcome = GenerateDeclarations(*visibility == "Public" ? DeclarationsVisibility::Public
                                                                          : DeclarationsVisibility::Private,
                                                  *appFolder, context.target);
        if (!outcome) {
            context.report(outcome.error());
            return;
        }
        context.closing(outcome->message);
    });
}

} // namespace mz::cli
