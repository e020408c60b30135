/*
 * Runs the code generators and writes their results into the application folder.
 * GeneratePopupMenuCode and GenerateSysMenuTwister first ask refusedRun, then go through the run
 * template, which derives the records, renders the code from them, writes the set and only then
 * turns it into a GeneratorOutcome. A refusal comes back as an outcome, a failed write as an
 * error. The declarations need neither the checks nor the counter and write their set directly.
 */
#include "workflows/GeneratorRuns.h"

#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "workflows/FileSet.h"

#include <optional>

namespace mz {
namespace fs = std::filesystem;

namespace {

// Callers return this as a value, not as an error, so a front end must look at kind before it
// treats the run as completed.
GeneratorOutcome refusedOutcome(std::string message) {
    GeneratorOutcome outcome;
    outcome.kind = GeneratorOutcome::Kind::Refused;
    outcome.message = std::move(message);
    return outcome;
}

// The carried-code file of a carried mode, read before anything is written, so that a missing file
// refuses the run instead of silently giving placeholder code for every command.
Result<std::string> readCarriedCodeFile(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link whose target is gone counts as present here
    // and goes on to the read below instead of being reported as missing.
    if (!fs::exists(fs::symlink_status(path, ec)))
        return makeError(ErrorCode::Refused, "Nothing was generated: the carried-code file \"" + displayPath(path) +
                                                 "\" is missing from the application folder.");
    auto bytes = readFileBytes(path, kCarriedCodeReadLimit);
    if (!bytes)
        return makeError(ErrorCode::Refused, "Nothing was generated: " + bytes.error().message);
    return std::move(bytes).value();
}

// What a written run tells its front end.
GeneratorOutcome outcomeOf(OutputSet output) {
    // The main code's bytes are moved out of the set, so this may only be called once the files
    // are written. mainText stays empty when no file is named kMainCodeFile.
    GeneratorOutcome outcome;
    outcome.files = output.names();
    for (OutputFile& file : output.files)
        if (file.name == kMainCodeFile)
            outcome.mainText = std::move(file.bytes);
    outcome.GeneratedLineCount = output.GeneratedLineCount;
    outcome.message = std::move(output.message);
    outcome.orphanedBlockCount = output.orphanedBlockCount;
    outcome.orphanNote = std::move(output.orphanNote);
    return outcome;
}

// One generator run: the records derived (the counter set back to 0 when the run ends, however it
// ends), the code written from them, then the output set written as one. The records go with the
// run. `derive` and `render` are the generator's two halves.
template <class Derive, class Render>
Result<GeneratorOutcome> run(GeneratorContext& context, Derive derive, Render render,
                             std::vector<OutputFile> leading = {}) {
    // Must stay declared above resetAtEnd: locals are destroyed in reverse order, so the counter
    // still exists when the reset runs, on the error return as well.
    CheckVarCounter ownCounter;
    CheckVarCounter& counter = context.counter ? *context.counter : ownCounter;
    const CounterReset resetAtEnd(counter);
    const DerivedMenu derived = derive(counter);
    OutputSet output = render(derived);
    // Leading files go in front so that they are written first: leading {A} and rendered {B, C}
    // give A, B, C.
    output.files.insert(output.files.begin(), std::make_move_iterator(leading.begin()),
                        std::make_move_iterator(leading.end()));
    if (auto status = writeOutputSet(context.appFolder, output.files); !status)
        return status.error();
    return outcomeOf(std::move(output));
}

} // namespace

// No counter is touched and no file is written here, so a caller can stop on the result with
// nothing to undo.
std::optional<GeneratorOutcome> refusedRun(const MenuStructure& structure, const GeneratorContext& context) {
    auto refusal = generatorRefusal(structure, context.codePage ? *context.codePage : CodePage::windows1252());
    if (!refusal)
        return std::nullopt;
    return refusedOutcome(std::move(*refusal));
}

std::string GeneratorOutcome::closingText() const {
    return orphanNote.empty() ? message : message + "\n" + orphanNote;
}

Result<GeneratorOutcome> runPopupMenuGenerator(const MenuStructure& structure, CodeMode mode,
                                               const std::vector<std::string>& list7, CarriedCode* carried,
                                               GeneratorContext& context, std::vector<OutputFile> leading) {
    // run calls both lambdas before it returns, so they may capture the parameters by reference.
    // The structure is not checked here; callers ask refusedRun first.
    return run(
        context,
        [&](CheckVarCounter& counter) { return DeriveConstructRecords(structure, counter, context.letEventsThrough); },
        [&](const DerivedMenu& derived) {
            return popupMenuCode(structure, derived, mode, list7, carried, context.target, context.letEventsThrough);
        },
        std::move(leading));
}

Result<GeneratorOutcome> GeneratePopupMenuCode(const MenuStructure& structure, CodeMode mode,
                                               const std::vector<std::string>& list7, GeneratorContext& context) {
    if (auto refused = refusedRun(structure, context))
        return std::move(*refused);
    // Lives outside the if because the run gets a pointer to it. A mode without a carried-code
    // file leaves it empty, and nullptr is passed.
    std::optional<CarriedCode> carried;
    if (const auto file = carriedCodeFileOf(mode)) {
        auto bytes = readCarriedCodeFile(context.appFolder / *file);
        if (!bytes)
            return refusedOutcome(bytes.error().message);
        carried.emplace(carriedCodeOf(mode, *bytes));
    }
    return runPopupMenuGenerator(structure, mode, list7, carried ? &*carried : nullptr, context);
}

Result<GeneratorOutcome> GenerateSysMenuTwister(const MenuStructure& structure, PlacementMode placement,
                                                GeneratorContext& context) {
    if (auto refused = refusedRun(structure, context))
        return std::move(*refused);
    return run(
        context, [&](CheckVarCounter& counter) { return sysMenuRecords(structure, counter, context.letEventsThrough); },
        [&](const DerivedMenu& derived) {
            return sysMenuTwisterCode(structure, derived, placement, context.target, context.letEventsThrough);
        });
}

Result<DeclarationsOutcome> GenerateDeclarations(DeclarationsVisibility visibility, const fs::path& appFolder,
                                                 CodeTarget target) {
    OutputSet output = declarationsCode(visibility, target);
    if (auto status = writeOutputSet(appFolder, output.files); !status)
        return status.error();
    // front() needs at least one file in the set, and its bytes may be moved out only now that
    // they are written.
    return DeclarationsOutcome{std::move(output.files.front().bytes), std::move(output.message)};
}

} // namespace mz
