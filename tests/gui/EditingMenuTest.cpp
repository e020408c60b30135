/*
 * Drives the structure editing menu of List1 through the real window and checks what each command
 * does to the rows, the selection and the modified flag. A test queues the dialogs it expects in
 * m_dialogs, then calls chooseFromEditingMenu, which sets the menu answer in m_popups and presses
 * the mouse over a row. The command has run by the time that call returns, so the answers must be
 * queued before it and the checks come straight after. Rows are compared through codesOf, as
 * caption, type, state and picture texts.
 */
#include "editor/EditingMenu.h"
#include "core/WorkDatabase.h"
#include "tests/gui/EditorWindowTest.h"

#include <QCursor>
#include <QGroupBox>
#include <QListWidget>

namespace mz::test {
namespace {

// Texts that several commands share. They are compared whole, so the blank before the exclamation
// mark counts.
constexpr const char* kNoItemSelected = "No item selected !";
constexpr const char* kNothingToInsertInto = "Can't insert as there is nothing in list !";

// The type and state texts are three characters wide and padded with blanks, so "S  " and "SC "
// differ only in the second place.
StructureRow row(const char* caption, const char* type, const char* state, const char* picture) {
    return StructureRow{caption, type, state, picture};
}

using EditingMenuTest = EditorWindowTest;

// The commands that must do nothing run first, because they need the structure empty; Add Item
// comes last, as it ends that state.
TEST_F(EditingMenuTest, OnAnEmptyStructureOnlyAddItemMakesARow) {
    const struct {
        int id;
        const char* message; ///< nullptr: the command shows nothing
    } cases[] = {
        {kAddSeparatorId, "Having separator on top of menu is a dumb thing. Can't permit that !"},
        {kInsertItemId, kNothingToInsertInto},
        {kInsertSeparatorId, kNothingToInsertInto},
        {kDeleteId, "You can't delete as there is nothing to delete !"},
        {kChangeStringId, "Can't change as there no selection"},
        {kMoveRightId, nullptr},
        {kMoveLeftId, nullptr},
        {kMoveUpId, nullptr},
        {kMoveDownId, nullptr},
        {kCloseMenuId, nullptr},
        {0, nullptr},
        // The commands on a row with its subtree.
        {kInsertItemHereId, kNothingToInsertInto},
        {kInsertSeparatorHereId, kNothingToInsertInto},
        {kCutId, "There is nothing to copy !"},
        {kCopyId, "There is nothing to copy !"},
        {kMoveSubtreeUpId, nullptr},
        {kMoveSubtreeDownId, nullptr},
    };
    // All the commands run against the same window, so a row left behind by one would show up in
    // the rounds after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Forgets the calls of the round before, so that the count of one below belongs to this
        // command alone.
        m_dialogs.clearCalls();
        if (c.message)
            m_dialogs.expectMessage();
        // With no rows to press on, -1 presses near the bottom of the empty list.
        chooseFromEditingMenu(-1, c.id);
        EXPECT_TRUE(structure().empty());
        if (c.message) {
            // Stops here if the count is wrong, since the next lines read element 0.
            ASSERT_EQ(m_dialogs.calls().size(), 1u);
            EXPECT_EQ(m_dialogs.calls()[0].text, c.message);
            EXPECT_EQ(m_dialogs.calls()[0].title, "Q.X. Menu Zindle ");
        }
    }
    // Refused and silent commands must not leave the structure marked as changed.
    EXPECT_FALSE(structure().isModified());

    m_dialogs.clearCalls();
    // The answer is queued before the command, which asks for the caption while it runs.
    m_dialogs.expectInput("File");
    chooseFromEditingMenu(-1, kAddItemId);
    EXPECT_EQ(codesOf(structure().rows()), std::vector<StructureRow>{row("File", "S  ", "EN ", "No")});
    // The calls were cleared just above, so the first one is the input box of this Add Item.
    const auto asked = m_dialogs.calls().front();
    EXPECT_EQ(asked.text, "Type in new item caption");
    EXPECT_EQ(asked.title, "Input box");
    EXPECT_EQ(asked.startText, "");
    EXPECT_TRUE(structure().isModified());
    // The new row must reach the last list as well, not only the structure behind the lists.
    EXPECT_EQ(list(3).model()->rowCount(), 1);
}

// The three presses go to the same point of row 0, so one pointer position can be compared with
// all three menus at the end.
TEST_F(EditingMenuTest, EveryButtonOpensTheSameMenuCentredAtThePointer) {
    setRows({newItemRow("Edit")});
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // The answer 0 closes the menu without a choice, so no command runs between the presses.
        m_popups.expectTrack(0);
        pressOnRow(0, 0, button);
    }
    ASSERT_EQ(m_popups.shown().size(), 3u);
    // Lines in the form describe() gives. A separator has an empty caption, so its line has two
    // blanks: "1011", a blank, no caption, a blank, "S". The items of a submenu follow the item
    // that opens it, with its caption as a path: "1009 Add |" comes before "Add > 1003 Item".
    const std::vector<std::string> expected = {
        "1015 Move Right P",
        "1014 Move Left P",
        "1013 Move Up P",
        "1012 Move Down P",
        "1011  S",
        "1010 Menu Behaviour",
        "1009 Add |",
        "Add > 1003 Item",
        "Add > 1002 Separator",
        "1008 Insert",
        "Insert > 1001 Item",
        "Insert > 1000 Separator",
        "1007 Delete",
        "1006 Change String",
        "1005  S",
        "1004 Close Menu",
        // The subtree commands follow the menu's own, behind a bar of their own.
        "1016 Move Up with Subitems |",
        "1017 Move Down with Subitems",
        "1018  S",
        "1019 Cut",
        "1020 Copy",
        "1021 Paste",
        "1022  S",
        "1023 Insert here",
        "Insert here > 1024 Item",
        "Insert here > 1025 Separator",
    };
    for (const auto& shown : m_popups.shown()) {
        EXPECT_EQ(describe(shown.menu), expected);
        EXPECT_EQ(shown.alignment, TrackAlignment::Centre);
        EXPECT_EQ(shown.globalPoint, QCursor::pos());
    }
    // Each Move command shows its own arrow, checked or not.
    const PopupMenu& menu = m_popups.shown().front().menu;
    // The pictures are matched by position: items 0 to 3 are Move Right, Left, Up and Down, in the
    // order of the list above, and take MenuPicContainer(0) to (3). A new item in front of them
    // would shift this pairing.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QImage arrow = form().heldPicture(QString("MenuPicContainer(%1)").arg(i)).toImage();
        const PopupMenuItem& move = menu.items[static_cast<std::size_t>(i)];
        EXPECT_EQ(move.picture.toImage(), arrow);
        EXPECT_EQ(move.checkedPicture.toImage(), arrow);
    }
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{0, 0, 0, 0})) << "List1's row is passed on first";
}

// The three rows differ in every code, so a move that carried only the caption would show up in
// the comparison.
TEST_F(EditingMenuTest, MovesUpAndDownCarryTheWholeRowAndItsSelectionThroughAllFourLists) {
    const std::vector<StructureRow> start = {row("Edit", "S  ", "EN ", "No"), row("Font", "SRL", "GBU", "Yes"),
                                             row("Exit", "SC ", "DNC", "No")};
    setRows(start);
    // At the ends nothing moves and nothing is said (an unexpected message would fail the test).
    chooseFromEditingMenu(0, kMoveUpId);
    chooseFromEditingMenu(2, kMoveDownId);
    EXPECT_EQ(codesOf(structure().rows()), start);
    // Row 2 was pressed last, and a move that cannot be made still leaves the pressed row
    // selected.
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{2, 2, 2, 2}));

    // The last-but-one row goes last and stays selected; no properties menu opens on the way.
    chooseFromEditingMenu(1, kMoveDownId);
    EXPECT_EQ(codesOf(structure().rows()), (std::vector<StructureRow>{start[0], start[2], start[1]}));
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{2, 2, 2, 2}));
    // Reads the type code from the model behind the second list, to show that the view data moved
    // along with the structure.
    EXPECT_EQ(list(1).model()->index(2, 1).data().toString(), "SRL");

    // Font is now at row 2, and each command presses where the last one left it: 2 to 1, then 1 to
    // 0, which gives Font, Edit, Exit.
    chooseFromEditingMenu(2, kMoveUpId);
    chooseFromEditingMenu(1, kMoveUpId);
    EXPECT_EQ(codesOf(structure().rows()), (std::vector<StructureRow>{start[1], start[0], start[2]}));
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{0, 0, 0, 0}));
    // Five commands were chosen, so five menus are due; a properties menu opened by a selection
    // change would make it more.
    EXPECT_EQ(m_popups.shown().size(), 5u);
}

// One level is four hyphens. Move Right puts four in front; Move Left takes away up to four
// leading hyphens and stops at the first other character, so "------ab" becomes "--ab" and
// "-Exit1" becomes "Exit1".
TEST_F(EditingMenuTest, MoveRightAndLeftChangeTheLevelByWholePrefixesAndNeverEatALetter) {
    const struct {
        const char* caption;
        std::vector<int> moves;
        const char* expected;
    } cases[] = {
        {"Edit", {kMoveRightId}, "----Edit"},
        {"Edit", {kMoveRightId, kMoveRightId}, "--------Edit"},
        {"Edit", {kMoveRightId, kMoveRightId, kMoveLeftId}, "----Edit"},
        {"Edit", {kMoveLeftId}, "Edit"},
        {"----/separator/", {kMoveLeftId}, "/separator/"},
        // Captions typed with hyphens of their own lose only the hyphens.
        {"-Exit1", {kMoveLeftId}, "Exit1"},
        {"--ab", {kMoveLeftId}, "ab"},
        {"------ab", {kMoveLeftId}, "--ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The rows are set directly, so captions with an uneven number of hyphens get in here,
        // although the input box refuses them. The codes differ from those of a new item to show
        // that a move changes the caption only.
        setRows({newItemRow("Top"), row(c.caption, "SCL", "GBU", "Yes")});
        // The moves of a case build on each other, and the row stays at place 1 throughout.
        for (const int move : c.moves)
            chooseFromEditingMenu(1, move);
        EXPECT_EQ(codesOf(structure().rows()),
                  (std::vector<StructureRow>{newItemRow("Top"), row(c.expected, "SCL", "GBU", "Yes")}));
        EXPECT_EQ(selectedRows(), (std::array<int, 4>{1, 1, 1, 1}));
    }
}

// The structure has rows here, but the press lands below them. The Move commands, silent on an
// empty structure, now give a message, and Insert and Delete give another text than they do there;
// Change String says the same in both cases.
TEST_F(EditingMenuTest, WithoutASelectedRowTheCommandsSaySoAndChangeNothing) {
    const std::vector<StructureRow> start = {newItemRow("Edit"), newItemRow("Exit")};
    const struct {
        int id;
        const char* message;
    } cases[] = {
        {kMoveRightId, kNoItemSelected},  {kMoveLeftId, kNoItemSelected},
        {kMoveUpId, kNoItemSelected},     {kMoveDownId, kNoItemSelected},
        {kInsertItemId, kNoItemSelected}, {kInsertSeparatorId, kNoItemSelected},
        {kDeleteId, kNoItemSelected},     {kChangeStringId, "Can't change as there no selection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Fresh rows for each command, so that a failure in one round does not spoil the next.
        setRows(start);
        m_dialogs.clearCalls();
        m_dialogs.expectMessage();
        chooseFromEditingMenu(-1, c.id);
        // Comparing the whole list also proves that no second message followed.
        EXPECT_EQ(m_dialogs.messages(), std::vector<QString>{c.message});
        EXPECT_EQ(codesOf(structure().rows()), start);
        EXPECT_EQ(selectedRows(), (std::array<int, 4>{-1, -1, -1, -1}));
    }
}

// The rows build up from step to step, so each row number below depends on the commands before it.
// An inserted separator gets the type "SC ", an added one "S  ".
TEST_F(EditingMenuTest, InsertPutsRowsInFrontOfTheSelectionAndAddAtTheEndWithTheirOwnCodes) {
    setRows({newItemRow("Edit"), newItemRow("Font"), newItemRow("Exit")});
    // Font at row 1 is pressed; the separator takes place 1 and Font goes to 2, still selected.
    chooseFromEditingMenu(1, kInsertSeparatorId);
    EXPECT_EQ(codesOf(structure().row(1)), row("/separator/", "SC ", "EN ", "No"));
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{2, 2, 2, 2})) << "the selected row, one place lower";

    // Font is pressed again, but the separator goes behind Exit, to place 4 of five rows.
    chooseFromEditingMenu(2, kAddSeparatorId);
    EXPECT_EQ(codesOf(structure().row(4)), row("/separator/", "S  ", "EN ", "No"));
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{2, 2, 2, 2})) << "the added row is not selected";

    // Size goes in at place 2 and pushes Font to 3, which is why the next command presses row 3.
    m_dialogs.expectInput("Size");
    chooseFromEditingMenu(2, kInsertItemId);
    m_dialogs.expectInput("Help");
    chooseFromEditingMenu(3, kAddItemId);
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Edit", "/separator/", "Size", "Font", "Exit", "/separator/", "Help"}));
    EXPECT_EQ(codesOf(structure().row(2)), newItemRow("Size"));
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{3, 3, 3, 3}));
    // Insert and Add must ask with the same text and title.
    for (const auto& asked : m_dialogs.callsOf(ScriptedDialogs::Kind::Input)) {
        EXPECT_EQ(asked.text, "Type in new item caption");
        EXPECT_EQ(asked.title, "Input box");
    }

    // Deletes Font. The row that moves up into its place must not become selected, so a second
    // Delete would need a new choice.
    chooseFromEditingMenu(3, kDeleteId);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Edit", "/separator/", "Size", "Exit", "/separator/", "Help"}));
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{-1, -1, -1, -1}));
    // The four lists must agree on the six rows left.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list(i).model()->rowCount(), 6);
}

// The input box starts with the stored caption, hyphens included, and its answer replaces the
// caption as it is, so the user can change the level here too. The title differs from that of the
// Add and Insert box.
TEST_F(EditingMenuTest, ChangeStringOffersTheCaptionWithItsPrefixAndTakesTheAnswerWhole) {
    setRows({newItemRow("Edit"), row("----Font", "SC ", "ENC", "No")});
    m_dialogs.expectInput("----Size");
    chooseFromEditingMenu(1, kChangeStringId);
    const auto asked = m_dialogs.calls().back();
    EXPECT_EQ(asked.text, "Enter new item string to replace current one");
    EXPECT_EQ(asked.title, "MenuZindle");
    EXPECT_EQ(asked.startText, "----Font");
    // The codes of the row stay as they were; only the caption is replaced.
    EXPECT_EQ(codesOf(structure().row(1)), row("----Size", "SC ", "ENC", "No"));

    // An answer without the prefix moves the row to the top level; an empty one changes nothing.
    m_dialogs.expectInput("Size");
    chooseFromEditingMenu(1, kChangeStringId);
    EXPECT_EQ(structure().row(1).indentedCaption, "Size");
    // An empty answer counts as giving up, so the caption from the step before stays.
    m_dialogs.expectInput("");
    chooseFromEditingMenu(1, kChangeStringId);
    EXPECT_EQ(structure().row(1).indentedCaption, "Size");
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{1, 1, 1, 1}));
}

// A typed caption is checked before it is stored. On a refusal the user gets the reason and then
// the same input box again, until the caption is accepted or the answer is empty.
TEST_F(EditingMenuTest, TypedCaptionsThatAMapFileCannotHoldAreRefusedWithTheReason) {
    setRows({newItemRow("Edit")});
    const struct {
        const char* typed;  ///< UTF-8
        // The level in a message is the number of leading hyphens divided by four: one hyphen
        // gives 0.25, six give 1.5. In the mixed caption only the Greek letter is named, because
        // the euro sign can be stored.
        const char* reason; ///< a piece of the message
    } refused[] = {
        {"Say \"hi\"", "double-quote"},
        {"GS", "exactly \"GS\""},
        {"Sm\xe2\x82\xac"
         "ll \xce\xa9",
         "\"\xce\xa9\" (U+03A9)"},
        {"-Exit", "level 0.25"},
        {"------Sub", "level 1.5"},
    };
    // A refused caption is offered again as typed; giving up then changes nothing.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        // Add, Insert and Change String must refuse in the same way, so each of them goes through
        // every caption.
        for (const int id : {kAddItemId, kInsertItemId, kChangeStringId}) {
            m_dialogs.clearCalls();
            // The script of one round: the bad caption, the message with the reason, then an empty
            // answer to the repeated input box.
            m_dialogs.expectInput(QString::fromUtf8(c.typed));
            m_dialogs.expectMessage();
            m_dialogs.expectInput("");
            chooseFromEditingMenu(0, id);
            EXPECT_EQ(codesOf(structure().rows()), std::vector<StructureRow>{newItemRow("Edit")});
            const QString shown = m_dialogs.messages().at(0);
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.reason))) << shown.toStdString();
            const auto asked = m_dialogs.callsOf(ScriptedDialogs::Kind::Input);
            // Exactly two input boxes; the lines below read the second, so the test must stop if
            // it is not there.
            ASSERT_EQ(asked.size(), 2u);
            EXPECT_EQ(asked[1].startText, QString::fromUtf8(c.typed)) << "the typed text is kept";
            EXPECT_EQ(asked[1].text, asked[0].text);
            EXPECT_EQ(asked[1].title, asked[0].title);
        }
    }
    // The mended caption is taken, by each command.
    m_dialogs.expectInput("Say \"hi\"");
    // The same sequence, but the second answer is valid and has to be stored.
    m_dialogs.expectMessage();
    m_dialogs.expectInput("Say hi");
    chooseFromEditingMenu(0, kAddItemId);
    m_dialogs.expectInput("-Exit");
    m_dialogs.expectMessage();
    m_dialogs.expectInput("----Exit");
    chooseFromEditingMenu(0, kChangeStringId);
    // Add put "Say hi" at the end and Change String replaced row 0, so the changed row comes
    // first.
    EXPECT_EQ(codesOf(structure().rows()), (std::vector<StructureRow>{newItemRow("----Exit"), newItemRow("Say hi")}));
    setRows({newItemRow("Edit")});
    // Blanks alone, whole prefixes, a "GS" that is not alone and code-page letters are captions.
    const struct {
        const char* typed;
        // The caption as the structure holds it, one byte for each character: the accented letter
        // is typed as two bytes and stored as E9, the euro sign as three bytes and stored as 80.
        std::string stored;
    } accepted[] = {
        {"   ", "   "}, {"----Sub", "----Sub"}, {"GS2", "GS2"}, {"Caf\xc3\xa9 \xe2\x82\xac", "Caf\xe9 \x80"}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.typed);
        m_dialogs.expectInput(QString::fromUtf8(c.typed));
        chooseFromEditingMenu(0, kAddItemId);
        // The rows pile up over the rounds, so only the last one is compared.
        EXPECT_EQ(codesOf(structure().rows().back()), newItemRow(c.stored));
    }
}

// The favourites have to be in the database before the command runs, because the panel lists what
// is stored there.
TEST_F(EditingMenuTest, MenuBehaviourShowsThePanelOverTheListsWithEachFavouriteOnce) {
    {
        // The inner block ends the life of this database object before the window is used.
        auto database = WorkDatabase::open(m_app.path());
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->saveFavourite({"Sea", 0xFF0000, 0xFFFFFF}));
        ASSERT_TRUE(database->saveFavourite({"Sand", 0x000000, 0x80FFFF}));
    }
    setRows({newItemRow("Edit")});
    chooseFromEditingMenu(0, kMenuBehaviourId);
    // Choosing the command a second time must not list the favourites again: the count stays 2,
    // not 4.
    chooseFromEditingMenu(0, kMenuBehaviourId);
    QListWidget& favourites = child<QListWidget>("List5");
    ASSERT_EQ(favourites.count(), 2);
    EXPECT_EQ(favourites.item(0)->text(), "Sea");
    EXPECT_EQ(favourites.item(1)->text(), "Sand");

    QGroupBox& panel = child<QGroupBox>("Frame7");
    EXPECT_TRUE(panel.isVisible());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // A point halfway across the list and 10 pixels below its top, turned into form
        // coordinates because childAt() expects those.
        const QPoint top = list(i).mapTo(&form(), QPoint(list(i).width() / 2, 10));
        QWidget* shownThere = form().childAt(top);
        // childAt() returns the innermost widget at the point, which may be a control inside the
        // panel, so both cases count as covered.
        EXPECT_TRUE(shownThere == &panel || panel.isAncestorOf(shownThere)) << "the panel lies over List" << i + 1;
    }
}

} // namespace
} // namespace mz::test
