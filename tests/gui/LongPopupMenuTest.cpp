/*
 * Tracks real popup menus that are too tall or too wide for the screen and checks that their last
 * item can be reached and chosen by keyboard, wheel and mouse. The tall menu is tried twice, on
 * its own and as a submenu, through one helper that queues the test's steps and then blocks in the
 * menu's own event loop. What the menu returns at the end is the id of the chosen item, which the
 * tests compare with the id of the last one. A short menu serves as the counterpart that must not
 * scroll.
 */
#include "editor/PopupMenuWidget.h"
#include "tests/support/WidgetTest.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

namespace mz::test {
namespace {

constexpr int kManyItems = 2000;
// Ids of the long menu run from 1000 to 2999, clear of 0, which means no choice, and of 1, the id
// of the outer item that opens it as a submenu.
constexpr int kFirstId = 1000;

PopupMenu manyItems() {
    PopupMenu menu;
    for (int i = 0; i < kManyItems; ++i)
        menu.addItem(kFirstId + i, QString("Item %1").arg(i));
    return menu;
}

/// The long menu itself, or a short menu whose one item opens it as a submenu.
struct Shape {
    const char* name;
    bool asSubmenu;
};

/// Shows `menu`, opens its submenu when the shape says so, runs `steps` on the long menu and gives
/// back what the tracking returned (0 when the steps chose nothing).
int trackLongMenu(const PopupMenu& menu, const Shape& shape, const std::function<void(PopupMenuWidget&)>& steps) {
    PopupMenuWidget widget(menu, nullptr);
    // exec() below does not return until tracking ends, so the steps are queued first and run from
    // its event loop. The lambda can capture by reference because this function is still blocked
    // in exec() when it runs.
    QTimer::singleShot(0, &widget, [&] {
        PopupMenuWidget* target = &widget;
        if (shape.asSubmenu) {
            // Down makes the single outer item current, and Right then opens its submenu.
            QTest::keyClick(&widget, Qt::Key_Down);
            QTest::keyClick(&widget, Qt::Key_Right);
            target = widget.openSubmenu();
            if (!target) {
                ADD_FAILURE() << "the submenu did not open";
                // Without this close, exec() would go on waiting for input and the test would hang
                // instead of failing.
                widget.close();
                return;
            }
        }
        steps(*target);
        // Steps that chose an item have already closed the menu. Otherwise, also when an ASSERT in
        // the steps returned early, Escape ends the tracking so that exec() can return.
        if (widget.isVisible())
            QTest::keyClick(&widget, Qt::Key_Escape);
    });
    return widget.exec(QPoint(100, 100), TrackAlignment::Left);
}

PopupMenu inShape(const Shape& shape) {
    if (!shape.asSubmenu)
        return manyItems();
    PopupMenu outer;
    // The submenu is held by a shared pointer, so it stays alive in the outer menu after this
    // function returns.
    outer.addItem(1, "Many").submenu = std::make_shared<PopupMenu>(manyItems());
    return outer;
}

// The whole item rectangle has to lie in the item area; an item cut off at the edge counts as not
// shown.
bool shown(const PopupMenuWidget& menu, int index) {
    return menu.itemArea().contains(menu.itemRect(index));
}

void turnWheel(PopupMenuWidget& menu, int notches) {
    const QPointF at = menu.itemArea().center();
    // Qt gives the wheel angle in eighths of a degree, 120 to a notch, and a negative value turns
    // the wheel towards the user, which here leads to later items. The pixel delta is left null,
    // so the angle is all the menu has to go by.
    QWheelEvent wheel(at, menu.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&menu, &wheel);
}

const Shape kShapes[] = {{"the menu", false}, {"a submenu", true}};

TEST_F(WidgetTest, AMenuTallerThanTheScreenStaysOnItAndScrollsToEveryItemByKeyboard) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const PopupMenu menu = inShape(shape);
        const int chosen = trackLongMenu(menu, shape, [&](PopupMenuWidget& long_) {
            EXPECT_TRUE(long_.isScrollable());
            EXPECT_TRUE(screen.contains(long_.geometry())) << "the menu runs off the screen";
            EXPECT_TRUE(shown(long_, 0));
            EXPECT_FALSE(shown(long_, kManyItems - 1));

            QTest::keyClick(&long_, Qt::Key_End);
            EXPECT_EQ(long_.currentIndex(), kManyItems - 1);
            EXPECT_TRUE(shown(long_, kManyItems - 1));
            EXPECT_FALSE(shown(long_, 0));
            QTest::keyClick(&long_, Qt::Key_Home);
            EXPECT_TRUE(shown(long_, 0));
            // A page down goes past what was in view and shows where it went.
            const int lastShown = [&] {
                // Counts on from item 0 until the next item is no longer fully in view; with items
                // 0 to 39 in view it gives 39. The loop ends because the last item was checked
                // above to be out of view.
                int i = 0;
                while (shown(long_, i + 1))
                    ++i;
                return i;
            }();
            QTest::keyClick(&long_, Qt::Key_PageDown);
            EXPECT_GT(long_.currentIndex(), lastShown);
            EXPECT_TRUE(shown(long_, long_.currentIndex()));
            // Up from the first item wraps round to the last, in view.
            QTest::keyClick(&long_, Qt::Key_Home);
            QTest::keyClick(&long_, Qt::Key_Up);
            EXPECT_TRUE(shown(long_, kManyItems - 1));
            QTest::keyClick(&long_, Qt::Key_Return);
        });
        // The last item was current when Return was pressed, so the id is 1000 + 2000 - 1 = 2999,
        // whether it came from the menu itself or up through the outer menu.
        EXPECT_EQ(chosen, kFirstId + kManyItems - 1);
    }
}

TEST_F(WidgetTest, AMenuTallerThanTheScreenScrollsByWheelAndArrowsAndItsLastItemIsClicked) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const PopupMenu menu = inShape(shape);
        const int chosen = trackLongMenu(menu, shape, [&](PopupMenuWidget& long_) {
            // Resting on the lower arrow moves the items up.
            const QRect area = long_.itemArea();
            // Remembered before any scrolling: the first wait looks for a smaller top, the second
            // for exactly this one again.
            const int firstTop = long_.itemRect(0).top();
            // Four pixels past the item area lies on the arrow. The scrolling runs while the
            // pointer rests there, with no further events sent, hence the wait.
            QTest::mouseMove(&long_, QPoint(area.center().x(), area.bottom() + 4));
            EXPECT_TRUE(QTest::qWaitFor([&] { return long_.itemRect(0).top() < firstTop; }));
            // The upper arrow brings them back, and stops at the first item.
            QTest::mouseMove(&long_, QPoint(area.center().x(), area.top() - 4));
            EXPECT_TRUE(QTest::qWaitFor([&] { return long_.itemRect(0).top() == firstTop; }));
            EXPECT_EQ(long_.itemAt(QPoint(area.center().x(), area.top() - 4)), -1) << "an arrow is no item";
            // Takes the pointer off the arrow, so that from here on the wheel alone moves the
            // items.
            QTest::mouseMove(&long_, area.center());

            // The bound ends the loop even if the wheel scrolls nothing; the ASSERT below then
            // reports it.
            for (int turns = 0; turns < kManyItems && !shown(long_, kManyItems - 1); ++turns)
                turnWheel(long_, -1);
            ASSERT_TRUE(shown(long_, kManyItems - 1));
            // Item rectangles move with the scrolling, so the point to click is worked out only
            // now that the item is in view.
            const QPoint last = long_.itemRect(kManyItems - 1).center();
            QTest::mouseMove(&long_, last);
            QTest::mouseClick(&long_, Qt::LeftButton, {}, last);
        });
        EXPECT_EQ(chosen, kFirstId + kManyItems - 1);
    }
}

TEST_F(WidgetTest, AMenuWiderThanTheScreenScrollsSidewaysToItsLastColumn) {
    // Two items to a column, each column behind a bar: some hundred columns side by side.
    constexpr int kItems = 400;
    PopupMenu menu;
    // Even items start a column, which gives 200 columns of two; items 398 and 399 form the last
    // one.
    for (int i = 0; i < kItems; ++i)
        menu.addItem(kFirstId + i, QString("Column item %1").arg(i)).columnBreak =
            i % 2 == 0 ? ColumnBreak::WithBar : ColumnBreak::None;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const Shape wide{"a wide menu", false};
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "by mouse" : "by keyboard");
        const int chosen = trackLongMenu(menu, wide, [&](PopupMenuWidget& long_) {
            EXPECT_TRUE(long_.isScrollable());
            EXPECT_TRUE(screen.contains(long_.geometry())) << "the menu runs off the screen";
            EXPECT_TRUE(shown(long_, 0));
            EXPECT_FALSE(shown(long_, kItems - 1));
            const QRect area = long_.itemArea();
            if (!byMouse) {
                QTest::keyClick(&long_, Qt::Key_Home);
                // Item 0 is in the first column, so 199 presses of Right lead to the last. Each
                // passes two items, 2 * 199 = 398, and Down then goes to 399, whose id is 1399.
                for (int column = 1; column < kItems / 2; ++column)
                    QTest::keyClick(&long_, Qt::Key_Right);
                EXPECT_EQ(long_.currentIndex(), kItems - 2);
                EXPECT_TRUE(shown(long_, kItems - 2)) << "the last column came into view";
                QTest::keyClick(&long_, Qt::Key_Down);
                QTest::keyClick(&long_, Qt::Key_Return);
                return;
            }
            const int firstLeft = long_.itemRect(0).left();
            QTest::mouseMove(&long_, QPoint(area.right() + 4, area.center().y()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return long_.itemRect(0).left() < firstLeft; }));
            QTest::mouseMove(&long_, area.center());
            // Up to 4000 turns are allowed, and the loop stops as soon as the last item is wholly
            // in view.
            for (int turns = 0; turns < 10 * kItems && !shown(long_, kItems - 1); ++turns)
                turnWheel(long_, -1);
            ASSERT_TRUE(shown(long_, kItems - 1));
            const QPoint last = long_.itemRect(kItems - 1).center();
            QTest::mouseMove(&long_, last);
            QTest::mouseClick(&long_, Qt::LeftButton, {}, last);
        });
        EXPECT_EQ(chosen, kFirstId + kItems - 1);
    }
}

TEST_F(WidgetTest, AMenuThatFitsTheScreenHasNoArrowsAndItsWholeSize) {
    PopupMenu menu;
    for (int i = 0; i < 5; ++i)
        menu.addItem(kFirstId + i, QString("Item %1").arg(i));
    const Shape plain{"a short menu", false};
    trackLongMenu(menu, plain, [](PopupMenuWidget& shortMenu) {
        EXPECT_FALSE(shortMenu.isScrollable());
        EXPECT_EQ(shortMenu.size(), shortMenu.sizeHint());
        // The items fill the whole widget, which leaves no strip for arrows.
        EXPECT_EQ(shortMenu.itemArea(), shortMenu.rect());
        EXPECT_EQ(shortMenu.itemAt(shortMenu.itemRect(4).center()), 4);
    });
}

} // namespace
} // namespace mz::test
