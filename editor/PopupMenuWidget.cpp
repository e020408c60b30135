/*
 * Shows a popup menu that lays out, draws and scrolls its own items in columns and blocks the
 * caller until it closes. The constructor measures the items; exec fits the menu to the screen,
 * places it and runs an event loop, which finish ends after storing the result. A submenu is
 * another widget of the same class, linked back through m_parentMenu, and a choice in it finishes
 * the root menu. Pointer events may reach a submenu while the pointer is over a parent, so they
 * are handed to whichever menu of that chain lies under the pointer.
 */
#include "editor/PopupMenuWidget.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace mz {
namespace {

// The gap between two columns; a dividing bar is drawn in the middle of a wide one.
constexpr int kBarGap = 9;
// How long the pointer must rest on an item before its submenu opens, or before the open submenu
// of another item closes.
constexpr int kHoverDelayMs = 200;
// While the pointer rests on a scroll arrow the items move by one line this often.
constexpr int kScrollIntervalMs = 30;
// A notch of the mouse wheel moves the items by this many lines.
constexpr int kWheelLines = 3;

// Index of the character after the first single "&", or -1. In "Save && &Exit" the pair at 5 and 6
// is skipped and the "&" at 8 gives 9, the "E". A lone "&" at the very end marks nothing.
int accessKeyPosition(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return static_cast<int>(i + 1);
        ++i; // "&&" is a plain ampersand
    }
    return -1;
}

} // namespace

PopupMenuWidget::PopupMenuWidget(const PopupMenu& menu, QWidget* owner) : QWidget(owner, Qt::Popup), m_menu(menu) {
    // The object must survive its closing, because exec still reads m_result from it afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverDelayMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
        // The timer looks at the current item as it is when the delay ends, not as it was when the
        // timer started. The submenu opens with nothing selected, since the pointer and not the
        // keyboard asked for it.
        if (m_current >= 0 && item(m_current).submenu && m_submenuIndex != m_current)
            openSubmenuOf(m_current, false);
        else if (m_submenu && m_submenuIndex != m_current)
            closeSubmenu();
    });
    m_scrollTimer.setInterval(kScrollIntervalMs);
    // One line of text per tick. The timer needs no end check here, because scrollTo stops it once
    // the offset can no longer change.
    connect(&m_scrollTimer, &QTimer::timeout, this,
            [this] { scrollTo(m_scroll + m_scrollDirection * fontMetrics().height()); });
    layoutItems();
}

PopupMenuWidget::PopupMenuWidget(const PopupMenu& menu, PopupMenuWidget& parentMenu)
    : PopupMenuWidget(menu, static_cast<QWidget*>(&parentMenu)) {
    m_parentMenu = &parentMenu;
}

PopupMenuWidget::~PopupMenuWidget() = default;

QPalette PopupMenuWidget::menuPalette() const {
    QPalette palette = this->palette();
    if (m_menu.backColour) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, *m_menu.backColour);
    }
    // Text colours go into the active and inactive groups only. styleOption draws grayed items
    // with the disabled group, and a colour set there would make them look like the others.
    if (m_menu.textColour) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Active, role, *m_menu.textColour);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Inactive, role, *m_menu.textColour);
    }
    return palette;
}

QFont PopupMenuWidget::itemFont(int index) const {
    QFont itemFont = font();
    itemFont.setBold(item(index).isDefault);
    return itemFont;
}

// Serves both measuring and painting, so an item is drawn with the same font, mark and picture
// settings that its size was computed from.
QStyleOptionMenuItem PopupMenuWidget::styleOption(int index, const QPalette& palette) const {
    const PopupMenuItem& entry = item(index);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.palette = palette;
    option.state = QStyle::State_None;
    // A disabled item keeps the enabled look; only a grayed one is drawn grey. The style takes the
    // text colour from the palette's current group, so a grayed item draws with the disabled one
    // (which the menu's own colours leave as the system has it, as Windows greys such an item).
    if (entry.availability != ItemAvailability::Grayed)
        option.state |= QStyle::State_Enabled;
    else
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    // A disabled item can still be highlighted, as selectable() rules out only separators and
    // grayed items.
    if (index == m_current && entry.selectable())
        option.state |= QStyle::State_Selected;
    option.font = itemFont(index);
    option.fontMetrics = QFontMetrics(option.font);
    if (entry.separator)
        option.menuItemType = QStyleOptionMenuItem::Separator;
    else if (entry.submenu)
        option.menuItemType = QStyleOptionMenuItem::SubMenu;
    else
        option.menuItemType = entry.isDefault ? QStyleOptionMenuItem::DefaultItem : QStyleOptionMenuItem::Normal;
    // Set for every item, checked or not, so that the style treats all rows alike and the captions
    // line up.
    option.menuHasCheckableItems = true;
    option.checked = entry.checked;
    const QPixmap& picture = entry.pictureToShow();
    // A picture takes the place of the mark, so the item is declared not checkable even when it is
    // checked.
    if (!picture.isNull()) {
        option.icon = QIcon(picture);
        option.checkType = QStyleOptionMenuItem::NotCheckable;
    } else if (entry.checked) {
        option.checkType = entry.radioCheck ? QStyleOptionMenuItem::Exclusive : QStyleOptionMenuItem::NonExclusive;
    } else {
        option.checkType = QStyleOptionMenuItem::NotCheckable;
    }
    option.text = entry.caption;
    option.maxIconWidth = m_maxIconWidth;
    option.reservedShortcutWidth = 0;
    option.menuRect = rect();
    // During the first layout there are no rectangles yet, because itemSize calls this method in
    // order to compute them.
    if (static_cast<std::size_t>(index) < m_itemRects.size())
        option.rect = itemRect(index);
    return option;
}

QSize PopupMenuWidget::itemSize(int index, const QPalette& palette) const {
    const PopupMenuItem& entry = item(index);
    QStyleOptionMenuItem option = styleOption(index, palette);
    QSize contents;
    if (entry.separator) {
        contents = QSize(2, 2);
    } else {
        // These are the metrics of the item's own font, so a bold default item gets the wider text
        // it needs.
        const QFontMetrics metrics(option.font);
        const int textWidth =
            metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, entry.caption).width();
        // A picture taller than the text raises the row: with a font height of 16 and a picture of
        // 24 the contents are 24 high. The style then adds its own margins.
        const int pictureHeight = entry.pictureToShow().isNull() ? 0 : entry.pictureToShow().height();
        contents = QSize(textWidth, std::max(metrics.height(), pictureHeight));
    }
    return style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this);
}

// Works in three steps: measure the items and assign them to columns, place the columns from left
// to right, then stack each column's items from the top margin down. The rectangles it stores are
// unscrolled.
void PopupMenuWidget::layoutItems() {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this) + frame;
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this) + frame;

    m_maxIconWidth = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    for (const auto& entry : m_menu.items)
        m_maxIconWidth = std::max(m_maxIconWidth, entry.pictureToShow().width());

    const QPalette palette = menuPalette();
    const int count = itemCount();
    std::vector<QSize> sizes;
    sizes.reserve(static_cast<std::size_t>(count));
    m_itemColumns.assign(static_cast<std::size_t>(count), 0);
    std::vector<int> columnWidths{0};
    std::vector<bool> columnHasBar{false};
    for (int i = 0; i < count; ++i) {
        // A break on the very first item is ignored, so column 0 is not left empty.
        if (i > 0 && item(i).columnBreak != ColumnBreak::None) {
            columnWidths.push_back(0);
            columnHasBar.push_back(item(i).columnBreak == ColumnBreak::WithBar);
        }
        m_itemColumns[static_cast<std::size_t>(i)] = static_cast<int>(columnWidths.size()) - 1;
        sizes.push_back(itemSize(i, palette));
        columnWidths.back() = std::max(columnWidths.back(), sizes.back().width());
    }
    m_columnCount = static_cast<int>(columnWidths.size());

    std::vector<int> columnLefts;
    m_barPositions.clear();
    int x = hMargin;
    // With a margin of 3, widths of 100 and 30 and a bar between them, column 0 starts at 3 and
    // ends at 103. The bar goes to 103 + 4 = 107 and column 1 starts at 112. Being widened to the
    // minimum of 40, it ends at 152, which makes the menu 155 wide.
    for (int column = 0; column < m_columnCount; ++column) {
        if (column > 0 && columnHasBar[static_cast<std::size_t>(column)]) {
            m_barPositions.push_back(x + kBarGap / 2);
            x += kBarGap;
        }
        columnLefts.push_back(x);
        x += std::max(columnWidths[static_cast<std::size_t>(column)], 40);
    }

    m_itemRects.assign(static_cast<std::size_t>(count), QRect());
    std::vector<int> columnBottoms(static_cast<std::size_t>(m_columnCount), vMargin);
    for (int i = 0; i < count; ++i) {
        const auto column = static_cast<std::size_t>(columnOf(i));
        // The minimum must match the one used for the column positions above, or the items would
        // no longer fill their column exactly.
        const int width = std::max(columnWidths[column], 40);
        m_itemRects[static_cast<std::size_t>(i)] =
            QRect(columnLefts[column], columnBottoms[column], width, sizes[static_cast<std::size_t>(i)].height());
        columnBottoms[column] += sizes[static_cast<std::size_t>(i)].height();
    }
    // An empty menu still gets 20 pixels of height, so that there is something to see.
    const int height = count == 0 ? vMargin + 20 : *std::max_element(columnBottoms.begin(), columnBottoms.end());
    // The right and bottom end of the items without the closing margin; scrollTo derives the
    // largest offset from it.
    m_itemsEnd = QPoint(x, height);
    m_size = QSize(x + hMargin, height + vMargin);
    resize(m_size);
}

void PopupMenuWidget::fitInto(const QRect& area) {
    // A menu of thousands of items would run far off the screen, its further items out of reach.
    if (area.isEmpty())
        return;
    // Both flags must be set while m_size is still the full size. A menu of 300 x 5000 in an area
    // of 1920 x 1040 scrolls down but not across and is cut to 300 x 1040.
    m_scrollsDown = m_size.height() > area.height();
    m_scrollsAcross = m_size.width() > area.width();
    if (!isScrollable())
        return;
    // A style may report a tiny or zero height; an arrow needs at least 10 pixels to be hit with
    // the pointer.
    m_scrollerSize = std::max(style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, this), 10);
    m_size = m_size.boundedTo(area.size());
    resize(m_size);
}

// The part of the widget where items show. In a direction that scrolls, a strip for an arrow is
// taken off both ends: a height of 1040 with a frame of 1 and arrows of 10 leaves 1018.
QRect PopupMenuWidget::itemArea() const {
    if (!isScrollable())
        return rect();
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int down = m_scrollsDown ? m_scrollerSize : 0;
    const int across = m_scrollsAcross ? m_scrollerSize : 0;
    return rect().adjusted(frame + across, frame + down, -frame - across, -frame - down);
}

// The arrow strips lie directly outside itemArea. An empty rectangle means that the menu does not
// scroll in that direction, and callers rely on this to skip the arrow. The + 1 is there because
// bottom() and right() of a QRect are the last pixels inside it.
QRect PopupMenuWidget::scrollerRect(Side side) const {
    const QRect area = itemArea();
    const bool vertical = side == Side::Top || side == Side::Bottom;
    if (!(vertical ? m_scrollsDown : m_scrollsAcross))
        return {};
    switch (side) {
    case Side::Top:
        return {area.left(), area.top() - m_scrollerSize, area.width(), m_scrollerSize};
    case Side::Bottom:
        return {area.left(), area.bottom() + 1, area.width(), m_scrollerSize};
    case Side::Left:
        return {area.left() - m_scrollerSize, area.top(), m_scrollerSize, area.height()};
    case Side::Right:
        break;
    }
    return {area.right() + 1, area.top(), m_scrollerSize, area.height()};
}

void PopupMenuWidget::scrollTo(QPoint offset) {
    const QRect area = itemArea();
    // At the largest offset the end of the items meets the end of the visible area. It is negative
    // in a direction where everything fits, and the clamp below then holds the offset at 0.
    const QPoint largest = m_itemsEnd + itemsOrigin() - area.bottomRight() - QPoint(1, 1);
    offset = QPoint(std::clamp(offset.x(), 0, std::max(0, largest.x())),
                    std::clamp(offset.y(), 0, std::max(0, largest.y())));
    // Reaching either end stops the scrolling started by an arrow. An open submenu stays open, as
    // nothing has moved.
    if (offset == m_scroll) {
        m_scrollTimer.stop();
        return;
    }
    // An open submenu would no longer stand beside its item.
    closeSubmenu();
    m_scroll = offset;
    update();
}

// Scrolls just far enough to show the item: one whose bottom is 12 pixels below the area moves the
// offset by 12. An index of -1 is accepted, so callers can pass m_current without a check.
void PopupMenuWidget::ensureVisible(int index) {
    if (!isScrollable() || index < 0)
        return;
    const QRect item = itemRect(index);
    const QRect area = itemArea();
    QPoint offset = m_scroll;
    if (item.top() < area.top())
        offset.ry() -= area.top() - item.top();
    else if (item.bottom() > area.bottom())
        offset.ry() += item.bottom() - area.bottom();
    if (item.left() < area.left())
        offset.rx() -= area.left() - item.left();
    else if (item.right() > area.right())
        offset.rx() += item.right() - area.right();
    scrollTo(offset);
}

void PopupMenuWidget::scrollWhileOver(QPoint direction) {
    // The direction is stored even while the timer runs, so going straight from one arrow to
    // another takes effect at the next tick.
    m_scrollDirection = direction;
    if (direction.isNull())
        m_scrollTimer.stop();
    else if (!m_scrollTimer.isActive())
        m_scrollTimer.start();
}

// Aligns first and then pushes the menu back onto the screen. A menu 200 wide at x = 1000 starts
// at 1000, 900 or 800 for left, centre and right. On a screen 1920 wide, a start at 1800 becomes
// 1720.
QPoint PopupMenuWidget::placement(QPoint globalPoint, TrackAlignment alignment, QSize size, const QRect& screen) {
    int left = globalPoint.x();
    if (alignment == TrackAlignment::Centre)
        left -= size.width() / 2;
    else if (alignment == TrackAlignment::Right)
        left -= size.width();
    int top = globalPoint.y();
    if (!screen.isEmpty()) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. A menu larger than the screen is pinned to its left or top edge.
        left = std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
        top = std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    }
    return {left, top};
}

int PopupMenuWidget::exec(QPoint globalPoint, TrackAlignment alignment) {
    const QScreen* screen = QGuiApplication::screenAt(globalPoint);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    fitInto(area);
    // The menu's own rectangle, not a frame around it, goes where the point says.
    setGeometry(QRect(placement(globalPoint, alignment, m_size, area), m_size));
    m_result = 0;
    m_finished = false;
    // A release chooses nothing until the menu is armed, by a press on it or by enough pointer
    // movement from m_openedAt. Otherwise letting go of the button that opened the menu could
    // choose the item that appeared under the pointer.
    m_armed = false;
    m_openedAt = QCursor::pos();
    show();
    setFocus(Qt::PopupFocusReason);
    QEventLoop loop;
    m_loop = &loop;
    // The menu may already have been hidden and finished during show() or setFocus(). No loop was
    // there to quit at that time, so starting one now would wait for an end that has passed.
    if (!m_finished)
        loop.exec();
    // The loop is a local object, so the pointer must not outlast this call.
    m_loop = nullptr;
    return m_result;
}

void PopupMenuWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPalette palette = menuPalette();
    painter.fillRect(rect(), palette.brush(QPalette::Window));
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.palette = palette;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
    const QRect area = itemArea() & event->rect();
    painter.save();
    // Keeps partly scrolled items and the column bars off the frame and the arrow strips. The
    // arrows are painted after restore(), because they lie outside this clip.
    painter.setClipRect(area);
    for (int i = 0; i < itemCount(); ++i) {
        if (!itemRect(i).intersects(area))
            continue;
        const QStyleOptionMenuItem option = styleOption(i, palette);
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }
    const int frameWidth = std::max(1, frame.lineWidth);
    // A bar is a dark line beside a light one. It runs the full height of the menu, so only the
    // sideways scroll offset shifts it.
    for (const int unscrolled : m_barPositions) {
        const int x = unscrolled + itemsOrigin().x() - m_scroll.x();
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(x, frameWidth + 1, x, height() - frameWidth - 2);
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(x + 1, frameWidth + 1, x + 1, height() - frameWidth - 2);
    }
    painter.restore();
    paintScrollers(painter, palette);
}

void PopupMenuWidget::paintScrollers(QPainter& painter, const QPalette& palette) {
    for (const Side side : {Side::Top, Side::Bottom}) {
        QStyleOptionMenuItem scroller;
        scroller.initFrom(this);
        scroller.palette = palette;
        scroller.menuItemType = QStyleOptionMenuItem::Scroller;
        scroller.state = QStyle::State_Enabled | (side == Side::Bottom ? QStyle::State_DownArrow : QStyle::State_None);
        scroller.rect = scrollerRect(side);
        if (scroller.rect.isEmpty())
            continue;
        painter.fillRect(scroller.rect, palette.brush(QPalette::Window));
        style()->drawControl(QStyle::CE_MenuScroller, &scroller, &painter, this);
    }
    // The style draws menu scrollers upwards and downwards only; the sideways ones are its arrows.
    for (const Side side : {Side::Left, Side::Right}) {
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.palette = palette;
        arrow.state = QStyle::State_Enabled;
        arrow.rect = scrollerRect(side);
        if (arrow.rect.isEmpty())
            continue;
        painter.fillRect(arrow.rect, palette.brush(QPalette::Window));
        style()->drawPrimitive(side == Side::Left ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight,
                               &arrow, &painter, this);
    }
}

// Items scrolled out of view still have rectangles, which may lie beneath the arrows or the frame.
// The area check keeps a click there from hitting them.
int PopupMenuWidget::itemAt(QPoint position) const {
    if (!itemArea().contains(position))
        return -1;
    for (int i = 0; i < itemCount(); ++i) {
        if (itemRect(i).contains(position))
            return i;
    }
    return -1;
}

// Steps through the items with wrap-around, skipping those that cannot be selected. A negative
// `from` starts at the first item, or at the last when stepping back. With 5 items, 4 stepping
// forward gives (4 + 1 + 5) % 5 = 0. The start item is tried last, so a sole selectable item finds
// itself; -1 means there is none.
int PopupMenuWidget::nextSelectable(int from, int step) const {
    const int count = itemCount();
    if (count == 0)
        return -1;
    int index = from;
    for (int tries = 0; tries < count; ++tries) {
        index = from < 0 && tries == 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (item(index).selectable())
            return index;
    }
    return -1;
}

int PopupMenuWidget::nearestInColumn(int column, int y) const {
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < itemCount(); ++i) {
        if (columnOf(i) != column || !item(i).selectable())
            continue;
        const int distance = std::abs(itemRect(i).center().y() - y);
        // The strict comparison lets the earlier of two equally distant items win.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void PopupMenuWidget::setCurrent(int index) {
    if (index == m_current)
        return;
    m_current = index;
    update();
}

void PopupMenuWidget::openSubmenuOf(int index, bool selectFirst) {
    m_hoverTimer.stop();
    // When the submenu is already showing it is not rebuilt; the keyboard or a click only gives it
    // a first selection if it has none.
    if (m_submenu && m_submenuIndex == index && m_submenu->isVisible()) {
        if (selectFirst && m_submenu->currentIndex() < 0)
            m_submenu->setCurrent(m_submenu->nextSelectable(-1, 1));
        return;
    }
    closeSubmenu();
    const PopupMenuItem& entry = item(index);
    // The item must have a submenu. Following the link here is also what builds a menu that is
    // made on opening.
    m_submenu.reset(new PopupMenuWidget(*entry.submenu, *this));
    // Set after closeSubmenu, which resets the index to -1.
    m_submenuIndex = index;
    const QRect anchor(mapToGlobal(itemRect(index).topLeft()), itemRect(index).size());
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // The submenu must have its final size before its side is chosen, because the test below uses
    // its width.
    m_submenu->fitInto(area);
    // The submenu's first item lines up with the item that opens it.
    const int firstItemTop = m_submenu->itemCount() > 0 ? m_submenu->itemRect(0).top() : 0;
    QPoint corner(mapToGlobal(QPoint(width(), 0)).x(), anchor.top() - firstItemTop);
    // Without room on the right the submenu goes to the left of this menu. If this menu spans 1600
    // to 1800 on a screen 1920 wide, a submenu of 200 would end at 2000, so it starts at 1400.
    if (!area.isEmpty() && corner.x() + m_submenu->width() > area.right() + 1)
        corner.setX(mapToGlobal(QPoint(0, 0)).x() - m_submenu->width());
    m_submenu->setGeometry(QRect(placement(corner, TrackAlignment::Left, m_submenu->size(), area), m_submenu->size()));
    if (selectFirst)
        m_submenu->setCurrent(m_submenu->nextSelectable(-1, 1));
    m_submenu->show();
    m_submenu->setFocus(Qt::PopupFocusReason);
}

void PopupMenuWidget::closeSubmenu() {
    if (!m_submenu)
        return;
    // Taking the pointer out first means that a call arriving during the closing finds no submenu
    // and returns. Deeper submenus are closed before this one is hidden.
    auto closing = std::move(m_submenu);
    m_submenuIndex = -1;
    closing->closeSubmenu();
    closing->hide();
    // The submenu may be the menu whose mouse event is being handled (a release over this menu
    // reaches it first): it goes once that event is done.
    closing.release()->deleteLater();
}

// Goes to the item at about the same height in the next column that has a selectable one. If there
// is no such column, the current item stays. Without a current item the search starts from the top
// of column 0.
void PopupMenuWidget::moveToColumn(int step) {
    const int from = m_current >= 0 ? columnOf(m_current) : 0;
    const int y = m_current >= 0 ? itemRect(m_current).center().y() : 0;
    for (int column = from + step; column >= 0 && column < m_columnCount; column += step) {
        if (const int target = nearestInColumn(column, y); target >= 0) {
            setCurrent(target);
            ensureVisible(target);
            return;
        }
    }
}

// A submenu is opened even from a disabled item, while a command must be enabled to be chosen. Any
// other item is ignored and the menu stays open. The id goes to the root menu, because that is
// where exec is waiting.
void PopupMenuWidget::activate(int index) {
    if (index < 0)
        return;
    const PopupMenuItem& entry = item(index);
    if (entry.submenu && entry.selectable())
        openSubmenuOf(index, true);
    else if (entry.choosable())
        root().finish(entry.id);
}

// The first selectable item with a matching key wins, whatever the case of the letter. True means
// that the key was used, even if the item it found is disabled and activate did nothing.
bool PopupMenuWidget::activateByAccessKey(const QString& text) {
    if (text.isEmpty() || !text[0].isLetterOrNumber())
        return false;
    for (int i = 0; i < itemCount(); ++i) {
        const int position = accessKeyPosition(item(i).caption);
        if (position >= 0 && item(i).selectable() &&
            item(i).caption[position].toCaseFolded() == text[0].toCaseFolded()) {
            setCurrent(i);
            ensureVisible(i);
            activate(i);
            return true;
        }
    }
    return false;
}

void PopupMenuWidget::keyPressEvent(QKeyEvent* event) {
    // Keys that move within a column, and the page a long menu moves by.
    const int page = itemArea().height();
    const int y = m_current >= 0 ? itemRect(m_current).center().y() : itemArea().top();
    const int column = m_current >= 0 ? columnOf(m_current) : 0;
    switch (event->key()) {
    case Qt::Key_Down:
        setCurrent(nextSelectable(m_current, 1));
        ensureVisible(m_current);
        break;
    case Qt::Key_Up:
        setCurrent(nextSelectable(m_current, -1));
        ensureVisible(m_current);
        break;
    case Qt::Key_Home:
        setCurrent(nextSelectable(-1, 1));
        ensureVisible(m_current);
        break;
    case Qt::Key_End:
        setCurrent(nextSelectable(-1, -1));
        ensureVisible(m_current);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        // Item positions reach beyond the visible part, so adding a page to y finds a target that
        // ensureVisible then scrolls to. From y = 100 with a page of 400, it is the selectable
        // item of the column nearest to 500.
        setCurrent(nearestInColumn(column, y + (event->key() == Qt::Key_PageDown ? page : -page)));
        ensureVisible(m_current);
        break;
    case Qt::Key_Right:
        if (m_current >= 0 && item(m_current).submenu && item(m_current).selectable())
            openSubmenuOf(m_current, true);
        else
            moveToColumn(1);
        break;
    case Qt::Key_Left:
        // Left moves between columns first and only from the first column goes back to the parent
        // menu. The parent hides this widget but deletes it later, so the handler can still
        // finish.
        if (m_current >= 0 && columnOf(m_current) > 0)
            moveToColumn(-1);
        else if (m_parentMenu)
            m_parentMenu->closeSubmenu();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(m_current);
        break;
    case Qt::Key_Escape:
        if (m_parentMenu)
            m_parentMenu->closeSubmenu();
        else
            finish(0);
        break;
    default:
        // Returns without reaching accept() below, so that the base class decides what becomes of
        // a key the menu has no use for.
        if (!activateByAccessKey(event->text()))
            QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Searches from this menu up through its parents, so where a submenu overlaps the menu it came
// from, the submenu gets the event. Null means that the pointer is over none of them.
PopupMenuWidget* PopupMenuWidget::menuUnder(QPoint globalPoint) {
    for (PopupMenuWidget* menu = this; menu; menu = menu->m_parentMenu) {
        if (menu->isVisible() && menu->rect().contains(menu->mapFromGlobal(globalPoint)))
            return menu;
    }
    return nullptr;
}

void PopupMenuWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    PopupMenuWidget* under = menuUnder(global);
    // A press outside every open menu closes them, as the toolkit does for every popup.
    if (!under) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press on a menu this one was opened from keeps the menus open: its release chooses there.
    under->m_armed = true;
    event->accept();
}

void PopupMenuWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    PopupMenuWidget* under = menuUnder(global);
    // While a submenu is open it has the pointer, also over the menu it was opened from; that menu
    // follows the pointer as if it had it, so that hovering another item there switches submenus.
    if (under && under != this) {
        // The pointer has left this menu, so its own arrows must stop scrolling.
        scrollWhileOver(QPoint());
        under->hoverAt(under->mapFromGlobal(global), global);
        return;
    }
    hoverAt(event->position().toPoint(), global);
}

void PopupMenuWidget::hoverAt(QPoint position, QPoint globalPoint) {
    // Arms the menu once the pointer has moved as far as a drag needs, which allows press, drag
    // and release to choose an item in one movement.
    if ((globalPoint - m_openedAt).manhattanLength() >= QApplication::startDragDistance())
        m_armed = true;
    if (isScrollable()) {
        // Each axis gives -1, 1 or 0. Away from the arrows both are 0, and scrolling stops.
        scrollWhileOver(QPoint(scrollerRect(Side::Left).contains(position)    ? -1
                               : scrollerRect(Side::Right).contains(position) ? 1
                                                                              : 0,
                               scrollerRect(Side::Top).contains(position)      ? -1
                               : scrollerRect(Side::Bottom).contains(position) ? 1
                                                                               : 0));
    }
    // On its way into a submenu the pointer may cross other items of the parent. Arriving here
    // cancels the switch that they had started.
    if (m_parentMenu && rect().contains(position))
        m_parentMenu->keepSubmenuOpen();
    const int index = itemAt(position);
    // Over a separator, a grayed item or no item, the last highlight stays.
    if (index < 0 || !item(index).selectable())
        return;
    setCurrent(index);
    // The timer is also needed for an item without a submenu while one is open, because that one
    // then has to close.
    if (item(index).submenu || m_submenu)
        m_hoverTimer.start();
}

// Stops the pending switch and highlights the item that owns the open submenu again, in this menu
// and every menu above it.
void PopupMenuWidget::keepSubmenuOpen() {
    m_hoverTimer.stop();
    if (m_submenu)
        setCurrent(m_submenuIndex);
    if (m_parentMenu)
        m_parentMenu->keepSubmenuOpen();
}

void PopupMenuWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    if (PopupMenuWidget* under = menuUnder(global); under && under != this)
        under->releaseAt(under->mapFromGlobal(global));
    else
        releaseAt(event->position().toPoint());
}

void PopupMenuWidget::releaseAt(QPoint position) {
    if (!m_armed)
        return;
    const int index = itemAt(position);
    if (index < 0)
        return;
    // Done before activate, so that the item is highlighted while its submenu stands open.
    setCurrent(index);
    activate(index);
}

void PopupMenuWidget::wheelEvent(QWheelEvent* event) {
    if (!isScrollable()) {
        QWidget::wheelEvent(event);
        return;
    }
    // The wheel turns a menu that only runs sideways sideways.
    QPoint turned = event->angleDelta();
    if (!m_scrollsDown && turned.x() == 0)
        turned = QPoint(turned.y(), 0);
    // One notch is 120 units, so with a font height of 16 it moves 120 * 3 * 16 / 120 = 48 pixels.
    // Multiplying first preserves the small steps of fine wheels: 15 units still give 6 pixels.
    // Turning the wheel down is negative and so increases the offset.
    scrollTo(m_scroll - turned * kWheelLines * fontMetrics().height() / 120);
    event->accept();
}

void PopupMenuWidget::leaveEvent(QEvent* event) {
    // Outside the menu no further move may arrive to stop the scrolling.
    scrollWhileOver(QPoint());
    QWidget::leaveEvent(event);
}

void PopupMenuWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A timer left running could open a submenu for a menu that is no longer on the screen.
    m_hoverTimer.stop();
    m_scrollTimer.stop();
    // The toolkit closes popups on a click outside them; a top-level menu closed that way is a
    // menu closed without a choice.
    if (!m_parentMenu && !m_finished)
        finish(0);
}

PopupMenuWidget& PopupMenuWidget::root() {
    PopupMenuWidget* menu = this;
    while (menu->m_parentMenu)
        menu = menu->m_parentMenu;
    return *menu;
}

// Only the first call counts. The flag and result are set before hide(), because hideEvent would
// otherwise call finish(0) and replace the chosen id. The call may come from a submenu's own event
// handler, which closeSubmenu allows for by deleting the submenu later.
void PopupMenuWidget::finish(int id) {
    if (m_finished)
        return;
    m_finished = true;
    m_result = id;
    closeSubmenu();
    hide();
    if (m_loop)
        m_loop->quit();
}

} // namespace mz
