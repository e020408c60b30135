/*
 * Registers the "systwister" subcommand, which generates system menu code from a map. Its callback
 * gets the folder and the map, stops if either is missing, and leaves the result to
 * reportGeneratorOutcome.
 */
#include "cli/CliContext.h"

#include "workflows/GeneratorRuns.h"

#include <CLI/CLI.hpp>

namespace mz::cli {

namespace {

struct SysTwisterOptions {
    std::string map;
    // Has no default, unlike the mode of "generate", because the option is required.
    std::string placement;
    std::optional<std::string> mapPath;
};

void runSysTwister(const SysTwisterOptions& options, CliContext& context) {
    const auto appFolder = context.appFolder();
    if (!appFolder)
        return;
    const auto structure = context.loadMap(options.map, options.mapPath);
    if (!structure)
        return;
    // Declared before the generator context built with it, so it is destroyed after it.
    CheckVarCounter counter;
    GeneratorContext generator = generatorContext(context, *appFolder, counter);
    // The placement lookup is dereferenced without a test and relies on the IsMember check having
    // admitted only names that placementModeFromName knows.
    reportGeneratorOutcome(context,
                           GenerateSysMenuTwister(*structure, *placementModeFromName(options.placement), generator));
}

} // namespace

void addSysTwisterCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("systwister", "Generate the system menu code of a map file");
    auto options = std::make_shared<SysTwisterOptions>();
    command->add_option("MAP", options->map, "the map file")->required();
    command->add_option("--placement", options->placement, "EraseAndReplace, Insert or Add")
        ->required()
        ->check(CLI::IsMember({"EraseAndReplace", "Insert", "Add"}));
    command->add_option_function<std::string>(
        "--map-path", [options](const std::string& text) { options->mapPath = text; },
        "the text written as the map's path (default: its absolute path)");
    command->callback([&context, options] { runSysTwister(*options, context); });
}

} // namespace mz::cli
