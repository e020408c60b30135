#include "core/CodePage.h"
#include "tests/cli/CliRunner.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"
#include "tests/support/VbSyntaxChecker.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mz::test {
namespace {
namespace fs = std::filesystem;

std::string ownScript(const char* name) {
    return (ownFormsFolder() / name).string();
}

// The rows of a saved map file, read back in its code page: the lines between the identifier line
// and "GS", each as the file writes it ("caption","type","state","picture").
std::vector<std::string> mapRows(const fs::path& map, const char* page) {
    const CodePage& codePage = *CodePage::byName(page);
    std::vector<std::string> rows;
    for (const std::string& line : splitLines(TempFolder::read(map))) {
        if (line == "\"GS\",\"\",\"\",\"\"")
            break;
        if (!line.starts_with("\"Map file Unique ID\""))
            rows.push_back(codePage.toUtf8(line));
    }
    return rows;
}

std::string row(const std::string& caption, const char* type, const char* state) {
    return "\"" + caption + "\",\"" + type + "\",\"" + state + "\",\"No\"";
}

const char* const kSeparatorType = "S  ";
const char* const kSeparatorState = "EN ";

// Expected rows written from the scripts' text by hand (the flags as the import maps them: CHECKED
// and MFS_CHECKED a started check mark, MFT_RADIOCHECK a radio mark, GRAYED / MFS_GRAYED G, INACTIVE /
// MFS_DISABLED D, MENUBARBREAK L, MENUBREAK N, MFS_DEFAULT bold; no check style leaves the state's
// last column blank).
struct ScriptImportCase {
    const char* script;
    const char* page;
    std::vector<std::string> selection;
    std::vector<std::string> rows;
    const char* note; // a piece of what stderr must hold, or "" for nothing at all
};

const ScriptImportCase kScriptImports[] = {
    {"Sketch.rc",
     "windows-1252",
     {"--menu", "IDR_SKETCH_CONTEXT"},
     // MENUEX with ids and macros; the one POPUP "" of a shortcut menu is unwrapped.
     {row("&Select", "S  ", "EB "), row("/separator/", kSeparatorType, kSeparatorState), row("&Line", "SR ", "ENU"),
      row("&Rectangle", "SR ", "ENC"), row("&Ellipse", "SRL", "ENU"),
      row("/separator/", kSeparatorType, kSeparatorState), row("&Lock", "S  ", "DN "), row("&Unlock", "S  ", "GN "),
      row("&Arrange", "S N", "EN "), row("----Bring to &Front", "S  ", "EN "), row("----Send to &Back", "SC ", "EBC")},
     "\"resource.h\" (line 3), \"winres.h\" (line 6)"},
    {"Sketch.rc",
     "windows-1252",
     {"--all"},
     // Every menu, nested popups, every MENU flag, both languages; the _DEBUG item is left out.
     {row("&File", "S  ", "EN "),
      row("----&New", "S  ", "EN "),
      row("----&Open...", "S  ", "EN "),
      row("----/separator/", kSeparatorType, kSeparatorState),
      row("----Recent File", "S  ", "GN "),
      row("----/separator/", kSeparatorType, kSeparatorState),
      row("----E&xit", "S  ", "EN "),
      row("&Edit", "S  ", "EN "),
      row("----&Undo", "S  ", "EN "),
      row("----&Redo", "S  ", "DN "),
      row("----/separator/", kSeparatorType, kSeparatorState),
      row("----Cu&t && Paste", "S  ", "EN "),
      row("&View", "S  ", "EN "),
      row("----&Grid", "SC ", "ENC"),
      row("----&Rulers", "S  ", "EN "),
      row("----&Zoom", "S  ", "EN "),
      row("--------&Fit", "S  ", "EN "),
      row("--------&Custom", "S  ", "GN "),
      row("------------10&0 %", "SC ", "ENC"),
      row("------------&200 %", "S L", "EN "),
      row("------------&400 % ", "S N", "EN "),
      row("&Help!", "S  ", "EN "),
      row("", "S  ", "EN "),
      row("----&Select", "S  ", "EB "),
      row("----/separator/", kSeparatorType, kSeparatorState),
      row("----&Line", "SR ", "ENU"),
      row("----&Rectangle", "SR ", "ENC"),
      row("----&Ellipse", "SRL", "ENU"),
      row("----/separator/", kSeparatorType, kSeparatorState),
      row("----&Lock", "S  ", "DN "),
      row("----&Unlock", "S  ", "GN "),
      row("----&Arrange", "S N", "EN "),
      row("--------Bring to &Front", "S  ", "EN "),
      row("--------Send to &Back", "SC ", "EBC"),
      row("&Datei", "S  ", "EN "),
      row("----Ö&ffnen...", "S  ", "EN "),
      row("----&Größe ändern", "S  ", "EN "),
      row("----&Beenden", "S  ", "EN ")},
     "line 97: \"#ifdef _DEBUG\" does not hold, so 1 menu item on line 98 is left out."},
    {"Ledger-utf16.rc",
     "windows-1251",
     {"--menu", "idr_ledger"},
     // UTF-16 LE with a BOM, saved in the program's page; a bare 3 is grayed.
     {row("&Файл", "S  ", "EN "), row("----&Открыть…", "S  ", "EN "),
      row("----/separator/", kSeparatorType, kSeparatorState), row("----В&ыход", "S  ", "EB "),
      row("&Вид", "S  ", "EN "), row("----&День", "SR ", "ENC"), row("----&Неделя", "SR ", "ENU"),
      row("----&Месяц", "SRL", "DNU"), row("----Итоги", "SCN", "GNC")},
     "\"resource.h\" (line 3)"},
    {"Schedule-932.rc",
     "windows-932",
     {"--menu", "IDR_SCHEDULE"},
     // Shift-JIS under #pragma code_page(932): the trail byte 0x5C of ソ is no escape, the \t is. A
     // menu of one POPUP is a shortcut menu's shape: its items are the rows.
     {row("ソフト(&S)", "S  ", "EN "), row("予定表(&P)", "SC ", "ENC"), row("ﾍﾙﾌﾟ(&H)", "S  ", "EN ")},
     "\"resource.h\" (line 2)"},
};

TEST(ResourceScriptImportCli, ScriptsImportToTheirRowsAndCarryNoCode) {
    for (const auto& c : kScriptImports) {
        SCOPED_TRACE(std::string(c.script) + " " + c.selection[0]);
        TempFolder world;
        // An earlier form import's carried code stays as it was: a script carries none.
        const auto carried = world.write("MenuVBMenuSuckedCode.txt", "earlier\r\n");
        const auto map = world / "out.map";
        std::vector<std::string> arguments = {"--app-folder", world.path().string(), "--codepage", c.page,
                                              "import",       ownScript(c.script)};
        arguments.insert(arguments.end(), c.selection.begin(), c.selection.end());
        arguments.insert(arguments.end(), {"--save", map.string(), "--list7-out", (world / "heads.txt").string()});
        const auto run = runCli(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(mapRows(map, c.page), c.rows);
        EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
        EXPECT_EQ(TempFolder::read(carried), "earlier\r\n");
        EXPECT_EQ(TempFolder::read(world / "heads.txt"), "");
    }
}

TEST(ResourceScriptImportCli, ScanListsEachResourceWithItsLanguageWhateverTheFileIsNamed) {
    TempFolder world;
    // Chosen by content: a script under another name is a script, a form named .rc a form.
    const auto renamed = world.write("menus.txt", TempFolder::read(ownScript("Sketch.rc")));
    const auto form = world.write("Form1.rc", TempFolder::read(ownFormsFolder() / "Praxis.frm"));
    const auto script = runCli({"scan", renamed.string()});
    EXPECT_EQ(script.exitCode, 0) << script.err;
    EXPECT_EQ(script.out, "IDR_SKETCH\tIDR_SKETCH (MENU, LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US)\n"
                          "IDR_SKETCH_CONTEXT\tIDR_SKETCH_CONTEXT (MENUEX, LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US)\n"
                          "IDR_SKETCH\tIDR_SKETCH (MENU, LANGUAGE LANG_GERMAN, SUBLANG_GERMAN)\n");
    EXPECT_NE(script.err.find("The resource script \"" + renamed.string() + "\" was read with these notes:\n"),
              std::string::npos)
        << script.err;
    EXPECT_EQ(runCli({"scan", form.string()}).out, runCli({"scan", ownScript("Praxis.frm")}).out);

    // Two resources of one name: the first is taken, and the warning says how to tell them apart.
    const auto twice = runCli({"--app-folder", world.path().string(), "import", renamed.string(), "--menu",
                               "IDR_SKETCH", "--save", (world / "m.map").string()});
    EXPECT_EQ(twice.exitCode, 0) << twice.err;
    EXPECT_NE(twice.err.find("has 2 menu resources named \"IDR_SKETCH\" (scan lists each with its language); the "
                             "first was imported.\n"),
              std::string::npos)
        << twice.err;
}

TEST(ResourceScriptImportCli, ScriptsWithoutTheMenuOrWithUnsavableCaptionsWriteNothing) {
    TempFolder world;
    const auto dialogOnly = world.write(
        "About.rc", crLf({"#include \"resource.h\"", "IDD_ABOUT DIALOGEX 0, 0, 170, 62", "CAPTION \"About\"", "BEGIN",
                          "    DEFPUSHBUTTON \"OK\",IDOK,113,41,50,14", "END"}));
    const auto quoted = world.write("Quoted.rc", crLf({"IDR_MAIN MENU", "BEGIN", "    POPUP \"&File\"", "    BEGIN",
                                                       "        MENUITEM \"Say \"\"hi\"\"\", 1", "    END", "END"}));
    const auto broken = world.write("Broken.rc", crLf({"IDR_MAIN MENU", "BEGIN", "    POPUP \"&File\"", "END"}));
    const struct {
        fs::path script;
        std::vector<std::string> selection;
        std::string message;
    } cases[] = {
        {dialogOnly,
         {"--all"},
         "The resource script \"" + dialogOnly.string() + "\" holds no MENU or MENUEX resource."},
        {quoted,
         {"--menu", "IDR_OTHER"},
         "The resource script \"" + quoted.string() + "\" has no MENU or MENUEX resource named \"IDR_OTHER\"."},
        {quoted,
         {"--menu", "IDR_MAIN"},
         "row 1 \"Say \"hi\"\" (line 5): a caption cannot hold a double-quote character"},
        {broken, {"--all"}, "The resource script \"" + broken.string() + "\" cannot be read at line "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto map = world / "never.map";
        std::vector<std::string> arguments = {"--app-folder", world.path().string(), "import", c.script.string()};
        arguments.insert(arguments.end(), c.selection.begin(), c.selection.end());
        arguments.insert(arguments.end(), {"--save", map.string()});
        const auto run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(map));
    }
}

TEST(ResourceScriptImportCli, ImportedScriptGeneratesValidVb) {
    TempFolder world;
    const auto run = runCli({"--app-folder", world.path().string(), "import", ownScript("Sketch.rc"), "--all", "--save",
                             (world / "sketch.map").string(), "--generate"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(world / "MenuVBMenuSuckedCode.txt"));
    const std::string mainCode = TempFolder::read(world / "MenuMainCode.txt");
    // Every item gets the placeholder code, as "Generate Code" gives it.
    EXPECT_NE(mainCode.find("'Here is the place to put the code"), std::string::npos);
    EXPECT_NE(mainCode.find(".dwTypeData =\"Cu&t && Paste\""), std::string::npos);
    EXPECT_EQ(generatedCodeProblems(world.path(), MainCodeKind::ProcedureBody), std::vector<std::string>());
}

} // namespace
} // namespace mz::test
