#include "editor/CodePageText.h"

#include "core/CodePage.h"

namespace mz {

QString fromCodePage(std::string_view bytes) {
    return QString::fromStdString(CodePage::windows1252().toUtf8(bytes));
}

std::optional<std::string> toCodePage(const QString& text) {
    return CodePage::windows1252().fromUtf8(text.toStdString());
}

std::string toCodePageLossy(const QString& text) {
    return CodePage::windows1252().fromUtf8Lossy(text.toStdString());
}

} // namespace mz
