#pragma once

#include "core/CodePage.h"

#include <string>

namespace mz {

/// The part of a path after its last separator ("/" or "\"); the whole path when it has none. The
/// path is text of the code page: a trail byte that looks like "\" (as in many Shift-JIS, GBK and
/// Big5 characters) does not separate.
std::string FileNameOfPath(const std::string& path, const CodePage& codePage = CodePage::windows1252());

/// The part of a path up to and including its last separator ("/" or "\"); empty when it has none.
/// Separators are found as FileNameOfPath finds them.
std::string FolderOfPath(const std::string& path, const CodePage& codePage = CodePage::windows1252());

} // namespace mz
