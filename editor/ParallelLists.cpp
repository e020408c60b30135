/*
 * Makes four list views behave as one table by linking their scroll bars and filtering their
 * events. A scroll in one list goes through alignTopRows to the others. User input arrives in
 * eventFilter, which re-sends the event so that the list acts on it first, and only then emits a
 * signal saying which list was used. Two flags stop recursion, m_handingOn for re-sent events and
 * m_aligning for echoed scroll signals, while m_guard marks the selection changes made here for
 * all lists.
 */
#include "editor/ParallelLists.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>

namespace mz {

ParallelLists::ParallelLists(const std::array<QListView*, 4>& lists, QObject* parent)
    : QObject(parent), m_lists(lists) {
    for (int i = 0; i < 4; ++i) {
        QListView* view = m_lists[static_cast<std::size_t>(i)];
        // Scrolled by whole rows, with no horizontal bar taking height from one list only, the four
        // lists show the same rows whenever their scroll bars agree.
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, i](int top) { alignTopRows(i, top); });
        view->viewport()->installEventFilter(this);
        // Keys reach the view and mouse events its viewport, so the views of lists 1 to 3 are
        // filtered as well. List 0 is left out, and a key pressed there emits nothing.
        if (i > 0)
            view->installEventFilter(this);
    }
}

int ParallelLists::selectedRow(int list) const {
    const QListView* view = m_lists.at(static_cast<std::size_t>(list));
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

// Probes one pixel inside the viewport's corner. An empty list has no item there, and the invalid
// index gives row -1.
int ParallelLists::topRow(int list) const {
    const QListView* view = m_lists.at(static_cast<std::size_t>(list));
    return view->indexAt(QPoint(1, 1)).row();
}

void ParallelLists::selectRow(int list, int row) {
    QListView* view = m_lists.at(static_cast<std::size_t>(list));
    QItemSelectionModel* selection = view->selectionModel();
    // With 5 rows, both -1 and 5 end here; clear() drops the current index along with the
    // selection.
    if (row < 0 || row >= view->model()->rowCount()) {
        selection->clear();
        return;
    }
    selection->setCurrentIndex(view->model()->index(row, view->modelColumn()), QItemSelectionModel::ClearAndSelect);
}

void ParallelLists::selectInAll(int row) {
    const ListSyncGuard::Hold hold(m_guard);
    for (int list = 0; list < 4; ++list)
        selectRow(list, row);
}

bool ParallelLists::passOnSelectionOf(int list) {
    if (m_guard.isSet())
        return false;
    const ListSyncGuard::Hold hold(m_guard);
    // An empty selection is passed on too: row -1 clears the other three lists.
    const int row = selectedRow(list);
    for (int other = 0; other < 4; ++other) {
        if (other != list)
            selectRow(other, row);
    }
    return true;
}

void ParallelLists::alignTopRows(int from, int top) {
    // The other lists' own scroll signals come back here while they follow; they are the same move.
    if (m_aligning)
        return;
    m_aligning = true;
    for (int list = 0; list < 4; ++list) {
        if (list != from)
            m_lists[static_cast<std::size_t>(list)]->verticalScrollBar()->setValue(top);
    }
    m_aligning = false;
}

// sendEvent comes back through eventFilter before it returns; the flag makes the filter let the
// event pass to the widget instead of handling it twice.
void ParallelLists::handOn(QObject* watched, QEvent* event) {
    m_handingOn = true;
    QCoreApplication::sendEvent(watched, event);
    m_handingOn = false;
}

int ParallelLists::listOfViewport(const QObject* watched) const {
    for (int list = 0; list < 4; ++list) {
        if (m_lists[static_cast<std::size_t>(list)]->viewport() == watched)
            return list;
    }
    return -1;
}

int ParallelLists::listOfView(const QObject* watched) const {
    for (int list = 0; list < 4; ++list) {
        if (m_lists[static_cast<std::size_t>(list)] == watched)
            return list;
    }
    return -1;
}

bool ParallelLists::filterList1Pointer(QObject* viewport, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = mouse->position().toPoint();
    // A move is withheld from the list only while the left button is held and the dragging claims
    // it; other moves keep their normal effect.
    if (type == QEvent::MouseMove)
        return (mouse->buttons() & Qt::LeftButton) && m_dragging->moved(point);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (type != QEvent::MouseButtonRelease) {
        handOn(viewport, event);
        // The row may be -1, when the press hits the empty space below the items.
        m_dragging->pressed(point, m_lists[0]->indexAt(point).row());
        return true;
    }
    // The dragging is ended before the list sees the release, and its result is kept for the
    // signals that follow.
    const SubtreeDragging::Release release = m_dragging->released(point);
    handOn(viewport, event);
    if (!release.wasDrag)
        emit list1MouseDown();
    else if (release.dragged)
        emit list1Dropped(*release.dragged, *release.target);
    else // a drag that dropped nothing still was a press over List1: the other lists follow it
        passOnSelectionOf(0);
    return true;
}

bool ParallelLists::eventFilter(QObject* watched, QEvent* event) {
    if (m_handingOn)
        return false;
    const int viewportOf = listOfViewport(watched);
    if (viewportOf == 0 && m_dragging && filterList1Pointer(watched, event))
        return true;
    // The list handles the press or release first, so that the row under the pointer is the selected
    // row by the time the menus look at it.
    if (viewportOf == 0 && event->type() == QEvent::MouseButtonPress) {
        handOn(watched, event);
        emit list1MouseDown();
        return true;
    }
    if (viewportOf > 0 && event->type() == QEvent::MouseButtonRelease) {
        handOn(watched, event);
        emit rowChosenIn(viewportOf);
        return true;
    }
    const int viewOf = listOfView(watched);
    if (viewOf > 0 && event->type() == QEvent::KeyPress) {
        // The event is swallowed either way, as the list has already had it, but only a changed
        // row is reported: Down on the last row emits nothing.
        const int before = selectedRow(viewOf);
        handOn(watched, event);
        if (selectedRow(viewOf) != before)
            emit rowChosenIn(viewOf);
        return true;
    }
    return false;
}

} // namespace mz
