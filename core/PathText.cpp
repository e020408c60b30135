#include "core/PathText.h"

namespace mz {

namespace {
// Windows paths in older files use backslashes; both count as separators.
std::size_t lastSeparator(const std::string& path, const CodePage& codePage) {
    return codePage.findLastOf(path, "/\\");
}
} // namespace

std::string FileNameOfPath(const std::string& path, const CodePage& codePage) {
    const auto cut = lastSeparator(path, codePage);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderOfPath(const std::string& path, const CodePage& codePage) {
    const auto cut = lastSeparator(path, codePage);
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

} // namespace mz
