/*
 * Converts between QString and code-page bytes, with UTF-8 as the form in between.
 */
#include "editor/CodePageText.h"

namespace mz {

QString fromCodePage(std::string_view bytes, const CodePage& codePage) {
    return QString::fromStdString(codePage.toUtf8(bytes));
}

std::optional<std::string> toCodePage(const QString& text, const CodePage& codePage) {
    return codePage.fromUtf8(text.toStdString());
}

std::string toCodePageLossy(const QString& text, const CodePage& codePage) {
    return codePage.fromUtf8Lossy(text.toStdString());
}

// Raises the first letter and leaves the rest as the page names it; an empty name has no first
// letter to touch.
QString codePageTitle(const CodePage& codePage) {
    QString title = QString::fromStdString(codePage.name());
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return title;
}

} // namespace mz
