/*
 * Clicks the generator buttons of the main window and compares four results of each run: the file
 * written, the clipboard, the output box and the state of the viewer buttons. Files and clipboard
 * keep CR LF, while the output box is compared with the CRs taken out. A run ends in a message
 * box, so each test queues expectMessage() before the click. The runs that ask for a placement
 * need their menu answer queued as well.
 */
#include "tests/gui/MainWindowTest.h"
#include "tests/support/ItemRows.h"

#include "core/OutputFiles.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace mz::test {
namespace {

// Counts line ends, so a last line without one is not included.
int lineCount(const QString& text) {
    return static_cast<int>(text.count('\n'));
}

// The structure must come from a file, because a run refuses one that was never saved.
TEST_F(MainWindowTest, GenerateCodeShowsTheMainTextCopiesItAndReportsTheCount) {
    const auto map = demoMapCopy();
    load(map);
    m_dialogs.expectMessage();
    click("Command10");

    const auto closing = m_dialogs.calls().back();
    EXPECT_EQ(closing.title, "Q.X. Menu Zindle ");
    EXPECT_TRUE(closing.text.startsWith("Main code has been automaticaly copyed to clipboard."));
    // The message reports 83 lines while the file has 107 line ends. The two numbers are checked
    // separately and need not agree.
    EXPECT_TRUE(closing.text.endsWith("\r83 lines of code generated.")) << closing.text.toStdString();

    const QString mainText = appFileText(kMainCodeFile);
    EXPECT_EQ(lineCount(mainText), 107);
    EXPECT_TRUE(mainText.contains("'Structure saved in: " + QString::fromStdString(map.string()) + "\r\n"))
        << "the loaded map's path is the structure's path";
    EXPECT_EQ(clipboardText(), mainText) << "the clipboard holds the file's text, CR LF kept";
    EXPECT_EQ(outputText(), withoutCr(mainText));
    EXPECT_EQ(viewersEnabled(), (std::array<bool, 4>{true, true, true, true}));

    // Each viewer button shows its file and copies it.
    const std::pair<const char*, const char*> viewers[] = {{"SelectionButton(1)", kFormLoadCodeFile},
                                                           {"SelectionButton(2)", kGeneralSectionCodeFile},
                                                           {"SelectionButton(3)", kPicturesCommentFile},
                                                           {"SelectionButton(0)", kMainCodeFile}};
    for (const auto& [viewer, file] : viewers) {
        SCOPED_TRACE(viewer);
        click(viewer);
        const QString text = appFileText(file);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(outputText(), withoutCr(text));
        EXPECT_EQ(clipboardText(), text);
    }
    // A run only reads the structure; if it set the flag, the window would take the loaded map for
    // changed.
    EXPECT_EQ(form().structureModel().structure().isModified(), false) << "generating changes nothing";
}

// The two refusals follow each other in one window: the first needs no rows, the second needs a
// row but no file path.
TEST_F(MainWindowTest, RefusedRunsSayWhyWriteNothingAndLeaveTheViewersOff) {
    // An empty structure, then one that was never saved.
    m_dialogs.expectMessage();
    click("Command10");
    EXPECT_EQ(m_dialogs.messages().back(), " No items in list box, ending....");
    EXPECT_EQ(m_dialogs.calls().back().title, "Q.X. Menu Zindle ");

    // A row appended in the window gives the structure content without a path to save it under.
    form().structureModel().appendStructureRow(newItem("Only"));
    m_dialogs.expectMessage();
    click("Command10");
    EXPECT_TRUE(m_dialogs.messages().back().startsWith("Structure is not saved jet"));
    EXPECT_FALSE(std::filesystem::exists(m_app / kMainCodeFile));
    // An array with empty braces holds four times false, so all the viewers must be off.
    EXPECT_EQ(viewersEnabled(), (std::array<bool, 4>{}));
    EXPECT_EQ(outputText(), "");
}

// Each placement writes the same main file again, so the text is read anew in every round.
TEST_F(MainWindowTest, SysTwisterOffersItsPlacementsBelowItsButtonAndGeneratesTheChosenOne) {
    load(demoMapCopy());
    struct Case {
        int answer;
        const char* marker; ///< a line only that placement writes, or none
        bool removesMenu;
    };
    // RemoveMenu may occur only in the text for 1002. The placement 1001 has no marker line, so it
    // is checked by the absence of RemoveMenu and by the common lines.
    const Case cases[] = {{1002, "Case 160", true}, {1001, nullptr, false}, {1000, "OrigSysMenuCount", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The click opens the menu first and shows the closing message after the choice, so both
        // answers are needed beforehand.
        m_popups.expectTrack(c.answer);
        m_dialogs.expectMessage();
        click("Command19");
        const QString mainText = appFileText(kMainCodeFile);
        EXPECT_TRUE(mainText.contains("'Code type: Sys menu twister"));
        if (c.marker) {
            EXPECT_TRUE(mainText.contains(c.marker));
        }
        EXPECT_EQ(mainText.contains("RemoveMenu"), c.removesMenu);
        EXPECT_EQ(clipboardText(), mainText);
        EXPECT_TRUE(m_dialogs.messages().back().contains(" lines of code generated."));
        // After this generator the third viewer stands for another file, so its caption and the
        // text it shows have to change together.
        EXPECT_EQ(button("SelectionButton(2)").text(), "Form_QueryUnload");
        click("SelectionButton(2)");
        EXPECT_EQ(outputText(), withoutCr(appFileText(kFormQueryUnloadCodeFile)));
    }

    // Three menus were shown, one for each case; the first is examined for its items and place.
    const auto& shown = m_popups.shown().front();
    ASSERT_EQ(shown.menu.items.size(), 3u);
    const std::pair<int, const char*> items[] = {
        {1002, "Erase and replace"}, {1001, "Insert at the start"}, {1000, "Add at the end"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown.menu.items[i].id, items[i].first);
        EXPECT_EQ(shown.menu.items[i].caption, items[i].second);
    }
    EXPECT_EQ(shown.alignment, TrackAlignment::Left);
    QPushButton& twister = button("Command19");
    // The menu's point is at the left edge of the button, 21 pixels below its top, in screen
    // coordinates.
    EXPECT_EQ(shown.globalPoint, twister.mapToGlobal(QPoint(0, 21)));

    // No choice: nothing changes, the viewers stay as the last run left them.
    const auto before = viewersEnabled();
    const QString textBefore = outputText();
    // The answer 0 means that nothing was chosen. No message is queued, because no run takes
    // place.
    m_popups.expectTrack(0);
    click("Command19");
    EXPECT_EQ(viewersEnabled(), before);
    EXPECT_EQ(outputText(), textBefore);

    // The popup generator puts the third viewer's caption back.
    m_dialogs.expectMessage();
    click("Command10");
    EXPECT_EQ(button("SelectionButton(2)").text(), "General section of form");
}

// The declarations need no structure: nothing is loaded here, and the buttons still write their
// files.
TEST_F(MainWindowTest, BothDeclarationButtonsShowTheirFileWithoutTouchingTheViewers) {
    struct Case {
        const char* button;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"Command1", kPrivateDeclaresFile,
         "Private declares are sitting on clipboard and waiting for you, anyway you can look at them in below text "
         "box."},
        {"Command8", kPublicDeclaresFile,
         "Public declares are sitting on clipboard and waiting for you, anyway you can look at them in below text "
         "box."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        m_dialogs.expectMessage();
        click(c.button);
        EXPECT_EQ(m_dialogs.messages().back(), c.message);
        EXPECT_EQ(m_dialogs.calls().back().title, "Q.X. Menu Zindle ");
        const QString text = appFileText(c.file);
        // The private and the public file have the same number of line ends, so one number serves
        // both cases.
        EXPECT_EQ(lineCount(text), 117);
        EXPECT_EQ(clipboardText(), text);
        EXPECT_EQ(outputText(), withoutCr(text));
        // The output box is filled, yet the viewers stay off, since they belong to the generated
        // code and no such run was made.
        EXPECT_EQ(viewersEnabled(), (std::array<bool, 4>{}));
    }
    // The private file must still be there after the second button has written the public one.
    EXPECT_TRUE(std::filesystem::exists(m_app / kPrivateDeclaresFile));
}

TEST_F(MainWindowTest, NoSecondCommandStartsWhileARunLetsEventsThrough) {
    load(demoMapCopy());
    // A click that arrives while the run lets events through must not start the declarations: they
    // would show a message box the test did not expect.
    bool clickedDuringRun = false;
    // A timer of zero fires as soon as events are processed. It is set before the click, so it
    // goes off when the run first lets events through.
    QTimer::singleShot(0, &form(), [&] {
        // Records whether the run was really going on at that moment; had the timer fired before
        // or after it, the test would prove nothing.
        clickedDuringRun = form().generatorRunning();
        QTest::mouseClick(&button("Command1"), Qt::LeftButton);
    });
    m_dialogs.expectMessage();
    click("Command10");
    EXPECT_TRUE(clickedDuringRun) << "the run let the pending click through";
    // The single message is the closing one of the code run; a declarations run would have added
    // its own.
    EXPECT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_app / kPrivateDeclaresFile));
}

} // namespace
} // namespace mz::test
