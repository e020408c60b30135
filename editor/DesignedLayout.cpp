/*
 * Places widgets at fixed rectangles instead of sharing out the room the parent has. The stored
 * places are widened for captions and groups in one function, which both the size hint and the
 * actual placing use, so the two agree. Sizes are worked out afresh from the items' hints at each
 * call.
 */
#include "editor/DesignedLayout.h"

#include <QWidget>

#include <algorithm>
#include <map>

namespace mz {

DesignedLayout::DesignedLayout(QWidget* parent, int margin, QSize designed)
    : QLayout(parent), m_margin(margin), m_designed(designed) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, but deleting a QWidgetItem leaves its widget alone; the widgets
// belong to the parent widget.
DesignedLayout::~DesignedLayout() {
    for (const Placed& placed : m_items)
        delete placed.item;
}

// The widget must become a child of the layout's parent, because its place is given in that
// parent's coordinates.
void DesignedLayout::addDesigned(QWidget* widget, const QRect& place, int group) {
    addChildWidget(widget);
    m_items.push_back({new QWidgetItem(widget), place, group});
    invalidate();
}

// An item added the general way has no designed place, so the geometry it has at this moment
// becomes its place, outside any group.
void DesignedLayout::addItem(QLayoutItem* item) {
    m_items.push_back({item, item->geometry(), 0});
}

int DesignedLayout::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem* DesignedLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? m_items[static_cast<std::size_t>(index)].item : nullptr;
}

// The caller takes over the item, and the items after it move down by one index.
QLayoutItem* DesignedLayout::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = m_items[static_cast<std::size_t>(index)].item;
    m_items.erase(m_items.begin() + index);
    return item;
}

std::vector<QRect> DesignedLayout::placesNow() const {
    std::vector<QRect> places;
    std::map<int, int> groupWidth;
    for (const Placed& placed : m_items) {
        QRect place = placed.place;
        place.setWidth(std::max(place.width(), placed.item->sizeHint().width()));
        places.push_back(place);
        if (placed.group > 0)
            groupWidth[placed.group] = std::max(groupWidth[placed.group], place.width());
    }
    // A second pass is needed because a group's width is known only after all its members are
    // measured. Two members designed 80 wide, with hints of 95 and 70, both end up 95 wide.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].group > 0)
            places[i].setWidth(groupWidth[m_items[i].group]);
    return places;
}

QSize DesignedLayout::sizeHint() const {
    // The places are in the parent's own coordinates; the parent adds its contents margins (a group
    // box's title) to what a layout asks for, so they are taken off here.
    QRect used;
    for (const QRect& place : placesNow())
        used = used.united(place);
    const QMargins around = parentWidget() ? parentWidget()->contentsMargins() : QMargins();
    // QRect::right() is the last column inside, hence the + 1: a place at x 10, 95 wide, has
    // right() 104 and with a margin of 8 asks for 113.
    const int width = std::max(m_designed.width(), used.right() + 1 + m_margin);
    const int height = std::max(m_designed.height(), used.bottom() + 1 + m_margin);
    return QSize(width - around.left() - around.right(), height - around.top() - around.bottom());
}

QSize DesignedLayout::minimumSize() const {
    return sizeHint();
}

void DesignedLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const std::vector<QRect> places = placesNow();
    // A widget is given its place exactly, whatever its size policy would make of it: the design
    // fixes the heights.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (QWidget* widget = m_items[i].item->widget())
            widget->setGeometry(places[i]);
        else
            m_items[i].item->setGeometry(places[i]);
    }
}

} // namespace mz
