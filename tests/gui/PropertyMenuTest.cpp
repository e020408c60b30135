/*
 * Checks the popup menu that edits the codes of a structure row: which items it ticks, how each
 * command rewrites the codes, and when it opens at all. A typical test sets the rows, queues the
 * id the scripted menu is to return, presses on a row and compares the codes and the selected row
 * of the four lists. Each row carries a type code and a state code, read by character position,
 * and a picture flag. Some commands touch one row, others the whole structure, and the tables of
 * cases spell out the result for both kinds.
 */
#include "editor/PropertyMenu.h"
#include "tests/gui/EditorWindowTest.h"

#include <QCursor>
#include <QTest>

namespace mz::test {
namespace {

// Takes the four texts in the order in which the lists show them: caption, type code, state code,
// picture flag.
StructureRow row(const char* caption, const char* type, const char* state, const char* picture) {
    return StructureRow{caption, type, state, picture};
}

using PropertyMenuTest = EditorWindowTest;

TEST_F(PropertyMenuTest, ANewRowOpensTheMenuLeftOfThePointerWithItsOwnValuesChecked) {
    setRows({newItemRow("Edit"), newItemRow("Exit")});
    // The scripted menu returns 0, which stands for closing it without a choice. It must be queued
    // before the press, because the press itself opens the menu.
    m_popups.expectTrack(0);
    // The first number is the list and the second the row, both counted from 0: this is List3, row
    // 1.
    pressOnRow(2, 1);
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{1, 1, 1, 1})) << "the row is passed on before the menu opens";

    const auto& shown = lastMenu();
    EXPECT_EQ(shown.alignment, TrackAlignment::Right);
    EXPECT_EQ(shown.globalPoint, QCursor::pos());
    // A new row has the codes "S  ", "EN " and "No". N ticks Normal (1046), E ticks Enabled
    // (1043), the blank check style ticks Not Checked (1024), and "No" ticks 1017.
    EXPECT_EQ(checkedIds(shown.menu), (std::set<int>{1046, 1043, 1024, 1017}));
    // The top menu and its ten submenus; the 48 items below use the ids 1000 to 1047 once each.
    EXPECT_EQ(menuCount(shown.menu), 11);
    EXPECT_EQ(itemCount(shown.menu), 48);
    // Each line gives the captions of the parent items, the id, the caption and then flags. Among
    // these, v marks the four ticked items and S a separator.
    const std::vector<std::string> expected = {
        "1047 Bold B",
        "1046 Normal vB",
        "1045 Make them ALL",
        "Make them ALL > 1029 Bold",
        "Make them ALL > 1028 Normal",
        "1044  S",
        "1043 Enabled vB",
        "1042 Disabled B",
        "1041 Grayed B",
        "1040 Make them ALL",
        "Make them ALL > 1027 Enabled",
        "Make them ALL > 1026 Disabled",
        "Make them ALL > 1025 Grayed",
        "1039  S",
        "1038 Checked ? B",
        "Checked ? > 1024 Not Checked v",
        "Checked ? > 1023 On Start Checked",
        "Checked ? > On Start Checked > 1011 With Checkmark",
        "Checked ? > On Start Checked > 1010 With RadioButton",
        "Checked ? > On Start Checked > 1009 With Pictures",
        "Checked ? > 1022 On Start Unchecked",
        "Checked ? > On Start Unchecked > 1008 With Checkmark",
        "Checked ? > On Start Unchecked > 1007 With RadioButton",
        "Checked ? > On Start Unchecked > 1006 With Pictures",
        "1037 Make Them ALL",
        "Make Them ALL > 1021 Not Checked",
        "Make Them ALL > 1020 On Start Checked",
        "Make Them ALL > On Start Checked > 1005 With Checkmark",
        "Make Them ALL > On Start Checked > 1004 With RadioButton",
        "Make Them ALL > On Start Checked > 1003 With Pictures",
        "Make Them ALL > 1019 On Start Unchecked",
        "Make Them ALL > On Start Unchecked > 1002 With Checkmark",
        "Make Them ALL > On Start Unchecked > 1001 With RadioButton",
        "Make Them ALL > On Start Unchecked > 1000 With Pictures",
        "1036  S",
        "1035 Picture ? B",
        "Picture ? > 1018 Yes",
        "Picture ? > 1017 No v",
        "Picture ? > 1016 Yes for all",
        "Picture ? > 1015 No for all",
        "1034  S",
        "1033 Insert Column Break B",
        "Insert Column Break > 1014 With dividing line",
        "Insert Column Break > 1013 Without dividing line",
        "Insert Column Break > 1012 Delete col. break",
        "1032  S",
        "1031 Close menu",
        "1030 Help",
    };
    EXPECT_EQ(describe(shown.menu), expected);
}

TEST_F(PropertyMenuTest, CheckMarksFollowTheSelectedRowsCodes) {
    // The first case, "SRL" with "GBU" and "Yes", reads: B is Bold (1047), G is Grayed (1041), R
    // with U is On Start Unchecked With RadioButton (1007), L is a break with a dividing line
    // (1014). The headings 1038, 1035 and 1033 are ticked as well when something under them
    // applies, though a picture flag of "No" leaves 1035 without a tick.
    const struct {
        StructureRow row;
        std::set<int> checked;
    } cases[] = {
        {row("Edit", "SRL", "GBU", "Yes"), {1047, 1041, 1038, 1007, 1035, 1018, 1033, 1014}},
        {row("Edit", "SPN", "DNC", "No"), {1046, 1042, 1038, 1009, 1017, 1033, 1013}},
        {row("Edit", "SCL", "EBC", "No"), {1047, 1043, 1038, 1011, 1017, 1033, 1014}},
        // A check style without a start state is no check mark yet.
        {row("Edit", "SC ", "EN ", "No"), {1046, 1043, 1024, 1017}},
        // Codes shorter than three characters read as blanks where they end.
        {row("Edit", "S", "E", ""), {1043, 1024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.TypeCode + "/" + c.row.StateCode + "/" + c.row.PictureFlag);
        // One fresh row per case, so no codes are left over from the case before. The menu then
        // closes without a choice, so only its ticks are under test.
        setRows({c.row});
        m_popups.expectTrack(0);
        pressOnRow(1, 0);
        // In the last case the empty picture flag is neither "Yes" nor "No", so neither 1018 nor
        // 1017 is ticked.
        EXPECT_EQ(checkedIds(lastMenu().menu), c.checked);
    }
}

TEST_F(PropertyMenuTest, EachCommandRewritesItsCharactersOfTheSelectedRowOnly) {
    const StructureRow fresh = newItemRow("Edit");
    const StructureRow full = row("Edit", "SRL", "GBU", "Yes");
    // In the type code the second place is the check style (C, R or P) and the third the column
    // break (L or N). In the state code the places are E, D or G, then B or N, then the start
    // state C or U. A style command sets style, start state and picture flag together: 1010 turns
    // "SRL", "GBU", "Yes" into "SRL", "GBC", "No", while the picture style of 1009 sets "Yes". Id
    // 1024 blanks style and start state but leaves the picture flag alone.
    const struct {
        int id;
        StructureRow before;
        StructureRow after;
    } cases[] = {
        {1047, fresh, row("Edit", "S  ", "EB ", "No")},
        {1046, full, row("Edit", "SRL", "GNU", "Yes")},
        {1043, full, row("Edit", "SRL", "EBU", "Yes")},
        {1042, fresh, row("Edit", "S  ", "DN ", "No")},
        {1041, fresh, row("Edit", "S  ", "GN ", "No")},
        {1024, full, row("Edit", "S L", "GB ", "Yes")},
        {1011, row("Edit", "S  ", "EN ", "Yes"), row("Edit", "SC ", "ENC", "No")},
        {1010, full, row("Edit", "SRL", "GBC", "No")},
        {1009, fresh, row("Edit", "SP ", "ENC", "Yes")},
        {1008, full, row("Edit", "SCL", "GBU", "No")},
        {1007, row("Edit", "SPL", "GBC", "Yes"), row("Edit", "SRL", "GBU", "No")},
        {1006, fresh, row("Edit", "SP ", "ENU", "Yes")},
        {1018, fresh, row("Edit", "S  ", "EN ", "Yes")},
        {1018, row("Edit", "SRL", "GBU", "No"), row("Edit", "SRL", "GBU", "Yes")},
        {1017, full, row("Edit", "SRL", "GBU", "No")},
        {1014, row("Edit", "SC ", "EN ", "No"), row("Edit", "SCL", "EN ", "No")},
        {1013, full, row("Edit", "SRN", "GBU", "Yes")},
        {1012, row("Edit", "SCL", "EN ", "No"), row("Edit", "SC ", "EN ", "No")},
        // A short code is filled with blanks before its character is set.
        {1047, row("Edit", "S", "E", "No"), row("Edit", "S", "EB ", "No")},
        // Headings, separators, "Close menu" and no choice change nothing.
        {1038, full, full},
        {1044, full, full},
        {1031, full, full},
        {0, full, full},
    };
    // The same row stands above and below the edited one, so a command that spills over in either
    // direction shows up. Its codes also differ from those of both starting rows.
    const StructureRow neighbour = row("Exit", "SCN", "DNC", "No");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        setRows({neighbour, c.before, neighbour});
        m_popups.expectTrack(c.id);
        pressOnRow(3, 1);
        // Compares the complete rows, captions included, so a change outside the expected
        // characters fails too.
        EXPECT_EQ(codesOf(structure().rows()), (std::vector<StructureRow>{neighbour, c.after, neighbour}));
        EXPECT_EQ(selectedRows(), (std::array<int, 4>{1, 1, 1, 1}));
    }
}

TEST_F(PropertyMenuTest, MakeThemAllRewritesEveryRowSeparatorsIncluded) {
    // Three different starts: a new row, a separator with a check style but no start state, and a
    // row with every place filled.
    const std::vector<StructureRow> start = {newItemRow("Edit"), row("----/separator/", "SC ", "EN ", "No"),
                                             row("Exit", "SRL", "GBU", "Yes")};
    // The columns give the expected codes of the three rows. For 1029 the second state character
    // becomes B, so "EN " turns into "EB " and "GBU" stays as it is. For 1021 the style and start
    // state go, "SRL" and "GBU" becoming "S L" and "GB ", while the column break and the picture
    // flags stay. The style commands 1000 to 1005 also set the picture flag: "Yes" for the picture
    // style, "No" for the other two.
    const struct {
        int id;
        std::array<const char*, 3> types, states, pictures;
    } cases[] = {
        {1029, {"S  ", "SC ", "SRL"}, {"EB ", "EB ", "GBU"}, {"No", "No", "Yes"}},
        {1028, {"S  ", "SC ", "SRL"}, {"EN ", "EN ", "GNU"}, {"No", "No", "Yes"}},
        {1027, {"S  ", "SC ", "SRL"}, {"EN ", "EN ", "EBU"}, {"No", "No", "Yes"}},
        {1026, {"S  ", "SC ", "SRL"}, {"DN ", "DN ", "DBU"}, {"No", "No", "Yes"}},
        {1025, {"S  ", "SC ", "SRL"}, {"GN ", "GN ", "GBU"}, {"No", "No", "Yes"}},
        {1021, {"S  ", "S  ", "S L"}, {"EN ", "EN ", "GB "}, {"No", "No", "Yes"}},
        {1005, {"SC ", "SC ", "SCL"}, {"ENC", "ENC", "GBC"}, {"No", "No", "No"}},
        {1004, {"SR ", "SR ", "SRL"}, {"ENC", "ENC", "GBC"}, {"No", "No", "No"}},
        {1003, {"SP ", "SP ", "SPL"}, {"ENC", "ENC", "GBC"}, {"Yes", "Yes", "Yes"}},
        {1002, {"SC ", "SC ", "SCL"}, {"ENU", "ENU", "GBU"}, {"No", "No", "No"}},
        {1001, {"SR ", "SR ", "SRL"}, {"ENU", "ENU", "GBU"}, {"No", "No", "No"}},
        {1000, {"SP ", "SP ", "SPL"}, {"ENU", "ENU", "GBU"}, {"Yes", "Yes", "Yes"}},
        {1015, {"S  ", "SC ", "SRL"}, {"EN ", "EN ", "GBU"}, {"No", "No", "No"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        setRows(start);
        m_popups.expectTrack(c.id);
        // The menu is opened on row 0, yet rows 1 and 2 have to change as well.
        pressOnRow(2, 0);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(codesOf(structure().row(static_cast<int>(i))),
                      (StructureRow{start[i].IndentedCaption, c.types[i], c.states[i], c.pictures[i]}))
                << "row " << i;
        }
        EXPECT_EQ(selectedRows(), (std::array<int, 4>{0, 0, 0, 0}));
    }
}

TEST_F(PropertyMenuTest, YesForAllLeavesSeparatorsAndCheckMarksAndAlwaysSaysSo) {
    // The message is compared letter for letter, spelling included.
    constexpr const char* kYesForAll =
        "Checked items which check style is not Picture cant have pictures, because they would owerride checkmarks, "
        "allso separators can't have pictures. To all the rest pictures have been added.";
    // Six rows, one for each way the rule can go. The plain row and the one with style P get
    // "Yes"; styles C and R keep "No". Both separators keep "No" too, even the one with style P,
    // so being a separator outweighs the style.
    setRows({newItemRow("Edit"), row("----/separator/", "S  ", "EN ", "No"), row("/separator/", "SP ", "ENC", "No"),
             row("Check", "SC ", "ENC", "No"), row("Radio", "SRL", "ENU", "No"), row("Pics", "SPN", "ENU", "No")});
    m_dialogs.expectMessage();
    chooseFromPropertyMenu(3, 2, kPictureYesForAllId);
    std::vector<std::string> pictures;
    for (const auto& r : structure().rows())
        pictures.push_back(codesOf(r).PictureFlag);
    EXPECT_EQ(pictures, (std::vector<std::string>{"Yes", "No", "No", "No", "No", "Yes"}));

    // Rows made by a form import carry "SC " and keep "No"; the message comes all the same.
    setRows({row("File", "SC ", "EN ", "No"), row("----Open", "SC ", "EN ", "No")});
    m_dialogs.expectMessage();
    chooseFromPropertyMenu(3, 0, kPictureYesForAllId);
    EXPECT_EQ(codesOf(structure().row(0)).PictureFlag, "No");
    EXPECT_EQ(codesOf(structure().row(1)).PictureFlag, "No");
    // Both runs are in the list, since the recorded messages add up within a test.
    EXPECT_EQ(m_dialogs.messages(), (std::vector<QString>{kYesForAll, kYesForAll}));
    EXPECT_EQ(m_dialogs.calls().back().title, "Q.X. Menu Zindle ");
}

TEST_F(PropertyMenuTest, ASeparatorAtAnyLevelRefusesAPicture) {
    for (const char* separator : {"/separator/", "----/separator/", "--------/separator/"}) {
        SCOPED_TRACE(separator);
        const std::vector<StructureRow> start = {newItemRow("Edit"), newItemRow(separator)};
        setRows(start);
        // Forgets the calls of the previous round, so that messages() below holds just the one of
        // this separator.
        m_dialogs.clearCalls();
        m_dialogs.expectMessage();
        chooseFromPropertyMenu(3, 1, kPictureYesId);
        EXPECT_EQ(m_dialogs.messages(), std::vector<QString>{" Separators can't have pictures !"});
        // The refusal leaves the rows exactly as they were, not merely the picture flag.
        EXPECT_EQ(codesOf(structure().rows()), start);
    }
    // "/Separator/" is an ordinary caption.
    setRows({newItemRow("/Separator/")});
    // The capital S makes the difference: the comparison is case-sensitive, so the row takes the
    // picture and no message is queued for it.
    chooseFromPropertyMenu(3, 0, kPictureYesId);
    EXPECT_EQ(codesOf(structure().row(0)).PictureFlag, "Yes");
}

TEST_F(PropertyMenuTest, ReopeningTheMenuShowsTheNewValuesOfTheSameRow) {
    setRows({newItemRow("Edit"), newItemRow("Exit")});
    // Id 1009, On Start Checked With Pictures, sets P in the type code, C in the state code and
    // the picture flag to "Yes".
    chooseFromPropertyMenu(1, 1, 1009);
    EXPECT_EQ(codesOf(structure().row(1)), row("Exit", "SP ", "ENC", "Yes"));
    m_popups.expectTrack(1024);
    // Pressed in another list than before, to show that the menu reads the row's present codes and
    // not what it showed last time.
    pressOnRow(3, 1);
    // The recorded menu is the one shown before 1024 took effect, so it still ticks 1009; the row
    // on the next line already has the new codes.
    EXPECT_EQ(checkedIds(lastMenu().menu), (std::set<int>{1046, 1043, 1038, 1009, 1035, 1018}));
    EXPECT_EQ(codesOf(structure().row(1)), row("Exit", "S  ", "EN ", "Yes")) << "\"Not Checked\" keeps the picture";
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{1, 1, 1, 1}));
}

TEST_F(PropertyMenuTest, HelpShowsTheEighteenLinesOfTheCodeLegend) {
    setRows({newItemRow("Edit")});
    m_dialogs.expectMessage();
    chooseFromPropertyMenu(2, 0, kPropertyHelpId);
    const auto shown = m_dialogs.calls().back();
    EXPECT_EQ(shown.title, "Q.X. Menu Zindle ");
    EXPECT_EQ(shown.text, propertyHelpText());
    const QStringList lines = shown.text.split('\n');
    // Must hold before the lines are indexed up to 17. A line feed at the end would give split() a
    // nineteenth, empty part.
    ASSERT_EQ(lines.size(), 18) << "no line feed after the last line";
    EXPECT_EQ(lines[0], "In ItemType list box:");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[17], "    Upper two are optional on third place");
    for (int i = 0; i < 18; ++i) {
        // The set counts lines from 1 and the loop from 0, hence i + 1: the last entry, 18, is
        // lines[17].
        const bool indented = std::set<int>{4, 5, 7, 11, 12, 14, 15, 17, 18}.count(i + 1) == 1;
        EXPECT_EQ(lines[i].startsWith("    "), indented) << "line " << i + 1;
        // Together with the check above, an indented line starts with exactly four blanks.
        EXPECT_FALSE(lines[i].startsWith("     ")) << "line " << i + 1;
    }
    EXPECT_EQ(codesOf(structure().rows()), std::vector<StructureRow>{newItemRow("Edit")});
}

TEST_F(PropertyMenuTest, AClickBelowTheRowsSelectsNothingAndOpensNoMenu) {
    setRows({newItemRow("Edit"), newItemRow("Exit")});
    // Gives the lists a selected row to lose and accounts for the one menu counted at the end.
    chooseFromPropertyMenu(2, 0, 0);
    // Row -1 stands for the empty space below the last row.
    pressOnRow(2, -1); // an unexpected menu would fail the test
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(m_popups.shown().size(), 1u);
}

TEST_F(PropertyMenuTest, TheKeyboardMovesTheRowOfAllListsFromList2ButNotFromList1) {
    setRows(namedRows(4));
    // Pressing in List2 selects row 0 and opens the first of the four menus counted at the end.
    chooseFromPropertyMenu(1, 0, 0);
    m_popups.expectTrack(0);
    // Down goes from row 0 to row 1. The move opens a menu as a mouse press does, so its result
    // has to be queued first.
    QTest::keyClick(&list(1), Qt::Key_Down);
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(m_popups.shown().size(), 2u) << "the menu opens for a row chosen with the keyboard";

    // List1's own keyboard moves stay in List1 until a mouse button goes down over it.
    QTest::keyClick(&list(0), Qt::Key_Down);
    QTest::keyClick(&list(0), Qt::Key_Down);
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{3, 1, 1, 1}));
    m_popups.expectTrack(0);
    // The press over List1 brings the lists together again on row 2 and opens the third menu.
    pressOnRow(0, 2);
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{2, 2, 2, 2}));

    // From List4 too; and a key that does not move the row (the last row going down) opens nothing.
    m_popups.expectTrack(0);
    QTest::keyClick(&list(3), Qt::Key_Down);
    EXPECT_EQ(selectedRows(), (std::array<int, 4>{3, 3, 3, 3}));
    // Row 3 is the last of the four, so this key changes nothing and the count stays at four: two
    // presses and two keyboard moves.
    QTest::keyClick(&list(3), Qt::Key_Down);
    EXPECT_EQ(m_popups.shown().size(), 4u);
}

} // namespace
} // namespace mz::test
