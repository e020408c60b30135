#include "workflows/GeneratorRuns.h"

#include "codegen/WorkTable.h"
#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "workflows/FileSet.h"

#include <optional>

namespace mz {
namespace fs = std::filesystem;

namespace {

const CodePage& codePageOf(const GeneratorContext& context) {
    return context.codePage ? *context.codePage : CodePage::windows1252();
}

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
    if (!fs::exists(path, ec))
        return makeError(ErrorCode::Refused, "Nothing was generated: the carried-code file \"" + displayPath(path) +
                                                 "\" is missing from the application folder.");
    auto bytes = readFileBytes(path);
    if (!bytes)
        return makeError(ErrorCode::Refused, "Nothing was generated: " + bytes.error().message);
    return std::move(bytes).value();
}

// Writes a run's output set with its work table rows and tells what was made.
Result<GeneratorOutcome> written(const MenuStructure& structure, OutputSet output, const fs::path& appFolder) {
    GeneratorOutcome outcome;
    if (auto status =
            writeOutputSet(appFolder, output.files, workTableRows(structure, output.records), outcome.warnings);
        !status)
        return status.error();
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

// A run of the context's counter, or of a counter of its own when the context names none.
template <class Generate>
OutputSet withCounter(GeneratorContext& context, Generate generate) {
    CheckVarCounter ownCounter;
    return generate(context.counter ? *context.counter : ownCounter);
}

} // namespace

std::string GeneratorOutcome::closingText() const {
    return orphanNote.empty() ? message : message + "\n" + orphanNote;
}

Result<GeneratorOutcome> runPopupMenuGenerator(const MenuStructure& structure, CodeMode mode,
                                               const std::vector<std::string>& list7, CarriedCode* carried,
                                               GeneratorContext& context, std::vector<OutputFile> leading) {
    OutputSet output = withCounter(context, [&](CheckVarCounter& counter) {
        return popupMenuCode(structure, mode, list7, carried, counter, context.letEventsThrough);
    });
    output.files.insert(output.files.begin(), std::make_move_iterator(leading.begin()),
                        std::make_move_iterator(leading.end()));
    return written(structure, std::move(output), context.appFolder);
}

Result<GeneratorOutcome> GeneratePopupMenuCode(const MenuStructure& structure, CodeMode mode,
                                               const std::vector<std::string>& list7, GeneratorContext& context) {
    if (auto refusal = generatorRefusal(structure, codePageOf(context)))
        return refusedOutcome(std::move(*refusal));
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
    if (auto refusal = generatorRefusal(structure, codePageOf(context)))
        return refusedOutcome(std::move(*refusal));
    OutputSet output = withCounter(context, [&](CheckVarCounter& counter) {
        return sysMenuTwisterCode(structure, placement, counter, context.letEventsThrough);
    });
    return written(structure, std::move(output), context.appFolder);
}

Result<DeclarationsOutcome> GenerateDeclarations(DeclarationsVisibility visibility, const fs::path& appFolder) {
    OutputSet output = declarationsCode(visibility);
    const OutputFile& file = output.files.front();
    if (auto status = writeFilesAsOne({{appFolder / file.name, file.bytes}}); !status)
        return status.error();
    return DeclarationsOutcome{file.bytes, std::move(output.message)};
}

} // namespace mz
