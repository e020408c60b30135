#include "core/LegacyMapConversion.h"

#include "core/FileWrite.h"
#include "core/MapFile.h"
#include "core/TextFile.h"
#include "core/VbText.h"

#include <algorithm>
#include <optional>

namespace mz {
namespace fs = std::filesystem;

namespace {

// The pattern "*.map" as the old program's file system matched it: the letter case does not count.
bool matchesMapPattern(const std::string& name) {
    constexpr std::string_view extension = ".map";
    if (name.size() < extension.size())
        return false;
    return vbtext::equalsIgnoringAsciiCase(std::string_view(name).substr(name.size() - extension.size()), extension);
}

// The identifier line exactly as a saved map file begins, so the two can never drift apart.
std::string identifierLine(const std::string& mapFileUniqueID) {
    const std::string emptyMap = formatMapFile({}, BehaviourSettings{}, mapFileUniqueID);
    return emptyMap.substr(0, emptyMap.find("\r\n") + 2);
}

// The lines of a file still in the older format; nothing when it already begins with an identifier
// line. Fails, naming the file, when it cannot be read, is empty, or its first fields are unreadable.
Result<std::optional<std::vector<std::string>>> legacyLinesOf(const fs::path& path) {
    auto bytes = readFileBytes(path, kMapFileReadLimit);
    if (!bytes)
        return bytes.error();
    if (bytes->empty())
        return makeError(ErrorCode::Format, "The file \"" + displayPath(path) + "\" is empty.");
    // Read by the map reader's own line ends, so that a CR-only file is taken line by line too.
    auto lines = mapFileLines(*bytes);

    // Four fields never need more than four lines: even an empty line yields one field.
    const auto head = std::min<std::size_t>(lines.size(), 4);
    MapFieldReader reader(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(head)));
    auto fields = reader.nextFour(displayPath(path), "the end of its first four fields");
    if (!fields)
        return fields.error();
    if ((*fields)[0].text == kMapIdentifierField)
        return std::optional<std::vector<std::string>>();
    return std::optional<std::vector<std::string>>(std::move(lines));
}

Status rewriteWithIdentifier(const fs::path& path, const std::string& name, const std::vector<std::string>& lines,
                             const ConversionObserver& beforeRewrite) {
    std::string bytes = identifierLine(NewMapFileUniqueID());
    bytes += joinLinesCrLf(lines);
    if (beforeRewrite)
        beforeRewrite(name);
    return writeFileAtomically(path, bytes, LinkAtPath::Refuse);
}

// The names of the folder's entries that match "*.map", sorted so that every run takes them in the
// same order.
Result<std::vector<std::string>> legacyMapCandidates(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::string> names;
    fs::directory_iterator entries(folder, ec);
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        std::string name = entries->path().filename().string();
        if (matchesMapPattern(name))
            names.push_back(std::move(name));
    }
    if (ec)
        return makeError(ErrorCode::Io,
                         "The folder \"" + displayPath(folder) + "\" cannot be listed: " + ec.message() + ".");
    std::sort(names.begin(), names.end());
    return names;
}

// Converts one file of the folder and files its name under what happened to it.
void ConvertOneMap(const fs::path& folder, const std::string& name, const ConversionObserver& beforeRewrite,
                   LegacyConversionResult& result) {
    const fs::path path = folder / name;
    auto lines = legacyLinesOf(path);
    if (!lines)
        result.skipped.push_back({name, lines.error().message});
    else if (!*lines)
        result.alreadyConverted.push_back(name);
    else if (auto written = rewriteWithIdentifier(path, name, **lines, beforeRewrite); !written)
        result.failed.push_back({name, written.error().message});
    else
        result.converted.push_back(name);
}

} // namespace

ConversionSummary conversionSummary(const LegacyConversionResult& result) {
    if (result.noMapFilesFound())
        return {"No Map-s found to convert", false};
    const std::size_t converted = result.converted.size();
    const std::size_t olderFormat = converted + result.failed.size();
    if (olderFormat == 0)
        return {"No file converted: every map file that could be read is already in the current format.", false};
    if (converted == olderFormat)
        return {"Some files succesfuly converted", false};
    if (converted == 0)
        return {"No file converted", true};
    return {std::to_string(converted) + " of " + std::to_string(olderFormat) + " files converted", true};
}

Result<LegacyConversionResult> ConvertLegacyMaps(const fs::path& folder, const ConversionObserver& beforeRewrite) {
    auto names = legacyMapCandidates(folder);
    if (!names)
        return names.error();
    LegacyConversionResult result;
    for (const auto& name : *names)
        ConvertOneMap(folder, name, beforeRewrite, result);
    return result;
}

} // namespace mz
