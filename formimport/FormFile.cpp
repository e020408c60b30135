/*
 * Builds a FormFile from disk or from memory: both ways split the text into lines and hand them,
 * with a display name, to the private constructor.
 */
#include "formimport/FormFile.h"

#include "core/TextFile.h"

namespace mz {

Result<FormFile> FormFile::read(const std::filesystem::path& path) {
    auto lines = readTextLines(path, kFormFileReadLimit);
    if (!lines)
        return lines.error();
    return FormFile(std::move(lines.value()), displayPath(path));
}

FormFile FormFile::fromBytes(std::string_view bytes, std::string displayName) {
    return FormFile(splitLines(bytes), std::move(displayName));
}

} // namespace mz
