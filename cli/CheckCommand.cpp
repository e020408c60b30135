/*
 * Registers the "check" command, which loads a map file, validates it and prints the problems on
 * stdout. The exit code is 1 when the file cannot be loaded or has a problem.
 */
#include "cli/CliContext.h"

#include "core/StructureValidator.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace mz::cli {

void addCheckCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("check", "Validate a map file's structure; print each problem with its row");
    // Shared with the callback, which runs during parsing, after this function has returned.
    auto map = std::make_shared<std::string>();
    command->add_option("MAP", *map, "the map file")->required();
    command->callback([&context, map] {
        auto structure = context.loadMap(*map, std::nullopt);
        // loadMap() has already reported the error and set the exit code.
        if (!structure)
            return;
        const auto problems = validateStructure(*structure, context.codePage());
        for (const auto& problem : problems)
            *context.out << withLfLineBreaks(problem.message) << '\n';
        if (!problems.empty())
            context.exitCode = kExitFailed;
    });
}

} // namespace mz::cli
