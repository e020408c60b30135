/*
 * Feeds small forms, written out line by line, to the menu scan and checks what the import makes
 * of them. The scan gives menus with name, caption and level; the import turns these into indented
 * rows and, in List7, Click heads. Each test builds its own form and shares no state with the
 * others. The cases cover the usual layout, unusual spellings, the end of the form block, other
 * versions and the search by control name.
 */
#include "formimport/FormMenuImport.h"
#include "formimport/FormMenuScan.h"
#include "tests/formimport/FormText.h"
#include "tests/support/ItemRows.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

// The indented caption holds both level and text, so one comparison of this list checks order,
// depth and wording together.
std::vector<std::string> captionsOf(const FormMenuImport& imported) {
    std::vector<std::string> captions;
    for (const auto& row : imported.rows)
        captions.push_back(row.indentedCaption);
    return captions;
}

// The layout the VB6 IDE writes: three blanks per level, the Caption line right after the Begin line.
FormFile fileMenuForm() {
    return formOf({"VERSION 5.00", "Begin VB.Form Form1 ", "   Caption         =   \"Form1\"",
                   "   ClientHeight    =   3090", "   Begin VB.Menu mnuFile ", "      Caption         =   \"&File\"",
                   "      Begin VB.Menu mnuOpen ", "         Caption         =   \"&Open\"", "      End",
                   "      Begin VB.Menu mnuExit ", "         Caption         =   \"E&xit\"", "      End", "   End",
                   "End", "Attribute VB_Name = \"Form1\"", "Private Sub mnuOpen_Click()", "End Sub"});
}

TEST(FormMenuImport, FileMenuExampleGivesTheRowsAndHeadsOfEachChoice) {
    const auto form = fileMenuForm();
    const auto scan = FormMenuScan::of(form);
    EXPECT_FALSE(scan.versionWarning());
    // An ASSERT, since the next lines index element 0 and must not run on an empty list.
    ASSERT_EQ(scan.topLevel().size(), 1u);
    // topLevel() holds indexes into menus(), hence the double subscript.
    EXPECT_EQ(scan.menus()[scan.topLevel()[0]].name, "mnuFile");
    EXPECT_EQ(scan.menus()[scan.topLevel()[0]].caption, "&File");

    const auto all = importAllMenus(scan).value();
    // A level is four dashes before the caption, and the ampersand of the access key stays in the
    // text.
    EXPECT_EQ(captionsOf(all), (std::vector<std::string>{"&File", "----&Open", "----E&xit"}));
    // The form has a Click procedure for mnuOpen only, yet there is a head for each of the three
    // rows, in row order: heads come from the menu names, not from the code below the form.
    EXPECT_EQ(all.List7, (std::vector<std::string>{"Private Sub mnuFile_Click()", "Private Sub mnuOpen_Click()",
                                                   "Private Sub mnuExit_Click()"}));
    for (const auto& row : all.rows) {
        // The trailing blank is part of the code. mnuFile, which opens a submenu, gets the same
        // codes as its items.
        EXPECT_EQ(codesOf(row).TypeCode, "SC ");
        EXPECT_EQ(codesOf(row).StateCode, "EN ");
        EXPECT_EQ(codesOf(row).PictureFlag, "No");
    }

    const auto chosen = importTopLevelMenu(scan, 0).value();
    // The chosen menu gives no row of its own and its items move up a level, so "----&Open"
    // becomes "&Open". The heads leave out mnuFile in the same way and stay in step with the rows.
    EXPECT_EQ(captionsOf(chosen), (std::vector<std::string>{"&Open", "E&xit"}));
    EXPECT_EQ(chosen.List7, (std::vector<std::string>{"Private Sub mnuOpen_Click()", "Private Sub mnuExit_Click()"}));
}

TEST(FormMenuImport, ChosenMenuLevelsSeparatorsAndEmptyMenus) {
    const auto form = formOf({"VERSION 5.00",
                              "Begin VB.Form Form1 ",
                              "   Begin VB.Menu mnuEdit ",
                              "      Caption         =   \"Edit\"",
                              "      Begin VB.Menu mnuFormat ",
                              "         Caption         =   \"Format\"",
                              "         Begin VB.Menu mnuBold ",
                              "            Caption         =   \"Bold\"",
                              "         End",
                              "         Begin VB.Menu mnuSep1 ",
                              "            Caption         =   \"-\"",
                              "         End",
                              "      End",
                              "      Begin VB.Menu mnuSep2 ",
                              "         Caption         =   \"-\"",
                              "      End",
                              "   End",
                              "   Begin VB.Menu mnuEmpty ",
                              "      Caption         =   \"Nothing here\"",
                              "   End",
                              "End"});
    const auto scan = FormMenuScan::of(form);
    ASSERT_EQ(scan.topLevel().size(), 2u);

    // A caption of "-" becomes "/separator/" behind the dashes of its own level: eight for mnuSep1
    // at level 2, four for mnuSep2 at level 1.
    EXPECT_EQ(captionsOf(importAllMenus(scan).value()),
              (std::vector<std::string>{"Edit", "----Format", "--------Bold", "--------/separator/", "----/separator/",
                                        "Nothing here"}));
    // Everything below the chosen menu loses exactly one level: "--------Bold" becomes "----Bold".
    EXPECT_EQ(captionsOf(importTopLevelMenu(scan, 0).value()),
              (std::vector<std::string>{"Format", "----Bold", "----/separator/", "/separator/"}));

    // A menu without items still yields a value, with neither rows nor heads.
    const auto empty = importTopLevelMenu(scan, 1).value();
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_TRUE(empty.List7.empty());
    // Index 2 is one past the last of the two top-level menus and gives an empty import as well.
    EXPECT_TRUE(importTopLevelMenu(scan, 2).value().rows.empty());
}

// Forms that other tools wrote, or that were edited by hand, keep the same structure in another
// spelling: tabs, no trailing blank after the name, properties in another order.
TEST(FormMenuImport, ReadsMenusByStructureNotByColumns) {
    const auto form =
        formOf({"VERSION 5.00", "Begin VB.Form Form1", "\tCaption\t=\t\"The form\"", "\tBegin VB.Menu mnuShell",
                "\t\tIndex\t=\t0", "\t\tCaption\t\t=\t\"Shell\"", "\t\tCaption\t\t=\t\"Second caption\"",
                "\t\tBegin VB.Menu mnuNoCaption", "\t\t\tVisible\t=\t0\t'False", "\t\tEnd",
                "\t\tBegin VB.Menu mnuLate  \t", "\t\t\tBegin VB.Menu mnuInner", "\t\t\t\tCaption\t=\t\"Inner\"",
                "\t\t\tEnd", "\t\t\tCaption = \"Say \"\"hi\"\" && go\"", "\t\tEnd", "\tEnd", "End"});
    const auto scan = FormMenuScan::of(form);
    // Menus are listed in the order of their Begin lines, so mnuLate comes before mnuInner
    // although mnuInner's block closes first.
    ASSERT_EQ(scan.menus().size(), 4u);
    // The first Caption of a menu wins, and a missing one reads as empty. mnuLate's Caption
    // follows a nested block and must still go to mnuLate, not mnuInner. Doubled quotes stay
    // doubled, as they stand in the form.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"mnuShell", "Shell"}, {"mnuNoCaption", ""}, {"mnuLate", "Say \"\"hi\"\" && go"}, {"mnuInner", "Inner"}};
    const std::vector<int> levels = {0, 1, 1, 2};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scan.menus()[i].name, expected[i].first);
        EXPECT_EQ(scan.menus()[i].caption, expected[i].second);
        EXPECT_EQ(scan.menus()[i].level, levels[i]);
    }
}

TEST(FormMenuImport, ReadingStopsWhereTheFormBlockCloses) {
    // Property groups nest without being controls, and the code below the form may hold text that
    // looks like a menu or a block end.
    const auto form =
        formOf({"VERSION 5.00", "Begin VB.Form Form1 ", "   BeginProperty Font ", "      Name            =   \"Arial\"",
                "   EndProperty", "   Begin VB.Menu mnuFile ", "      Caption         =   \"File\"", "   End", "End",
                "Private Sub Command1_Click()", "   End", "   s = \"   Begin VB.Menu mnuFake \"", "End Sub",
                "   Begin VB.Menu mnuFake ", "      Caption         =   \"Fake\"", "   End"});
    const auto scan = FormMenuScan::of(form);
    // The single menu shows both bounds: mnuFile is found after the property group, so EndProperty
    // does not close the form, and mnuFake below the form's own End is not read.
    ASSERT_EQ(scan.menus().size(), 1u);
    EXPECT_EQ(scan.menus()[0].name, "mnuFile");
}

TEST(FormMenuImport, OtherLayoutsWarnAndGiveOnlyVB6Menus) {
    // VB3 wrote "Begin Menu"; VB6's spelling is matched as VB6 writes it, in its own case.
    const auto vb3 = formOf({"VERSION 2.00", "Begin Form Form1", "   Begin Menu mFile", "      Caption = \"&File\"",
                             "   End", "   begin vb.menu mnuLower", "      Caption = \"lower\"", "   End", "End"});
    const auto scan = FormMenuScan::of(vb3);
    EXPECT_TRUE(scan.versionWarning());
    EXPECT_TRUE(scan.menus().empty());

    // An empty file, which has no VERSION line, warns too.
    EXPECT_TRUE(FormMenuScan::of(FormFile::fromBytes("", "empty.frm")).versionWarning());
    const auto vb4 = formOf(
        {"VERSION 4.00", "Begin VB.Form F ", "   Begin VB.Menu mnuA ", "      Caption = \"A\"", "   End", "End"});
    // The warning does not stop the reading: a VERSION 4.00 form warns and still gives its
    // VB.Menu.
    EXPECT_TRUE(FormMenuScan::of(vb4).versionWarning());
    EXPECT_EQ(FormMenuScan::of(vb4).menus().size(), 1u);
}

TEST(FormMenuImport, TopLevelMenusAreFoundByControlName) {
    const auto form = formOf({"VERSION 5.00", "Begin VB.Form F ", "   Begin VB.Menu mnu ", "      Caption = \"&File\"",
                              "      Index = 0", "   End", "   Begin VB.Menu mnu ", "      Caption = \"&Edit\"",
                              "      Index = 1", "   End", "   Begin VB.Menu mnuHelp ", "      Caption = \"Help\"",
                              "   End", "   Begin VB.Menu MNUHELP2 ", "      Caption = \"Help 2\"", "   End", "End"});
    const auto scan = FormMenuScan::of(form);
    // Two menus share this name, as a control array does; the search returns the first, and the
    // count lets a caller notice the others.
    EXPECT_EQ(findTopLevelMenu(scan, "mnu"), 0u);
    // Names are compared whole: by prefix, mnuHelp would count as well.
    EXPECT_EQ(countTopLevelMenusNamed(scan, "mnu"), 2u);
    EXPECT_EQ(findTopLevelMenu(scan, "mnuHelp"), 2u);
    // Letter case does not matter here, unlike in the Begin VB.Menu keyword.
    EXPECT_EQ(findTopLevelMenu(scan, "mnuhelp2"), 3u);
    EXPECT_FALSE(findTopLevelMenu(scan, "mnuOther").has_value());
}

} // namespace
} // namespace mz::test
