#include "shell/OutputTextBox.h"

#include <QMimeData>
#include <QTextCursor>

namespace mz {

OutputTextBox::OutputTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

QMimeData* OutputTextBox::createMimeDataFromSelection() const {
    // The selection knows its line breaks as paragraph separators; the files end lines with CR LF.
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    auto* mime = new QMimeData;
    mime->setText(text);
    return mime;
}

} // namespace mz
