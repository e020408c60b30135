#pragma once

#include "core/CodePage.h"
#include "core/Result.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace mz {

class Dialogs;

/// An indented caption typed into an input box, as bytes of the code page. Refused (ErrorCode::Refused,
/// the message naming the problem) when a map file or the code page cannot hold it: a character
/// outside the code page, a double-quote character, the text "GS" alone (a map file's end-of-rows
/// mark), or a leading run of hyphens that is not a whole number of "----" prefixes. Blanks alone are
/// a caption.
Result<std::string> typedCaption(const QString& typed, const CodePage& codePage = CodePage::windows1252());

/// A colour favourite's name as typed, as bytes of the code page; refused when the page cannot hold it.
Result<std::string> typedFavouriteName(const QString& typed, const CodePage& codePage = CodePage::windows1252());

/// An answer typed into an input box, as typed and as the bytes the check made of it.
struct TypedAnswer {
    QString typed;
    std::string bytes;
};

/// Asks in an input box until `check` accepts the answer or the answer is empty (Cancel gives one
/// too). A refused answer's reason is shown in a message box titled `messageTitle`, and the box opens
/// again holding the refused text, so that nothing typed is lost. Nothing for an empty answer.
std::optional<TypedAnswer> askUntilAccepted(Dialogs& dialogs, const QString& prompt, const QString& title,
                                            const QString& defaultText,
                                            const std::function<Result<std::string>(const QString&)>& check,
                                            const QString& messageTitle);

} // namespace mz
