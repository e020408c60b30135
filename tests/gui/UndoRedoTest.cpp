/*
 * Checks what the undo history records and restores: the rows, settings and selection behind each
 * kind of command, the modified flag, and the window around an import. The usual pattern is a
 * snapshot before the command and one after it, compared again once undo and redo have run.
 * Commands that change nothing must leave no step, and the flag must follow the distance to the
 * last save or load. The last test puts a limit on the time that undo and redo may take on a very
 * large structure.
 */
#include "core/OutputFiles.h"
#include "editor/EditingMenu.h"
#include "editor/UndoHistory.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/gui/HistoryWindowTest.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <iostream>

namespace mz::test {
namespace {

using UndoRedoTest = HistoryWindowTest;

// A small form whose one top-level menu "Tools" has seven items.
constexpr const char* kFixtureForm = "Shell.frm";

// Item properties commands by id: on the selected row, and over every row.
constexpr int kOnStartCheckedWithPictures = 1009;
constexpr int kAllOnStartUncheckedWithRadio = 1001;
constexpr int kBold = 1047;

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers every instruction is many times slower: there the figures are shown, not judged.
constexpr bool kTimesJudged = false;
#else
constexpr bool kTimesJudged = true;
#endif

TEST_F(UndoRedoTest, UndoGivesBackRowsSettingsAndSelectionOfEveryKindOfCommandAndRedoReplaysIt) {
    // Hides the fixture's form() inside this test. The import works on a copy in the test's own
    // folder.
    const auto form = m_user / kFixtureForm;
    std::filesystem::copy_file(ownFormsFolder() / kFixtureForm, form);
    // Gives back an action to run later. The table is built before the loop starts, so queuing the
    // answers right here would pile them up ahead of the first case. The inner lambda copies `id`
    // and `answer`, because the parameters are gone when it runs.
    const auto editing = [this](int id, const char* answer = nullptr) {
        return [this, id, answer] {
            if (answer)
                m_dialogs.expectInput(answer);
            chooseFromEditingMenu(1, id);
        };
    };
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Move Right", editing(kMoveRightId)},
        {"Move Left", editing(kMoveLeftId)},
        {"Move Up", editing(kMoveUpId)},
        {"Move Down", editing(kMoveDownId)},
        {"Add Item", editing(kAddItemId, "Help")},
        {"Add Separator", editing(kAddSeparatorId)},
        {"Insert Item", editing(kInsertItemId, "Size")},
        {"Insert Separator", editing(kInsertSeparatorId)},
        {"Delete", editing(kDeleteId)},
        {"Change String", editing(kChangeStringId, "Typeface")},
        {"one row's properties", [this] { chooseFromPropertyMenu(2, 1, kOnStartCheckedWithPictures); }},
        {"every row's properties", [this] { chooseFromPropertyMenu(3, 1, kAllOnStartUncheckedWithRadio); }},
        {"a behaviour setting",
         [this] {
             chooseFromEditingMenu(1, kMenuBehaviourId);
             QRadioButton& centre = child<QRadioButton>("Option6(2)");
             // Aims 6 pixels from the left edge, at the round mark: a radio button reacts only on
             // its mark and label, and the middle of a wide one may lie beyond both.
             QTest::mouseClick(&centre, Qt::LeftButton, {}, QPoint(6, centre.height() / 2));
             click("Command7");
         }},
        {"an import",
         [this, form] {
             m_dialogs.expectOpenFile(QString::fromStdString(form.string()));
             click("Command14");
             // Choosing the entry below brings up a message, so its answer has to be queued after
             // the open dialog's and before the choice.
             m_dialogs.expectMessage();
             chooseEntry(child<QListWidget>("List6"), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1 leaves every command something to change; on the first row, Move Up and Move Left
        // would do nothing. A fresh load for each case also makes the step count of exactly one
        // meaningful.
        startFromDemo(1);
        const StructureSnapshot before = snapshot();
        ASSERT_FALSE(undoEnabled());

        c.act();
        const StructureSnapshot after = snapshot();
        // Without a real change the comparisons after undo and redo would hold by themselves and
        // prove nothing.
        ASSERT_NE(after, before) << "the command changed nothing";
        EXPECT_TRUE(structure().isModified());
        EXPECT_EQ(history().stack().count(), 1) << "one command, one step";

        clickUndo();
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(structure().isModified()) << "back where the map was loaded";
        EXPECT_FALSE(undoEnabled());

        // The first undo goes through the button, this redo and the second undo through the keys,
        // so both ways are covered.
        typeRedo();
        EXPECT_EQ(snapshot(), after);
        EXPECT_TRUE(structure().isModified());
        EXPECT_FALSE(redoEnabled());

        typeUndo();
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(m_dialogs.allAnswered());
}

TEST_F(UndoRedoTest, TheStructureCountsAsModifiedExactlyWhenTheHistoryStandsAwayFromTheLastSaveOrLoad) {
    startFromDemo(1);
    EXPECT_FALSE(structure().isModified());
    // Followed as a position in the history: the load stands at 0 and the two moves lead to 2. Two
    // undos return to 0, unmodified, and one redo leads to 1, where the save happens. From then on
    // position 1 is the unmodified one, so both 2 and 0 count as modified.
    chooseFromEditingMenu(1, kMoveDownId);
    // Acts on row 2 because the move before has taken the row there from row 1.
    chooseFromEditingMenu(2, kMoveRightId);
    clickUndo();
    clickUndo();
    EXPECT_FALSE(structure().isModified());
    clickRedo();
    EXPECT_TRUE(structure().isModified());

    m_dialogs.expectSaveFile(QString::fromStdString(m_demo.string()));
    click("Command3");
    EXPECT_FALSE(structure().isModified());
    EXPECT_TRUE(redoEnabled()) << "a save takes nothing off the history";
    clickRedo();
    EXPECT_TRUE(structure().isModified());
    clickUndo();
    EXPECT_FALSE(structure().isModified()) << "back at the save";
    clickUndo();
    EXPECT_TRUE(structure().isModified()) << "before the save";
    // A new command drops the steps beyond it, the save among them: no way leads back there.
    chooseFromEditingMenu(0, kMoveRightId);
    // Stands at position 0 again, but the saved state at 1 went away with the dropped steps, so
    // the structure stays modified here.
    clickUndo();
    EXPECT_TRUE(structure().isModified());

    // A load starts afresh: nothing to take back into another file's structure.
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
    load(demoMapCopy("other.map"));
    EXPECT_FALSE(undoEnabled());
    EXPECT_FALSE(redoEnabled());
    EXPECT_FALSE(structure().isModified());

    // Undone back to the loaded state, closing asks nothing.
    chooseFromEditingMenu(4, kDeleteId);
    clickUndo();
    // No answer is queued for a question about unsaved changes; the window closing shows that none
    // held it back.
    this->form().close();
    EXPECT_FALSE(this->form().isVisible());
    EXPECT_TRUE(m_dialogs.allAnswered());
}

TEST_F(UndoRedoTest, ACommandThatChangesNothingLeavesNoStep) {
    const struct {
        const char* name;
        bool empty;
        // 0 uses the editing menu; another number uses the property menu of that list.
        int list;
        int row;
        int id;
        const char* answer;
        // Whether the command explains itself with a message; the others do nothing without a
        // word.
        bool message;
    } cases[] = {
        {"Add Separator on no rows", true, 0, -1, kAddSeparatorId, nullptr, true},
        {"Insert Item on no rows", true, 0, -1, kInsertItemId, nullptr, true},
        {"Delete on no rows", true, 0, -1, kDeleteId, nullptr, true},
        {"Move Up on the first row", false, 0, 0, kMoveUpId, nullptr, false},
        {"Move Down on the last row", false, 0, 4, kMoveDownId, nullptr, false},
        {"Move Left on a top-level row", false, 0, 0, kMoveLeftId, nullptr, false},
        {"Change String answered empty", false, 0, 1, kChangeStringId, "", false},
        {"Change String to the same caption", false, 0, 1, kChangeStringId, "----Font", false},
        {"Bold on the bold row", false, 1, 4, kBold, nullptr, false},
        {"a picture for a separator", false, 1, 2, 1018, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.empty) {
            // The identifier row and four more rows of the file's own, but no item among them, so
            // the structure comes up with no rows at all.
            loadDiscarding(m_user.write("empty.map", "\"Map file Unique ID\",\"0123456789\",\"\",\"\"\r\n"
                                                     "\"GS\",\"\",\"\",\"\"\r\n"
                                                     "\"TPM_RIGHTALIGN = &H8&\",\"\",\"\",\"\"\r\n"
                                                     "\"TPM_LEFTBUTTON = &H0\",\"\",\"\",\"\"\r\n"
                                                     "\"DEFAULT MENU COLORS\",\"\",\"\",\"\"\r\n"));
        } else {
            startFromDemo(c.row);
        }
        const StructureSnapshot before = snapshot();
        // Counted instead of taken as zero, so the check below is only about what this command
        // adds.
        const int steps = history().stack().count();
        // Tests the pointer and not the text: the empty answer "" is still queued, while nullptr
        // means that no input box is expected.
        if (c.answer)
            m_dialogs.expectInput(c.answer);
        if (c.message)
            m_dialogs.expectMessage();
        if (c.list == 0)
            chooseFromEditingMenu(c.row, c.id);
        else
            chooseFromPropertyMenu(c.list, c.row, c.id);
        EXPECT_EQ(codesOf(structure().rows()), before.rows);
        EXPECT_EQ(history().stack().count(), steps);
        EXPECT_FALSE(structure().isModified());
        EXPECT_TRUE(m_dialogs.allAnswered());
    }
}

TEST_F(UndoRedoTest, AnImportIsUndoneWithTheWindowAroundIt) {
    const auto form = m_user / kFixtureForm;
    std::filesystem::copy_file(ownFormsFolder() / kFixtureForm, form);
    startFromDemo(1);
    const QString demoCaption = this->form().windowTitle();
    const MapIdentity demoIdentity = structure().identity();
    // Stops halfway: the file has been read, but an entry still has to be chosen. The first use
    // goes on with a choice from List6, the second gives up with Command16.
    const auto import = [&] {
        m_dialogs.expectOpenFile(QString::fromStdString(form.string()));
        click("Command14");
    };
    import();
    m_dialogs.expectMessage();
    chooseEntry(child<QListWidget>("List6"), 1);
    ASSERT_EQ(structure().rowCount(), 7);
    const MapIdentity imported = structure().identity();
    EXPECT_EQ(imported.MapFilePath, form.string());

    // While the next import waits for an entry, it is under way: no undo comes between.
    m_dialogs.expectSaveDiscardCancel(SaveChoice::Discard);
    import();
    ASSERT_TRUE(child<QWidget>("Picture2").isVisible());
    // A step is there to be undone, yet the click must have no effect while the import is open.
    // The seven rows show that it had none.
    clickUndo();
    EXPECT_EQ(structure().rowCount(), 7);
    click("Command16");
    EXPECT_EQ(structure().identity(), imported);

    // The abandoned import has left no step, and the Discard given to it has not dropped the first
    // one, so this single undo leads straight back to the demo map.
    clickUndo();
    EXPECT_EQ(structure().rowCount(), 5);
    EXPECT_EQ(structure().identity(), demoIdentity);
    EXPECT_EQ(this->form().windowTitle(), demoCaption);
    EXPECT_FALSE(button("Command17").isEnabled()) << "the carried code on disk belongs to the import undone";
    EXPECT_EQ(child<QListWidget>("List7").count(), 0);

    // Removed so that the file found after the redo can only have been written by the redo.
    std::filesystem::remove(m_app / kVBMenuSuckedCodeFile);
    clickRedo();
    EXPECT_EQ(structure().rowCount(), 7);
    EXPECT_EQ(structure().identity(), imported);
    // The caption names no map file after an import, although the identity holds the form's path,
    // as checked above.
    EXPECT_EQ(this->form().windowTitle(), "Q.X. Menu Zindle");
    EXPECT_TRUE(button("Command17").isEnabled());
    EXPECT_EQ(child<QListWidget>("List7").count(), 7);
    EXPECT_TRUE(appFileText(kVBMenuSuckedCodeFile).contains("Private Sub mnuBuild_Click()\r\n"))
        << "the redone import's carried code is written again";

    // Once saved, the structure is the saved file's: undoing the import keeps that file's identity.
    const auto saved = m_user / "tools.map";
    m_dialogs.expectSaveFile(QString::fromStdString(saved.string()));
    click("Command3");
    // The save has given the structure the identity of tools.map. The undo brings the five demo
    // rows back under that identity, and since they differ from what was saved, the structure
    // counts as modified.
    const MapIdentity savedIdentity = structure().identity();
    const QString savedCaption = this->form().windowTitle();
    clickUndo();
    EXPECT_EQ(structure().rowCount(), 5);
    EXPECT_EQ(structure().identity(), savedIdentity);
    EXPECT_EQ(this->form().windowTitle(), savedCaption);
    EXPECT_TRUE(structure().isModified());
}

TEST_F(UndoRedoTest, UndoAndRedoOfAMoveOnTheLargestStructureAnswerAtOnce) {
    constexpr int kLargestStructure = 31768;
    setRows(namedRows(kLargestStructure));
    // Waits until the last list has laid out its rows. Its scroll bar then ends at the row count
    // less the rows in view, so coming within 100 of the count means that the layout is complete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list(3).verticalScrollBar()->maximum() > kLargestStructure - 100; }));
    chooseFromEditingMenu(20000, kMoveDownId);
    ASSERT_EQ(structure().row(20001).indentedCaption, "Item20000");

    // Set up after the first move, so the spies count only the undo and the redo: one rowsMoved
    // for each, two in all.
    QSignalSpy resets(&this->form().structureModel(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(&this->form().structureModel(), &QAbstractItemModel::rowsMoved);
    const struct {
        const char* name;
        std::function<void()> run;
        // Where Item20000 stands after the step, and also the row selected in all four lists:
        // 20000 once the move is undone, 20001 once it is redone.
        int selected;
    } steps[] = {{"undo", [this] { clickUndo(); }, 20000}, {"redo", [this] { clickRedo(); }, 20001}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Timed from a settled window to one that has laid out the lists again.
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        step.run();
        QCoreApplication::processEvents();
        const qint64 microseconds = timer.nsecsElapsed() / 1000;
        if (kTimesJudged) {
            // The limit is 50 milliseconds and includes the events handled after the click, so a
            // slow layout of the lists counts against it as well.
            EXPECT_LT(microseconds, 50'000);
        }
        std::cout << "[ " << step.name << " of a move on " << kLargestStructure << " rows: " << microseconds
                  << " us ]\n";
        EXPECT_EQ(structure().row(step.selected).indentedCaption, "Item20000");
        EXPECT_EQ(selectedRows(), (std::array<int, 4>{step.selected, step.selected, step.selected, step.selected}));
    }
    EXPECT_EQ(resets.count(), 0) << "a moved row moves back, the lists are not rebuilt";
    EXPECT_EQ(moves.count(), 2);
}

} // namespace
} // namespace mz::test
