/*
 * Checks what happens to hand-written code whose menu item is gone when a replacement is
 * generated. Earlier code is split into Case blocks, the new code takes blocks by item path, and
 * what stays untaken is set aside if it holds more than placeholder lines. The first tests call
 * the splitting and judging functions directly; the later ones run the whole popup generator and
 * look at the set-aside file, the block count and the closing text.
 */
#include "codegen/OrphanedCode.h"
#include "codegen/CarriedCode.h"
#include "core/OutputFiles.h"
#include "tests/codegen/GeneratorTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "workflows/GeneratorRuns.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

namespace fs = std::filesystem;

// Ends with a lone CR, and the count of generated lines follows it directly. In the command line
// program's output a line feed stands in that place.
const std::string kReplacementClosing =
    "This is a replacement code for previously existed menu code i.e. Main one allso include code that you have "
    "manualy written in previous version of this menu structure.\n"
    "If you meanwhile deleted some items, the code that existed there is no longer here.\n"
    "If you added some new items, clicking them at run time will bring you to Stop command.\n"
    "Replace all parts of code in your project i.e. main code, general section, ... !\r";

TEST(OrphanedCode, PlaceholderAndBlankLinesAreNotHandWrittenCode) {
    struct Case {
        std::vector<std::string> lines;
        bool handWritten;
    };
    // A block is judged as a whole: one line outside the known placeholder makes it hand-written,
    // as "Unload Me" after "Stop" does. Blanks around a line or within the IIf call make no
    // difference, but the check variable has to be the same on both sides.
    const Case cases[] = {
        {{}, false},
        {{"", "   ", "\t"}, false},
        {{"'Here is the place to put the code to be executed clicking:  Edit/Font.", "Stop"}, false},
        // The check-mark placeholder as generated, and as the VB6 editor lays it out after a paste.
        {{"'Do change appropriate variable value now", "APICheck01234567891 = IIf( APICheck01234567891,  False,  True)",
          "Stop", "'Here is the place to put the code to be executed clicking:  Edit/Bold.",
          "'And for your convinience.....", "If APICheck01234567891 = True Then'in case item become unchecked .....",
          "Else 'in case item become checked .....", "End If"},
         false},
        {{"APICheck7 = IIf(APICheck7, False, True)", "If APICheck7 = True Then 'in case item become unchecked .....",
          "  Stop  "},
         false},
        {{"Stop", "    Unload Me"}, true},
        {{"If APICheck7 = True Then'in case item become unchecked .....", "    Bold = False", "End If"}, true},
        {{"APICheck7 = IIf(APICheck8, False, True)"}, true}, // two variables: the user changed it
        {{"'Here is the place to put the code to be executed clicking:  Edit/Font"}, true}, // its "." is gone
        {{"' a note of the user's"}, true},
    };
    for (const auto& c : cases) {
        // front() must not be called on an empty list, hence the substitute text for the first
        // case.
        EXPECT_EQ(holdsHandWrittenCode(c.lines), c.handWritten) << (c.lines.empty() ? "<none>" : c.lines.front());
    }
}

TEST(OrphanedCode, SetsAsideTheUntakenBlocksThatHoldHandWrittenCode) {
    struct Case {
        const char* what;
        // The lines of the earlier code as they follow the head of its Select Case.
        std::vector<std::string> file;
        std::vector<std::string> taken; // the paths of the new code's Cases
        std::vector<std::string> setAside;
        // Counts blocks, not Case lines: a set-aside block with an inner Select Case still counts
        // as one.
        int count;
    };
    // In the first case two blocks share the path Edit/Font. One take uses up the first, so Case
    // 1010 is set aside along with Case 1005, which makes 2; the blank and placeholder blocks are
    // not counted. In the fourth, the note before the first Case, the code under Case Else and the
    // line after End Select make 3, and the note gets a "Select Case menusel" line as its head.
    const Case cases[] = {
        {"deleted and shared paths; placeholder and empty blocks stay behind",
         {"Case 1002'(Edit/Font)", "    ShowFont", "Case 1005'(Edit/Gone)", "    GoneCode", "",
          "Case 1006'(Edit/Empty)", "   ", "Case 1007 '(Edit/Placeholder)",
          "'Here is the place to put the code to be executed clicking:  Edit/Placeholder.", "Stop",
          "Case 1010'(Edit/Font)", "    SecondFont", "Case Else", "End Select", "End Sub"},
         {"Edit/Font", "Edit/Bold"},
         {"Case 1005'(Edit/Gone)", "    GoneCode", "", "Case 1010'(Edit/Font)", "    SecondFont"},
         2},
        {"nothing changed",
         {"Case 1000'(A)", "    DoA", "Case 1001'(B)", "    DoB", "Case Else", "End Select", "End Sub"},
         {"A", "B"},
         {},
         0},
        {"a deleted item's inner Select, Case lines in the first column, stays whole",
         {"Case 1000'(A)", "    DoA", "Case 1001'(Gone)", "    Select Case x", "Case 2", "    Inner", "Case Else",
          "    InnerElse", "    End Select", "CaseCount = 1", "Case Else", "End Select", "End Sub"},
         {"A"},
         {"Case 1001'(Gone)", "    Select Case x", "Case 2", "    Inner", "Case Else", "    InnerElse",
          "    End Select", "CaseCount = 1"},
         1},
        {"code under the dispatch's Case Else, after its End Select and before its first Case",
         {"' the user's note on the menu", "Case 1000'(A)", "    DoA", "Case Else '(anything else)", "    Beep",
          "End Select", "    AfterTheSelect", "  End Sub ' of the click"},
         {"A"},
         {"Select Case menusel", "' the user's note on the menu", "Case Else '(anything else)", "    Beep",
          "End Select", "    AfterTheSelect"},
         3},
        {"a statement after the colon of a Case line that a new Case took",
         {"Case 1000: Beep '(A)", "    DoA", "Case 1001'(B)", "    DoB", "Case Else", "End Select", "End Sub"},
         {"A", "B"},
         {"Case 1000: Beep '(A)"},
         1},
        {"without a Case Else the last block ends before the End Select",
         {"Case 1000'(A)", "    DoA", "Case 1001'(Gone)", "    Lost", "End Select", "End Sub"},
         {"A"},
         {"Case 1001'(Gone)", "    Lost"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto carried = CarriedCode::caseBranches(crLf(c.file));
        // Taking has to come before orphanedCodeOf, which works on what is left. The returned body
        // is not needed here, just the mark that the block was used.
        for (const auto& path : c.taken)
            (void)carried.take(path);
        const auto orphans = orphanedCodeOf(carried);
        // Blocks keep their order and their lines, blank ones included, such as the empty line
        // after GoneCode.
        EXPECT_EQ(orphans.bytes, c.setAside.empty() ? "" : crLf(c.setAside));
        EXPECT_EQ(orphans.blockCount, c.count);
    }
}

// The worked example's structure with Exit renamed to Quit, and its earlier code with hand-written
// code under Font, under the deleted Edit/Italic and under Exit.
struct Replacement {
    MenuStructure structure = demoStructure();
    // Bold's block holds nothing but the placeholder as the editor spaces it, so it never counts
    // as lost code. Some Case lines have a blank before the apostrophe and some have none; the
    // path is found in both forms.
    std::string earlierCode = crLf(
        {"Case 1002'(Edit/Font)", "    FontDialog.Show", "Case 1000'(Edit/Bold)",
         "'Do change appropriate variable value now", "APICheck01234567891 = IIf(APICheck01234567891, False, True)",
         "Stop", "'Here is the place to put the code to be executed clicking:  Edit/Bold.",
         "'And for your convinience.....", "If APICheck01234567891 = True Then 'in case item become unchecked .....",
         "Else 'in case item become checked .....", "End If", "Case 1005 '(Edit/Italic)",
         "    Text1.FontItalic = Not Text1.FontItalic", "Case 1003 '(Exit)", "    Unload Me", "Case Else", "End Select",
         "End Sub"});

    // Renames the last row, Exit, on a copy of the rows and sets the copy back. The earlier code
    // still says Exit, so its block finds no item.
    Replacement() {
        auto rows = structure.rows();
        rows.back().indentedCaption = "Quit";
        structure.setRows(rows);
    }

    // Writes the earlier code first, because the CodeWithCodeFromFrm mode reads it from that file
    // in the application folder. Each call starts with a new counter, so runs do not influence
    // each other's variable numbers.
    Result<GeneratorOutcome> run(const TempFolder& app) const {
        app.write(kAPIMenuSuckedCodeFile, earlierCode);
        CheckVarCounter counter;
        GeneratorContext context{app.path(), &counter, {}};
        return GeneratePopupMenuCode(structure, CodeMode::CodeWithCodeFromFrm, {}, context);
    }
};

TEST(OrphanedCode, AReplacementSetsAsideTheCodeOfDeletedAndRenamedItems) {
    TempFolder app;
    const auto outcome = Replacement().run(app);
    ASSERT_TRUE(outcome) << outcome.error().message;
    ASSERT_EQ(outcome->kind, GeneratorOutcome::Kind::Completed) << outcome->message;

    // Italic and Exit in the order of the earlier code. Font was taken by its item and is missing
    // here.
    EXPECT_EQ(TempFolder::read(app / kOrphanedCodeFile),
              crLf({"Case 1005 '(Edit/Italic)", "    Text1.FontItalic = Not Text1.FontItalic", "Case 1003 '(Exit)",
                    "    Unload Me"}));
    EXPECT_EQ(outcome->orphanedBlockCount, 2);
    // The message stays as it was, byte for byte; the note follows it.
    EXPECT_EQ(outcome->message,
              kReplacementClosing + std::to_string(outcome->GeneratedLineCount) + " lines of code generated.");
    // The closing text is the message, a line feed and the note; the message itself does not
    // contain the note.
    EXPECT_EQ(outcome->closingText(),
              outcome->message +
                  "\n2 blocks of earlier code had no item any more; they were set aside in MenuOrphanedCode.txt.");
    // The renamed item got the placeholder, its old code is only in the set-aside file.
    EXPECT_NE(outcome->mainText.find("Case 1003'(Quit)\r\n'Here is the place"), std::string::npos);
    EXPECT_EQ(outcome->mainText.find("Unload Me"), std::string::npos);
}

TEST(OrphanedCode, WithNothingSetAsideTheMessageIsTheOldOneAndAnOlderFileStays) {
    TempFolder app;
    // Stands for the result of an earlier run. It must survive a run that has nothing to set
    // aside, as it may be the last copy of that code.
    app.write(kOrphanedCodeFile, "Case 1'(From an earlier run)\r\n    Kept\r\n");
    Replacement unchanged;
    // Undoes the renaming done by the constructor, so Exit has its item again.
    unchanged.structure = demoStructure();
    // Edit/Removed has no item either, but its block is the bare placeholder, so the count stays
    // 0.
    unchanged.earlierCode = crLf({"Case 1002'(Edit/Font)", "    FontDialog.Show", "Case 1003 '(Exit)", "    Unload Me",
                                  "Case 1004'(Edit/Removed)",
                                  "'Here is the place to put the code to be executed "
                                  "clicking:  Edit/Removed.",
                                  "Stop", "Case Else", "End Select", "End Sub"});
    const auto outcome = unchanged.run(app);
    ASSERT_TRUE(outcome) << outcome.error().message;
    EXPECT_EQ(outcome->orphanedBlockCount, 0);
    EXPECT_EQ(outcome->orphanNote, "");
    EXPECT_EQ(outcome->closingText(), outcome->message);
    EXPECT_EQ(TempFolder::read(app / kOrphanedCodeFile), "Case 1'(From an earlier run)\r\n    Kept\r\n");
}

TEST(OrphanedCode, OneBlockIsNamedInTheSingularAndOtherModesSetNothingAside) {
    EXPECT_EQ(orphanedCodeNote(1), "1 block of earlier code had no item any more; it was set aside in "
                                   "MenuOrphanedCode.txt.");
    EXPECT_EQ(orphanedCodeNote(0), "");

    // The import's unused Click procedures are not set aside: only a replacement does that.
    TempFolder app;
    // No item of the demo structure matches mnuGone, so its body is not carried over.
    app.write(kVBMenuSuckedCodeFile, "Private Sub mnuGone_Click()\r\n    Lost\r\nEnd Sub\r\n*******************\r\n");
    GeneratorContext context{app.path(), nullptr, {}};
    const auto outcome = GeneratePopupMenuCode(demoStructure(), CodeMode::VBMenuSuckedCode, {}, context);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->orphanedBlockCount, 0);
    // The folder started empty, so a file of this name could come from this run alone.
    EXPECT_FALSE(fs::exists(app / kOrphanedCodeFile));
}

TEST(OrphanedCode, WhenTheSetAsideCodeCannotBeWrittenNothingIsReplaced) {
    TempFolder app;
    // A folder under the file's name makes writing the file fail, without any need to change
    // access rights.
    fs::create_directory(app / kOrphanedCodeFile);
    const auto outcome = Replacement().run(app);
    ASSERT_FALSE(outcome);
    EXPECT_NE(outcome.error().message.find(kOrphanedCodeFile), std::string::npos) << outcome.error().message;
    // The set-aside file has to be written before the main code. Otherwise a failure could leave
    // new main code in place while the hand-written code it dropped was saved nowhere.
    EXPECT_FALSE(fs::exists(app / kMainCodeFile));
}

} // namespace
} // namespace mz::test
