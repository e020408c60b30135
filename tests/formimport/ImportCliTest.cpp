/*
 * Runs the scan and import commands through runCli and judges them by exit code, output text and
 * the files left on disk. The scan tests expect one line per top-level menu, name and caption
 * parted by a tab. The import tests work in a TempFolder: MenuVBMenuSuckedCode.txt appears in the
 * folder given as --app-folder, the map and the procedure heads at the paths named on the command
 * line. Exit code 1 stands for a refused or failed run, 2 for a wrong set of options.
 */
#include "tests/cli/CliRunner.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/formimport/GeneratedForm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

std::string ownForm(const char* name) {
    return (ownFormsFolder() / name).string();
}

// mnuOpen has a Click procedure and mnuExit has none, so an import can show that heads are listed
// for both while code is carried for one.
const std::string kFileMenuForm = crLf(
    {"VERSION 5.00", "Begin VB.Form Form1 ", "   Caption         =   \"Form1\"", "   Begin VB.Menu mnuFile ",
     "      Caption         =   \"&File\"", "      Begin VB.Menu mnuOpen ", "         Caption         =   \"&Open\"",
     "      End", "      Begin VB.Menu mnuExit ", "         Caption         =   \"E&xit\"", "      End", "   End",
     "End", "Attribute VB_Name = \"Form1\"", "Private Sub mnuOpen_Click()", "    OpenFile", "End Sub"});

// Counts line feeds, so a CR LF pair counts once and a last line without a line end is not
// counted.
std::size_t countLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

using ScanCliForms = FormTableTest;

TEST_P(ScanCliForms, ListsTheTopLevelMenusOfTheForm) {
    const FixtureForm& fixture = GetParam().form;
    const auto run = runCli({"scan", GetParam().path().string()});
    // Compares presence with the flag, so an unexpected warning fails just like a missing one.
    EXPECT_EQ(run.err.find("Probably wont work fine") != std::string::npos, fixture.versionWarning) << run.err;
    // A form without top-level menus is an error for scan, not an empty listing.
    if (fixture.menusByLevel[0] == 0) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("No VB menus found in this frm !\n"), std::string::npos) << run.err;
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(countLines(run.out), static_cast<std::size_t>(fixture.menusByLevel[0])) << run.out;
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    // firstTopName may be null, and building a std::string from null is undefined. rfind with
    // position 0 can match only at the start, so this is a prefix test on the first output line.
    if (fixture.firstTopName) {
        EXPECT_EQ(run.out.rfind(std::string(fixture.firstTopName) + "\t" + fixture.firstTopCaption + "\n", 0), 0u)
            << run.out;
    }
}

MZ_INSTANTIATE_FORM_TABLES(ScanCliForms);

TEST(ScanCli, PrintsCodePageTextAsUtf8) {
    const auto run = runCli({"scan", ownForm("Praxis.frm")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // C3 B3 is ó in UTF-8. The hex escape stops at the r because that is no hex digit; a letter
    // from a to f there would be swallowed into it.
    EXPECT_NE(run.out.find("mnuRelatorio\t&Relat\xC3\xB3rios\n"), std::string::npos) << run.out;
}

TEST_F(RealFormTest, ScanPrintsCodePageTextAsUtf8) {
    const auto run = runCli({"scan", (realFormsFolder() / "mapatrocinio__VB6.Projetos__MDI.frm").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("snuLaboratorio\t&Laborat\xC3\xB3rio\n"), std::string::npos) << run.out;
}

TEST(ImportCli, ChosenMenuWritesMapHeadsAndCarriedCode) {
    TempFolder world;
    const auto frm = world.write("File.frm", kFileMenuForm);
    const auto map = world / "file.map";
    const auto list7 = world / "list7.txt";
    const auto run = runCli({"--app-folder", world.path().string(), "import", frm.string(), "--menu", "mnuFile",
                             "--save", map.string(), "--list7-out", list7.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");

    const std::string saved = TempFolder::read(map);
    // Pins only the first digit of the identifier. It is an ASSERT because the checks after it cut
    // the text at the end of this line.
    ASSERT_EQ(saved.rfind("\"Map file Unique ID\",\"0", 0), 0u) << saved;
    // Skips the identifier line. Choosing mnuFile gives its two items as unindented rows and no
    // row for &File itself.
    EXPECT_EQ(saved.substr(saved.find("\r\n") + 2),
              crLf({"\"&Open\",\"SC \",\"EN \",\"No\"", "\"E&xit\",\"SC \",\"EN \",\"No\"", "\"GS\",\"\",\"\",\"\"",
                    "\"TPM_RIGHTALIGN = &H8&\",\"\",\"\",\"\"", "\"TPM_LEFTBUTTON = &H0\",\"\",\"\",\"\"",
                    "\"DEFAULT MENU COLORS\",\"\",\"\",\"\""}));
    // mnuExit gets a head although the form has no procedure for it; the carried code below holds
    // only the procedure that exists.
    EXPECT_EQ(TempFolder::read(list7), crLf({"Private Sub mnuOpen_Click()", "Private Sub mnuExit_Click()"}));
    EXPECT_EQ(TempFolder::read(world / "MenuVBMenuSuckedCode.txt"),
              crLf({"Private Sub mnuOpen_Click()", "    OpenFile", "End Sub", "*******************"}));

    // Importing into the same map again keeps its identifier, as "Save structure" does.
    const std::string identifierLine = saved.substr(0, saved.find("\r\n"));
    // The map exists by now, yet no --force is needed because it already is a map file. With --all
    // the rows are replaced and &File becomes the first.
    ASSERT_EQ(runCli({"--app-folder", world.path().string(), "import", frm.string(), "--all", "--save", map.string()})
                  .exitCode,
              0);
    EXPECT_EQ(TempFolder::read(map).rfind(identifierLine + "\r\n\"&File\",", 0), 0u) << TempFolder::read(map);
}

TEST(ImportCli, FailedOrRefusedImportWritesNothing) {
    TempFolder world;
    const auto app = world / "app";
    fs::create_directories(app);
    const auto frm = world.write("File.frm", kFileMenuForm);
    const auto foreign = world.write("notes.txt", "not a map\r\n");
    const auto carried = app / "MenuVBMenuSuckedCode.txt";
    const auto list7 = world / "list7.txt";
    const auto newMap = world / "new.map";

    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        const char* message;
    };
    // The cases share one folder, so a file left behind by one would also fail the checks of those
    // after it. The last has a usable form and map path and fails on the heads file alone.
    const Case cases[] = {
        {"foreign file without --force", {frm.string(), "--all", "--save", foreign.string()}, "--force"},
        {"unknown menu", {frm.string(), "--menu", "mnuNone", "--save", newMap.string()}, "mnuNone"},
        {"caption the map cannot hold", {ownForm("About.frm"), "--all", "--save", newMap.string()}, "double-quote"},
        {"missing form", {(world / "none.frm").string(), "--all", "--save", newMap.string()}, "none.frm"},
        {"heads into a missing folder",
         {frm.string(), "--all", "--save", newMap.string(), "--list7-out", (world / "no" / "l7.txt").string()},
         "l7.txt"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--app-folder", app.string(), "import"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto run = runCli(arguments);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(TempFolder::read(foreign), "not a map\r\n");
        EXPECT_FALSE(fs::exists(carried));
        EXPECT_FALSE(fs::exists(newMap));
        EXPECT_FALSE(fs::exists(list7));
    }

    // A failure after the map and the carried code were written gives both their old bytes back.
    const std::string oldMap = "\"Map file Unique ID\",\"0000000007\",\"\",\"\"\r\n\"GS\",\"\",\"\",\"\"\r\n";
    // old.map is a map file, so the run is not refused for lack of --force as notes.txt was, and
    // gets as far as the heads file in the missing folder.
    const auto existingMap = world.write("old.map", oldMap);
    world.write("app/MenuVBMenuSuckedCode.txt", "earlier import\r\n");
    const auto late = runCli({"--app-folder", app.string(), "import", frm.string(), "--all", "--save",
                              existingMap.string(), "--list7-out", (world / "no" / "l7.txt").string()});
    EXPECT_EQ(late.exitCode, 1);
    EXPECT_EQ(TempFolder::read(existingMap), oldMap);
    EXPECT_EQ(TempFolder::read(carried), "earlier import\r\n");
    // Removed so that its existence after the forced run proves that this run wrote it.
    fs::remove(carried);

    const auto forced =
        runCli({"--app-folder", app.string(), "import", frm.string(), "--all", "--save", foreign.string(), "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(TempFolder::read(foreign).rfind("\"Map file Unique ID\"", 0), 0u);
    EXPECT_TRUE(fs::exists(carried));
}

TEST(ImportCli, UsageAndWarnings) {
    TempFolder world;
    const auto map = (world / "x.map").string();
    const auto frm = ownForm("Druck.frm");
    // Three usage errors in turn: neither --menu nor --all, both together, and no --save.
    EXPECT_EQ(runCli({"--app-folder", world.path().string(), "import", frm, "--save", map}).exitCode, 2);
    EXPECT_EQ(
        runCli({"--app-folder", world.path().string(), "import", frm, "--all", "--menu", "mnuHilfe", "--save", map})
            .exitCode,
        2);
    EXPECT_EQ(runCli({"--app-folder", world.path().string(), "import", frm, "--all"}).exitCode, 2);

    // A VB4 form: the warning goes to stderr, the import goes on.
    const auto run =
        runCli({"--app-folder", world.path().string(), "import", frm, "--menu", "mnuHilfe", "--save", map});
    EXPECT_EQ(run.exitCode, 0);
    // Compared whole, so the warning must be the only text on stderr.
    EXPECT_EQ(run.err, "Probably wont work fine as it is not correct (vb 6.0) frm,  but hey why not try it anyway\n");
    EXPECT_EQ(run.out, "");
}

TEST(ImportCli, LargeFormImportsAndCarriesOverInWellUnderASecond) {
    TempFolder world;
    const auto frm = world.write("big.frm", generatedForm(5000));
    const auto map = world / "big.map";
    // steady_clock does not jump when the system time is changed. The span leaves out building the
    // form and reading the results.
    const auto start = std::chrono::steady_clock::now();
    const auto run =
        runCli({"--app-folder", world.path().string(), "import", frm.string(), "--all", "--save", map.string()});
    // Under AddressSanitizer the only use, the time limit below, may be compiled out, which would
    // leave the variable unused.
    [[maybe_unused]] const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto carried = TempFolder::read(world / "MenuVBMenuSuckedCode.txt");
    // 5000 rows plus five fixed lines: the identifier line before them and four after them, from
    // GS to DEFAULT MENU COLORS.
    EXPECT_EQ(countLines(TempFolder::read(map)), 5005u);
    EXPECT_EQ(countLines(carried), 5000u * 17);
    EXPECT_NE(carried.find("Private Sub mnu4999_Click()\r\n    Debug.Print \"item 4999 line 0\"\r\n"),
              std::string::npos);
#if !defined(__SANITIZE_ADDRESS__)
    // About 60 ms on a developer machine; the bound leaves room for a loaded CI machine.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 1000);
#endif
}

} // namespace
} // namespace mz::test
