/*
 * Regenerates the popup menu code of a map while carrying over code found in a form file. The map
 * is loaded first, because findEarlierCode needs the structure to look through the form; both then
 * go to the generator.
 */
#include "cli/CliContext.h"

#include "workflows/ReplacementRun.h"

#include <CLI/CLI.hpp>

namespace mz::cli {

namespace {
namespace fs = std::filesystem;

void runReplace(const std::string& map, const std::string& frm, const std::optional<std::string>& mapPath,
                CliContext& context) {
    const auto appFolder = context.appFolder();
    if (!appFolder)
        return;
    // The open dialog of "Make replacement" records the form's path as the structure's path.
    auto structure = context.loadMap(map, mapPath, fs::path(frm));
    if (!structure)
        return;
    // A form whose earlier code cannot be obtained ends the run here, before the generator is
    // started.
    const auto earlier = findEarlierCode(*structure, frm);
    if (!earlier) {
        context.report(earlier.error());
        return;
    }
    // Warnings about the earlier code come ahead of the generator's own, which
    // reportGeneratorOutcome prints.
    for (const auto& warning : earlier->warnings)
        context.warn(warning);
    CheckVarCounter counter;
    GeneratorContext generator = generatorContext(context, *appFolder, counter);
    reportGeneratorOutcome(context, generateReplacement(*structure, *earlier, generator));
}

} // namespace

void addReplaceCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand(
        "replace", "Regenerate the popup menu code of a map, keeping the code written under it in a form file");
    auto map = std::make_shared<std::string>();
    auto frm = std::make_shared<std::string>();
    // The pointer itself is never null; the optional inside it tells whether --map-path was given.
    auto mapPath = std::make_shared<std::optional<std::string>>();
    command->add_option("MAP", *map, "the map file")->required();
    command->add_option("FRM", *frm, "the form file holding the earlier generated code")->required();
    command->add_option_function<std::string>(
        "--map-path", [mapPath](const std::string& text) { *mapPath = text; },
        "the text written as the structure's path (default: the form file's path)");
    command->callback([&context, map, frm, mapPath] { runReplace(*map, *frm, *mapPath, context); });
}

} // namespace mz::cli
