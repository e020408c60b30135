/*
 * Measures the buttons of the main window: each must be at least as wide as its caption needs, and
 * the ones that were widened must still line up. Places are compared in the window's own
 * coordinates, because some of the buttons sit inside a panel.
 */
#include "tests/gui/MainWindowTest.h"

#include <QPushButton>

namespace mz::test {
namespace {

TEST_F(MainWindowTest, EveryButtonShowsItsWholeCaption) {
    // The hidden panels' buttons too: they are shown as they are.
    const QList<QPushButton*> buttons = form().findChildren<QPushButton*>();
    // Guards the loop below, which would pass without checking anything if the search found no
    // buttons.
    ASSERT_GT(buttons.size(), 20);
    for (const QPushButton* shown : buttons) {
        SCOPED_TRACE(shown->objectName().toStdString() + " \"" + shown->text().toStdString() + "\"");
        EXPECT_GE(shown->width(), shown->sizeHint().width());
    }
}

TEST_F(MainWindowTest, TheButtonsThatWidenForTheirCaptionsKeepTheColumnAndThePanelInLine) {
    // Maps a button's corner to the window, since geometry() would be relative to the panel for
    // some buttons and to another parent for others.
    const auto placeOf = [this](const char* name) {
        QPushButton& found = button(name);
        return QRect(found.mapTo(&form(), QPoint(0, 0)), found.size());
    };
    const char* column[] = {"Command4", "Command3", "Command14", "PreviewButton", "Command12", "Command11"};
    const char* generators[] = {"Command1", "Command8", "Command10", "Command15", "Command17", "Command19"};
    const QRect first = placeOf(column[0]);
    for (const char* name : column) {
        SCOPED_TRACE(name);
        EXPECT_EQ(placeOf(name).left(), first.left());
        EXPECT_EQ(placeOf(name).width(), first.width());
    }
    QWidget& panel = child<QWidget>("Picture5");
    const QRect panelPlace(panel.mapTo(&form(), QPoint(0, 0)), panel.size());
    int top = panelPlace.top();
    for (const char* name : generators) {
        SCOPED_TRACE(name);
        const QRect place = placeOf(name);
        EXPECT_TRUE(panelPlace.contains(place));
        // A button ten pixels in from the panel's left edge must end ten pixels before its right
        // edge.
        EXPECT_EQ(place.left() - panelPlace.left(), panelPlace.right() - place.right())
            << "as far in from the panel's right edge as from its left";
        EXPECT_EQ(place.right(), first.right()) << "ends where the column's buttons end";
        // Starts from the panel's top and moves down with each button, so the order of names in
        // the array is the order on the screen.
        EXPECT_GT(place.top(), top) << "in their designed order";
        top = place.top();
    }
    EXPECT_EQ(panelPlace.left(), first.left());
    EXPECT_LT(placeOf("Command14").bottom(), panelPlace.top());
    EXPECT_GT(placeOf("PreviewButton").top(), panelPlace.bottom());
    const QRect recent(child<QWidget>("RecentMapFiles").mapTo(&form(), QPoint(0, 0)),
                       child<QWidget>("RecentMapFiles").size());
    EXPECT_GT(recent.left(), first.right()) << "the drop-down stays beside Load structure";
    EXPECT_LT(recent.right(), placeOf("Command4").right() + 40);
}

} // namespace
} // namespace mz::test
