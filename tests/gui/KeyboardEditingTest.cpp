/*
 * Checks that the editing keys typed into a list act like their commands in the editing menu, are
 * undone like them and are refused with the expected messages. For each key the result is kept as
 * a snapshot and undone, then the menu command runs on the same row and has to give an equal
 * snapshot. The starting map, the snapshots and the undo button come from HistoryWindowTest.
 */
#include "editor/EditingMenu.h"
#include "editor/ParallelLists.h"
#include "editor/StructureEditor.h"
#include "editor/UndoHistory.h"
#include "tests/gui/HistoryWindowTest.h"

#include <QTest>

namespace mz::test {
namespace {

using KeyboardEditingTest = HistoryWindowTest;

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int menuTwin;
    const char* answer; ///< typed into the input box the command asks, if it asks
};

constexpr KeyCase kKeys[] = {
    {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, kMoveUpId, nullptr},
    {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, kMoveDownId, nullptr},
    {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, kMoveLeftId, nullptr},
    {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, kMoveRightId, nullptr},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, kInsertItemId, "Italic"},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, kDeleteId, nullptr},
    {"F2", Qt::Key_F2, Qt::NoModifier, kChangeStringId, "----Italic"},
    {"Alt+Up", Qt::Key_Up, Qt::AltModifier, kMoveSubtreeUpId, nullptr},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, kCutId, nullptr},
    {"Alt+Insert", Qt::Key_Insert, Qt::AltModifier, kInsertItemHereId, "Italic"},
};

TEST_F(KeyboardEditingTest, EachKeyDoesWhatItsMenuTwinDoesOnTheRowOfTheFocusedListAndIsUndoneLikeIt) {
    for (const int focused : {0, 2}) {
        for (const KeyCase& c : kKeys) {
            SCOPED_TRACE(std::string(c.name) + " in List" + std::to_string(focused + 1));
            // The focused list is on "----Bold", the others on "----Font": the key works on the row of
            // the list it is typed into, which the other lists then follow.
            startFromDemo(1);
            list(focused).selectionModel()->setCurrentIndex(list(focused).model()->index(3, focused),
                                                            QItemSelectionModel::ClearAndSelect);
            const StructureSnapshot before = snapshot();
            list(focused).setFocus();
            if (c.answer)
                m_dialogs.expectInput(c.answer);
            QTest::keyClick(&list(focused), c.key, c.modifiers);
            const StructureSnapshot keyed = snapshot();
            // A key that did nothing must fail here, before its result serves as the measure for
            // the menu command.
            ASSERT_NE(keyed.rows, before.rows);

            clickUndo();
            // Only the rows are compared, so this says nothing about where the selection lands
            // after the undo.
            EXPECT_EQ(codesOf(structure().rows()), before.rows);
            EXPECT_FALSE(undoEnabled()) << "the key made one step";

            // The answer is queued a second time because the menu command asks its own question.
            if (c.answer)
                m_dialogs.expectInput(c.answer);
            // Row 3 is "----Bold", the row the key worked on, so both ways start from the same
            // place.
            chooseFromEditingMenu(3, c.menuTwin);
            EXPECT_EQ(snapshot(), keyed);
            EXPECT_TRUE(m_dialogs.allAnswered());
        }
    }
}

TEST_F(KeyboardEditingTest, KeysAreRefusedAsTheirMenuTwinsAre) {
    const struct {
        const char* name;
        bool rows;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* message;
    } cases[] = {
        {"Delete on no rows", false, Qt::Key_Delete, Qt::NoModifier,
         "You can't delete as there is nothing to delete !"},
        {"Insert on no rows", false, Qt::Key_Insert, Qt::NoModifier, "Can't insert as there is nothing in list !"},
        {"F2 on no rows", false, Qt::Key_F2, Qt::NoModifier, "Can't change as there no selection"},
        {"Ctrl+Up on no rows", false, Qt::Key_Up, Qt::ControlModifier, nullptr},
        {"Delete with no row selected", true, Qt::Key_Delete, Qt::NoModifier, "No item selected !"},
        {"Ctrl+Up on the first row", true, Qt::Key_Up, Qt::ControlModifier, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setRows(c.rows ? namedRows(3) : std::vector<StructureRow>{});
        // Cases with a message run with no row selected. The silent ones select row 0, which on
        // the empty lists does not exist either.
        form().structureEditor().lists().selectInAll(c.message ? -1 : 0);
        // Counted after the rows are set, so that only a step made by the key could change the
        // number.
        const int steps = history().stack().count();
        // Earlier cases have left their calls behind; without clearing them the count of one
        // message would fail from the second message on.
        m_dialogs.clearCalls();
        if (c.message)
            m_dialogs.expectMessage();
        list(1).setFocus();
        QTest::keyClick(&list(1), c.key, c.modifiers);
        if (c.message) {
            ASSERT_EQ(m_dialogs.messages().size(), 1u);
            EXPECT_EQ(m_dialogs.messages().front(), c.message);
        }
        EXPECT_EQ(structure().rowCount(), c.rows ? 3 : 0);
        EXPECT_EQ(history().stack().count(), steps);
    }
}

TEST_F(KeyboardEditingTest, OtherKeysKeepTheirListMeaning) {
    // A plain arrow in List1 moves its selection only, as before; an editing key with a modifier it
    // does not take is no command.
    startFromDemo(1);
    list(0).setFocus();
    QTest::keyClick(&list(0), Qt::Key_Down);
    // All lists started on row 1, and only the first has moved on to row 2.
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{2, 1, 1, 1}));
    QTest::keyClick(&list(0), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(&list(0), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(structure().rowCount(), 5);
    // A moved row would leave the count at 5, so it is the disabled undo button that shows
    // Ctrl+Shift+Up did nothing.
    EXPECT_FALSE(undoEnabled());
}

} // namespace
} // namespace mz::test
