/*
 * Checks the generator that writes a Visual Basic module for changing a form's system menu, under
 * its three placements. One fixture, made for EraseAndReplace, serves them all: moduleUnder
 * derives the other two by cutting and replacing lines, and the parameterised test compares the
 * result with the written file. The remaining tests look at the files beside the module, the
 * stored records, and how names and comments are formed from identifiers and captions.
 */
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

// Compared character for character, spelling included; a carriage return and the line count follow
// it in the message.
const std::string kClosing =
    "The code has been automaticaly copyed to clipboard. It is presumed that you already have MenuZindle.bas in your "
    "project.The best is that you add new module and paste all this to it, name it Form1SysMenuMod.bas or something "
    "like that.Then in your 'Form1' load event place: Set SourceForm = Me and SysMenuModify(hwnd). That is all i.e "
    "clicking ur form sysmenu should bring up modified one, that allso does things.";

// The counter may be left out: the generator then gets a null pointer and still numbers check
// variables from 1, as the caption test below shows.
Result<GeneratorOutcome> twist(const MenuStructure& structure, const TempFolder& app, PlacementMode placement,
                               CheckVarCounter* counter = nullptr, int* eventBreaks = nullptr) {
    // The pointer is captured by value and tested on each call, so the callback can be passed even
    // when nobody counts.
    GeneratorContext context{app.path(), counter, [eventBreaks] {
                                 if (eventBreaks)
                                     ++*eventBreaks;
                             }};
    return GenerateSysMenuTwister(structure, placement, context);
}

// The module of the worked example under the other placements, from the EraseAndReplace one: without
// the RemoveMenu loop, the Case 160 branch and the timer procedure; under Add the top-level items go
// after the system menu's own entries.
std::string moduleUnder(PlacementMode placement) {
    // Changes here must match the fixture line for line, because the searches compare whole lines.
    auto lines = crLfLines(fixture("demo-SysMenu-EraseAndReplace.txt"));
    if (placement == PlacementMode::EraseAndReplace)
        return joinLinesCrLf(lines);
    // The ASSERT macros return from the enclosing function, which must be void, so they stand in a
    // lambda. A failure ends just that one cut; it is recorded, and moduleUnder goes on with the
    // lines as they are.
    const auto eraseFrom = [&](const std::string& first, std::size_t count) {
        const auto at = std::find(lines.begin(), lines.end(), first);
        ASSERT_NE(at, lines.end()) << first;
        // Keeps the erase inside the vector when the block stands too near the end.
        ASSERT_LE(count, static_cast<std::size_t>(lines.end() - at));
        lines.erase(at, at + static_cast<std::ptrdiff_t>(count));
    };
    // The three cuts take 3 + 7 + 15 = 25 lines, the difference between the 200 and 175 lines in
    // the placement cases.
    eraseFrom("For i = 0 to OrigSysMenuCount", 3);
    eraseFrom("Case 160 'mouse moving ower caption bar area", 7);
    eraseFrom("Public Sub Changer()", 15);
    if (placement == PlacementMode::Add) {
        // Two replacements are enough because the worked example has two top-level items. Lines
        // that insert into a submenu name another menu and stay as they are.
        std::replace(lines.begin(), lines.end(), std::string("retval = InsertMenuItem(hsysmenu,0,1, mii1)"),
                     std::string("retval = InsertMenuItem(hsysmenu,0 + OrigSysMenuCount,1, mii1)"));
        std::replace(lines.begin(), lines.end(), std::string("retval = InsertMenuItem(hsysmenu,1,1, mii1)"),
                     std::string("retval = InsertMenuItem(hsysmenu,1 + OrigSysMenuCount,1, mii1)"));
    }
    return joinLinesCrLf(lines);
}

// lines is the full length of the module, codeLines the smaller count the generator reports.
// EraseAndReplace has 25 lines more than the others but 24 code lines more, so one of the extra
// lines is not counted.
struct PlacementCase {
    PlacementMode placement;
    std::size_t lines;
    int codeLines;
};

class SysMenuTwisterPlacement : public testing::TestWithParam<PlacementCase> {};

// The text on disk is the reference: it is compared with the derived module, and the returned text
// is then compared with it.
TEST_P(SysMenuTwisterPlacement, WorkedExampleGivesTheModuleAndItsCount) {
    TempFolder app;
    CheckVarCounter counter;
    int eventBreaks = 0;
    const auto outcome = twist(demoStructure(), app, GetParam().placement, &counter, &eventBreaks);
    ASSERT_TRUE(outcome.ok()) << outcome.error().message;
    const auto module = TempFolder::read(app / kMainCodeFile);
    EXPECT_EQ(module, moduleUnder(GetParam().placement));
    EXPECT_EQ(crLfLines(module).size(), GetParam().lines);
    EXPECT_EQ(outcome->mainText, module);
    EXPECT_EQ(outcome->GeneratedLineCount, GetParam().codeLines);
    EXPECT_EQ(outcome->message, kClosing + "\r" + std::to_string(GetParam().codeLines) + " lines of code generated.");
    EXPECT_EQ(counter.value(), 0);
    EXPECT_EQ(eventBreaks, 2); // after the first pass of the derivation and within the builder's start
}

// The test names come from placementModeName, so its texts have to be valid in a GoogleTest name
// and differ from each other.
INSTANTIATE_TEST_SUITE_P(Placements, SysMenuTwisterPlacement,
                         testing::Values(PlacementCase{PlacementMode::Add, 175, 105},
                                         PlacementCase{PlacementMode::Insert, 175, 105},
                                         PlacementCase{PlacementMode::EraseAndReplace, 200, 129}),
                         [](const auto& test) { return placementModeName(test.param.placement); });

TEST(SysMenuTwister, WritesTheFormEventFilesThePictureNoteAndTheRenamedRecords) {
    TempFolder app;
    // Written beforehand to show that this generator leaves the general section file alone, even
    // though both generators share the folder.
    app.write(kGeneralSectionCodeFile, "left by the popup menu generator\r\n");
    const auto outcome = twist(demoStructure(), app, PlacementMode::Add);
    ASSERT_TRUE(outcome.ok());
    // SourceForm is set first because the module reaches the picture array through it.
    EXPECT_EQ(TempFolder::read(app / kFormLoadCodeFile), "Set SourceForm = Me\r\nSysMenuModify (Me.hwnd)\r\n");
    EXPECT_EQ(TempFolder::read(app / kFormQueryUnloadCodeFile), "SysMenuRestoreDefault(Me.hwnd)\r\n");
    EXPECT_EQ(TempFolder::read(app / kPicturesCommentFile),
              "'You have choosen to have some pics on your menu\r\n"
              "'so you have to put following array of picture controls into your projects.\r\n"
              "'Comments which picture fits into specific array element are allso here.\r\n"
              "'MenuPicBoxSys0123456(0) = (Edit/Font)\r\n");
    EXPECT_EQ(TempFolder::read(app / kGeneralSectionCodeFile), "left by the popup menu generator\r\n");
    EXPECT_EQ(enabledViewers(outcome->files, kFormQueryUnloadCaption), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(ShowOutputFileName(2, "Form_QueryUnload"), kFormQueryUnloadCodeFile);

    auto database = WorkDatabase::open(app.path());
    ASSERT_TRUE(database.ok());
    const auto records = database->constructRecords();
    ASSERT_TRUE(records.ok());
    std::vector<std::string> menus;
    for (const auto& record : *records)
        menus.push_back(record.MenuName);
    // Top-level rows belong to hsysmenu, so the numbered menus begin with the first submenu. The
    // order is that of the structure: an item, its three entries, and the last item.
    EXPECT_EQ(menus, (std::vector<std::string>{"hsysmenu", "hPopupMenu1", "hPopupMenu1", "hPopupMenu1", "hsysmenu"}));
}

// The path and the declaration end with a blank and an underscore and get a full stop. The With
// line ends with a bracket and stays unchanged.
TEST(SysMenuTwister, ALineThatEndsWithACaptionOrPathNeverGoesOnIntoTheNext) {
    TempFolder app;
    auto structure = structureOf({{"File _", "S  ", "EN ", "No"}, {"----Save _", "SC ", "ENC", "No"}});
    structure.setMapFilePath("/home/me/menu _");
    const auto outcome = twist(structure, app, PlacementMode::Add);
    ASSERT_TRUE(outcome.ok()) << outcome.error().message;
    const auto lines = crLfLines(outcome->mainText);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "'Structure saved in: /home/me/menu _."), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Public APICheckSys4567891 as Boolean'File _/Save _."), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "With mii1'(File _/Save _)"), 1);
}

// Without pictures the note is not written, so an older one remains on disk while its viewer is
// off.
TEST(SysMenuTwister, LeavesAnOlderPictureNoteWhenNothingHasPictures) {
    TempFolder app;
    app.write(kPicturesCommentFile, "older note\r\n");
    const auto outcome = twist(structureOf({{"One", "S  ", "EN ", "No"}}), app, PlacementMode::Insert);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(TempFolder::read(app / kPicturesCommentFile), "older note\r\n");
    EXPECT_EQ(enabledViewers(outcome->files, kFormQueryUnloadCaption), (std::array<bool, 4>{true, true, true, false}));
}

// Three cuts are made. The identification takes the last seven characters of the identifier, the
// array name the first seven, and a check variable the last seven of identifier and number
// together: 0123456789 with 10 gives 5678910, 12345 with 10 gives 1234510, and 42 with 10 stays
// 4210.
TEST(SysMenuTwister, SuffixesAreTheIdentifiersSevenCharactersOrAllOfAShorterOne) {
    struct Case {
        std::string id;
        std::string identification;
        std::string array;
        std::string tenthVariable;
    };
    const Case cases[] = {
        {"0123456789", "'Menu identification number: sys3456789", "SourceForm.MenuPicBoxSys0123456",
         "Public APICheckSys5678910 as Boolean'I10"},
        {"12345", "'Menu identification number: sys12345", "SourceForm.MenuPicBoxSys12345",
         "Public APICheckSys1234510 as Boolean'I10"},
        {"42", "'Menu identification number: sys42", "SourceForm.MenuPicBoxSys42",
         "Public APICheckSys4210 as Boolean'I10"},
    };
    for (const auto& c : cases) {
        std::vector<StructureRow> rows;
        // Ten rows are needed to reach a number with two digits, which pushes one more character
        // of the identifier out of the variable name. The first row alone has a picture, so
        // element 0 is the one in use.
        for (int i = 1; i <= 10; ++i)
            rows.push_back({"I" + std::to_string(i), "S  ", "ENC", i == 1 ? "Yes" : "No"});
        TempFolder app;
        const auto outcome = twist(structureOf(rows, c.id), app, PlacementMode::Insert);
        ASSERT_TRUE(outcome.ok());
        const auto lines = crLfLines(outcome->mainText);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.identification), 1) << c.id;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.tenthVariable), 1) << c.id;
        // Matches the last argument of the bitmap call, so the identifiers before it do not
        // matter.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.ends_with("," + c.array + "(0))"); }),
                  1)
            << c.id;
        // No submenus: every item goes into the system menu, and menu 1 is still declared and created.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Dim hPopupMenu1 As Long"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "hPopupMenu1 = CreatePopupMenu()"), 1);
        EXPECT_EQ(std::count_if(
                      lines.begin(), lines.end(),
                      [](const std::string& line) { return line.starts_with("retval = InsertMenuItem(hsysmenu,"); }),
                  10);
    }
}

} // namespace
} // namespace mz::test
