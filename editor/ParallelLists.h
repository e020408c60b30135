#pragma once

#include "editor/ListSyncGuard.h"
#include "editor/SubtreeDragging.h"

#include <QObject>

#include <array>

class QEvent;
class QListView;

namespace mz {

/// Keeps the four lists `List1` to `List4` aligned as one table: scrolling any of them brings the
/// other three to the same top row, and a row that the user selects in `List2`, `List3` or `List4`
/// (with the mouse or the keyboard) is passed on to the other three. `List1` passes its row on only
/// when a mouse button goes down over it, so moving its selection with the keyboard leaves the others
/// where they were. Only the user's own input counts as a selection: a change the program makes, or
/// one that follows a change of the rows, passes nothing on and opens no menu.
///
/// With a SubtreeDragging set, the left button over List1 drags a row: the editing menu then waits
/// for the button to go up without a drag (the other buttons still open it as they go down).
class ParallelLists final : public QObject {
    Q_OBJECT
public:
    explicit ParallelLists(const std::array<QListView*, 4>& lists, QObject* parent = nullptr);

    ListSyncGuard& guard() { return m_guard; }

    /// The row selected in list 0..3, or -1.
    int selectedRow(int list) const;
    /// The index of the row at the top of list 0..3.
    int topRow(int list) const;
    /// Selects the row (-1, or one past the last: none) in list 0..3 alone; the guard is the caller's.
    void selectRow(int list, int row);
    /// Selects the row (-1: none) in all four lists, under the guard.
    void selectInAll(int row);
    /// Gives the other three lists, in the order List1..List4, the row selected in `list`, under the
    /// guard. False, and nothing passed on, when the guard is already set.
    bool passOnSelectionOf(int list);
    /// Lets the left button drag rows of List1; null: it opens the editing menu as it goes down. The
    /// dragging must outlive the lists' filter, or be unset first.
    void setList1Dragging(SubtreeDragging* dragging) { m_dragging = dragging; }

signals:
    /// A mouse button went down over List1 (the left one: and up again without a drag); its own
    /// selection has already followed the press.
    void list1MouseDown();
    /// A row of List1 was dragged with its subtree and dropped.
    void list1Dropped(int dragged, DropTarget target);
    /// The user selected (or clicked) a row in list 1..3 (List2..List4).
    void rowChosenIn(int list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void alignTopRows(int from, int top);
    /// Lets the watched widget handle the event first, as it would without the filter.
    void handOn(QObject* watched, QEvent* event);
    int listOfViewport(const QObject* watched) const;
    int listOfView(const QObject* watched) const;
    /// The left button's press, moves and release over List1 while rows can be dragged.
    bool filterList1Pointer(QObject* viewport, QEvent* event);

    std::array<QListView*, 4> m_lists;
    ListSyncGuard m_guard;
    SubtreeDragging* m_dragging = nullptr;
    bool m_handingOn = false;
    bool m_aligning = false;
};

} // namespace mz
