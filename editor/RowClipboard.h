#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"
#include "core/Result.h"

#include <QString>

#include <vector>

namespace mz {

/// The rows as the clipboard carries them: the row lines of a map file, CR LF after each, in the
/// code page, so that they paste into another window of the program or into a text editor.
QString rowsAsClipboardText(const std::vector<MenuItem>& rows, const CodePage& codePage);

/// The rows that clipboard text holds as map-file row lines. Refused (ErrorCode::Refused, the message
/// naming the line) when the text is not such rows or holds a character the code page cannot hold.
Result<std::vector<MenuItem>> rowsFromClipboardText(const QString& text, const CodePage& codePage);

} // namespace mz
