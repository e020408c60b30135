/*
 * Registers the "generate" subcommand and defines reportGeneratorOutcome, the common ending of the
 * commands that run a generator. Parsing fills one shared options struct; runGenerate then gets
 * the folder, the map and the optional heads in that order. Whichever is missing first ends the
 * run, so the generator starts only with complete input.
 */
#include "cli/CliContext.h"

#include "core/TextFile.h"
#include "formimport/FormMenuImport.h"
#include "workflows/GeneratorRuns.h"

#include <CLI/CLI.hpp>

namespace mz::cli {

namespace {

struct GenerateOptions {
    std::string map;
    std::string mode = "NormalCode";
    // Left unset when the option is absent, which keeps "not given" apart from a text that is
    // given but empty.
    std::optional<std::string> mapPath;
    std::optional<std::string> list7;
};

void runGenerate(const GenerateOptions& options, CliContext& context) {
    const auto appFolder = context.appFolder();
    if (!appFolder)
        return;
    const auto structure = context.loadMap(options.map, options.mapPath);
    if (!structure)
        return;
    // The heads are code-page bytes, one per line, as the import writes them.
    std::vector<std::string> list7;
    // Without --list7 the vector stays empty and generation goes ahead, whatever the mode.
    if (options.list7) {
        auto heads = readTextLines(*options.list7, kList7FileReadLimit);
        if (!heads) {
            context.report(heads.error());
            return;
        }
        list7 = std::move(heads).value();
    }
    CheckVarCounter counter;
    GeneratorContext generator = generatorContext(context, *appFolder, counter);
    // The mode lookup is dereferenced without a test, so the default mode and the names in the
    // IsMember check must all be ones codeModeFromName knows.
    reportGeneratorOutcome(context,
                           GeneratePopupMenuCode(*structure, *codeModeFromName(options.mode), list7, generator));
}

} // namespace

// A failed result is reported alone. Otherwise the warnings come first, then the refusal or the
// closing text; an outcome with an empty message that is not a refusal prints nothing more.
void reportGeneratorOutcome(CliContext& context, const Result<GeneratorOutcome>& outcome) {
    if (!outcome) {
        context.report(outcome.error());
        return;
    }
    for (const auto& warning : outcome->warnings)
        context.warn(warning);
    if (outcome->kind == GeneratorOutcome::Kind::Refused)
        context.fail(outcome->message);
    else if (!outcome->message.empty())
        context.closing(outcome->closingText());
}

void addGenerateCommand(CLI::App& app, CliContext& context) {
    auto* command =
        app.add_subcommand("generate", "Generate the popup menu code of a map file into the application folder");
    auto options = std::make_shared<GenerateOptions>();
    command->add_option("MAP", options->map, "the map file")->required();
    command->add_option("--mode", options->mode, "NormalCode (default), CodeWithCodeFromFrm or VBMenuSuckedCode")
        ->check(CLI::IsMember({"NormalCode", "CodeWithCodeFromFrm", "VBMenuSuckedCode"}));
    command->add_option_function<std::string>(
        "--map-path", [options](const std::string& text) { options->mapPath = text; },
        "the text written as the map's path (default: its absolute path)");
    command->add_option_function<std::string>(
        "--list7", [options](const std::string& file) { options->list7 = file; },
        "the Click procedure heads of an import, one per row (for VBMenuSuckedCode)");
    command->callback([&context, options] { runGenerate(*options, context); });
}

} // namespace mz::cli
