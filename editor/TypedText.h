#pragma once

#include "core/Result.h"

#include <QString>

#include <string>

namespace mz {

/// An indented caption typed into an input box, as code-page text. Refused (ErrorCode::Refused, the
/// message naming the problem) when a map file or the code page cannot hold it: a character outside
/// Windows-1252, a double-quote character, the text "GS" alone (a map file's end-of-rows mark), or a
/// leading run of hyphens that is not a whole number of "----" prefixes. Blanks alone are a caption.
Result<std::string> typedCaption(const QString& typed);

/// A colour favourite's name as typed, as code-page text; refused when the code page cannot hold it.
Result<std::string> typedFavouriteName(const QString& typed);

} // namespace mz
