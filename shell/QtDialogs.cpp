#include "shell/QtDialogs.h"

#include "shell/CommonDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace mz {
namespace {

QString nameFilters(const FilterList& filters) {
    QStringList texts;
    for (const auto& filter : filters)
        texts << filterText(filter);
    return texts.join(u";;"_s);
}

/// Makes a message box wide enough for the window manager to show its whole title beside the frame's
/// icon and three buttons, each about a title bar's height wide, with the margins between them: the
/// toolkit sizes a box by its text and leaves the title little room, so a box with a short text had
/// its title cut. Frames draw titles in bold more often than not.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    constexpr int kTitleBarSquares = 5;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                       kTitleBarSquares * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    // The layout owns the spacer.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

void QtDialogs::message(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_owner);
    makeRoomForTitle(box);
    box.exec();
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    bool accepted = false;
    const QString answer = QInputDialog::getText(m_owner, title, prompt, QLineEdit::Normal, defaultText, &accepted);
    return accepted ? answer : QString();
}

QString QtDialogs::openFile(const FilterList& filters, const QString& startFolder, const QString& title) {
    // The open dialog never insisted on an existing file: a typed name comes back as it is.
    QFileDialog dialog(m_owner, title, startFolder, nameFilters(filters));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString QtDialogs::saveFile(const FilterList& filters, const QString& startFolder, const QString& startFile,
                            const QString& title) {
    QFileDialog dialog(m_owner, title, startFolder, nameFilters(filters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Replacing an existing file is the program's own question (a map keeps its identifier, any other
    // file is asked about), so the dialog does not ask too.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!startFile.isEmpty())
        dialog.selectFile(startFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

std::optional<QColor> QtDialogs::chooseColour(const QColor& initial) {
    // The custom colours start empty at every call, as they always did.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::black));
    const QColor chosen = QColorDialog::getColor(initial, m_owner);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

SaveChoice QtDialogs::askSaveDiscardCancel(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    m_owner);
    box.setDefaultButton(QMessageBox::Save);
    makeRoomForTitle(box);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

bool QtDialogs::askYesNo(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_owner);
    box.setDefaultButton(QMessageBox::No);
    makeRoomForTitle(box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace mz
