#pragma once

#include <QAction>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QToolButton;

namespace mz {

class CaptionFinder;
class ParallelLists;
class StructureModel;

/// The find bar over the four lists (objectName "FindBar"), hidden until Ctrl+F opens it. Typing
/// selects the next row, from the selected one on, whose caption holds the text (ignoring "&" and
/// letter case); Enter and Shift+Enter go to the next and the previous match, the count of matches
/// shows beside the text, Esc closes the bar and gives the focus back to the structure list.
class FindBar final : public QWidget {
    Q_OBJECT
public:
    FindBar(const StructureModel& model, ParallelLists& lists, QListView& structureList, QWidget* parent = nullptr);
    ~FindBar() override;

    /// Ctrl+F: opens the bar with its text selected; the window carries it.
    QAction& openAction() { return m_openAction; }
    void open();
    void close();
    /// The text of the count label, "3 of 12", "No match" or empty.
    QString countText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Selects the match from `from` on (forward) or back from it, and shows the count.
    void goToMatch(int from, bool forward);
    void next(bool forward);

    const StructureModel& m_model;
    ParallelLists& m_lists;
    QListView& m_structureList;
    std::unique_ptr<CaptionFinder> m_finder;
    QLineEdit* m_text = nullptr;
    QLabel* m_count = nullptr;
    QAction m_openAction;
};

} // namespace mz
