/*
 * Drives the command line program through generate, replace, systwister and declares, and checks
 * the exit code, both output streams and the files in the application folder. Maps and forms sit
 * in a second temporary folder, so the application folder holds just what a run or the test itself
 * put there. Exit code 0 goes with success, 1 with a refused or failed generation and 2 with wrong
 * arguments. Runs can build on each other: the replace test needs the main code of an earlier
 * generate run.
 */
#include "core/ApplicationFolder.h"
#include "core/MapFile.h"
#include "core/OutputFiles.h"
#include "core/TextFile.h"
#include "tests/cli/CliRunner.h"
#include "tests/codegen/GeneratorTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

// Compared byte for byte with the program's output, so its spelling has to stay exactly as
// printed.
const std::string kNormalClosing = "Main code has been automaticaly copyed to clipboard. Clicking any other buttons "
                                   "above outputtext box does the same.";

// Returns the path of the written map. Writing again under the same name changes the structure
// behind that path, which the replace test uses between its runs.
std::filesystem::path writeMap(const TempFolder& folder, const std::string& name, const MenuStructure& structure) {
    return folder.write(name, formatMapFile(structure.rows(), structure.settings(), structure.mapFileUniqueID()));
}

// The files in the application folder apart from the shipped ones that resolving it puts there.
std::set<std::string> outputsIn(const TempFolder& app) {
    auto names = filesIn(app.path());
    for (const auto& shipped : shippedDataFiles())
        names.erase(shipped);
    return names;
}

CliRun cli(const TempFolder& app, std::vector<std::string> arguments) {
    // The folder option goes ahead of the command. The list was taken by value, so the caller's
    // arguments stay as they were.
    arguments.insert(arguments.begin(), {"--app-folder", app.path().string()});
    return runCli(arguments);
}

TEST(GeneratorCli, GenerateWritesTheOutputSetAndPrintsTheClosingMessage) {
    TempFolder app;
    TempFolder maps;
    const auto map = writeMap(maps, "demo.map", demoStructure());
    const auto run = cli(app, {"generate", map.string(), "--map-path", "C:\\Menus\\demo.map"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kNormalClosing + "\n83 lines of code generated.\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TempFolder::read(app / kMainCodeFile), fixture("demo-MenuMainCode.txt"));
    EXPECT_EQ(TempFolder::read(app / kFormLoadCodeFile), fixture("demo-MenuFormLoadCode.txt"));

    // Without --map-path the map's absolute path is written; UTF-8 given on the command line lands
    // as code-page bytes.
    const auto plain = cli(app, {"generate", map.string()});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_NE(TempFolder::read(app / kMainCodeFile).find("'Structure saved in: " + map.string() + "\r\n"),
              std::string::npos);
    ASSERT_EQ(cli(app, {"generate", map.string(), "--map-path", "C:\\Men\xC3\xBC\\demo.map"}).exitCode, 0);
    // The two UTF-8 bytes C3 BC of the argument have become the single byte FC in the generated
    // file.
    EXPECT_NE(TempFolder::read(app / kMainCodeFile).find("'Structure saved in: C:\\Men\xFC\\demo.map\r\n"),
              std::string::npos);
}

TEST(GeneratorCli, GenerateCarriesClickBodiesByTheList7File) {
    TempFolder app;
    TempFolder maps;
    // Earlier code with a body for mnuB alone; the row of asterisks closes the procedure.
    app.write(kVBMenuSuckedCodeFile, "Private Sub mnuB_Click()\r\n    DoB\r\nEnd Sub\r\n*******************\r\n");
    const auto map = writeMap(maps, "m.map", structureOf({{"A", "SC ", "EN ", "No"}, {"B", "SC ", "EN ", "No"}}));
    // The heads stand in the order of the map's rows, A and then B. Since mnuB has a body in the
    // earlier code, B receives DoB, while A falls back to the placeholder.
    const auto list7 = maps.write("heads.txt", "Private Sub mnuA_Click()\nPrivate Sub mnuB_Click()\n");
    const auto run = cli(app, {"generate", map.string(), "--mode", "VBMenuSuckedCode", "--list7", list7.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ""); // this mode has no closing message
    const auto main = TempFolder::read(app / kMainCodeFile);
    // Case numbers need not follow the rows: B is the second row and gets 1000, A is the first and
    // gets 1001.
    EXPECT_NE(main.find("Case 1000'(B)\r\n    DoB\r\nCase Else\r\n"), std::string::npos) << main;
    EXPECT_NE(main.find("Case 1001'(A)\r\n'Here is the place"), std::string::npos);
}

TEST(GeneratorCli, ReplacePrintsHowManyBlocksOfEarlierCodeWereSetAside) {
    TempFolder app;
    TempFolder world;
    const auto map = writeMap(world, "demo.map", demoStructure());
    // This run supplies the main code that is pasted into the form below.
    ASSERT_EQ(cli(app, {"generate", map.string()}).exitCode, 0);
    // The generated code pasted into a form, with code written by hand under Font and Exit.
    std::vector<std::string> form = {"VERSION 5.00", "Begin VB.Form Form1 ", "End",
                                     "Private Sub Form_MouseUp(Button As Integer, Shift As Integer, X As Single, Y As "
                                     "Single)"};
    std::string handWritten;
    // Copies the generated lines into the form and swaps the placeholders of Font and Exit for
    // hand-written code. handWritten is set while the loop is inside one of those two blocks and
    // empty elsewhere, so the other blocks go through unchanged.
    for (const auto& line : splitLines(TempFolder::read(app / kMainCodeFile))) {
        // The two exact comparisons must come before the general "Case" test, which would
        // otherwise clear the body for these lines too. Case Else also clears it, so the code
        // after Exit is copied as it is.
        if (line == "Case 1002'(Edit/Font)")
            handWritten = "    FontDialog.Show";
        else if (line == "Case 1003'(Exit)")
            handWritten = "    Unload Me";
        else if (line.starts_with("Case"))
            handWritten.clear();
        // Within the two blocks "Stop" gives way to the hand-written line and the placeholder
        // comment is dropped; neither reaches the push_back at the end of the loop.
        if (!handWritten.empty() && (line == "Stop" || line.starts_with("'Here is the place"))) {
            if (line == "Stop")
                form.push_back(handWritten);
            continue;
        }
        form.push_back(line);
    }
    form.push_back("End Sub");
    const auto frm = world.write("Form1.frm", joinLinesCrLf(form));

    // Font is renamed: its code has no item any more.
    auto changed = demoStructure();
    auto rows = changed.rows();
    // The four dashes keep the item one level below Edit. Its path becomes Edit/Fonts, which no
    // longer matches the Edit/Font in the form's code.
    rows[1].indentedCaption = "----Fonts";
    changed.setRows(rows);
    writeMap(world, "demo.map", changed);

    const auto run = cli(app, {"replace", map.string(), frm.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Begins with a line feed because the note follows the line count on a line of its own.
    const std::string note =
        "\n1 block of earlier code had no item any more; it was set aside in MenuOrphanedCode.txt.\n";
    EXPECT_TRUE(run.out.starts_with("This is a replacement code for previously existed menu code")) << run.out;
    ASSERT_TRUE(run.out.ends_with(" lines of code generated." + note)) << run.out;
    // The block keeps its old Case line, so the reader of the file can tell which item the code
    // belonged to.
    EXPECT_EQ(TempFolder::read(app / kOrphanedCodeFile), "Case 1002'(Edit/Font)\r\n    FontDialog.Show\r\n");
    EXPECT_NE(TempFolder::read(app / kMainCodeFile).find("Case 1003'(Exit)\r\n    Unload Me\r\nCase Else"),
              std::string::npos);

    // Run again on the unchanged form with the names as they were: nothing is set aside, the message
    // is the old one alone, and the earlier set-aside code stays where it is.
    writeMap(world, "demo.map", demoStructure());
    const auto again = cli(app, {"replace", map.string(), frm.string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // 83 of the worked example; the carried bodies count every line: Bold's eight for its six.
    EXPECT_TRUE(again.out.ends_with("... !\n85 lines of code generated.\n")) << again.out;
    EXPECT_EQ(TempFolder::read(app / kOrphanedCodeFile), "Case 1002'(Edit/Font)\r\n    FontDialog.Show\r\n");
}

TEST(GeneratorCli, RefusalsGoToStderrWithExitOneAndWriteNothing) {
    TempFolder maps;
    const auto empty = writeMap(maps, "empty.map", structureOf({}));
    const auto demo = writeMap(maps, "demo.map", demoStructure());
    struct Case {
        std::vector<std::string> arguments;
        std::string stderrStart;
    };
    const Case cases[] = {
        {{"generate", empty.string()}, " No items in list box, ending....\n"},
        {{"systwister", empty.string(), "--placement", "Add"}, " No items in list box, ending....\n"},
        {{"generate", demo.string(), "--mode", "CodeWithCodeFromFrm"}, "Nothing was generated: the carried-code file"},
        {{"generate", (maps / "none.map").string()}, "The file \""},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so a file left behind can be blamed on that case.
        TempFolder app;
        const auto run = cli(app, c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments[1];
        EXPECT_TRUE(run.err.starts_with(c.stderrStart)) << run.err;
        EXPECT_EQ(run.out, "");
        // Uses outputsIn, as the shipped data files may already have been put in the folder when a
        // run is refused.
        EXPECT_EQ(outputsIn(app), std::set<std::string>{}) << c.arguments[1];
    }
}

TEST(GeneratorCli, BadUsageExitsTwo) {
    TempFolder app;
    TempFolder maps;
    const auto demo = writeMap(maps, "demo.map", demoStructure());
    // An unknown mode, a missing placement, an unknown placement, a missing visibility, and a
    // visibility in lower case: the values are case-sensitive, since "Private" is accepted
    // elsewhere.
    const std::vector<std::vector<std::string>> usages = {
        {"generate", demo.string(), "--mode", "Fancy"},
        {"systwister", demo.string()},
        {"systwister", demo.string(), "--placement", "Sideways"},
        {"declares"},
        {"declares", "private"},
    };
    for (const auto& arguments : usages)
        EXPECT_EQ(cli(app, arguments).exitCode, 2) << arguments.back();
    // Stricter than outputsIn: wrong arguments must be found before even the shipped files are put
    // in the folder.
    EXPECT_TRUE(filesIn(app.path()).empty());
}

TEST(GeneratorCli, SysTwisterReportsItsCodeLines) {
    TempFolder app;
    TempFolder maps;
    const auto map = writeMap(maps, "demo.map", demoStructure());
    const auto run =
        cli(app, {"systwister", map.string(), "--placement", "EraseAndReplace", "--map-path", "C:\\Menus\\demo.map"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with("that allso does things.\n129 lines of code generated.\n")) << run.out;
    EXPECT_EQ(TempFolder::read(app / kMainCodeFile), fixture("demo-SysMenu-EraseAndReplace.txt"));
    // The code for the form's unload event goes to a file of its own, apart from the main code.
    EXPECT_EQ(TempFolder::read(app / kFormQueryUnloadCodeFile), "SysMenuRestoreDefault(Me.hwnd)\r\n");
}

TEST(GeneratorCli, DeclaresWritesTheFileAndPrintsItsMessage) {
    TempFolder app;
    const auto run = cli(app, {"declares", "Private"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Private declares are sitting on clipboard and waiting for you, anyway you can look at them "
                       "in below text box.\n");
    EXPECT_EQ(TempFolder::read(app / kPrivateDeclaresFile), fixture("MenuPrivateDeclares.txt"));
    EXPECT_EQ(cli(app, {"declares", "Public"}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(app / kPublicDeclaresFile));
}

TEST(GeneratorCli, AForeignWorkDatabaseIsAWarningOnly) {
    TempFolder app;
    TempFolder maps;
    // 4096 bytes of the letter J are no database. The run must name the file on standard error,
    // yet generate the same 83 lines and exit with 0.
    app.write("my.mdb", std::string(4096, 'J'));
    const auto map = writeMap(maps, "demo.map", demoStructure());
    const auto run = cli(app, {"generate", map.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("my.mdb"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.ends_with("83 lines of code generated.\n"));
}

} // namespace
} // namespace mz::test
