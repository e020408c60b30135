#pragma once

#include "core/CodePage.h"
#include "core/Result.h"

#include <QString>

#include <string>

namespace mz {

/// An indented caption typed into an input box, as bytes of the code page. Refused (ErrorCode::Refused,
/// the message naming the problem) when a map file or the code page cannot hold it: a character
/// outside the code page, a double-quote character, the text "GS" alone (a map file's end-of-rows
/// mark), or a leading run of hyphens that is not a whole number of "----" prefixes. Blanks alone are
/// a caption.
Result<std::string> typedCaption(const QString& typed, const CodePage& codePage = CodePage::windows1252());

/// A colour favourite's name as typed, as bytes of the code page; refused when the page cannot hold it.
Result<std::string> typedFavouriteName(const QString& typed, const CodePage& codePage = CodePage::windows1252());

} // namespace mz
