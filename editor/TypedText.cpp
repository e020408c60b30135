#include "editor/TypedText.h"

#include "core/MapFile.h"
#include "editor/CodePageText.h"
#include "editor/Dialogs.h"

#include <QLocale>

namespace mz {
namespace {

/// The first character of the text that the code page has no place for, shown with its number so
/// that an invisible one can still be found.
QString firstUnencodable(const QString& typed, const CodePage& codePage) {
    for (const char32_t character : typed.toUcs4()) {
        const QString single = QString::fromUcs4(&character, 1);
        if (!toCodePage(single, codePage))
            return QString("\"%1\" (U+%2)")
                .arg(single, QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, u'0'));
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
                               "which has no place for it.")
                           .arg(what, firstUnencodable(typed, codePage), files, codePageTitle(codePage)));
    return std::move(*bytes);
}

} // namespace

Result<std::string> typedCaption(const QString& typed, const CodePage& codePage) {
    // '"' and '-' are never the second byte of a double-byte character, so the byte checks below
    // hold for every page.
    auto bytes = inCodePage(typed, codePage, "caption", "map files and the generated code are");
    if (!bytes)
        return bytes;
    const std::string& caption = *bytes;
    if (caption.find('"') != std::string::npos)
        return refused("The caption cannot contain a double-quote character (\"): a map file and the generated code "
                       "use it to enclose the caption.");
    if (caption == kRowsEndField)
        return refused("The caption cannot be exactly \"GS\": a map file reads that text as the end of its rows.");
    const std::size_t hyphens = std::min(caption.find_first_not_of('-'), caption.size());
    if (hyphens % 4 != 0)
        return refused(QString("The caption begins with %1, which would read as level %2: each level is one "
                               "\"----\" (four hyphens), and a caption itself cannot begin with a hyphen.")
                           .arg(hyphens == 1 ? QString("a hyphen") : QString("%1 hyphens").arg(hyphens))
                           .arg(QLocale::c().toString(LevelOf(caption))));
    return bytes;
}

Result<std::string> typedFavouriteName(const QString& typed, const CodePage& codePage) {
    return inCodePage(typed, codePage, "name of a colour combination", "the names are");
}

std::optional<TypedAnswer> askUntilAccepted(Dialogs& dialogs, const QString& prompt, const QString& title,
                                            const QString& defaultText,
                                            const std::function<Result<std::string>(const QString&)>& check,
                                            const QString& messageTitle) {
    QString offered = defaultText;
    for (;;) {
        const QString answer = dialogs.input(prompt, title, offered);
        if (answer.isEmpty())
            return std::nullopt;
        auto bytes = check(answer);
        if (bytes)
            return TypedAnswer{answer, std::move(*bytes)};
        dialogs.message(QString::fromStdString(bytes.error().message), messageTitle);
        offered = answer;
    }
}

} // namespace mz
