#pragma once

#include "core/SubtreeEditing.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QFrame;
class QListView;

namespace mz {

/// Where a drag over List1 would drop the dragged row.
struct DropTarget {
    int row = -1; ///< the row under the pointer; -1 below the last row
    DropPlace place = DropPlace::AtEnd;

    bool operator==(const DropTarget&) const = default;
};

/// A row of List1 dragged with the left button, its subtree with it. The list's event filter hands on
/// the press, the moves and the release of the left button: once the pointer has moved the start
/// distance with the button held, it is a drag; a line shows where the row will land (in front of the
/// row under the pointer, or, over the right half of that row, as its first child; below the rows, at
/// the end), the pointer turns to a no-entry sign where the drop would change nothing or go into the
/// row's own subtree, and the list scrolls while the pointer is above or below it. Esc ends the drag
/// without a drop.
class SubtreeDragging final : public QObject {
    Q_OBJECT
public:
    /// `changes(dragged, target)` says whether a drop there would change the structure.
    SubtreeDragging(QListView& list, std::function<bool(int dragged, const DropTarget& target)> changes,
                    QObject* parent = nullptr);
    ~SubtreeDragging() override;

    /// The left button went down over the row (-1: no row).
    void pressed(QPoint point, int row);
    /// The pointer moved; true while the button is held after a press over a row, when the list must
    /// not see the move (it would drag its selection along).
    bool moved(QPoint point);
    /// What the release of the left button ends.
    struct Release {
        bool wasDrag = false;       ///< false: a plain click
        std::optional<int> dragged; ///< with the drop, when the drag ended in one
        std::optional<DropTarget> target;
    };
    Release released(QPoint point);
    bool isDragging() const { return m_dragging; }

    /// The drop target at a point of the list's viewport.
    DropTarget targetAt(QPoint point) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QPoint point);
    void scrollTowards(QPoint point);
    void showIndicator(const DropTarget& target);
    void endDrag();

    QListView& m_list;
    std::function<bool(int, const DropTarget&)> m_changes;
    QFrame* m_indicator = nullptr; // a child of the list's viewport
    std::optional<int> m_pressedRow;
    QPoint m_pressPoint;
    bool m_dragging = false;
    bool m_cancelled = false;
};

} // namespace mz
