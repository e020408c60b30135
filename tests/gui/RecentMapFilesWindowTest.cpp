/*
 * Drives the drop-down of recent map files through a real main window whose settings live in a
 * temporary file. SetUp replaces the base fixture's window with one started on that file. The
 * tests then load and save maps, read the drop-down's actions back as paths, and trigger them as a
 * user would. Answers to dialogs are queued in m_dialogs before the step that raises them.
 * Starting another window on the same settings shows what outlives a window.
 */
#include "editor/EditingMenu.h"
#include "editor/UndoHistory.h"
#include "shell/RecentMapFilesButton.h"
#include "shell/StartUp.h"
#include "tests/gui/HistoryWindowTest.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTest>

namespace mz::test {
namespace {

/// The main window started again with the user's settings in a file of the test's own.
class RecentMapFilesWindowTest : public HistoryWindowTest {
protected:
    void SetUp() override {
        HistoryWindowTest::SetUp();
        // The right side of the next assignment builds the new window while the old one still
        // exists, so the old one is closed first.
        m_form->close();
        m_form = startWithSettings();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // window that is not on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Gives the same settings path at each call within a test, so a second window finds what the
    // first one stored.
    std::unique_ptr<MainWindow> startWithSettings() {
        return startWithSettingsIn(QString::fromStdString((m_settings / "MenuZindle.ini").string()));
    }

    RecentMapFilesButton& dropDown() { return child<RecentMapFilesButton>("RecentMapFiles"); }
    // Reads the paths from the actions' data, in menu order, because the visible text carries a
    // numbered prefix such as "&1 ".
    QStringList listed() {
        QStringList paths;
        for (const QAction* entry : dropDown().entries().actions())
            paths.push_back(entry->data().toString());
        return paths;
    }
    /// Chooses the entry of the drop-down that names `path`.
    void choose(const std::filesystem::path& path) {
        for (QAction* entry : dropDown().entries().actions()) {
            if (entry->data().toString() == pathText(path)) {
                // Triggering can reorder the entries or take one off, so the search ends here
                // instead of touching further actions.
                entry->trigger();
                return;
            }
        }
        // FAIL returns from this helper only; the calling test is marked failed but carries on.
        FAIL() << path << " is not listed";
    }

    TempFolder m_settings;
};

TEST_F(RecentMapFilesWindowTest, LoadsAndSavesPutTheFileOnTopForEveryWindowOfTheUser) {
    EXPECT_FALSE(dropDown().isEnabled()) << "nothing listed yet";
    const auto first = demoMapCopy("first.map"), second = demoMapCopy("second.map"), saved = m_user / "saved.map";
    // The list grows as [first], [second, first], [saved, second, first]. Loading first again
    // moves its entry to the top instead of adding another, which gives [first, saved, second].
    load(first);
    load(second);
    m_dialogs.expectSaveFile(pathText(saved));
    click("Command3");
    load(first);
    EXPECT_TRUE(dropDown().isEnabled());
    EXPECT_EQ(listed(), (QStringList{pathText(first), pathText(saved), pathText(second)}));
    EXPECT_EQ(dropDown().entries().actions().front()->text(), "&1 " + pathText(first));

    // A failed load is no load: the list stays as it was.
    m_user.write("broken.map", "\"Map file Unique ID\",\"0123456789\",\"\",\"\"\r\n\"Edit\",\"S  \"\r\n");
    m_dialogs.expectOpenFile(pathText(m_user / "broken.map"));
    m_dialogs.expectMessage();
    click("Command4");
    EXPECT_EQ(listed().size(), 3);

    form().close();
    // This window object is new, so the order it shows can only come from the settings file.
    m_form = startWithSettings();
    EXPECT_EQ(listed(), (QStringList{pathText(first), pathText(saved), pathText(second)}));
}

TEST_F(RecentMapFilesWindowTest, AnEntryLoadsItsFileAsLoadStructureDoesWithoutADialog) {
    const auto map = demoMapCopy("demo.map");
    load(map);
    setRows({});
    // Without a modified structure no question would be raised, and the answers queued below would
    // not be used.
    ASSERT_TRUE(structure().isModified());
    // A copy, so it still holds the emptied rows after the entry has been chosen.
    const MenuStructure changed = structure();

    // Unsaved changes are asked about first; Cancel keeps them.
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Cancel);
    choose(map);
    EXPECT_EQ(codesOf(structure().rows()), codesOf(changed.rows()));

    m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
    choose(map);
    // The rows were emptied above, so five rows show that the file was read again.
    EXPECT_EQ(structure().rowCount(), 5);
    EXPECT_FALSE(structure().isModified());
    EXPECT_EQ(structure().mapFilePath(), map.string());
    EXPECT_EQ(form().windowTitle(), "(demo.map), MapFileUniqueID= 0123456789, Q.X. Menu Zindle");
    EXPECT_FALSE(undoEnabled()) << "a load starts the history afresh";
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::OpenFile).size(), 1u) << "only the first load asked";

    // A file that no longer reads as a map is refused as "Load structure" refuses it, naming the
    // file and line; the structure, its identity and the entry stay.
    chooseFromEditingMenu(0, kMoveRightId);
    // Taken after the move to the right, so it includes an unsaved change. Although the question
    // is answered with Discard, the refused load must leave exactly these edited rows.
    const MenuStructure before = structure();
    // Overwritten in place: the path still exists, so the refusal comes from reading the content
    // and the entry is kept, unlike the missing file in the next test.
    m_user.write("demo.map", "\"Edit\",\"S  \",\"EN \",\"No\"\r\n");
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
    m_dialogs.expectMessage();
    choose(map);
    EXPECT_TRUE(m_dialogs.messages().back().contains("demo.map")) << m_dialogs.messages().back().toStdString();
    EXPECT_EQ(structure().rows(), before.rows());
    EXPECT_EQ(structure().identity(), before.identity());
    EXPECT_EQ(listed(), QStringList{pathText(map)});
}

TEST_F(RecentMapFilesWindowTest, AFileThatIsGoneIsTakenOffWithAMessageAndNothingElseChanges) {
    const auto kept = demoMapCopy("kept.map"), gone = demoMapCopy("gone.map");
    // Loaded first, so that kept is the structure in the window when the entry for gone is chosen.
    load(gone);
    load(kept);
    chooseFromEditingMenu(0, kMoveRightId);
    // The move just made leaves an unsaved change, which would bring up the save question if the
    // missing file were noticed only after asking.
    const MenuStructure before = structure();
    std::filesystem::remove(gone);

    // Forgets the dialogs of the two loads, so the count below covers the choice of the entry
    // alone.
    m_dialogs.clearCalls();
    m_dialogs.expectMessage();
    choose(gone);
    ASSERT_EQ(m_dialogs.calls().size(), 1u) << "no question about the unsaved changes";
    EXPECT_EQ(m_dialogs.calls()[0].text,
              "The map file \"" + pathText(gone) + "\" no longer exists. It has been taken off the recent map files.");
    EXPECT_EQ(m_dialogs.calls()[0].title, "Q.X. Menu Zindle ");
    EXPECT_EQ(listed(), QStringList{pathText(kept)});
    EXPECT_EQ(structure().rows(), before.rows());
    EXPECT_EQ(structure().identity(), before.identity());
    EXPECT_TRUE(undoEnabled()) << "the history is untouched";
}

} // namespace
} // namespace mz::test
