/*
 * Takes one address from the first line of a small text file and gives it back only when
 * openableAddress accepts it. The field is cut out as raw bytes and converted from the code page
 * afterwards. Each step that fails has its own error code: Io, Format or Refused.
 */
#include "shell/VoteAddress.h"

#include "core/TextFile.h"
#include "editor/CodePageText.h"
#include "shell/OpenableAddress.h"

namespace mz {
namespace {

// An address takes one line; anything much larger is not an address file.
constexpr ReadLimit kAddressFileLimit{kMegabyte, "an address file"};

std::string firstField(const std::string& line) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return {};
    if (line[start] == '"') {
        const auto end = line.find('"', start + 1);
        // Commas inside the quotes belong to the field: "a,b",c gives a,b. Without a closing quote
        // the rest of the line is taken.
        return line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    // With no comma, npos - start is still at least the length left, so substr runs to the end of
    // the line.
    std::string field = line.substr(start, line.find(',', start) - start);
    // For a line such as ",x" the field is empty: npos + 1 wraps to 0 and erase(0) does nothing.
    field.erase(field.find_last_not_of(" \t") + 1);
    return field;
}

} // namespace

Result<QUrl> readVoteAddress(const std::filesystem::path& file) {
    auto lines = readTextLines(file, kAddressFileLimit);
    if (!lines)
        return makeError(ErrorCode::Io, "The address file \"" + displayPath(file) + "\" cannot be read.");
    const std::string field = lines->empty() ? std::string() : firstField(lines->front());
    if (field.empty())
        return makeError(ErrorCode::Format, "The address file \"" + displayPath(file) + "\" holds no address.");
    const auto address = openableAddress(fromCodePage(field));
    if (!address)
        return makeError(ErrorCode::Refused, "The address file \"" + displayPath(file) +
                                                 "\" does not hold a web or mail address (http, https or mailto): \"" +
                                                 fromCodePage(field).toStdString() + "\".");
    return *address;
}

} // namespace mz
