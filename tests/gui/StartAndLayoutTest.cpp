/*
 * Checks how the main window looks when it starts and how its parts share the space: captions,
 * enabled states and tool tips, the size on the screen, the held pictures, and the output box
 * below the lists. Most tests read widgets of the fixture's window by name. The last one starts
 * windows of its own on a shared settings file, to see that the height the user dragged the output
 * box to returns in the next window. Geometry is measured before a resize, click or drag and
 * compared afterwards.
 */
#include "tests/gui/MainWindowTest.h"

#include "shell/StartUp.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTest>

namespace mz::test {
namespace {

TEST_F(MainWindowTest, StartsWithEveryControlCaptionedAndInItsStartState) {
    struct Control {
        const char* name;
        const char* caption;
        bool enabled;
        const char* toolTip;
    };
    const Control buttons[] = {
        {"Command4", "Load structure", true, ""},
        {"Command3", "Save structure", true, ""},
        {"Command14", "Suck in Vb menus", true, ""},
        {"Command1", "Private declares", true, "Paste this into declaration section of new form. "},
        {"Command8", "Public Declares ..", true,
         "Declarations ready to be pasted into module.Once u have mod. u yust need 'Generate code' button."},
        {"Command10", "Generate Code", true,
         "Paste code direct under event where you want POPUPmenu to appear, i.e. Command1_Click. Must have module "
         "with pub declares."},
        {"Command15", "Make replacement", true, ""},
        {"Command17", "Vb Sucker", false, ""},
        {"Command19", "Sys Twister", true, ""},
        {"Command12", "?", true, ""},
        {"Command11", "Exit", true, ""},
        {"SelectionButton(0)", "Main code", false, ""},
        {"SelectionButton(1)", "Form_Load", false, ""},
        {"SelectionButton(2)", "General section of form", false, ""},
        {"SelectionButton(3)", "Comments !", false, ""},
        {"Command16", "Cancel", true, ""},
    };
    // The trace names the control in each failure, since all the rows share the same expectations.
    for (const auto& control : buttons) {
        SCOPED_TRACE(control.name);
        QPushButton& found = button(control.name);
        EXPECT_EQ(found.text(), control.caption);
        EXPECT_EQ(found.isEnabled(), control.enabled);
        EXPECT_EQ(found.toolTip(), control.toolTip);
    }
    EXPECT_EQ(form().windowTitle(), "Q.X. Menu Zindle");
    EXPECT_TRUE(button("Command19").isVisible());
    EXPECT_EQ(child<QWidget>("Picture5").palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));

    const char* headings[] = {"Structure building box", "Item type", "Item state", "Pic"};
    // Headings count from 0 and lists from 1, and each list shows its own model column. For i = 2,
    // Label1(2) "Item state" stands with List3, which shows column 2.
    for (int i = 0; i < 4; ++i) {
        QLabel& heading = child<QLabel>(QString("Label1(%1)").arg(i));
        EXPECT_EQ(heading.text(), headings[i]);
        EXPECT_EQ(heading.palette().color(QPalette::WindowText), QColor(Qt::red));
        QListView& list = child<QListView>(QString("List%1").arg(i + 1));
        EXPECT_EQ(list.model()->rowCount(), 0);
        EXPECT_EQ(list.modelColumn(), i);
    }
    EXPECT_EQ(child<QPlainTextEdit>("RichTextBox1").toPlainText(), "");
    EXPECT_TRUE(child<QPlainTextEdit>("RichTextBox1").isReadOnly());
    EXPECT_EQ(child<QLabel>("Label4").text(), "Click here to vote for !");

    QGroupBox& frame7 = child<QGroupBox>("Frame7");
    EXPECT_FALSE(frame7.isVisible());
    EXPECT_EQ(frame7.title(), "General menu behaviour settings");
    EXPECT_FALSE(child<QWidget>("Picture2").isVisible());
    // While Picture2 is hidden, isVisible would be false for whatever it contains. isVisibleTo
    // asks whether List7 would appear once Picture2 is shown, and it must not.
    EXPECT_FALSE(child<QWidget>("List7").isVisibleTo(&child<QWidget>("Picture2")));
    EXPECT_EQ(child<QLabel>("Label3").text(), "The following VB menus has been found. Select any of them or all.");
    EXPECT_FALSE(child<QWidget>("Picture6").isVisible());
}

TEST_F(MainWindowTest, WindowFillsTheScreenAndTheImportPanelIsCentredOnList1) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form().frameGeometry().topLeft(), screen.topLeft());
    EXPECT_EQ(form().frameGeometry().width(), screen.width());
    // The frame spans the full width of the screen but stays 25 pixels short of its height.
    EXPECT_EQ(form().frameGeometry().height(), screen.height() - 25);

    QWidget& list1 = child<QWidget>("List1");
    QWidget& panel = child<QWidget>("Picture2");
    // Each centre is mapped into the form's coordinates, because the widgets' own coordinates
    // cannot be compared with each other.
    const QPoint list1Centre = list1.mapTo(&form(), list1.rect().center());
    const QPoint panelCentre = panel.mapTo(&form(), panel.rect().center());
    // Integer halving can shift each centre by a pixel, hence the small allowance.
    EXPECT_LE((list1Centre - panelCentre).manhattanLength(), 2);

    // The lists take the height the window gains, the output box keeps the share the user gave it;
    // both take the width.
    QWidget& output = child<QWidget>("RichTextBox1");
    const int listHeight = list1.height(), outputWidth = output.width(), outputHeight = output.height();
    form().resize(form().width() - 100, form().height() + 100);
    // Delivers the layout requests that the resize may have posted, so the sizes read below are
    // the settled ones.
    QCoreApplication::sendPostedEvents();
    // All 100 pixels of added height go to the list and none to the output box, while the 100
    // pixels of lost width come off the box as well.
    EXPECT_EQ(list1.height(), listHeight + 100);
    EXPECT_EQ(output.height(), outputHeight);
    EXPECT_EQ(output.width(), outputWidth - 100);
}

TEST_F(MainWindowTest, PictureHolderHoldsRedArrowsOnWhiteAndTheOtherPictures) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Converted to an image because single pixels can be read from a QImage but not from a
        // QPixmap.
        const QImage arrow = form().heldPicture(QString("MenuPicContainer(%1)").arg(i)).toImage();
        ASSERT_EQ(arrow.size(), QSize(12, 12));
        EXPECT_EQ(arrow.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(arrow.pixelColor(6, 6), QColor(Qt::red)) << "the arrow's middle";
        EXPECT_FALSE(form().heldPicture(QString("MenuPicBoxSys0831066(%1)").arg(i)).isNull());
    }
    // Each arrow points its own way: most of its red lies in the half it points to (the head).
    const auto redIn = [](const QImage& image, QRect half) {
        int red = 0;
        // QRect's bottom and right are inclusive, hence the <=: the half (6, 0, 6, 12) covers x
        // from 6 to 11 and y from 0 to 11.
        for (int y = half.top(); y <= half.bottom(); ++y)
            for (int x = half.left(); x <= half.right(); ++x)
                red += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return red;
    };
    // The four halves of a 12 by 12 picture; left and right share no column, top and bottom no
    // row.
    const QRect rightHalf(6, 0, 6, 12), leftHalf(0, 0, 6, 12), topHalf(0, 0, 12, 6), bottomHalf(0, 6, 12, 6);
    const struct {
        int index;
        QRect towards, away;
    } arrows[] = {
        {0, rightHalf, leftHalf}, {1, leftHalf, rightHalf}, {2, topHalf, bottomHalf}, {3, bottomHalf, topHalf}};
    // Indexes 0 to 3 point right, left, up and down. The comparison is strict, so a picture with
    // equal red in both halves fails, as do two arrows that have been swapped.
    for (const auto& arrow : arrows) {
        SCOPED_TRACE(arrow.index);
        const QImage image = form().heldPicture(QString("MenuPicContainer(%1)").arg(arrow.index)).toImage();
        EXPECT_GT(redIn(image, arrow.towards), redIn(image, arrow.away));
    }
    EXPECT_FALSE(form().heldPicture("SysTrayPic").isNull());
}

TEST_F(MainWindowTest, Image1EnlargesTheOutputAndBringsItBackExactly) {
    QWidget& panel = child<QWidget>("Picture1");
    QWidget& box = child<QWidget>("RichTextBox1");
    // Kept from before the first click, since the second click must restore both rectangles to the
    // pixel.
    const QRect panelAtLoad = panel.geometry(), boxAtLoad = box.geometry();
    QWidget& image = child<QWidget>("Image1");

    // The same picture toggles: this click enlarges the output to the full height of the form and
    // the next one undoes it.
    QTest::mouseClick(&image, Qt::LeftButton);
    EXPECT_TRUE(form().outputEnlarged());
    EXPECT_EQ(panel.geometry().top(), 0);
    EXPECT_EQ(panel.geometry().height(), form().height());
    EXPECT_GT(box.height(), boxAtLoad.height());

    QTest::mouseClick(&image, Qt::LeftButton);
    EXPECT_FALSE(form().outputEnlarged());
    EXPECT_EQ(panel.geometry(), panelAtLoad);
    EXPECT_EQ(box.geometry(), boxAtLoad);
}

TEST_F(MainWindowTest, TheOutputBoxStartsWithAScreenfulOfCodeAndKeepsTheShareTheUserDragsItTo) {
    // Declared before the windows, so the folder is destroyed after them and both windows can use
    // the one settings file.
    TempFolder settingsFolder;
    const QString settingsFile = QString::fromStdString((settingsFolder / "MenuZindle.ini").string());
    const auto start = [&] {
        auto window = startWithSettingsIn(settingsFile);
        // The lambda returns the window, and GoogleTest's ASSERT macros work only in functions
        // that return void, so this is an EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    };
    form().close();
    auto window = start();
    // These references belong to the first window and end with it when window is assigned again
    // below.
    auto& box = *window->findChild<QPlainTextEdit*>("RichTextBox1");
    QSplitter& splitter = window->outputSplitter();
    QWidget& upper = *splitter.widget(0);
    QWidget& panel = *splitter.widget(1);
    // Half the window, as far as the buttons and the lists above leave room.
    const int room = splitter.height() - splitter.handleWidth();
    // With 800 pixels of room and an upper part that needs 300, the panel gets min(400, 500) =
    // 400; if the upper part needs 500, it gets only min(400, 300) = 300.
    const int expected = std::min(room / 2, room - upper.minimumSizeHint().height());
    EXPECT_GE(panel.height(), expected - 1);
    // Integer division counts whole lines only: a viewport of 310 pixels with a spacing of 20
    // shows 15.
    const int lines = box.viewport()->height() / box.fontMetrics().lineSpacing();
    EXPECT_GE(lines, 15) << "a screenful of code, not four lines";

    // Dragged down by 80 pixels, the box keeps its share in the next window too.
    QSplitterHandle& handle = *splitter.handle(1);
    const QPoint grip = handle.rect().center();
    QTest::mousePress(&handle, Qt::LeftButton, {}, grip);
    // One move: the handle follows it, and a second point given on it would lie further on.
    QTest::mouseMove(&handle, grip + QPoint(0, 80));
    // Positions are relative to the handle, which has moved along with the pointer, so the pointer
    // is at the grip again.
    QTest::mouseRelease(&handle, Qt::LeftButton, {}, grip);
    const int dragged = panel.height();
    // The panel lies below the handle, so dragging down makes it smaller by the same 80 pixels.
    EXPECT_EQ(dragged, expected - 80);

    // The enlarge picture covers the window with the box and brings the dragged share back.
    QWidget& image = *window->findChild<QWidget*>("Image1");
    QTest::mouseClick(&image, Qt::LeftButton);
    // Enlarged, the panel takes the whole splitter and leaves no height for the upper part or the
    // handle.
    EXPECT_EQ(panel.height(), splitter.height());
    QTest::mouseClick(&image, Qt::LeftButton);
    EXPECT_EQ(panel.height(), dragged);

    // Closed before the next start, because the assignment builds the second window while the
    // first still exists, and the dragged share has to be stored by then.
    window->close();
    window = start();
    // The splitter is fetched again from the new window, while dragged is a plain number that
    // outlives the old one. Two pixels of difference are allowed in the restored height.
    EXPECT_NEAR(window->outputSplitter().widget(1)->height(), dragged, 2);
    window->close();
}

} // namespace
} // namespace mz::test
