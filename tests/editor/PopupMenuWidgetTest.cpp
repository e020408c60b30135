/*
 * Tests PopupMenuWidget in two ways. Layout, style options and colours are read from a widget that
 * is built but never opened, by its rectangles and a grabbed image. Choosing by keyboard and mouse
 * goes through QtPopupMenuService::track, which does not return until the menu has closed, so
 * trackWhile queues the steps beforehand and they run inside the tracking. A step list therefore
 * has to end with the menus closed, by a choice or by Escape, or the test would hang.
 */
#include "editor/PopupMenuWidget.h"
#include "editor/QtPopupMenuService.h"
#include "tests/support/WidgetTest.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace mz {
namespace {

using test::WidgetTest;

// One solid colour, so a single pixel tells which picture was drawn.
QPixmap squarePicture(Qt::GlobalColor colour) {
    QPixmap picture(12, 12);
    picture.fill(colour);
    return picture;
}

/// Runs `steps` against whichever menu is on top once the menu is shown, then tracks the menu and
/// returns what the tracking returned. A step that finds no menu open fails the test.
int trackWhile(const PopupMenu& menu, const std::vector<std::function<void(QWidget&)>>& steps) {
    // A zero timer fires only once an event loop runs, which here is the one inside track(), after
    // the menu is shown. That also keeps the reference to `steps` good, since this function is
    // still running then.
    QTimer::singleShot(0, [&steps] {
        for (const auto& step : steps) {
            // Looked up anew for each step, because the step before may have opened or closed a
            // submenu.
            QWidget* top = QApplication::activePopupWidget();
            if (!top) {
                ADD_FAILURE() << "no popup menu open for the next step";
                return;
            }
            step(*top);
        }
    });
    QtPopupMenuService service;
    return service.track(menu, QPoint(100, 100), TrackAlignment::Left, nullptr);
}

// The key is captured by value, as the step runs long after this function has returned.
std::function<void(QWidget&)> key(Qt::Key pressed) {
    return [pressed](QWidget& menu) { QTest::keyClick(&menu, pressed); };
}

// The break is set on the item that begins the new column, here index 2, so items 0 and 1 stand in
// the first column and 2 and 3 in the second. The white background lets a bar be found by its
// pixels.
PopupMenu twoColumns(ColumnBreak secondColumn) {
    PopupMenu menu;
    menu.backColour = QColor(Qt::white);
    menu.addItem(1003, "Move Right");
    menu.addItem(1002, "Move Left");
    menu.addItem(1001, "Add").columnBreak = secondColumn;
    menu.addItem(1000, "Delete");
    return menu;
}

TEST_F(WidgetTest, ColumnBreakStartsANewColumnBesideTheFirstWithOrWithoutABar) {
    for (const auto columnBreak : {ColumnBreak::WithBar, ColumnBreak::WithoutBar}) {
        SCOPED_TRACE(columnBreak == ColumnBreak::WithBar ? "with bar" : "without bar");
        const PopupMenu menu = twoColumns(columnBreak);
        PopupMenuWidget widget(menu, nullptr);
        const QRect first = widget.itemRect(0), second = widget.itemRect(1);
        const QRect head = widget.itemRect(2), below = widget.itemRect(3);
        // QRect::bottom() is the last row of pixels inside the rectangle, so bottom() + 1 means
        // that the items touch without a gap or an overlap.
        EXPECT_EQ(second.top(), first.bottom() + 1);
        EXPECT_GT(head.left(), first.right()) << "the new column lies right of the first";
        EXPECT_EQ(head.top(), first.top()) << "the new column starts at the top";
        EXPECT_EQ(below.left(), head.left());
        EXPECT_EQ(below.top(), head.bottom() + 1);

        // Only a bar break draws something between the columns: look at the gap's pixels.
        const QImage image = widget.grab().toImage();
        // A height halfway down the first column, where a bar between the columns has to pass.
        const int y = (first.top() + second.bottom()) / 2;
        bool drawnInGap = false;
        // Looks at the pixels strictly between the columns. Without a bar the columns touch, so
        // the loop does not run and nothing counts as drawn.
        for (int x = first.right() + 1; x < head.left(); ++x)
            drawnInGap = drawnInGap || image.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(drawnInGap, columnBreak == ColumnBreak::WithBar);
        if (columnBreak == ColumnBreak::WithoutBar) {
            EXPECT_EQ(head.left(), first.right() + 1) << "no gap without a bar";
        }
    }
}

TEST_F(WidgetTest, ItemsAreDrawnBoldCheckedWithPicturesAndGrayedAsDescribed) {
    PopupMenu menu;
    // Each returned reference is used up before the next item is added, so it does not matter
    // whether adding moves the earlier ones.
    PopupMenuItem& bold = menu.addItem(1047, "Bold");
    bold.isDefault = true;
    bold.checked = true;
    menu.addItem(1046, "Normal").isDefault = true; // several default items in one menu
    PopupMenuItem& radio = menu.addItem(1045, "Radio");
    radio.checked = true;
    radio.radioCheck = true;
    PopupMenuItem& pictured = menu.addItem(1044, "Move Up");
    pictured.picture = squarePicture(Qt::red);
    pictured.checkedPicture = squarePicture(Qt::blue);
    pictured.checked = true;
    menu.addItem(1043, "Grayed").availability = ItemAvailability::Grayed;
    menu.addItem(1042, "Disabled").availability = ItemAvailability::Disabled;
    menu.addItem(1041, "Plain");

    PopupMenuWidget widget(menu, nullptr);
    // The style options are what the widget hands to the style for drawing, so they can be checked
    // without depending on how a style paints them.
    const auto option = [&widget](int i) { return widget.styleOption(i); };
    EXPECT_TRUE(option(0).font.bold());
    EXPECT_TRUE(option(1).font.bold());
    EXPECT_FALSE(option(6).font.bold());
    // NonExclusive stands for a check mark and Exclusive for a radio mark.
    EXPECT_EQ(option(0).checkType, QStyleOptionMenuItem::NonExclusive);
    EXPECT_TRUE(option(0).checked);
    EXPECT_EQ(option(2).checkType, QStyleOptionMenuItem::Exclusive);
    EXPECT_EQ(option(6).checkType, QStyleOptionMenuItem::NotCheckable);
    // A checked item with pictures shows its checked picture in the place of the check mark.
    ASSERT_FALSE(option(3).icon.isNull());
    // The middle of the 12 by 12 picture: blue is the checked picture, red would be the unchecked
    // one.
    EXPECT_EQ(option(3).icon.pixmap(12, 12).toImage().pixelColor(6, 6), QColor(Qt::blue));
    EXPECT_EQ(option(3).checkType, QStyleOptionMenuItem::NotCheckable);
    EXPECT_FALSE(option(4).state & QStyle::State_Enabled) << "grayed is drawn grey";
    EXPECT_TRUE(option(5).state & QStyle::State_Enabled) << "disabled looks normal";
}

/// The darkest lightness among the pixels of an item's rectangle: that of its text.
int inkOf(const QImage& image, const QRect& item) {
    // Starts at the lightest value, 255, so any darker pixel lowers it. The background hardly
    // matters as long as the text is darker than it.
    int darkest = 255;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

TEST_F(WidgetTest, AGrayedItemsTextIsDrawnLighterThanTheOthersWithOrWithoutOwnColours) {
    // Both cases are needed, since the item's colours come from the default palette in one and
    // from the menu in the other.
    for (const bool ownColours : {false, true}) {
        SCOPED_TRACE(ownColours ? "own colours" : "default colours");
        PopupMenu menu;
        if (ownColours) {
            menu.textColour = QColor(0, 0, 128);
            menu.backColour = QColor(Qt::white);
        }
        menu.addItem(1002, "Plain");
        menu.addItem(1001, "Grayed").availability = ItemAvailability::Grayed;
        menu.addItem(1000, "Disabled").availability = ItemAvailability::Disabled;
        PopupMenuWidget widget(menu, nullptr);
        const QImage image = widget.grab().toImage();
        const int plain = inkOf(image, widget.itemRect(0));
        // The margin keeps small differences in text smoothing from passing as grey: with plain
        // text at lightness 20, grayed text has to stay above 80.
        EXPECT_GT(inkOf(image, widget.itemRect(1)), plain + 60) << "grayed text is grey";
        EXPECT_EQ(inkOf(image, widget.itemRect(2)), plain) << "disabled text looks like plain text";
    }
}

TEST_F(WidgetTest, MenuColoursReachTheStyle) {
    PopupMenu menu;
    menu.textColour = QColor(0, 0, 255);
    menu.backColour = QColor(192, 192, 192);
    menu.addItem(1000, "Item text");
    PopupMenuWidget widget(menu, nullptr);
    const QPalette palette = widget.styleOption(0).palette;
    EXPECT_EQ(palette.color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(palette.color(QPalette::Window), QColor(192, 192, 192));
    // Taken near the bottom edge, below the text, so that it finds the background as painted and
    // not only as set in the palette.
    EXPECT_EQ(widget.grab().toImage().pixelColor(widget.width() / 2, widget.height() - 3), QColor(192, 192, 192));
}

// The indexes used by the tests: 0 Move Right, 1 the separator and 2 the disabled item in the
// first column, 3 Add with its submenu and 4 Delete in the second. The bar break on Add is what
// lets the Right key move between columns.
PopupMenu editingMenu() {
    PopupMenu add;
    add.addItem(1003, "Item");
    add.addItem(1002, "Separator");
    PopupMenu menu;
    menu.addItem(1015, "Move Right");
    menu.addSeparator(1011);
    menu.addItem(1010, "Menu Behaviour").availability = ItemAvailability::Disabled;
    menu.addSubmenu(1009, "Add", std::move(add)).columnBreak = ColumnBreak::WithBar;
    menu.addItem(1007, "&Delete");
    return menu;
}

TEST_F(WidgetTest, KeyboardChoosesSkipsSeparatorsAndOpensSubmenus) {
    const PopupMenu menu = editingMenu();
    struct Case {
        const char* name;
        std::vector<std::function<void(QWidget&)>> steps;
        int chosen;
    };
    // Traces of the longer cases: Down makes Move Right current, Right goes across to Add, Right
    // again opens its submenu on Item, and Down with Return chooses Separator, 1002. With Escape
    // instead, Add is current again and Down reaches Delete, 1007. Return on the disabled item
    // leaves the menu open, so that case needs its Escape to end, and gives 0.
    const std::vector<Case> cases = {
        {"Enter on the first item", {key(Qt::Key_Down), key(Qt::Key_Return)}, 1015},
        {"Escape closes without a choice", {key(Qt::Key_Down), key(Qt::Key_Escape)}, 0},
        // Down from the first item passes over the separator; Up wraps round to the last item.
        {"a disabled item cannot be chosen",
         {key(Qt::Key_Down), key(Qt::Key_Down), key(Qt::Key_Return), key(Qt::Key_Escape)},
         0},
        {"Up wraps to the last item", {key(Qt::Key_Up), key(Qt::Key_Enter)}, 1007},
        {"Right moves to the next column, Right opens the submenu",
         {key(Qt::Key_Down), key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Down), key(Qt::Key_Return)},
         1002},
        {"Escape in a submenu closes only the submenu",
         {key(Qt::Key_Down), key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Escape), key(Qt::Key_Down),
          key(Qt::Key_Return)},
         1007},
        {"the access key chooses its item", {key(Qt::Key_D)}, 1007},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trackWhile(menu, c.steps), c.chosen);
        // A menu left open would receive the steps of the next case.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "every menu closed";
    }
}

TEST_F(WidgetTest, SubmenuOpensBesideItsItemAndEnterReturnsItsId) {
    const PopupMenu menu = editingMenu();
    // Filled by a step while the menus are open and compared after track() has returned, when the
    // widgets may be gone.
    QRect submenuArea, itemArea;
    const int chosen = trackWhile(
        menu, {key(Qt::Key_Down), key(Qt::Key_Right), key(Qt::Key_Right),
               [&](QWidget& top) {
                   auto* submenu = qobject_cast<PopupMenuWidget*>(&top);
                   // A failed ASSERT leaves only this step. The Return that follows still runs and
                   // closes the menu.
                   ASSERT_NE(submenu, nullptr);
                   auto* parent = qobject_cast<PopupMenuWidget*>(submenu->parentWidget());
                   ASSERT_NE(parent, nullptr);
                   EXPECT_EQ(parent->openSubmenu(), submenu);
                   // The corner is that of the submenu's first item, not of its window, so a frame
                   // around the items does not upset the comparison of the tops. Both areas are in
                   // screen coordinates because the two menus are separate windows.
                   submenuArea = QRect(submenu->mapToGlobal(submenu->itemRect(0).topLeft()), submenu->size());
                   itemArea = QRect(parent->mapToGlobal(parent->itemRect(3).topLeft()), parent->itemRect(3).size());
                   EXPECT_EQ(submenu->currentIndex(), 0) << "its first item is current";
               },
               key(Qt::Key_Return)});
    EXPECT_EQ(chosen, 1003);
    EXPECT_EQ(submenuArea.top(), itemArea.top());
    EXPECT_GE(submenuArea.left(), itemArea.right()) << "the submenu lies right of its item";
}

TEST_F(WidgetTest, MouseReleaseOnAnItemChoosesIt) {
    const PopupMenu menu = editingMenu();
    const int chosen = trackWhile(menu, {[](QWidget& top) {
                                      auto& widget = static_cast<PopupMenuWidget&>(top);
                                      // The pointer is moved onto the item first, as it would be
                                      // before a real click.
                                      QTest::mouseMove(&widget, widget.itemRect(4).center());
                                      QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.itemRect(4).center());
                                  }});
    EXPECT_EQ(chosen, 1007);
}

TEST_F(WidgetTest, TheReleaseOfThePressThatOpenedTheMenuIsNoChoice) {
    // Opened on a mouse press, the menu lies under the pointer: letting the button go there chooses
    // nothing, while a press and release of its own in the menu chooses.
    const PopupMenu menu = editingMenu();
    // A release without a press before it in this menu, which is how the end of the opening press
    // arrives.
    const auto releaseOnItem = [](QWidget& top) {
        auto& widget = static_cast<PopupMenuWidget&>(top);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, widget.itemRect(4).center());
    };
    // The menu has to survive the release: the Escape step finds it still open, closes it, and the
    // result is 0.
    EXPECT_EQ(trackWhile(menu, {releaseOnItem, key(Qt::Key_Escape)}), 0);
    EXPECT_EQ(trackWhile(menu, {releaseOnItem,
                                [](QWidget& top) {
                                    auto& widget = static_cast<PopupMenuWidget&>(top);
                                    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.itemRect(4).center());
                                }}),
              1007);
}

/// Moves the pointer to an item of a menu as the window system does: to whichever window is there,
/// while the innermost open menu holds the pointer.
void pointTo(PopupMenuWidget& menu, int index) {
    // The event goes to the window and not to the widget, so it passes through Qt's own handling
    // of open popups. The handle exists only once the menu has been shown.
    QWindow* window = menu.windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mouseMove(window, menu.itemRect(index).center());
}

/// The submenu open from `menu`, once the hover has opened it.
PopupMenuWidget* submenuOnceOpen(PopupMenuWidget& menu, int index) {
    // The parent item's place on the screen, to be compared with a submenu that has a window of
    // its own.
    const QRect item(menu.mapToGlobal(menu.itemRect(index).topLeft()), menu.itemRect(index).size());
    const bool opened = QTest::qWaitFor([&] {
        // Being open is not enough: while the pointer moves from one parent item to another, the
        // old submenu may still be there. Only the submenu of the wanted item has its first item
        // level with it.
        const PopupMenuWidget* open = menu.openSubmenu();
        return open && open->isVisible() && open->mapToGlobal(open->itemRect(0).topLeft()).y() == item.top();
    });
    // Null means that the wait timed out, so callers check the result before they use it.
    return opened ? menu.openSubmenu() : nullptr;
}

TEST_F(WidgetTest, WhileASubmenuIsOpenTheMenuItCameFromFollowsThePointer) {
    PopupMenu add;
    add.addItem(1003, "Item");
    add.addItem(1002, "Separator");
    PopupMenu insert;
    insert.addItem(1001, "Item");
    insert.addItem(1000, "Separator");
    PopupMenu deeper;
    deeper.addItem(1020, "With Checkmark");
    insert.addSubmenu(1021, "On Start Checked", std::move(deeper));
    // Indexes in the top menu: 0 Move Right, 1 Add, 2 Insert, 3 Delete. Without column breaks they
    // stand one below another, so each has a different top, which submenuOnceOpen relies on.
    PopupMenu menu;
    menu.addItem(1015, "Move Right");
    menu.addSubmenu(1009, "Add", std::move(add));
    menu.addSubmenu(1008, "Insert", std::move(insert));
    menu.addItem(1007, "Delete");

    struct Case {
        const char* name;
        std::function<void(PopupMenuWidget&)> steps; ///< given the top menu with the submenu of "Add" open
        int chosen;
    };
    const std::vector<Case> cases = {
        {"hovering another parent item switches the submenu",
         [](PopupMenuWidget& top) {
             // The highlight has to follow at once, while the switch of submenus comes after a
             // delay. That is why the index is checked directly and the submenu is waited for.
             pointTo(top, 2);
             EXPECT_EQ(top.currentIndex(), 2) << "the hovered item is highlighted";
             PopupMenuWidget* insertMenu = submenuOnceOpen(top, 2);
             ASSERT_NE(insertMenu, nullptr);
             pointTo(*insertMenu, 0);
             QTest::mouseClick(insertMenu->windowHandle(), Qt::LeftButton, {}, insertMenu->itemRect(0).center());
         },
         1001},
        {"hovering a plain item closes the submenu; a click there chooses it",
         [](PopupMenuWidget& top) {
             pointTo(top, 3);
             EXPECT_EQ(top.currentIndex(), 3);
             // The submenu closes only after the hover's delay, so this polls instead of checking
             // once.
             EXPECT_TRUE(QTest::qWaitFor([&] { return top.openSubmenu() == nullptr; })) << "the submenu closes";
             QTest::mouseClick(top.windowHandle(), Qt::LeftButton, {}, top.itemRect(3).center());
         },
         1007},
        {"crossing another item on the way into the open submenu keeps the submenu",
         [](PopupMenuWidget& top) {
             PopupMenuWidget* addMenu = top.openSubmenu();
             ASSERT_NE(addMenu, nullptr);
             // No waiting between the two moves: the pointer only crosses Delete and is in the
             // submenu before the hover there can take effect.
             pointTo(top, 3);
             pointTo(*addMenu, 0);
             // Longer than the hover's delay: a switch started on the way would have closed it.
             QTest::qWait(600);
             EXPECT_EQ(top.openSubmenu(), addMenu) << "the submenu stays open";
             EXPECT_EQ(top.currentIndex(), 1) << "its item is highlighted again";
             QTest::mouseClick(addMenu->windowHandle(), Qt::LeftButton, {}, addMenu->itemRect(0).center());
         },
         1003},
        {"a click on the parent item while the submenu is open chooses it at once",
         [](PopupMenuWidget& top) {
             // The click comes without a hover before it, so it must not be spent on closing the
             // submenu first.
             QTest::mouseClick(top.windowHandle(), Qt::LeftButton, {}, top.itemRect(0).center());
         },
         1015},
        {"from a submenu two deep, the top menu still follows",
         [](PopupMenuWidget& top) {
             // Opens Insert and then, from its third item, the menu below that, so two submenus
             // are open when the pointer returns to Add in the top menu.
             pointTo(top, 2);
             PopupMenuWidget* insertMenu = submenuOnceOpen(top, 2);
             ASSERT_NE(insertMenu, nullptr);
             pointTo(*insertMenu, 2);
             ASSERT_NE(submenuOnceOpen(*insertMenu, 2), nullptr);
             pointTo(top, 1);
             EXPECT_EQ(top.currentIndex(), 1);
             // Reaching this submenu means that both levels opened from Insert have given way to
             // Add's. Its second item is 1002.
             PopupMenuWidget* addMenu = submenuOnceOpen(top, 1);
             ASSERT_NE(addMenu, nullptr);
             QTest::mouseClick(addMenu->windowHandle(), Qt::LeftButton, {}, addMenu->itemRect(1).center());
         },
         1002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole case is one step for trackWhile, as it works with several menus at once. A
        // failed ASSERT inside a case returns only from that case, so the loop that closes the
        // menus still runs and track() can end.
        const int chosen = trackWhile(menu, {[&c](QWidget& shown) {
                                          auto& top = static_cast<PopupMenuWidget&>(shown);
                                          // Every case starts from the same state: Add hovered and
                                          // its submenu open.
                                          pointTo(top, 1);
                                          if (submenuOnceOpen(top, 1))
                                              c.steps(top);
                                          else
                                              ADD_FAILURE() << "hovering did not open the submenu";
                                          // A case that chose nothing leaves menus open: close them.
                                          while (QWidget* still = QApplication::activePopupWidget())
                                              QTest::keyClick(still, Qt::Key_Escape);
                                      }});
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "every menu closed";
    }
}

TEST_F(WidgetTest, MenuLiesOnTheSideTheAlignmentSays) {
    const QRect screen(0, 0, 1000, 800);
    const QSize size(200, 100);
    // With a width of 200 and the point at x 300, Left starts the menu at 300, Centre at 300 - 100
    // = 200 and Right at 300 - 200 = 100. The top stays at the point's y in all three.
    EXPECT_EQ(PopupMenuWidget::placement({300, 50}, TrackAlignment::Left, size, screen), QPoint(300, 50));
    EXPECT_EQ(PopupMenuWidget::placement({300, 50}, TrackAlignment::Centre, size, screen), QPoint(200, 50));
    EXPECT_EQ(PopupMenuWidget::placement({300, 50}, TrackAlignment::Right, size, screen), QPoint(100, 50));
    // Kept on the screen near its edges.
    EXPECT_EQ(PopupMenuWidget::placement({950, 750}, TrackAlignment::Left, size, screen), QPoint(800, 700));
    // Right would start the menu at 50 - 200 = -150, so it is moved to 0. In the case before, the
    // menu would reach 1150 by 850 on a screen of 1000 by 800, so it is moved back to 800, 700.
    EXPECT_EQ(PopupMenuWidget::placement({50, 10}, TrackAlignment::Right, size, screen), QPoint(0, 10));
}

} // namespace
} // namespace mz
