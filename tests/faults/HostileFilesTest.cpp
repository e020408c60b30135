// Files an attacker or a careless user hands the command line: pipes, devices, huge and deep
// files, captions and paths with line breaks, planted links, full disks. Each case is a small
// generated input; the run must end in time, within its memory, with its message and exit code, and
// leave every file it was not asked to write as it was.
#include "core/FileWrite.h"
#include "core/MapFile.h"
#include "tests/cli/CliRunner.h"
#include "tests/faults/FaultSupport.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 8; // the sanitizers' build runs slower and holds more memory
#else
constexpr double kSlowdown = 1;
#endif

const std::string kLegacyMap =
    crLf({"\"Edit\",\"S  \",\"EN \",\"No\"", "\"GS\",\"\",\"\",\"\"", "\"TPM_RIGHTALIGN = &H8&\",\"\",\"\",\"\"",
          "\"TPM_LEFTBUTTON = &H0\",\"\",\"\",\"\"", "\"DEFAULT MENU COLORS\",\"\",\"\",\"\""});

std::string formWithCaption(const std::string& caption) {
    return crLf({"VERSION 5.00", "Begin VB.Form Form1", "   Begin VB.Menu mnuFile", "      Caption = \"&File\"",
                 "      Begin VB.Menu mnuOdd", "         Caption = \"" + caption + "\"", "      End", "   End", "End"});
}

// Menus nested `levels` deep, one inside the other, without indentation: a small file whose rows
// would take four characters per level each.
std::string deepForm(int levels) {
    std::string form = "VERSION 5.00\r\nBegin VB.Form Form1\r\n";
    for (int i = 0; i < levels; ++i)
        form += "Begin VB.Menu m" + std::to_string(i) + "\r\nCaption = \"x\"\r\n";
    for (int i = 0; i <= levels; ++i)
        form += "End\r\n";
    return form;
}

struct HostileCase {
    const char* name;
    std::function<std::vector<std::string>(const World&)> arguments; // after --app-folder app
    int exitCode;
    std::vector<std::string> errParts;
    std::string out = {};                 // the whole of standard output
    std::set<std::string> mayChange = {}; // files of the world the command may write, by relative path
    double maxSeconds = 2;
    long maxResidentMb = 64;
    unsigned long diskBytes = 0; // when set, the disk is full beyond this many bytes per file
};

std::vector<HostileCase> hostileCases() {
    return {
        // Pipes: refused before anything is read, so nothing waits for a writer.
        {"MapIsAPipe",
         [](const World& w) {
             return std::vector<std::string>{"records", w.fifo("pipe.map")};
         },
         1,
         {"pipe.map\" is not a regular file (a device, a pipe or a socket); it was not read."}},
        {"FormIsAPipe",
         [](const World& w) {
             return std::vector<std::string>{"import", w.fifo("pipe.frm"), "--all", "--save", w.path("new.map")};
         },
         1,
         {"pipe.frm\" is not a regular file"}},
        {"HeadsAreAPipe",
         [](const World& w) {
             return std::vector<std::string>{"generate", w.put("a.map", mapOfRows(2)), "--mode", "VBMenuSuckedCode",
                                             "--list7",  w.fifo("heads.txt")};
         },
         1,
         {"heads.txt\" is not a regular file"}},
        {"CarriedCodeIsAPipe",
         [](const World& w) {
             w.fifo("app/MenuAPIMenuSuckedCode.txt");
             return std::vector<std::string>{"generate", w.put("a.map", mapOfRows(2)), "--mode", "CodeWithCodeFromFrm"};
         },
         1,
         {"Nothing was generated: \"", "MenuAPIMenuSuckedCode.txt\" is not a regular file"}},
        {"APipeAmongTheMapsToConvert",
         [](const World& w) {
             w.fifo("maps/pipe.map");
             w.put("maps/current.map", mapOfRows(1));
             return std::vector<std::string>{"convert-legacy", w.path("maps")};
         },
         0,
         {"pipe.map\" is not a regular file"},
         "No file converted: every map file that could be read is already in the current format.\n"},

        // Devices and files without end or too large: refused by kind or by size, in little memory.
        {"MapIsDevZero",
         [](const World&) {
             return std::vector<std::string>{"records", "/dev/zero"};
         },
         1,
         {"\"/dev/zero\" is not a regular file"}},
        {"FormIsDevZero",
         [](const World& w) {
             return std::vector<std::string>{"import", "/dev/zero", "--all", "--save", w.path("new.map")};
         },
         1,
         {"\"/dev/zero\" is not a regular file"}},
        {"AReadErrorIsAMessage",
         [](const World&) {
             return std::vector<std::string>{"scan", "/proc/self/mem"};
         },
         1,
         {"The file \"/proc/self/mem\" cannot be read: Input/output error."}},
        {"MapLargerThanTheReaderTakes",
         [](const World& w) {
             return std::vector<std::string>{"records", w.sparse("huge.map", 65 * kMegabyte)};
         },
         1,
         {"huge.map\" holds 68157440 bytes, more than a map file may hold (64 MB); it was not read."}},
        {"FormLargerThanTheReaderTakes",
         [](const World& w) {
             return std::vector<std::string>{"scan", w.sparse("huge.frm", 257 * kMegabyte)};
         },
         1,
         {"huge.frm\" holds 269484032 bytes, more than a form file may hold (256 MB)"}},

        // A form nested 32 767 levels deep: refused at once, before its 2 GB of rows are built.
        {"FormNestedThousandsOfLevelsDeep",
         [](const World& w) {
             return std::vector<std::string>{"import", w.put("deep.frm", deepForm(32767)), "--all", "--save",
                                             w.path("deep.map")};
         },
         1,
         {"deep.frm\" cannot be imported: its 32767 rows, nested up to 32766 levels deep, would make a map file of ",
          " bytes, more than a map file may hold (64 MB)."},
         {},
         {},
         1,
         32},

        // What the map file or the code cannot hold.
        {"AFormCaptionWithANulByte",
         [](const World& w) {
             return std::vector<std::string>{"import", w.put("nul.frm", formWithCaption(std::string("A\0B", 3))),
                                             "--all", "--save", w.path("new.map")};
         },
         1,
         {"The structure cannot be saved, the map file cannot hold these captions:\nrow 2 \"----A<NUL>B\": a "
          "caption cannot hold a NUL byte"}},
        {"AFormCaptionWithACarriageReturn",
         [](const World& w) {
             return std::vector<std::string>{"import", w.put("cr.frm", formWithCaption("A\rMsgBox 1")), "--all",
                                             "--save", w.path("new.map")};
         },
         1,
         {"row 2 \"----A<CR>MsgBox 1\": a caption cannot hold a line break (CR or LF)"}},
        {"AMapCaptionWithACarriageReturn",
         [](const World& w) {
             return std::vector<std::string>{
                 "generate", w.put("cr.map", formatMapFile(itemsOf({newItemRow("A\rMsgBox 1")}), {}, "0123456789"))};
         },
         1,
         {"cr.map\" cannot be read at line 2: the caption holds a line break (CR)"}},
        {"AMapPathWithALineFeed",
         [](const World& w) {
             return std::vector<std::string>{"generate", w.put("a.map", mapOfRows(2)), "--map-path",
                                             "C:\\maps\nMsgBox 1"};
         },
         1,
         {"The structure cannot be generated:\nThe map path \"C:\\maps<LF>MsgBox 1\" holds a line break (CR or "
          "LF)"}},
        {"AFolderNameWithALineFeed",
         [](const World& w) {
             return std::vector<std::string>{"systwister", w.put("odd\nMsgBox 1/a.map", mapOfRows(2)), "--placement",
                                             "Add"};
         },
         1,
         {"odd<LF>MsgBox 1/a.map\" holds a line break"}},
        {"AnEmptySaveName",
         [](const World& w) {
             return std::vector<std::string>{"import", w.put("f.frm", formWithCaption("Open")), "--all", "--save", ""};
         },
         2,
         {"--save: a file name is needed"}},

        // Links planted where the program writes its own files or rewrites the user's.
        {"OutputFileIsAPlantedLink",
         [](const World& w) {
             w.put("outside.txt", "the file the link points to");
             w.link("app/MenuMainCode.txt", w.path("outside.txt"));
             return std::vector<std::string>{"generate", w.put("a.map", mapOfRows(2))};
         },
         1,
         {"MenuMainCode.txt\" is a symbolic link; it was not replaced, so that the file it points to is not "
          "written."}},
        {"AMapToConvertIsALink",
         [](const World& w) {
             w.put("elsewhere.map", kLegacyMap);
             w.link("maps/link.map", w.path("elsewhere.map"));
             w.put("maps/old.map", kLegacyMap);
             return std::vector<std::string>{"convert-legacy", w.path("maps")};
         },
         1,
         {"link.map\" is a symbolic link"},
         "1 of 2 files converted\n",
         {"maps/old.map"}},
        {"NoMapCouldBeConverted",
         [](const World& w) {
             w.put("elsewhere.map", kLegacyMap);
             w.link("maps/link.map", w.path("elsewhere.map"));
             return std::vector<std::string>{"convert-legacy", w.path("maps")};
         },
         1,
         {"link.map\" is a symbolic link"},
         "No file converted\n"},

        // A disk that fills up while the output set is written: the earlier set stays whole.
        {"DiskFullDuringTheOutputSet",
         [](const World& w) {
             runCli({"--app-folder", w.app().string(), "generate",
                     w.put("earlier.map", formatMapFile(itemsOf({{"Open", "SC ", "ENC", "Yes"}}), {}, "0555555555"))});
             return std::vector<std::string>{"generate", w.put("a.map", mapOfRows(300))};
         },
         1,
         {"could not be written: File too large"},
         {},
         {},
         2,
         64,
         6000},
    };
}

TEST(HostileFiles, EachIsRefusedInTimeAndMemoryWithItsMessageAndNothingElseChanges) {
    for (const auto& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        World world;
        // The first use of an application folder seeds it with the shipped files; do that first.
        runCli({"--app-folder", world.app().string(), "generate", world.path("none.map")});
        std::vector<std::string> arguments = {"--app-folder", world.app().string()};
        const auto rest = c.arguments(world);
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        auto before = snapshotOf(world.folder.path());
        CliRun run;
        {
            std::optional<FileSizeLimit> diskFull;
            if (c.diskBytes)
                diskFull.emplace(c.diskBytes);
            run = runAt(builtAppFolder() / "menuzindle-cli", arguments, {}, {}, 30);
        }
        ASSERT_FALSE(run.timedOut) << "the command hung";
        std::cout << "[          ] " << c.name << ": " << run.seconds << " s, " << run.maxResidentKb / 1024
                  << " MB at most\n";
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        for (const auto& part : c.errParts)
            EXPECT_TRUE(contains(run.err, part)) << run.err.substr(0, 600);
        EXPECT_EQ(run.out, c.out);
        EXPECT_LT(run.seconds, c.maxSeconds * kSlowdown);
        EXPECT_LT(run.maxResidentKb, c.maxResidentMb * 1024 * kSlowdown);
        auto after = snapshotOf(world.folder.path());
        for (const auto& name : c.mayChange) {
            EXPECT_NE(before[name], after[name]) << name << " was to be written";
            before.erase(name);
            after.erase(name);
        }
        EXPECT_EQ(after, before);
    }
}

// Seeding a new application folder copies each shipped file whole or not at all, says what it could
// not copy, and mends a copy that an interrupted copy left cut, never a file the user changed.
TEST(HostileFiles, SeedingCopiesWholeFilesRepairsCutOnesAndKeepsTheUsers) {
    const auto shipped = [](const std::string& name) { return TempFolder::read(builtAppFolder() / name); };
    const std::string help = shipped("Zindle.hlp");
    struct Case {
        const char* name;
        std::function<void(const World&)> prepare;
        unsigned long diskBytes;
        std::vector<std::string> errParts;           // empty: nothing said
        std::map<std::string, std::string> expected; // files of the folder after the run; "" stands for absent
    };
    const Case cases[] = {
        {"NearlyFullDisk",
         [](const World&) {},
         1000,
         {"The shipped file \"Zindle.hlp\" could not be copied into the application folder: The file \"",
          "Zindle.hlp\" could not be written: File too large."},
         {{"Zindle.hlp", ""},
          {"InetAdress.txt", shipped("InetAdress.txt")},
          {"ThanksAndLinks.txt", shipped("ThanksAndLinks.txt")}}},
        {"CutAndEmptyCopies",
         [&](const World& w) {
             w.put("app/Zindle.hlp", help.substr(0, 4096));
             w.put("app/InetAdress.txt", "");
         },
         0,
         {},
         {{"Zindle.hlp", help}, {"InetAdress.txt", shipped("InetAdress.txt")}}},
        {"ChangedByTheUser",
         [&](const World& w) {
             w.put("app/Zindle.hlp", "<p>my own help</p>");
             w.put("app/ThanksAndLinks.txt", shipped("ThanksAndLinks.txt") + "TeamLink=https://example.org/mine/\r\n");
             w.put("outside.txt", "");
             w.link("app/InetAdress.txt", w.path("outside.txt"));
         },
         0,
         {},
         {{"Zindle.hlp", "<p>my own help</p>"},
          {"ThanksAndLinks.txt", shipped("ThanksAndLinks.txt") + "TeamLink=https://example.org/mine/\r\n"},
          {"InetAdress.txt", ""}}}, // through the link: the empty file it points to stays empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        fs::create_directories(world.app());
        c.prepare(world);
        CliRun run;
        {
            std::optional<FileSizeLimit> diskFull;
            if (c.diskBytes)
                diskFull.emplace(c.diskBytes);
            run = runCli({"--app-folder", world.app().string(), "generate", world.path("missing.map")});
        }
        EXPECT_EQ(run.exitCode, 1); // the map is missing; the folder was taken all the same
        for (const auto& part : c.errParts)
            EXPECT_TRUE(contains(run.err, part)) << run.err;
        if (c.errParts.empty()) {
            EXPECT_FALSE(contains(run.err, "shipped file")) << run.err;
        }
        for (const auto& [name, bytes] : c.expected) {
            if (bytes.empty() && !fs::is_symlink(world.app() / name))
                EXPECT_FALSE(fs::exists(world.app() / name)) << name << ": no cut copy is left";
            else
                EXPECT_EQ(TempFolder::read(world.app() / name), bytes) << name;
        }
        for (const auto& entry : fs::directory_iterator(world.app()))
            EXPECT_FALSE(isTemporaryFileName(entry.path().filename().string())) << entry.path();
    }
    // Once there is room again, the next start copies what was missing.
    World world;
    {
        FileSizeLimit diskFull(1000);
        runCli({"--app-folder", world.app().string(), "generate", world.path("missing.map")});
    }
    const auto again = runCli({"--app-folder", world.app().string(), "generate", world.path("missing.map")});
    EXPECT_FALSE(contains(again.err, "shipped file")) << again.err;
    EXPECT_EQ(TempFolder::read(world.app() / "Zindle.hlp"), help);
}

// What a killed writer leaves, a temporary of the program's own pattern, goes with the next write into
// its folder; files of other names stay, however much they look alike.
TEST(HostileFiles, TheNextWriteRemovesTheTemporariesOfDeadRunsOnly) {
    World world;
    runCli({"--app-folder", world.app().string(), "generate", world.path("none.map")});
    const std::vector<std::string> stale = {".MenuMainCode.txt.menuzindle-AbC123",
                                            "..menuzindle-journal.menuzindle-x1Y2z3"};
    const std::vector<std::string> kept = {".notes.txt.Ab12Cd", "menuzindle-AbC123", ".notes.menuzindle-AbC12",
                                           ".notes.menuzindle-AbC12!"};
    for (const auto& name : stale)
        world.put("app/" + name, std::string(100000, 'x'));
    for (const auto& name : kept)
        world.put("app/" + name, "the user's");
    world.put("maps/.a.map.menuzindle-QwErTy", "a killed save");

    const auto declares = runCli({"--app-folder", world.app().string(), "declares", "Private"});
    EXPECT_EQ(declares.exitCode, 0) << declares.err;
    const auto imported =
        runCli({"--app-folder", world.app().string(), "import", world.put("f.frm", formWithCaption("Open")), "--all",
                "--save", world.path("maps/a.map")});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;

    for (const auto& name : stale)
        EXPECT_FALSE(fs::exists(world.app() / name)) << name;
    for (const auto& name : kept)
        EXPECT_EQ(TempFolder::read(world.app() / name), "the user's") << name;
    EXPECT_FALSE(fs::exists(world.folder / "maps/.a.map.menuzindle-QwErTy"));
    EXPECT_TRUE(fs::exists(world.folder / "maps/a.map"));
}

} // namespace
} // namespace mz::test
