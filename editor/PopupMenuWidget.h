#pragma once

#include "editor/PopupMenu.h"

#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QEventLoop;
class QPainter;

namespace mz {

/// The popup menu drawn by the program itself, since the toolkit's menus cannot break into columns:
/// items laid out in columns (a new column with or without a dividing bar), drawn with the style's
/// menu primitives, chosen with the mouse or the keyboard, submenus opening beside their item. A menu
/// taller or wider than the screen is cut to it and scrolls, by its arrows, the wheel and the keys.
/// exec() shows it and returns the chosen id, or 0 when it closed without a choice.
class PopupMenuWidget final : public QWidget {
    Q_OBJECT
public:
    /// The description must outlive the widget.
    PopupMenuWidget(const PopupMenu& menu, QWidget* owner);
    ~PopupMenuWidget() override;

    /// Shows the menu at the point on the given side and waits for the choice.
    int exec(QPoint globalPoint, TrackAlignment alignment);

    /// Where the menu's top-left corner goes for a menu of `size` shown at the point, kept on `screen`.
    static QPoint placement(QPoint globalPoint, TrackAlignment alignment, QSize size, const QRect& screen);

    int itemCount() const { return static_cast<int>(m_menu.items.size()); }
    /// The item's rectangle in the widget, where it stands now (above or below the widget when the
    /// menu is scrolled away from it).
    QRect itemRect(int index) const {
        return m_itemRects.at(static_cast<std::size_t>(index)).translated(itemsOrigin() - m_scroll);
    }
    /// True when the menu was taller or wider than the screen: it is cut to the screen, with a scroll
    /// arrow at its top and its bottom, or at its left and its right, or both.
    bool isScrollable() const { return m_scrollsDown || m_scrollsAcross; }
    /// The part of the widget in which items are shown (all of it less the scroll arrows).
    QRect itemArea() const;
    /// The item at a point of the widget; -1 for none (a scroll arrow is none).
    int itemAt(QPoint position) const;
    /// How the item is drawn: the style option the paint event hands to the style.
    QStyleOptionMenuItem styleOption(int index) const { return styleOption(index, menuPalette()); }
    int currentIndex() const { return m_current; }
    /// The submenu opened from this menu, if any.
    PopupMenuWidget* openSubmenu() const { return m_submenu.get(); }

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PopupMenuWidget(const PopupMenu& menu, PopupMenuWidget& parentMenu);

    const PopupMenuItem& item(int index) const { return m_menu.items.at(static_cast<std::size_t>(index)); }
    QPalette menuPalette() const;
    QFont itemFont(int index) const;
    /// The menu's palette is the same for every item; a layout or a paint builds it once and hands it on.
    QStyleOptionMenuItem styleOption(int index, const QPalette& palette) const;
    QSize itemSize(int index, const QPalette& palette) const;
    void layoutItems();
    /// Cuts a menu taller or wider than the area to it and gives it its scroll arrows.
    void fitInto(const QRect& area);
    /// Where the unscrolled items' origin lies in the widget: beside the scroll arrows before them.
    QPoint itemsOrigin() const { return {m_scrollsAcross ? m_scrollerSize : 0, m_scrollsDown ? m_scrollerSize : 0}; }
    enum class Side { Top, Bottom, Left, Right };
    /// The scroll arrow on a side; empty when the menu does not scroll that way.
    QRect scrollerRect(Side side) const;
    void scrollTo(QPoint offset);
    void ensureVisible(int index);
    /// Scrolls while the pointer rests on a scroll arrow, one step of (-1, 0, 1) each way at a time.
    void scrollWhileOver(QPoint direction);
    void paintScrollers(QPainter& painter, const QPalette& palette);

    int nextSelectable(int from, int step) const;
    int nearestInColumn(int column, int y) const;
    int columnOf(int index) const { return m_itemColumns.at(static_cast<std::size_t>(index)); }

    void setCurrent(int index);
    void activate(int index);
    void openSubmenuOf(int index, bool selectFirst);
    void closeSubmenu();
    void moveToColumn(int step);
    bool activateByAccessKey(const QString& text);

    /// The pointer is grabbed by the innermost open menu; this menu or the nearest of the menus it was
    /// opened from that lies under the global point gets what the pointer does there. Null for none.
    PopupMenuWidget* menuUnder(QPoint globalPoint);
    void hoverAt(QPoint position, QPoint globalPoint);
    /// The pointer is in the open submenu: the item it was opened from is current again, and a switch
    /// that hovering another item on the way had started is called off, here and further up.
    void keepSubmenuOpen();
    void releaseAt(QPoint position);

    PopupMenuWidget& root();
    void finish(int id);

    const PopupMenu& m_menu;
    PopupMenuWidget* m_parentMenu = nullptr;
    std::vector<QRect> m_itemRects;
    std::vector<int> m_itemColumns;
    std::vector<int> m_barPositions; ///< x of each dividing bar
    int m_columnCount = 0;
    int m_maxIconWidth = 0;
    QSize m_size;
    int m_current = -1;

    QPoint m_itemsEnd; ///< right of the last column and below the lowest item, in the unscrolled menu
    bool m_scrollsDown = false;
    bool m_scrollsAcross = false;
    int m_scrollerSize = 0; ///< the thickness of a scroll arrow's strip
    QPoint m_scroll;        ///< how far the items are moved left and up
    QPoint m_scrollDirection;
    QTimer m_scrollTimer;

    std::unique_ptr<PopupMenuWidget> m_submenu;
    int m_submenuIndex = -1;
    QTimer m_hoverTimer; ///< opens or closes a submenu once the pointer rests on an item
    /// A menu opened by a mouse press lies under the pointer; the release of that same press is no
    /// choice. A press in the menu, or a move away from where it opened, arms it for a release.
    bool m_armed = true;
    QPoint m_openedAt;

    // The tracking state lives in the top-level menu.
    QEventLoop* m_loop = nullptr;
    int m_result = 0;
    bool m_finished = false;
};

} // namespace mz
