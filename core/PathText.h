#pragma once

#include <string>

namespace mz {

/// The part of a path after its last separator ("/" or "\"); the whole path when it has none.
std::string FileNameOfPath(const std::string& path);

/// The part of a path up to and including its last separator ("/" or "\"); empty when it has none.
std::string FolderOfPath(const std::string& path);

} // namespace mz
