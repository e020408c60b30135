/*
 * Turns a press, moves and a release over a list into the drag of one row. A press remembers the
 * row, moves beyond the start distance begin the drag, and the release asks m_changes once more
 * before reporting a drop. m_pressedRow lives from press to release, while m_dragging ends early
 * on Esc and m_cancelled then covers the rest of the gesture. Nothing is moved here: the caller
 * acts on the returned Release.
 */
#include "editor/SubtreeDragging.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>

namespace mz {
namespace {

constexpr int kIndicatorHeight = 3;

} // namespace

SubtreeDragging::SubtreeDragging(QListView& list, std::function<bool(int, const DropTarget&)> changes, QObject* parent)
    : QObject(parent), m_list(list), m_changes(std::move(changes)), m_indicator(new QFrame(list.viewport())) {
    m_indicator->setObjectName(QStringLiteral("DropIndicator"));
    m_indicator->setFrameShape(QFrame::NoFrame);
    m_indicator->setAutoFillBackground(true);
    m_indicator->setBackgroundRole(QPalette::Highlight);
    m_indicator->hide();
    // The filter serves for Esc alone; the mouse events come in through pressed, moved and
    // released.
    m_list.installEventFilter(this);
}

SubtreeDragging::~SubtreeDragging() = default;

void SubtreeDragging::pressed(QPoint point, int row) {
    endDrag();
    m_cancelled = false;
    m_pressPoint = point;
    // Without a row the value stays empty, and moved then returns false so that the list handles
    // the pointer itself.
    m_pressedRow = row >= 0 ? std::optional<int>(row) : std::nullopt;
}

bool SubtreeDragging::moved(QPoint point) {
    // After Esc the moves are still claimed until the release, or the list would start selecting
    // with the button still down.
    if (!m_pressedRow || m_cancelled)
        return m_pressedRow.has_value();
    if (!m_dragging && (point - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return true;
    m_dragging = true;
    follow(point);
    return true;
}

SubtreeDragging::Release SubtreeDragging::released(QPoint point) {
    Release release;
    // A cancelled drag counts as a drag too, so the caller does not take its release for a click.
    release.wasDrag = m_dragging || m_cancelled;
    if (m_dragging && m_pressedRow) {
        const DropTarget target = targetAt(point);
        if (m_changes(*m_pressedRow, target)) {
            release.dragged = *m_pressedRow;
            release.target = target;
        }
    }
    endDrag();
    m_pressedRow.reset();
    m_cancelled = false;
    return release;
}

DropTarget SubtreeDragging::targetAt(QPoint point) const {
    const QRect area = m_list.viewport()->rect();
    const QPoint inside(std::clamp(point.x(), 0, area.width() - 1), std::clamp(point.y(), 0, area.height() - 1));
    const QModelIndex index = m_list.indexAt(inside);
    if (!index.isValid())
        return DropTarget{-1, DropPlace::AtEnd};
    const QRect rect = m_list.visualRect(index);
    // Taken from the unclamped point, so a pointer beyond the right edge still means the right
    // half. In a row 200 wide starting at 0, x = 99 gives BeforeRow and x = 100 gives
    // AsFirstChild.
    const bool rightHalf = point.x() >= rect.left() + rect.width() / 2;
    return DropTarget{index.row(), rightHalf ? DropPlace::AsFirstChild : DropPlace::BeforeRow};
}

void SubtreeDragging::follow(QPoint point) {
    // Scrolling comes first, so that the target is the row under the pointer after the list has
    // moved.
    scrollTowards(point);
    const DropTarget target = targetAt(point);
    if (m_changes(*m_pressedRow, target)) {
        m_list.viewport()->setCursor(Qt::DragMoveCursor);
        showIndicator(target);
    } else {
        m_list.viewport()->setCursor(Qt::ForbiddenCursor);
        m_indicator->hide();
    }
}

void SubtreeDragging::scrollTowards(QPoint point) {
    // Above or below the list, each move brings one more row into sight, so a drag reaches any row.
    QScrollBar& bar = *m_list.verticalScrollBar();
    if (point.y() < 0)
        bar.setValue(bar.value() - 1);
    else if (point.y() >= m_list.viewport()->height())
        bar.setValue(bar.value() + 1);
}

void SubtreeDragging::showIndicator(const DropTarget& target) {
    const int width = m_list.viewport()->width();
    QRect line;
    if (target.place == DropPlace::AtEnd) {
        const int rows = m_list.model()->rowCount();
        const QRect last =
            rows > 0 ? m_list.visualRect(m_list.model()->index(rows - 1, m_list.modelColumn())) : QRect();
        line = QRect(0, rows > 0 ? last.bottom() + 1 : 0, width, kIndicatorHeight);
    } else {
        // As first child the line covers the row's last pixels: with a bottom of 59 and a height
        // of 3 it starts at 57 and fills 57 to 59.
        const QRect rect = m_list.visualRect(m_list.model()->index(target.row, m_list.modelColumn()));
        if (target.place == DropPlace::BeforeRow)
            line = QRect(0, rect.top(), width, kIndicatorHeight);
        else // under the row and indented: the row's first child
            line = QRect(width / 2, rect.bottom() - kIndicatorHeight + 1, width - width / 2, kIndicatorHeight);
    }
    m_indicator->setGeometry(line);
    m_indicator->show();
    m_indicator->raise();
}

// The pressed row is left in place, because moved still needs it after Esc.
void SubtreeDragging::endDrag() {
    if (m_dragging)
        m_list.viewport()->unsetCursor();
    m_dragging = false;
    m_indicator->hide();
}

bool SubtreeDragging::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_list && m_dragging && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        endDrag();
        m_cancelled = true;
        return true;
    }
    return false;
}

} // namespace mz
