/*
 * Exercises the commands that treat a row and the rows indented below it as one unit: moving,
 * cutting, copying, pasting and dragging, and also inserting an item and the find bar over the
 * same lists. Each test calls startFrom() to load its rows from a freshly written map, then acts
 * through the menu, a key or simulated mouse events. The outcome is read as captions or full rows,
 * as the selection in the four lists, and as snapshots compared across undo and redo. The
 * clipboard belongs to the whole application, so a test that depends on its text puts it there
 * first.
 */
#include "core/MapFile.h"
#include "editor/EditingMenu.h"
#include "editor/FindBar.h"
#include "editor/ParallelLists.h"
#include "editor/StructureEditor.h"
#include "editor/UndoHistory.h"
#include "tests/gui/HistoryWindowTest.h"
#include "tests/support/ItemRows.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace mz::test {
namespace {

using Captions = std::vector<std::string>;

// File (New, Recent (One, Two)), Edit (Cut), Help; "Recent" carries codes of its own.
const std::vector<StructureRow> kMenu = {
    {"File", "S  ", "EN ", "No"},        {"----New", "S  ", "EN ", "No"},     {"----Recent", "SRL", "GBU", "Yes"},
    {"--------One", "S  ", "EN ", "No"}, {"--------Two", "SC ", "DNC", "No"}, {"Edit", "S  ", "EN ", "No"},
    {"----Cut", "S  ", "EB ", "No"},     {"Help", "S  ", "EN ", "No"},
};

/// The map-file rows of Recent with its two children, as the clipboard carries them.
const char* const kRecentRows = "\"----Recent\",\"SRL\",\"GBU\",\"Yes\"\r\n"
                                "\"--------One\",\"S  \",\"EN \",\"No\"\r\n"
                                "\"--------Two\",\"SC \",\"DNC\",\"No\"\r\n";

// Adds pointer work to the history fixture. The points that pointOnRow() returns and drag() takes
// are in the coordinates of List1's viewport, not of the window or the screen.
class SubtreeEditingTest : public HistoryWindowTest {
protected:
    /// Loads a map of the rows, so that the history starts afresh, and selects `row` in all four lists.
    void startFrom(const std::vector<StructureRow>& rows, int row) {
        // The same file is written anew on each call, so a loop can begin every round from the
        // same rows, whatever the round before did to them.
        loadDiscarding(m_user.write("menu.map", formatMapFile(itemsOf(rows), BehaviourSettings{}, "0123456789")));
        // An ASSERT in a helper leaves only the helper: on a mismatch the selection below is
        // skipped, but the calling test runs on with the failure recorded.
        ASSERT_EQ(codesOf(structure().rows()), rows);
        form().structureEditor().lists().selectInAll(row);
    }
    static QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

    // `across` is a fraction of the row's width, so 0.2 on a row 300 pixels wide is 60 pixels from
    // its left edge. The row is scrolled into view before it is measured, because visualRect()
    // depends on the scroll position. For the same reason two points fit together only if the
    // second call does not scroll the list.
    QPoint pointOnRow(int row, double across) {
        QListView& view = list(0);
        const QModelIndex index = view.model()->index(row, 0);
        view.scrollTo(index);
        const QRect rect = view.visualRect(index);
        return QPoint(rect.left() + static_cast<int>(across * rect.width()), rect.center().y());
    }
    /// Presses the left button over List1 at `from`, moves in steps to `to` and lets go there.
    void drag(QPoint from, QPoint to, const std::function<void()>& beforeRelease = {}) {
        QWidget* viewport = list(0).viewport();
        // Moves the real pointer as well, so that code asking QCursor for the position gets the
        // same place as the press event.
        QCursor::setPos(viewport->mapToGlobal(from));
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // Moves to a quarter, a half, three quarters and the whole of the way, so the list sees a
        // movement with the button down and the last step lands exactly on `to`.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewport, from + (to - from) * step / 4);
        // Runs with the button still down at `to`, so a test can look at the drop indicator or
        // press a key in the middle of the drag.
        if (beforeRelease)
            beforeRelease();
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }
    // The result is dereferenced at once, so the frame must already exist under the viewport,
    // shown or hidden.
    const QFrame& dropIndicator() { return *list(0).viewport()->findChild<QFrame*>("DropIndicator"); }
};

// Drops the codes but keeps the dashes, so a wrong level still shows when only captions are
// compared.
Captions captionsOf(const std::vector<StructureRow>& rows) {
    Captions captions;
    for (const auto& row : rows)
        captions.push_back(row.IndentedCaption);
    return captions;
}

// Runs each case twice from a fresh load, once by the menu and once by the key, and holds both to
// the same result. One undo must then lead back to the start with nothing left to undo, which
// shows that a command moving several rows is recorded as a single step.
TEST_F(SubtreeEditingTest, EachSubtreeCommandWorksFromTheMenuAndItsKeyAndIsUndoneAndRedone) {
    const struct {
        const char* name;
        int id;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The row the command acts on. It is selected in all four lists beforehand, and the menu
        // is opened on it too.
        int selected;
        const char* clipboardBefore; ///< put on the clipboard first (a paste)
        const char* answer;          ///< typed into the input box the command asks
        // Move Up carries Edit and Cut (rows 5 and 6) over all five rows of File's subtree, so
        // Edit lands on row 0. Move Down carries New (row 1) past Recent, One and Two to row 4.
        // The paste onto Help puts the rows in front of it and takes one level off each, so
        // "----Recent" becomes "Recent" and its children keep their distance to it.
        Captions expected;
        // The first row of the moved or inserted block; -1 after the cut, which leaves no row
        // selected.
        int selectedAfter;
        const char* clipboardAfter; ///< nullptr: as before
    } cases[] = {
        {"Move Up with Subitems",
         kMoveSubtreeUpId,
         Qt::Key_Up,
         Qt::AltModifier,
         5,
         nullptr,
         nullptr,
         {"Edit", "----Cut", "File", "----New", "----Recent", "--------One", "--------Two", "Help"},
         0,
         nullptr},
        {"Move Down with Subitems",
         kMoveSubtreeDownId,
         Qt::Key_Down,
         Qt::AltModifier,
         1,
         nullptr,
         nullptr,
         {"File", "----Recent", "--------One", "--------Two", "----New", "Edit", "----Cut", "Help"},
         4,
         nullptr},
        {"Cut",
         kCutId,
         Qt::Key_X,
         Qt::ControlModifier,
         2,
         nullptr,
         nullptr,
         {"File", "----New", "Edit", "----Cut", "Help"},
         -1,
         kRecentRows},
        {"Paste, at the level of the selected row",
         kPasteId,
         Qt::Key_V,
         Qt::ControlModifier,
         7,
         kRecentRows,
         nullptr,
         {"File", "----New", "----Recent", "--------One", "--------Two", "Edit", "----Cut", "Recent", "----One",
          "----Two", "Help"},
         7,
         nullptr},
        {"Insert here, Item",
         kInsertItemHereId,
         Qt::Key_Insert,
         Qt::AltModifier,
         4,
         nullptr,
         "Three",
         {"File", "----New", "----Recent", "--------One", "--------Three", "--------Two", "Edit", "----Cut", "Help"},
         5,
         nullptr},
    };
    for (const auto& c : cases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? " by its key" : " from the menu"));
            startFrom(kMenu, c.selected);
            // A known text is put there even where the command has no use for the clipboard, so
            // that a command which wrongly writes or clears it is noticed.
            clipboard().setText(QString::fromLatin1(c.clipboardBefore ? c.clipboardBefore : "before"));
            const StructureSnapshot before = snapshot();
            if (c.answer)
                m_dialogs.expectInput(c.answer);
            if (byKey) {
                list(0).setFocus();
                QTest::keyClick(&list(0), c.key, c.modifiers);
            } else {
                chooseFromEditingMenu(c.selected, c.id);
            }
            // Shows that the input box queued above was really opened; without this check an
            // insertion that never asked could go unnoticed.
            EXPECT_TRUE(m_dialogs.allAnswered());
            EXPECT_EQ(captionsOf(codesOf(structure().rows())), c.expected);
            EXPECT_EQ(selectedRows(),
                      (std::array<int, 4>{c.selectedAfter, c.selectedAfter, c.selectedAfter, c.selectedAfter}));
            // The cut must leave its own rows here, a paste must leave the text it read, and the
            // other commands must leave "before".
            EXPECT_EQ(clipboard().text().toStdString(),
                      c.clipboardAfter ? c.clipboardAfter : (c.clipboardBefore ? c.clipboardBefore : "before"));
            const StructureSnapshot after = snapshot();

            clickUndo();
            EXPECT_EQ(snapshot(), before);
            EXPECT_FALSE(undoEnabled()) << "the command made one step";
            clickRedo();
            EXPECT_EQ(snapshot(), after);
        }
    }
}

TEST_F(SubtreeEditingTest, RowsMovedCutAndPastedKeepTheirCodes) {
    startFrom(kMenu, 2);
    chooseFromEditingMenu(2, kCutId);
    // The cut leaves five rows. Pasting onto File, a top-level row, puts the subtree in front of
    // it one level higher, so the expected rows take up kMenu again without the indices 2 to 4.
    chooseFromEditingMenu(0, kPasteId);
    EXPECT_EQ(codesOf(structure().rows()), (std::vector<StructureRow>{{"Recent", "SRL", "GBU", "Yes"},
                                                                      {"----One", "S  ", "EN ", "No"},
                                                                      {"----Two", "SC ", "DNC", "No"},
                                                                      kMenu[0],
                                                                      kMenu[1],
                                                                      kMenu[5],
                                                                      kMenu[6],
                                                                      kMenu[7]}));
    // Recent's three rows pass File and New, which are two rows, so Recent goes from row 0 to 2
    // and Two from row 2 to 4.
    chooseFromEditingMenu(0, kMoveSubtreeDownId);
    EXPECT_EQ(codesOf(structure().row(2)), (StructureRow{"Recent", "SRL", "GBU", "Yes"}));
    EXPECT_EQ(codesOf(structure().row(4)), (StructureRow{"----Two", "SC ", "DNC", "No"}));
    EXPECT_EQ(list(1).model()->index(2, 1).data().toString(), "SRL") << "the code lists move with the rows";
}

TEST_F(SubtreeEditingTest, CopyPutsMapFileRowsInTheCodePageOnTheClipboardAndAPasteOfOtherTextChangesNothing) {
    std::vector<StructureRow> rows = kMenu;
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the "ce" of "cent" would become part of it. The byte E9 is é in Windows-1252, the
    // form in which the rows hold their captions.
    rows[2].IndentedCaption = "----R\xE9"
                              "cent";
    startFrom(rows, 2);
    // Emptied first, so that the text found afterwards can only come from the copy.
    clipboard().clear();
    chooseFromEditingMenu(2, kCopyId);
    EXPECT_EQ(clipboard().text(), QString::fromUtf8("\"----Récent\",\"SRL\",\"GBU\",\"Yes\"\r\n"
                                                    "\"--------One\",\"S  \",\"EN \",\"No\"\r\n"
                                                    "\"--------Two\",\"SC \",\"DNC\",\"No\"\r\n"));
    EXPECT_FALSE(structure().isModified()) << "a copy changes nothing";
    EXPECT_FALSE(undoEnabled());

    // The messages count lines from one. In the last case the first line is a valid row and only
    // the second fails, so the unchanged snapshot also shows that a paste takes all rows or none.
    const struct {
        const char* what;
        QString text;
        const char* message;
    } refusals[] = {
        {"prose", QStringLiteral("File\r\nEdit"),
         "Can't paste the clipboard's text. Line 1 of the text is not a row of a map file (four texts in double "
         "quotes, separated by commas)."},
        {"nothing", QString(), "Can't paste: the clipboard holds no text."},
        {"blank lines", QStringLiteral("\r\n  \r\n"),
         "Can't paste the clipboard's text. The text holds no rows of a map file."},
        {"a character outside the code page",
         QString::fromUtf8("\"Edit\",\"S  \",\"EN \",\"No\"\r\n\"Ω\",\"S  \",\"EN \",\"No\"\r\n"),
         "Can't paste the clipboard's text. Line 2 of the text holds a character that Windows-1252 cannot hold."},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        clipboard().setText(refusal.text);
        // Forgets the earlier dialogs, so that the one message counted below belongs to this
        // round.
        m_dialogs.clearCalls();
        m_dialogs.expectMessage();
        const StructureSnapshot before = snapshot();
        chooseFromEditingMenu(2, kPasteId);
        ASSERT_EQ(m_dialogs.messages().size(), 1u);
        EXPECT_EQ(m_dialogs.messages().front().toStdString(), refusal.message);
        EXPECT_EQ(m_dialogs.calls().front().title, "Q.X. Menu Zindle ");
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(undoEnabled());
    }

    // Nothing to copy, cut or paste onto: the commands say so and change nothing.
    form().structureEditor().lists().selectInAll(-1);
    // Paste is not in this list because it does work without a selection, as the next test shows.
    for (const int id : {kCopyId, kCutId}) {
        m_dialogs.clearCalls();
        m_dialogs.expectMessage();
        chooseFromEditingMenu(-1, id);
        ASSERT_EQ(m_dialogs.messages().size(), 1u);
        EXPECT_EQ(m_dialogs.messages().front(), "No item selected !");
    }
    EXPECT_FALSE(undoEnabled());
}

TEST_F(SubtreeEditingTest, APasteWithNoRowSelectedGoesAfterTheLastRowAtTheTopLevel) {
    // The only row is Help at index 0, so the pasted rows follow it from index 1, and the first of
    // them becomes the selected one. Recent arrives one level deep in the text and is lifted to
    // the top level together with its children.
    startFrom({newItemRow("Help")}, -1);
    clipboard().setText(QString::fromLatin1(kRecentRows));
    chooseFromEditingMenu(-1, kPasteId);
    EXPECT_EQ(captionsOf(codesOf(structure().rows())), (Captions{"Help", "Recent", "----One", "----Two"}));
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{1, 1, 1, 1}));
}

// The place across the row decides the kind of drop. Near the left, the dragged rows go in front
// of the target at its level; on the right, they become its first child.
TEST_F(SubtreeEditingTest, DraggingARowWithThePointerMovesItsSubtreeAndIsOneStepOfTheHistory) {
    const struct {
        const char* what;
        int dragged;
        int target;    ///< -1: below the last row
        double across; ///< where over the target row's width the button goes up
        // Without a value the drop is refused: the indicator stays hidden during the drag and
        // neither the rows nor the history change.
        std::optional<Captions> expected;
        // Counted after the dragged rows have left their old place. Dragging Recent (rows 2 to 4)
        // in front of Help moves Help from 7 to 4 first, so Recent lands on 4. For a refused drop
        // it is the dragged row itself, which the press has selected.
        int selectedAfter;
    } cases[] = {
        {"Edit with Cut in front of File", 5, 0, 0.2,
         Captions{"Edit", "----Cut", "File", "----New", "----Recent", "--------One", "--------Two", "Help"}, 0},
        {"Recent with its children in front of Help, at the top level", 2, 7, 0.1,
         Captions{"File", "----New", "Edit", "----Cut", "Recent", "----One", "----Two", "Help"}, 4},
        {"Help on the right of Cut: Cut's first child", 7, 6, 0.8,
         Captions{"File", "----New", "----Recent", "--------One", "--------Two", "Edit", "----Cut", "--------Help"}, 7},
        {"New on the right of Edit, downwards", 1, 5, 0.9,
         Captions{"File", "----Recent", "--------One", "--------Two", "Edit", "----New", "----Cut", "Help"}, 5},
        {"Two below the last row: the end, at the top level", 4, -1, 0.3,
         Captions{"File", "----New", "----Recent", "--------One", "Edit", "----Cut", "Help", "Two"}, 7},
        {"File into its own subtree", 0, 3, 0.2, std::nullopt, 0},
        {"Recent as its own child's first child", 2, 4, 0.8, std::nullopt, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startFrom(kMenu, -1);
        const StructureSnapshot before = snapshot();
        // With no target row the point lies 4 pixels above the bottom edge of the viewport, and
        // `across` then counts over the viewport's width. This needs empty space below the last
        // row, which the next check makes sure of.
        const QPoint to = c.target >= 0 ? pointOnRow(c.target, c.across)
                                        : QPoint(static_cast<int>(c.across * list(0).viewport()->width()),
                                                 list(0).viewport()->height() - 4);
        ASSERT_FALSE(c.target < 0 && list(0).indexAt(to).isValid()) << "the list has rows down to its bottom";
        const QPoint from = pointOnRow(c.dragged, 0.3);
        // The indicator has to be checked before the release, since it is gone afterwards for
        // accepted and refused drops alike.
        drag(from, to, [&] { EXPECT_EQ(dropIndicator().isVisible(), c.expected.has_value()); });

        EXPECT_TRUE(m_popups.shown().empty()) << "a drag opens no menu";
        EXPECT_FALSE(dropIndicator().isVisible());
        EXPECT_EQ(selectedRows(),
                  (std::array<int, 4>{c.selectedAfter, c.selectedAfter, c.selectedAfter, c.selectedAfter}));
        if (!c.expected) {
            EXPECT_EQ(codesOf(structure().rows()), kMenu);
            EXPECT_FALSE(undoEnabled());
            form().structureEditor().lists().selectInAll(-1);
            continue;
        }
        EXPECT_EQ(captionsOf(codesOf(structure().rows())), *c.expected);
        // Recent (GBU) and Two (DNC) make this check telling, as no other row of kMenu has their
        // state codes; the other dragged rows share theirs with several rows.
        EXPECT_EQ(list(2).model()->index(c.selectedAfter, 2).data().toString().toStdString(),
                  kMenu[static_cast<std::size_t>(c.dragged)].StateCode)
            << "the codes travel with the row";
        const StructureSnapshot after = snapshot();
        clickUndo();
        // Compares only the rows: `before` was taken with no row selected, while the press that
        // begins the drag selects one.
        EXPECT_EQ(codesOf(structure().rows()), before.rows);
        EXPECT_FALSE(undoEnabled()) << "the drop is one step";
        clickRedo();
        EXPECT_EQ(snapshot(), after);
    }
}

TEST_F(SubtreeEditingTest, AClickStillOpensTheMenuAndEscEndsADragWithoutADrop) {
    startFrom(kMenu, -1);
    // A press and a release with a move shorter than the drag distance is a click.
    m_popups.expectTrack(0);
    const QPoint on = pointOnRow(2, 0.3);
    QTest::mousePress(list(0).viewport(), Qt::LeftButton, {}, on);
    // One pixel stays under the distance Qt asks for before a movement counts as a drag, so the
    // press can still turn into a click.
    QTest::mouseMove(list(0).viewport(), on + QPoint(1, 0));
    EXPECT_TRUE(m_popups.shown().empty()) << "the left button's menu waits for the button to go up";
    QTest::mouseRelease(list(0).viewport(), Qt::LeftButton, {}, on + QPoint(1, 0));
    ASSERT_EQ(m_popups.shown().size(), 1u);
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{2, 2, 2, 2}));

    // Esc is pressed with the button down. drag() still sends the release afterwards, and that
    // release must neither drop the rows nor be taken for a click. An ASSERT that fails in here
    // leaves only the lambda, so the button is let go in any case.
    drag(pointOnRow(5, 0.3), pointOnRow(0, 0.3), [this] {
        ASSERT_TRUE(dropIndicator().isVisible());
        QTest::keyClick(&list(0), Qt::Key_Escape);
        EXPECT_FALSE(dropIndicator().isVisible());
    });
    EXPECT_EQ(codesOf(structure().rows()), kMenu);
    EXPECT_EQ(m_popups.shown().size(), 1u) << "the drag's release opens no menu";
    EXPECT_FALSE(undoEnabled());
}

TEST_F(SubtreeEditingTest, CtrlFOpensTheFindBarOverTheListsWhereverTheFocusIs) {
    startFrom(kMenu, 0);
    FindBar& bar = form().findBar();
    EXPECT_FALSE(bar.isVisible());
    // Starts from the first list, the last list and a button, so the shortcut is shown not to
    // depend on a list having the focus.
    for (QWidget* focus : {static_cast<QWidget*>(&list(0)), static_cast<QWidget*>(&list(3)),
                           static_cast<QWidget*>(&button("Command10"))}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(bar.isVisible());
        QLineEdit& text = *bar.findChild<QLineEdit*>("FindText");
        ASSERT_TRUE(text.hasFocus());
        // Takes out what the round before typed, so the search text is "CUT" alone.
        text.clear();
        // Finds "----Cut" on row 6 although the case differs, and nothing else matches, hence "1
        // of 1".
        QTest::keyClicks(&text, "CUT");
        EXPECT_EQ(selectedRows(), (std::array<int, 4>{6, 6, 6, 6}));
        EXPECT_EQ(bar.countText(), "1 of 1");
        QTest::keyClick(&text, Qt::Key_Escape);
        EXPECT_FALSE(bar.isVisible());
        // The focus goes to List1 and not back to where it came from, which shows in the rounds
        // begun at the last list and the button.
        EXPECT_TRUE(list(0).hasFocus());
        // Moves the selection off the found row, so that the next round has to find it again to
        // pass.
        form().structureEditor().lists().selectInAll(0);
    }
    EXPECT_TRUE(m_popups.shown().empty()) << "finding opens no menu";
    EXPECT_FALSE(structure().isModified());
}

} // namespace
} // namespace mz::test
