/*
 * Checks text typed by the user and turns it into bytes of a code page, or into an error whose
 * message can be shown as it is. Encoding comes first, and the caption rules then work on the
 * resulting bytes. The asking loop knows none of these rules: it takes the check as a function and
 * repeats until that accepts or the answer is empty.
 */
#include "editor/TypedText.h"

#include "core/MapFile.h"
#include "editor/CodePageText.h"
#include "editor/Dialogs.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

/// The first character of the text that the code page has no place for, shown with its number so
/// that an invisible one can still be found.
QString firstUnencodable(const QString& typed, const CodePage& codePage) {
    // Going by UTF-32 keeps a character outside the basic plane whole; its two UTF-16 halves would
    // each be tested, and shown, as broken text.
    for (const char32_t character : typed.toUcs4()) {
        const QString single = QString::fromUcs4(&character, 1);
        // The number is padded to at least four digits: 0x7 appears as U+0007, while 0x1F600 keeps
        // its five.
        if (!toCodePage(single, codePage))
            return u"\"%1\" (U+%2)"_s.arg(
                single, QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, u'0'));
    }
    return {};
}

Error refused(const QString& text) {
    return makeError(ErrorCode::Refused, text.toStdString());
}

Result<std::string> inCodePage(const QString& typed, const CodePage& codePage, const QString& what,
                               const QString& files) {
    auto bytes = toCodePage(typed, codePage);
    if (!bytes)
        return refused(QString("The %1 cannot contain the character %2: %3 written in the %4 code page, "
                               u"which has no place for it."_s)
                           .arg(what, firstUnencodable(typed, codePage), files, codePageTitle(codePage)));
    return std::move(*bytes);
}

} // namespace

Result<std::string> typedCaption(const QString& typed, const CodePage& codePage) {
    // '"' and '-' are never the second byte of a double-byte character, so the byte checks below
    // hold for every page.
    auto bytes = inCodePage(typed, codePage, u"caption"_s, u"map files and the generated code are"_s);
    if (!bytes)
        return bytes;
    const std::string& caption = *bytes;
    if (caption.find('"') != std::string::npos)
        return refused(u"The caption cannot contain a double-quote character (\"): a map file and the generated code "_s
                       u"use it to enclose the caption."_s);
    // Only the whole text is refused; "GS1" or "----GS" passes this test.
    if (caption == kRowsEndField)
        return refused(u"The caption cannot be exactly \"GS\": a map file reads that text as the end of its rows."_s);
    // A caption of nothing but hyphens yields npos, which min turns into its length. So "----"
    // counts 4 and passes, "-----a" counts 5 and is refused, and an empty caption counts 0.
    const std::size_t hyphens = std::min(caption.find_first_not_of('-'), caption.size());
    if (hyphens % 4 != 0)
        return refused(QString("The caption begins with %1, which would read as level %2: each level is one "
                               u"\"----\" (four hyphens), and a caption itself cannot begin with a hyphen."_s)
                           .arg(hyphens == 1 ? u"a hyphen"_s : u"%1 hyphens"_s.arg(hyphens))
                           .arg(QLocale::c().toString(LevelOf(caption))));
    return bytes;
}

Result<std::string> typedFavouriteName(const QString& typed, const CodePage& codePage) {
    return inCodePage(typed, codePage, u"name of a colour combination"_s, u"the names are"_s);
}

std::optional<TypedAnswer> askUntilAccepted(Dialogs& dialogs, const QString& prompt, const QString& title,
                                            const QString& defaultText,
                                            const std::function<Result<std::string>(const QString&)>& check,
                                            const QString& messageTitle) {
    QString offered = defaultText;
    for (;;) {
        const QString answer = dialogs.input(prompt, title, offered);
        // An empty answer ends the loop before the check runs, so the check never sees one.
        if (answer.isEmpty())
            return std::nullopt;
        auto bytes = check(answer);
        if (bytes)
            return TypedAnswer{answer, std::move(*bytes)};
        dialogs.message(QString::fromStdString(bytes.error().message), messageTitle);
        // The next round offers the refused answer in place of the original default.
        offered = answer;
    }
}

} // namespace mz
