#pragma once

#include "editor/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace mz {

/// The dialogs on the screen: message and input boxes, the file and colour dialogs and the two
/// questions, each modal and owned by the main window once it is set.
class QtDialogs final : public Dialogs {
public:
    void setOwner(QWidget* owner) { m_owner = owner; }

    void message(const QString& text, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFile(const FilterList& filters, const QString& startFolder, const QString& title) override;
    QString saveFile(const FilterList& filters, const QString& startFolder, const QString& startFile,
                     const QString& title) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    SaveChoice askSaveDiscardCancel(const QString& text, const QString& title) override;
    bool askYesNo(const QString& text, const QString& title) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace mz
