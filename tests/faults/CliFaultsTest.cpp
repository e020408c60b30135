/*
 * Runs the command-line program on input it has to refuse, warn about or fail on, and checks the
 * exit code, the text on standard error and the files left behind. A table supplies the refusals:
 * a function in each entry prepares its input in a fresh World and returns the command, which the
 * test runs between two snapshots of the folder. The other tests cover an application folder that
 * cannot be made, warnings that leave the exit code at 0, and output that cannot be written.
 */
#include "core/MapFile.h"
#include "tests/cli/CliRunner.h"
#include "tests/faults/FaultSupport.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

const std::string kFileForm =
    crLf({"VERSION 5.00", "Begin VB.Form Form1", "   Begin VB.Menu mnuFile", "      Caption         =   \"&File\"",
          "      Begin VB.Menu mnuOpen", "         Caption         =   \"&Open\"", "      End", "   End", "End",
          "Private Sub mnuOpen_Click()", "    MsgBox 1", "End Sub"});

struct CliCase {
    const char* name;
    // Called once the World exists, because the paths depend on it. The call also writes the input
    // files, so it has to come before the snapshot that the run is compared with.
    std::function<std::vector<std::string>(const World&)> arguments; // after --app-folder app
    int exitCode;
    std::vector<std::string> errParts;
};

std::vector<CliCase> refusedCases() {
    return {
        {"MapIsAFolder",
         [](const World& w) {
             fs::create_directory(w.path("dir.map"));
             return std::vector<std::string>{"records", w.path("dir.map")};
         },
         1,
         {"dir.map\" is a folder"}},
        {"BinaryMap",
         [](const World& w) {
             // The length is given because the literal holds NUL bytes; without it the string
             // would stop after four bytes and lose the zeros.
             return std::vector<std::string>{"check", w.put("bin.map", std::string("PK\3\4\0\0", 6))};
         },
         1,
         {"bin.map\" is not a map file: it holds binary data"}},
        {"OlderFormatMap",
         [](const World& w) {
             return std::vector<std::string>{
                 "generate", w.put("old.map", crLf({"\"Edit\",\"S  \",\"EN \",\"No\"", "\"GS\",\"\",\"\",\"\""}))};
         },
         1,
         {"old.map", "Retrofile"}},
        {"OneRowTooMany",
         [](const World& w) {
             return std::vector<std::string>{"generate", w.put("big.map", mapOfRows(31769))};
         },
         1,
         {"The structure cannot be generated:\nThe structure has 31769 rows; at most 31768"}},
        {"CarriedModeWithoutItsFile",
         [](const World& w) {
             return std::vector<std::string>{"generate", w.put("a.map", mapOfRows(2)), "--mode", "CodeWithCodeFromFrm"};
         },
         1,
         {"MenuAPIMenuSuckedCode.txt\" is missing from the application folder"}},
        {"MapPathOutsideTheCodePage",
         [](const World& w) {
             return std::vector<std::string>{"generate", w.put("a.map", mapOfRows(2)), "--map-path",
                                             "C:\\\u03A9mega\\a.map"};
         },
         1,
         {"--map-path cannot be written in the code page windows-1252"}},
        {"MissingList7File",
         [](const World& w) {
             return std::vector<std::string>{"generate", w.put("a.map", mapOfRows(2)), "--list7", w.path("l7.txt")};
         },
         1,
         {"l7.txt\" does not exist"}},
        {"FormWithoutMenus",
         [](const World& w) {
             return std::vector<std::string>{"import", w.put("bin.frm", std::string(300, '\0')), "--all", "--save",
                                             w.path("new.map")};
         },
         1,
         {"Probably wont work fine", "No VB menus found in this frm !"}},
        {"MenuNameOutsideTheCodePage",
         [](const World& w) {
             return std::vector<std::string>{
                 "import", w.put("File.frm", kFileForm), "--menu", "mnu\u4E2D", "--save", w.path("new.map")};
         },
         1,
         {"cannot be written in the code page windows-1252"}},
        {"SavingOverTheFormItself",
         [](const World& w) {
             // The form is both the source and the target, so a save that went ahead would destroy
             // the input; the snapshot comparison shows that it is still whole.
             const auto form = w.put("File.frm", kFileForm);
             return std::vector<std::string>{"import", form, "--all", "--save", form};
         },
         1,
         {"File.frm\" exists and is not a map file", "--force"}},
        {"HeadsIntoAPipe",
         [](const World& w) {
             ::mkfifo(w.path("heads").c_str(), 0644);
             // A pipe with no reader blocks an ordinary open for writing, so this case would hang
             // instead of failing if the file type were not looked at before such an open.
             return std::vector<std::string>{
                 "import",       w.put("File.frm", kFileForm), "--all", "--save", w.path("new.map"), "--list7-out",
                 w.path("heads")};
         },
         1,
         {"heads\" is not a regular file"}},
        {"ReplacementWithoutSelectCase",
         [](const World& w) {
             const auto form = w.put("Gen.frm", kFileForm + crLf({"'Menu identification number: 0123456789"}));
             return std::vector<std::string>{"replace", w.put("a.map", mapOfRows(2)), form};
         },
         1,
         {"line 13 of \"", "Gen.frm\", but no line \"Select Case menusel\" follows it"}},
        {"ConvertAMissingFolder",
         [](const World& w) {
             return std::vector<std::string>{"convert-legacy", w.path("no-such-folder")};
         },
         1,
         {"no-such-folder"}},
        {"UnknownMode",
         [](const World& w) {
             // The only entry that expects 2 rather than 1: FastCode is not a mode the program
             // accepts, so the command line itself is wrong.
             return std::vector<std::string>{"generate", w.put("a.map", mapOfRows(2)), "--mode", "FastCode"};
         },
         2,
         {"FastCode"}},
    };
}

TEST(CliFaults, RefusalsExitWithTheirCodeNameTheFileAndWriteNothing) {
    for (const auto& c : refusedCases()) {
        SCOPED_TRACE(c.name);
        World world;
        // The first use of an application folder seeds it with the shipped files; do that first.
        runCli({"--app-folder", world.app().string(), "generate", world.path("none.map")});
        std::vector<std::string> arguments = {"--app-folder", world.app().string()};
        const auto rest = c.arguments(world);
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        // Taken after the seeding run and after the inputs are written; taken earlier, those files
        // would count as written by the refused command.
        const auto before = snapshotOf(world.folder.path());
        const auto run = runCli(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        for (const auto& part : c.errParts)
            EXPECT_TRUE(contains(run.err, part)) << run.err.substr(0, 400);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(snapshotOf(world.folder.path()), before);
    }
}

TEST(CliFaults, AnApplicationFolderThatCannotBeCreatedIsNamed) {
    World world;
    const auto map = world.put("a.map", mapOfRows(2));
    // The parent of the folder is a plain file, so creating the folder fails for every user, where
    // a permission bit would not stop root.
    const auto app = world.put("plain-file", "x") + "/app";
    const auto before = snapshotOf(world.folder.path());
    for (const auto& command : std::vector<std::vector<std::string>>{{"generate", map}, {"declares", "Private"}}) {
        std::vector<std::string> arguments = {"--app-folder", app};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const auto run = runCli(arguments);
        SCOPED_TRACE(command[0]);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(contains(run.err, "plain-file/app\" is not a folder and cannot be created")) << run.err;
    }
    EXPECT_EQ(snapshotOf(world.folder.path()), before);
}

TEST(CliFaults, WarningsGoToStderrAndKeepTheExitCode) {
    World world;
    fs::create_directory(world.app());
    // The 20 bytes are 4 before the text, 15 of text and the closing NUL; the explicit length
    // keeps the NULs, the first of which would otherwise end the string at once. With the filler
    // the file is 120 bytes, and it has to come through the run unchanged.
    const std::string jet = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(100, 'J');
    world.put("app/my.mdb", jet);
    const auto generated = runCli({"--app-folder", world.app().string(), "generate", world.put("a.map", mapOfRows(2))});
    EXPECT_EQ(generated.exitCode, 0);
    EXPECT_TRUE(contains(generated.err, "my.mdb\" is not a work database of this program")) << generated.err;
    EXPECT_TRUE(contains(generated.out, "lines of code generated.")) << generated.out;
    EXPECT_EQ(TempFolder::read(world.app() / "my.mdb"), jet);

    const std::string cut = kFileForm.substr(0, kFileForm.find("      End"));
    const auto imported = runCli({"--app-folder", world.app().string(), "import", world.put("Cut.frm", cut), "--all",
                                  "--save", world.path("cut.map")});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_TRUE(contains(imported.err, "Cut.frm\" ends inside the menu \"mnuOpen\" begun at line 5")) << imported.err;
    EXPECT_TRUE(contains(TempFolder::read(world.path("cut.map")), "\"----&Open\""));

    // Without the line feeds, lone carriage returns are left as line ends. The numbers start at
    // 1000, so 1002 belongs to the third row and appears only if the rows were still split.
    std::string mac = mapOfRows(3);
    std::erase(mac, '\n');
    const auto records = runCli({"--app-folder", world.app().string(), "records", world.put("mac.map", mac)});
    EXPECT_EQ(records.exitCode, 0) << records.err;
    EXPECT_TRUE(contains(records.out, "\"ItemMagicNum\":1002")) << records.out;
}

// A write to /dev/full fails with no space left. As standard output is usually buffered, the error
// may show only at the flush, so a command that did not check it after its last write would still
// exit with 0.
TEST(CliFaults, OutputThatCannotBeWrittenIsAFailure) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full";
    World world;
    const auto map = world.put("a.map", mapOfRows(2));
    const auto form = world.put("File.frm", kFileForm);
    const std::vector<std::vector<std::string>> commands = {
        {"records", map}, {"scan", form}, {"generate", map}, {"declares", "Public"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        std::vector<std::string> arguments = {"--app-folder", world.app().string()};
        arguments.insert(arguments.end(), command.begin(), command.end());
        // Standard output on a full disk.
        const auto run = runAt(builtAppFolder() / "menuzindle-cli", arguments, {}, "/dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(contains(run.err, "could not be written to the standard output")) << run.err;
    }
}

} // namespace
} // namespace mz::test
