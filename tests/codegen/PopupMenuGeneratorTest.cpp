/*
 * Runs the popup menu generator on small menu structures, each time in a temporary folder, and
 * checks what it returns against what it leaves on disk. Most tests go through generate, which
 * splits the main code into lines, and then compare single lines, the dispatch section or the line
 * count; the worked example is compared with fixture files byte for byte. The carried modes first
 * need a file of earlier code in that folder, written before the run. Tests that look at the check
 * variable counter or the event callback build their own GeneratorContext, because generate keeps
 * its counter to itself.
 */
#include "codegen/WorkTable.h"
#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "core/WorkDatabase.h"
#include "tests/codegen/GeneratorTestSupport.h"
#include "tests/support/TempFolder.h"
#include "workflows/GeneratorRuns.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mz::test {
namespace {

// Compared character for character, so its spelling has to stay as the generator writes it. The
// line count follows after a single carriage return.
const std::string kNormalClosing = "Main code has been automaticaly copyed to clipboard. Clicking any other buttons "
                                   "above outputtext box does the same.";

// After an error or a refusal lines is empty, so a countOf of zero proves nothing until result has
// been checked.
struct Run {
    Result<GeneratorOutcome> result;
    std::vector<std::string> lines; // of MenuMainCode.txt as the run returned it
};

// Each call starts with a new counter, so check variables are numbered from 1 again even when two
// runs share a folder. The context holds a pointer to that local counter, which is enough because
// the context ends with the call. The event callback stays empty.
Run generate(const MenuStructure& structure, const TempFolder& app, CodeMode mode = CodeMode::NormalCode,
             const std::vector<std::string>& list7 = {}) {
    CheckVarCounter counter;
    GeneratorContext context{app.path(), &counter, {}};
    auto result = GeneratePopupMenuCode(structure, mode, list7, context);
    std::vector<std::string> lines;
    // The test of result comes first because reading kind from an error would be invalid. A
    // refusal is a successful result of another kind, hence the second condition.
    if (result && result->kind == GeneratorOutcome::Kind::Completed)
        lines = crLfLines(result->mainText);
    return {std::move(result), std::move(lines)};
}

// The dispatch section: the lines after "Select Case menusel" up to "Case Else".
std::vector<std::string> dispatchOf(const std::vector<std::string>& lines) {
    // When the head is not found, the second search runs over an empty range and also gives end,
    // so the check below catches both cases before select + 1 is formed.
    const auto select = std::find(lines.begin(), lines.end(), "Select Case menusel");
    const auto caseElse = std::find(select, lines.end(), "Case Else");
    if (select == lines.end() || caseElse == lines.end())
        return {};
    // Both marker lines are left out. An empty vector therefore means either no dispatch section
    // or one without cases.
    return {select + 1, caseElse};
}

// Compares whole lines, so a trailing blank or an added full stop makes a different line.
std::size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Checks everything a completed run yields: four files, the returned text, the count, the message,
// the title, the viewers, the counter and the stored work table. A change to the generated text
// has to be made in the fixtures too.
TEST(PopupMenuGenerator, WorkedExampleGivesItsFourFilesByteForByte) {
    TempFolder app;
    CheckVarCounter counter;
    int eventBreaks = 0;
    GeneratorContext context{app.path(), &counter, [&] { ++eventBreaks; }};
    const auto outcome = GeneratePopupMenuCode(demoStructure(), CodeMode::NormalCode, {}, context);
    ASSERT_TRUE(outcome.ok()) << outcome.error().message;

    EXPECT_EQ(TempFolder::read(app / kMainCodeFile), fixture("demo-MenuMainCode.txt"));
    EXPECT_EQ(TempFolder::read(app / kPicturesCommentFile), fixture("demo-MenuPicturesComment.txt"));
    EXPECT_EQ(TempFolder::read(app / kGeneralSectionCodeFile), fixture("demo-MenuGeneralSectionCode.txt"));
    EXPECT_EQ(TempFolder::read(app / kFormLoadCodeFile), fixture("demo-MenuFormLoadCode.txt"));
    // The returned text is checked apart from the file, since the two could differ in line ends or
    // in a last line.
    EXPECT_EQ(outcome->mainText, fixture("demo-MenuMainCode.txt"));

    EXPECT_EQ(outcome->kind, GeneratorOutcome::Kind::Completed);
    EXPECT_EQ(outcome->GeneratedLineCount, 83);
    EXPECT_EQ(outcome->message, kNormalClosing + "\r83 lines of code generated.");
    EXPECT_EQ(outcome->title, "Q.X. Menu Zindle ");
    EXPECT_EQ(enabledViewers(outcome->files, kGeneralSectionCaption), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_TRUE(outcome->warnings.empty());
    // The structure has a check variable, so the run does number one; zero shows that the counter
    // is set back at the end.
    EXPECT_EQ(counter.value(), 0);
    EXPECT_EQ(eventBreaks, 2); // after the first pass of the derivation and before the item blocks

    auto database = WorkDatabase::open(app.path());
    ASSERT_TRUE(database.ok());
    const auto stored = database->constructRecords();
    ASSERT_TRUE(stored.ok());
    // The expected rows are derived anew from the same structure. They need a counter at its start
    // value, or the variable names would carry other numbers than those the run stored.
    CheckVarCounter fresh;
    EXPECT_EQ(*stored, workTableRows(demoStructure(), DeriveConstructRecords(demoStructure(), fresh).records));
}

// The smallest menu, which fixes the base cost of a run. Comment lines do not count: the dispatch
// below has three lines, but the case adds two to the 30, its Case line and Stop.
TEST(PopupMenuGenerator, OneTopLevelItemGivesOneMenuAndOneCase) {
    TempFolder app;
    const auto run = generate(structureOf({{"Only", "S  ", "EN ", "No"}}), app);
    ASSERT_TRUE(run.result.ok());
    const auto& lines = run.lines;
    EXPECT_EQ(countOf(lines, "Dim hPopupMenu1 As Long"), 1u);
    EXPECT_EQ(countOf(lines, "hPopupMenu1 = CreatePopupMenu()"), 1u);
    EXPECT_EQ(countOf(lines, "Dim hPopupMenu2 As Long"), 0u);
    EXPECT_EQ(countOf(lines, ".wID =1000"), 1u);
    EXPECT_EQ(dispatchOf(lines), (std::vector<std::string>{"Case 1000'(Only)",
                                                           "'Here is the place to put the code to be executed "
                                                           "clicking:  Only.",
                                                           "Stop"}));
    // 3 header, 1 + 4 variables, 1 menu, 4 base structure, 9 item, 3 show, 1 select, 1 + 1 case, 2 closing
    EXPECT_EQ(run.result->GeneratedLineCount, 30);
    EXPECT_EQ(enabledViewers(run.result->files, kGeneralSectionCaption),
              (std::array<bool, 4>{true, false, false, false}));
    // An exact set, so a run that created empty files for the unused viewers would fail here.
    EXPECT_EQ(filesIn(app.path()), (std::set<std::string>{kMainCodeFile, "my.mdb"}));
}

struct ShowCase {
    // Becomes part of the GoogleTest name, so it may hold letters, digits and underscores and has
    // to be unique in the list.
    const char* name;
    BehaviourSettings settings;
    std::vector<std::string> showLines; // from after the picture section to the end of the show block
    // The menu is the same in each case, so the count moves with the show block alone: 30 without
    // user colours and 36 with them, for two lines that save, two that set and two that restore
    // the system colours.
    int lineCount;
};

class PopupMenuShow : public testing::TestWithParam<ShowCase> {};

// Cuts the show block out of the main code by the dashed rules around it, so that extra or
// reordered lines fail as well as absent ones.
TEST_P(PopupMenuShow, FollowsTheBehaviourSettings) {
    TempFolder app;
    auto structure = structureOf({{"Only", "S  ", "EN ", "No"}});
    structure.setSettings(GetParam().settings);
    const auto run = generate(structure, app);
    ASSERT_TRUE(run.result.ok());
    const auto& lines = run.lines;
    // The picture section lies between two rules of 60 dashes. The inner search finds the first,
    // and the outer one starts a line later to find the second.
    const auto pictureEnd = std::find(std::find(lines.begin(), lines.end(), "'" + std::string(60, '-')) + 1,
                                      lines.end(), "'" + std::string(60, '-'));
    const auto dispatchHead = std::find(lines.begin(), lines.end(), "'" + std::string(96, '-'));
    // Stops the test when the second rule was not found or the dispatch came first, as the range
    // built below would then run backwards.
    ASSERT_LT(pictureEnd, dispatchHead);
    // The + 1 drops the closing rule and the - 1 drops the one line in front of the 96-dash rule.
    EXPECT_EQ(std::vector<std::string>(pictureEnd + 1, dispatchHead - 1), GetParam().showLines);
    EXPECT_EQ(run.result->GeneratedLineCount, GetParam().lineCount);
}

// The colour defaults let a case name only what it changes. A colour mode left out is the
// enumeration's zero value.
BehaviourSettings settingsOf(PopupAlignment alignment, TriggerButton trigger, ColourMode colours = {},
                             std::int32_t back = kDefaultMenuBackColour, std::int32_t text = kDefaultMenuTextColour) {
    return BehaviourSettings{alignment, trigger, colours, back, text};
}

const std::string kShowHead = "'LET'S FINALY SHOW THE MENU";
const std::string kCursor = "retval = GetCursorPos(curpos)";
const std::string kDestroy = "retval = DestroyMenu(hPopupMenu1)";
// The flags are joined on without a separator, so each argument has to begin with " Or ".
// TPM_RETURNCMD makes TrackPopupMenu return the chosen identifier, which is what the dispatch
// later compares with its Case numbers.
std::string track(const std::string& flags) {
    return "menusel = TrackPopupMenu(hPopupMenu1,TPM_TOPALIGN Or TPM_NONOTIFY Or TPM_RETURNCMD" + flags +
           ",curpos.x, curpos.y, 0, Form1.hWnd, 0 )";
}

// The alignment names say where the menu opens, the Windows flags which edge sits at the cursor,
// so they look reversed: RightDown gives TPM_LEFTALIGN and LeftDown gives TPM_RIGHTALIGN. The
// first case takes default settings and ends up with the LeftDown and LeftClick flags. The lowest
// 32-bit colour is written as -2147483647 - 1 because 2147483648 does not fit an int before the
// minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Settings, PopupMenuShow,
    testing::Values(
        ShowCase{"Defaults", {}, {"", kShowHead, kCursor, track(" Or TPM_RIGHTALIGN Or TPM_LEFTBUTTON"), kDestroy}, 30},
        ShowCase{"CenterDownRightClick",
                 settingsOf(PopupAlignment::CenterDown, TriggerButton::RightClick),
                 {"", kShowHead, kCursor, track(" Or TPM_CENTERALIGN Or TPM_RIGHTBUTTON"), kDestroy},
                 30},
        ShowCase{"UserColours",
                 settingsOf(PopupAlignment::RightDown, TriggerButton::LeftClick, ColourMode::UserColours, 12632256, 0),
                 {"DefaultMenuColor = GetSysColor(COLOR_MENU)", "DefaultMenuTextColor = GetSysColor(COLOR_MENUTEXT)",
                  "SetSysColors 1, COLOR_MENU,12632256", "SetSysColors 1, COLOR_MENUTEXT,0", "", kShowHead, kCursor,
                  track(" Or TPM_LEFTALIGN Or TPM_LEFTBUTTON"), kDestroy,
                  "SetSysColors 1, COLOR_MENU, DefaultMenuColor",
                  "SetSysColors 1, COLOR_MENUTEXT, DefaultMenuTextColor"},
                 36},
        ShowCase{"NegativeColoursKeepTheirSign",
                 settingsOf(PopupAlignment::LeftDown, TriggerButton::LeftClick, ColourMode::UserColours,
                            -2147483647 - 1, -1),
                 {"DefaultMenuColor = GetSysColor(COLOR_MENU)", "DefaultMenuTextColor = GetSysColor(COLOR_MENUTEXT)",
                  "SetSysColors 1, COLOR_MENU,-2147483648", "SetSysColors 1, COLOR_MENUTEXT,-1", "", kShowHead, kCursor,
                  track(" Or TPM_RIGHTALIGN Or TPM_LEFTBUTTON"), kDestroy,
                  "SetSysColors 1, COLOR_MENU, DefaultMenuColor",
                  "SetSysColors 1, COLOR_MENUTEXT, DefaultMenuTextColor"},
                 36}),
    [](const auto& test) { return std::string(test.param.name); });

// An item that opens a submenu cannot be chosen, so Opts has a check state in its item block but
// no Case. Its variable is still numbered, and the last letter of the third column gives the start
// value: C for True, U for False.
TEST(PopupMenuGenerator, ACheckMarkedItemWithASubmenuGetsItsStateButNoCase) {
    TempFolder app;
    const std::vector<StructureRow> rows = {{"Opts", "SC ", "ENC", "No"}, {"----Sub", "S  ", "EN ", "No"}};
    const auto run = generate(structureOf(rows), app);
    ASSERT_TRUE(run.result.ok());
    EXPECT_EQ(countOf(run.lines, ".fState =MFS_ENABLED Or IIf( APICheck01234567891,  MFS_CHECKED,  MFS_UNCHECKED)"),
              1u);
    EXPECT_EQ(dispatchOf(run.lines), (std::vector<std::string>{"Case 1000'(Opts/Sub)",
                                                               "'Here is the place to put the code to be executed "
                                                               "clicking:  Opts/Sub.",
                                                               "Stop"}));
    // No command has a check mark, so the variable files are not written.
    EXPECT_FALSE(std::filesystem::exists(app / kGeneralSectionCodeFile));
    EXPECT_FALSE(std::filesystem::exists(app / kFormLoadCodeFile));
    EXPECT_EQ(enabledViewers(run.result->files, kGeneralSectionCaption),
              (std::array<bool, 4>{true, false, false, false}));

    // Once a command has one, the item with the submenu is declared and started too.
    auto withCommand = rows;
    withCommand.push_back({"Flag", "S  ", "ENU", "No"});
    // The same folder will do, because the first run wrote neither variable file; what is read
    // below comes from this run. The counter starts anew, so Opts keeps number 1 and Flag gets 2.
    const auto second = generate(structureOf(withCommand), app);
    ASSERT_TRUE(second.result.ok());
    const auto general = crLfLines(TempFolder::read(app / kGeneralSectionCodeFile));
    // Guards the fixed indexes below, and also catches a declaration too many.
    ASSERT_EQ(general.size(), 10u);
    EXPECT_EQ(general[5], "Dim APICheck01234567891 as Boolean'Opts");
    EXPECT_EQ(general[6], "Dim APICheck01234567892 as Boolean'Flag");
    const auto formLoad = crLfLines(TempFolder::read(app / kFormLoadCodeFile));
    ASSERT_EQ(formLoad.size(), 11u);
    EXPECT_EQ(formLoad[6], "APICheck01234567891 = True'Opts");
    EXPECT_EQ(formLoad[7], "APICheck01234567892 = False'Flag");
    EXPECT_EQ(enabledViewers(second.result->files, kGeneralSectionCaption),
              (std::array<bool, 4>{true, true, true, false}));
}

// The array index runs on over all rows. A has P and takes 0 and 1, B has one picture for both
// states and takes 2 twice, C takes 3 and 4, and D has P but no picture and takes none. The code
// and the note have to agree on these numbers, since the note tells the user which picture to load
// where.
TEST(PopupMenuGenerator, PicturePairsTakeTwoElementsInCodeAndNote) {
    TempFolder app;
    const auto run = generate(structureOf({{"A", "SP ", "EN ", "Yes"},
                                           {"B", "S  ", "EN ", "Yes"},
                                           {"C", "SPL", "EN ", "Yes"},
                                           {"D", "SP ", "EN ", "No"}}),
                              app);
    ASSERT_TRUE(run.result.ok());
    std::vector<std::string> bitmaps;
    std::copy_if(run.lines.begin(), run.lines.end(), std::back_inserter(bitmaps),
                 [](const std::string& line) { return line.starts_with("retval = SetMenuItemBitmaps("); });
    // Calls follow the order of the rows while the identifiers count down: D, the last row, holds
    // 1000, so A has 1003.
    EXPECT_EQ(bitmaps,
              (std::vector<std::string>{
                  "retval = SetMenuItemBitmaps(hPopupMenu1,1003,1, MenuPicBox0123456789(0),MenuPicBox0123456789(1))",
                  "retval = SetMenuItemBitmaps(hPopupMenu1,1002,1, MenuPicBox0123456789(2),MenuPicBox0123456789(2))",
                  "retval = SetMenuItemBitmaps(hPopupMenu1,1001,1, MenuPicBox0123456789(3),MenuPicBox0123456789(4))",
              }));
    EXPECT_EQ(TempFolder::read(app / kPicturesCommentFile),
              "'You have choosen to have some pics on your menu\r\n"
              "'so you have to put following array of picture controls into your projects.\r\n"
              "'Comments which picture fits into specific array element are allso here.\r\n"
              "'MenuPicBox0123456789(0) = (A) ,When UnChecked\r\n"
              "'MenuPicBox0123456789(1) = (A) ,When Checked\r\n"
              "'MenuPicBox0123456789(2) = (B)\r\n"
              "'MenuPicBox0123456789(3) = (C) ,When UnChecked\r\n"
              "'MenuPicBox0123456789(4) = (C) ,When Checked\r\n");
    // The last flag belongs to the picture note; the two before it stay off because no item has a
    // check variable.
    EXPECT_EQ(enabledViewers(run.result->files, kGeneralSectionCaption),
              (std::array<bool, 4>{true, false, false, true}));
}

// Old blocks are found by the path in the comment after Case, not by the number, since numbers
// change with the structure: Edit/Font was 1007 and is now 1002, Exit was 1 and is now 1003.
TEST(PopupMenuGenerator, ReplacementCarriesTheCodeUnderTheSamePath) {
    TempFolder app;
    // Covers the edge cases of the old code: a path that occurs twice, where the first block wins;
    // a path no longer in the menu, whose code is dropped; a blank line inside a block, which is
    // kept; and text after End Select, which belongs to no block.
    app.write(kAPIMenuSuckedCodeFile, "Case 1007'(Edit/Font)\r\n"
                                      "    FontDialog.Show\r\n"
                                      "\r\n"
                                      "Case 1011'(Edit/Font)\r\n"
                                      "SecondCopy\r\n"
                                      "Case 1003'(Gone)\r\n"
                                      "LostCode\r\n"
                                      "Case 1'(Exit)\r\n"
                                      "Unload Me\r\n"
                                      "End Select\r\n"
                                      "AfterTheSelect\r\n"
                                      "End Sub");
    const auto run = generate(demoStructure(), app, CodeMode::CodeWithCodeFromFrm);
    ASSERT_TRUE(run.result.ok()) << run.result.error().message;
    EXPECT_EQ(dispatchOf(run.lines),
              (std::vector<std::string>{"Case 1002'(Edit/Font)", "    FontDialog.Show", "",
                                        // Not in the file: the placeholder, with Stop first as in every carried mode.
                                        "Case 1000'(Edit/Bold)", "'Do change appropriate variable value now",
                                        "APICheck01234567891 = IIf( APICheck01234567891,  False,  True)", "Stop",
                                        "'Here is the place to put the code to be executed clicking:  Edit/Bold.",
                                        "'And for your convinience.....",
                                        "If APICheck01234567891 = True Then'in case item become unchecked .....",
                                        "Else 'in case item become checked .....", "End If",
                                        // The dispatch's own End Select ends the last block.
                                        "Case 1003'(Exit)", "Unload Me"}));
    // 83 of the worked example, less its 1 + 6 + 1 body lines, plus 2 + 6 + 1.
    EXPECT_EQ(run.result->GeneratedLineCount, 84);
    // This mode has a closing text of its own, with line feeds inside it and a carriage return
    // before the count.
    EXPECT_EQ(run.result->message,
              "This is a replacement code for previously existed menu code i.e. Main one allso include code that you "
              "have manualy written in previous version of this menu structure.\n"
              "If you meanwhile deleted some items, the code that existed there is no longer here.\n"
              "If you added some new items, clicking them at run time will bring you to Stop command.\n"
              "Replace all parts of code in your project i.e. main code, general section, ... !\r"
              "84 lines of code generated.");
    // Carrying code over changes the dispatch alone; the declarations equal those of a normal run.
    EXPECT_EQ(TempFolder::read(app / kGeneralSectionCodeFile), fixture("demo-MenuGeneralSectionCode.txt"));
}

// Two items with the same path cannot be told apart in the old code, so both get the first block
// and Other is not used. The file has bare line feeds here, which are read just like CR LF.
TEST(PopupMenuGenerator, CommandsWithOnePathShareTheFirstBlock) {
    TempFolder app;
    app.write(kAPIMenuSuckedCodeFile, "Case 5'(Dup)\nShared\nCase 6'(Dup)\nOther\n");
    const auto run = generate(structureOf({{"Dup", "S  ", "EN ", "No"}, {"Dup", "S  ", "EN ", "No"}}), app,
                              CodeMode::CodeWithCodeFromFrm);
    ASSERT_TRUE(run.result.ok());
    EXPECT_EQ(dispatchOf(run.lines),
              (std::vector<std::string>{"Case 1001'(Dup)", "Shared", "Case 1000'(Dup)", "Shared"}));
}

// Here the old code is found by procedure head. The head of the first procedure also occurs a
// second time, and the first body wins. File has a head in the list but opens a submenu, so it
// gets no Case.
TEST(PopupMenuGenerator, VbSuckedCodePutsEachRowsClickBodyUnderItsCase) {
    TempFolder app;
    app.write(kVBMenuSuckedCodeFile, "Private Sub mnuOpen_Click()\r\n"
                                     "    OpenFile\r\n"
                                     "End Sub\r\n"
                                     "*******************\r\n"
                                     "Private Sub mnuOpen_Click()\r\n"
                                     "    Duplicate\r\n"
                                     "End Sub\r\n"
                                     "*******************\r\n"
                                     // As an older import wrote it, reading on past an indented End Sub: the
                                     // body ends where VB6 ends the procedure.
                                     "Private Sub mnuQuit_Click()\r\n"
                                     "    Unload Me\r\n"
                                     "  End Sub\r\n"
                                     "' a comment below the procedure\r\n"
                                     "End Sub\r\n");
    // One head for each row, in row order: the second row, Open, takes the second head. The list
    // is one shorter than the structure, which leaves Help without a head.
    const std::vector<std::string> list7 = {"Private Sub mnuFile_Click()", "Private Sub mnuOpen_Click()",
                                            "Private Sub mnuQuit_Click()"};
    const auto run = generate(structureOf({{"File", "SC ", "EN ", "No"},
                                           {"----Open", "SC ", "EN ", "No"},
                                           {"----Quit", "SC ", "EN ", "No"},
                                           {"Help", "SC ", "EN ", "No"}}),
                              app, CodeMode::VBMenuSuckedCode, list7);
    ASSERT_TRUE(run.result.ok()) << run.result.error().message;
    EXPECT_EQ(dispatchOf(run.lines),
              (std::vector<std::string>{
                  "Case 1001'(File/Open)", "    OpenFile", "Case 1000'(File/Quit)", "    Unload Me",
                  // A row added after the import has no head: placeholder.
                  "Case 1002'(Help)", "'Here is the place to put the code to be executed clicking:  Help.", "Stop"}));
    // Unlike the other two modes, this one ends without a closing message.
    EXPECT_TRUE(run.result->message.empty());
    EXPECT_EQ(run.result->kind, GeneratorOutcome::Kind::Completed);
}

// VB6 takes a line that ends in a blank and "_" on into the next one, also a comment: a caption or
// path at the end of a generated line must not end it so, or the next line would vanish into the
// comment.
TEST(PopupMenuGenerator, ALineThatEndsWithACaptionOrPathNeverGoesOnIntoTheNext) {
    TempFolder app;
    // Both forms of blank are covered: a space before the underscore and, in Open, a tab. Quit is
    // the control, whose lines must come out unchanged.
    auto structure = structureOf({{"File _", "S  ", "EN ", "No"},
                                  {"----Save _", "SC ", "ENC", "No"},
                                  {"----Open\t_", "S  ", "EN ", "No"},
                                  {"Quit", "SC ", "ENU", "No"}});
    structure.setMapFilePath("C:\\Menus\\menu _");
    const auto run = generate(structure, app);
    ASSERT_TRUE(run.result.ok()) << run.result.error().message;
    const auto generalSection = crLfLines(TempFolder::read(app / kGeneralSectionCodeFile));
    const auto formLoad = crLfLines(TempFolder::read(app / kFormLoadCodeFile));
    // The path line stands in each of the three files, so each needs the full stop that keeps the
    // underscore from being last.
    for (const auto* lines : {&run.lines, &generalSection, &formLoad})
        EXPECT_EQ(countOf(*lines, "'Structure saved in: C:\\Menus\\menu _."), 1u);
    // The comment ends with the path File _/Save _, so a full stop is added. The next line ends
    // with Quit and gets none.
    EXPECT_EQ(countOf(generalSection, "Dim APICheck01234567891 as Boolean'File _/Save _."), 1u);
    EXPECT_EQ(countOf(generalSection, "Dim APICheck01234567892 as Boolean'Quit"), 1u);
    EXPECT_EQ(countOf(formLoad, "APICheck01234567891 = True'File _/Save _."), 1u);
    // Lines that end otherwise keep their bytes.
    EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                            [](const std::string& line) {
                                // The closing bracket already follows the underscore, so nothing
                                // is added. The Case number is left open, as it does not matter
                                // here.
                                return line.starts_with("Case ") && line.ends_with("'(File _/Open\t_)");
                            }),
              1);
    EXPECT_EQ(countOf(run.lines, "'Here is the place to put the code to be executed clicking:  File _/Open\t_."), 1u);
    // The quotation mark ends this line, so the caption the menu shows keeps its exact text.
    EXPECT_EQ(countOf(run.lines, ".dwTypeData =\"Save _\""), 1u);
}

// A refusal is a successful result with its own kind and a message that names the absent file. It
// has to come before any output, so not even the work database may appear in the folder.
TEST(PopupMenuGenerator, ACarriedModeWithoutItsFileIsRefused) {
    for (const auto& [mode, file] : {std::pair{CodeMode::CodeWithCodeFromFrm, kAPIMenuSuckedCodeFile},
                                     std::pair{CodeMode::VBMenuSuckedCode, kVBMenuSuckedCodeFile}}) {
        TempFolder app;
        CheckVarCounter counter;
        // Moves the counter to 1 so that an untouched counter can be told from one that was set
        // back to 0.
        counter.next();
        GeneratorContext context{app.path(), &counter, {}};
        const auto outcome = GeneratePopupMenuCode(demoStructure(), mode, {}, context);
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(outcome->kind, GeneratorOutcome::Kind::Refused);
        EXPECT_NE(outcome->message.find(displayPath(app / file)), std::string::npos) << outcome->message;
        EXPECT_TRUE(filesIn(app.path()).empty());
        EXPECT_EQ(counter.value(), 1);
    }
}

// The second menu has no pictures and no check variables, so just the main code is replaced. The
// three other files still hold the first run's text, yet their viewers are off: the flags tell
// what this run wrote, not what exists on disk.
TEST(PopupMenuGenerator, ALaterRunLeavesTheFilesItDoesNotWriteAlone) {
    TempFolder app;
    ASSERT_TRUE(generate(demoStructure(), app).result.ok());
    const auto later = generate(structureOf({{"Only", "S  ", "EN ", "No"}}), app);
    ASSERT_TRUE(later.result.ok());
    EXPECT_NE(TempFolder::read(app / kMainCodeFile), fixture("demo-MenuMainCode.txt"));
    EXPECT_EQ(TempFolder::read(app / kPicturesCommentFile), fixture("demo-MenuPicturesComment.txt"));
    EXPECT_EQ(TempFolder::read(app / kGeneralSectionCodeFile), fixture("demo-MenuGeneralSectionCode.txt"));
    EXPECT_EQ(TempFolder::read(app / kFormLoadCodeFile), fixture("demo-MenuFormLoadCode.txt"));
    EXPECT_EQ(enabledViewers(later.result->files, kGeneralSectionCaption),
              (std::array<bool, 4>{true, false, false, false}));
}

// The main code is larger than the limit, so writing it fails. The old file has to survive whole,
// the general section file must not appear, and the counter has to return to 0 although the run
// ended early.
TEST(PopupMenuGenerator, AFailedWriteKeepsTheOldFileNamesItAndResetsTheCounter) {
    TempFolder app;
    app.write(kMainCodeFile, "old main code\r\n");
    CheckVarCounter counter;
    GeneratorContext context{app.path(), &counter, {}};
    // Declared outside the block because the result is needed after the limit has ended; the
    // optional lets it be built inside.
    std::optional<Result<GeneratorOutcome>> outcome;
    {
        FileSizeLimit limit(1000);
        outcome.emplace(GeneratePopupMenuCode(demoStructure(), CodeMode::NormalCode, {}, context));
    }
    ASSERT_FALSE(outcome->ok());
    EXPECT_NE(outcome->error().message.find(kMainCodeFile), std::string::npos) << outcome->error().message;
    EXPECT_EQ(TempFolder::read(app / kMainCodeFile), "old main code\r\n");
    EXPECT_FALSE(std::filesystem::exists(app / kGeneralSectionCodeFile));
    EXPECT_EQ(counter.value(), 0);
}

TEST(PopupMenuGenerator, AForeignWorkDatabaseIsLeftAloneWithAWarning) {
    TempFolder app;
    // The length is given because the text holds zero characters, and a plain literal would end at
    // the first one. 4 + 15 + 1 characters make the 20.
    const std::string jet = std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(2000, 'x');
    app.write("my.mdb", jet);
    const auto run = generate(demoStructure(), app);
    ASSERT_TRUE(run.result.ok());
    // The work database is not needed for the generated code, so a file that cannot be used costs
    // a warning and not the run. Its bytes must stay as they were.
    EXPECT_EQ(run.result->kind, GeneratorOutcome::Kind::Completed);
    ASSERT_EQ(run.result->warnings.size(), 1u);
    EXPECT_NE(run.result->warnings[0].find("my.mdb"), std::string::npos);
    EXPECT_EQ(TempFolder::read(app / "my.mdb"), jet);
    EXPECT_EQ(TempFolder::read(app / kMainCodeFile), fixture("demo-MenuMainCode.txt"));
}

// A signed 16-bit counter ends at 32767. The 16 400 pairs use elements 0 to 32 799, and the line
// count reaches 196 822, so both pass that limit.
TEST(PopupMenuGenerator, CountersGoBeyondSixteenBits) {
    TempFolder app;
    // 16 400 picture pairs need array elements up to 32 799.
    std::vector<StructureRow> rows(16400, StructureRow{"Item", "SP ", "EN ", "Yes"});
    const auto run = generate(structureOf(rows), app);
    ASSERT_TRUE(run.result.ok());
    // 19 fixed lines with one menu, 3 of the picture note, and 12 per row: 9 item, 1 picture, 1 + 1 case.
    EXPECT_EQ(run.result->GeneratedLineCount, 22 + 12 * 16400);
    // Searches from the end, because the last row has the highest indexes: 2 * 16399 = 32798 and
    // the one after it.
    const auto last = std::find_if(run.lines.rbegin(), run.lines.rend(), [](const std::string& line) {
        return line.starts_with("retval = SetMenuItemBitmaps(");
    });
    ASSERT_NE(last, run.lines.rend());
    EXPECT_TRUE(last->ends_with("MenuPicBox0123456789(32798),MenuPicBox0123456789(32799))")) << *last;
}

} // namespace
} // namespace mz::test
