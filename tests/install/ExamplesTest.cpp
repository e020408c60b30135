/*
 * Runs the command-line program on the maps and the form under examples/ and checks its exit
 * status, its output and the files it writes. Runs work in a TempFolder made inside the test and
 * handed over with --app-folder, so one test's generated files cannot satisfy another's checks.
 * The exit status is asserted before generated files are read, since those checks mean nothing
 * after a failed run. Two further tests compare the documentation with the folder's content and
 * put the generated code through a syntax checker for both targets.
 */
#include "tests/cli/CliRunner.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VbSyntaxChecker.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

// The program reads these files in place in the source tree, except legacy.map, which is converted
// in a copy.
const fs::path kExamples = fs::path(MZ_SOURCE_DIR) / "examples";

// Counts matches that do not overlap, because the search resumes behind the whole match: "aaaa"
// holds "aa" twice. The piece must not be empty, or the search would resume at the same place and
// never end.
std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

// Every map example loads, checks clean and generates; what it shows off must reach the code.
TEST(Examples, EachMapChecksCleanAndGeneratesWhatItShowsOff) {
    // The pieces in inMainCode may stand anywhere in MenuMainCode.txt and in any order; otherFiles
    // need only exist, their content is not looked at.
    struct Case {
        const char* map;
        std::vector<std::string> inMainCode;
        std::vector<std::string> otherFiles;
    };
    const std::vector<Case> cases = {
        {"demo.map",
         {"MFT_SEPARATOR", "MFS_DEFAULT", "MFS_CHECKED", "MenuPicBox0123456789(0)"},
         {"MenuPicturesComment.txt", "MenuGeneralSectionCode.txt", "MenuFormLoadCode.txt"}},
        {"everything.map",
         {"MFT_SEPARATOR", "MFT_RADIOCHECK", "MFT_MENUBARBREAK", "MFT_MENUBREAK", "MFS_GRAYED", "MFS_DISABLED",
          "MFS_DEFAULT", "MFS_CHECKED", "MFS_UNCHECKED", "'(File/Recent files/Older/Last year/February)",
          "MenuPicBox0424242424(1),MenuPicBox0424242424(2)", "TPM_CENTERALIGN", "TPM_RIGHTBUTTON",
          "SetSysColors 1, COLOR_MENU,16777215", "SetSysColors 1, COLOR_MENUTEXT,8388608"},
         {"MenuPicturesComment.txt", "MenuGeneralSectionCode.txt", "MenuFormLoadCode.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        TempFolder app;
        const auto map = (kExamples / c.map).string();
        // A clean map is silent on stdout. These are EXPECT checks, so generation is still tried
        // for a map that fails here.
        const auto check = runCli({"--app-folder", app.path().string(), "check", map});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        EXPECT_EQ(check.out, "");

        const auto generate = runCli({"--app-folder", app.path().string(), "generate", map});
        ASSERT_EQ(generate.exitCode, 0) << generate.err;
        EXPECT_NE(generate.out.find("lines of code generated."), std::string::npos) << generate.out;
        const auto mainCode = TempFolder::read(app / "MenuMainCode.txt");
        for (const auto& piece : c.inMainCode)
            EXPECT_NE(mainCode.find(piece), std::string::npos) << piece;
        for (const auto& file : c.otherFiles)
            EXPECT_TRUE(fs::exists(app / file)) << file;
    }
}

// The worked example of a map file is demo.map: saved at C:\Menus\demo.map it gives the 107 lines of
// main code that the generator's own tests hold.
TEST(Examples, TheDemoMapIsTheWorkedExample) {
    TempFolder app;
    // The output is compared with a fixture in full, so the map's path must not vary with the
    // place of the checkout; --map-path supplies a fixed one.
    const auto run = runCli({"--app-folder", app.path().string(), "generate", (kExamples / "demo.map").string(),
                             "--map-path", "C:\\Menus\\demo.map"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto mainCode = TempFolder::read(app / "MenuMainCode.txt");
    // Only CRLF pairs count, so a line ended by a bare LF would be missing from the 107.
    EXPECT_EQ(countOf(mainCode, "\r\n"), 107u);
    EXPECT_EQ(mainCode, TempFolder::read(fs::path(MZ_SOURCE_DIR) / "tests/codegen/fixtures/demo-MenuMainCode.txt"));

    const auto records = runCli({"--app-folder", app.path().string(), "records", (kExamples / "demo.map").string()});
    ASSERT_EQ(records.exitCode, 0) << records.err;
    EXPECT_EQ(countOf(records.out, "\"ControlIndex\""), 5u);
    // A backward search that begins at position 0 can match only there, which makes this a test of
    // how the text starts.
    EXPECT_EQ(records.out.rfind("{\"TopMenuNum\":2,", 0), 0u) << records.out;
}

TEST(Examples, TheLegacyMapIsRefusedUntilConvertedAndThenKeepsEveryRow) {
    // The conversion rewrites files in place, so it gets a copy and the example itself stays in
    // the older format for the next run.
    TempFolder folder;
    const auto original = TempFolder::read(kExamples / "legacy.map");
    const auto map = folder.write("legacy.map", original);
    const auto before = runCli({"--app-folder", folder.path().string(), "records", map.string()});
    EXPECT_EQ(before.exitCode, 1);
    EXPECT_NE(before.err.find("converted with Retrofile"), std::string::npos) << before.err;

    const auto convert = runCli({"--app-folder", folder.path().string(), "convert-legacy", folder.path().string()});
    ASSERT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_EQ(convert.out, "Some files succesfuly converted\n");
    const auto converted = TempFolder::read(map);
    ASSERT_GT(converted.size(), original.size());
    EXPECT_EQ(converted.rfind("\"Map file Unique ID\",\"0", 0), 0u) << converted;
    // Conversion puts one line in front. Cutting behind the first CRLF, with 2 added to step over
    // the pair itself, must give back the old text byte for byte.
    EXPECT_EQ(converted.substr(converted.find("\r\n") + 2), original) << "every old line kept as it was";

    const auto records = runCli({"--app-folder", folder.path().string(), "records", map.string()});
    ASSERT_EQ(records.exitCode, 0) << records.err;
    // Four lines of the old file give no record, so a file of 12 lines would have to yield 8.
    EXPECT_EQ(countOf(records.out, "\"ControlIndex\""), countOf(original, "\r\n") - 4) << "no row lost";
    EXPECT_NE(records.out.find("\"Caption\":\"Open\""), std::string::npos) << "the first row survives";
    EXPECT_EQ(runCli({"--app-folder", folder.path().string(), "check", map.string()}).exitCode, 0);
}

TEST(Examples, TheFormImportsWithItsClickCodeCarriedIntoTheGeneratedCode) {
    TempFolder app;
    const auto form = (kExamples / "Notes.frm").string();
    const auto scan = runCli({"--app-folder", app.path().string(), "scan", form});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    // Only top menus are listed: &Copy, which the import below finds under &Edit, does not appear.
    EXPECT_EQ(scan.out, "mnuFile\t&File\nmnuEdit\t&Edit\nmnuHelp\t&Help\n");

    const auto map = app / "notes.map";
    // A single run imports, saves and generates, so the saved map and MenuMainCode.txt checked
    // below come from the same import.
    const auto import =
        runCli({"--app-folder", app.path().string(), "import", form, "--all", "--save", map.string(), "--generate"});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    const auto saved = TempFolder::read(map);
    // The CRLF at both ends makes this match one whole line, not a piece of a longer one.
    EXPECT_NE(saved.find("\r\n\"----/separator/\",\"SC \",\"EN \",\"No\"\r\n"), std::string::npos)
        << "the \"-\" caption is a separator: " << saved;
    // Each level below the top menu adds four dashes: &Lower, at &Edit/C&hange case/&Lower, is two
    // levels down and carries eight.
    EXPECT_NE(saved.find("\r\n\"--------&Lower\","), std::string::npos) << saved;

    const auto mainCode = TempFolder::read(app / "MenuMainCode.txt");
    // Each piece joins the comment with the item's path to the code right after it, so code
    // attached to the wrong item would not match.
    for (const auto& body : {"'(&Edit/&Copy)\r\n    Clipboard.Clear\r\n    Clipboard.SetText txtNote.SelText\r\n",
                             "'(&Edit/C&hange case/&Lower)\r\n    txtNote.SelText = LCase$(txtNote.SelText)\r\n",
                             "'(&Help/&About Notes...)\r\n    MsgBox \"Notes 1.0\", vbInformation, \"About Notes\"\r\n",
                             "'(&File/&Open...)\r\n    Dim fileNumber As Integer\r\n"})
        EXPECT_NE(mainCode.find(body), std::string::npos) << body;
}

// The README and the man pages show commands on the examples; each file they name must ship.
TEST(Examples, TheDocumentationNamesOnlyExamplesThatShip) {
    // Counts the names found, so that the test cannot pass merely because the search matched
    // nothing.
    int named = 0;
    for (const char* document : {"README.md", "docs/menuzindle-cli.1", "docs/menuzindle.1", "docs/retrofile.1"}) {
        const std::string text = TempFolder::read(fs::path(MZ_SOURCE_DIR) / document);
        ASSERT_FALSE(text.empty()) << document;
        for (auto at = text.find("examples/"); at != std::string::npos; at = text.find("examples/", at + 1)) {
            const auto start = at + std::string("examples/").size();
            // A name runs to the first character outside this set. The dot is in the set, so a
            // full stop directly behind a name in the documents would be taken as part of it. At
            // the end of the text the result is npos, and substr then takes the rest.
            const auto end =
                text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-", start);
            const std::string name = text.substr(start, end - start);
            if (name.empty())
                continue; // the folder itself
            EXPECT_TRUE(fs::is_regular_file(kExamples / name)) << document << " names examples/" << name;
            ++named;
        }
    }
    EXPECT_GT(named, 0);
}

// What the examples generate is what a user pastes first: every file must read as the target's
// compiler reads it, VB6 or 64-bit VBA7.
TEST(Examples, EveryFileTheyGenerateReadsAsValidCodeOfEachTarget) {
    struct Run {
        std::vector<std::string> arguments;
        const char* written; // a file the run must write, so that the check has something to read
        MainCodeKind mainCode = MainCodeKind::ProcedureBody;
    };
    // The list grows to 11 runs: two for the declares, four for each of the two maps and one
    // import. With two targets that makes 22 runs of the program.
    std::vector<Run> runs = {{{"declares", "Private"}, "MenuPrivateDeclares.txt"},
                             {{"declares", "Public"}, "MenuPublicDeclares.txt"}};
    for (const char* map : {"demo.map", "everything.map"}) {
        const auto path = (kExamples / map).string();
        runs.push_back({{"generate", path}, "MenuGeneralSectionCode.txt"});
        for (const char* placement : {"EraseAndReplace", "Insert", "Add"})
            runs.push_back({{"systwister", path, "--placement", placement}, "MenuMainCode.txt", MainCodeKind::Module});
    }
    // The empty string after --save holds the place of a path that is not known yet, since each
    // run gets its folder only in the loop below.
    runs.push_back(
        {{"import", (kExamples / "Notes.frm").string(), "--all", "--save", "", "--generate"}, "MenuMainCode.txt"});
    const std::pair<const char*, VbDialect> targets[] = {{"vb6", VbDialect::VB6}, {"vba7", VbDialect::VBA7}};
    for (const auto& [target, dialect] : targets) {
        for (const auto& run : runs) {
            TempFolder app;
            std::vector<std::string> arguments = {"--app-folder", app.path().string(), "--target", target};
            for (const auto& argument : run.arguments)
                arguments.push_back(argument.empty() ? (app / "notes.map").string() : argument);
            // The trace reads the first two arguments, so every run needs at least two. The last
            // one tells the three placements apart.
            SCOPED_TRACE(std::string(target) + " " + run.arguments[0] + " " + run.arguments[1] + " " +
                         run.arguments.back());
            const auto result = runCli(arguments);
            ASSERT_EQ(result.exitCode, 0) << result.err;
            ASSERT_TRUE(fs::exists(app / run.written));
            // Comparing with an empty list, rather than asking whether it is empty, prints the
            // problems themselves on failure.
            EXPECT_EQ(generatedCodeProblems(app.path(), run.mainCode, dialect), std::vector<std::string>{});
            // The header comment names the target; VB6 headers stay as they were.
            const std::string written = TempFolder::read(app / run.written);
            // Comparing two booleans checks both directions: the line must be there for VBA7 and
            // must be absent for VB6.
            EXPECT_EQ(written.find("'Target: VBA7 / twinBASIC (32 and 64 bit)\r\n") != std::string::npos,
                      dialect == VbDialect::VBA7);
        }
    }
}

} // namespace
} // namespace mz::test
