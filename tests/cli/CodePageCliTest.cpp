/*
 * Runs the command-line program with --codepage and checks text in both directions: bytes of forms
 * and maps have to come out as UTF-8 on standard output and error, and UTF-8 arguments have to be
 * written to files as bytes of the page. Page bytes stand here as \x escapes, the expected UTF-8
 * as plain text. Small inputs are built by formWithMenu and mapOf, others are read from the
 * folders of forms. Several cases use double-byte characters whose second byte equals an ASCII
 * character, since code that goes byte by byte would break on them.
 */
#include "core/CodePage.h"
#include "tests/cli/CliRunner.h"
#include "tests/formimport/FixtureTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

std::string ownForm(const char* name) {
    return (ownFormsFolder() / name).string();
}

std::string realForm(const char* name) {
    return (realFormsFolder() / name).string();
}

// A form with one top-level menu and, when given, one item under it and the item's Click procedure.
std::string formWithMenu(const std::string& name, const std::string& caption) {
    // Name and caption go in as they are, so the caller has to pass them as bytes of the page
    // under test, not as UTF-8.
    return crLf({"VERSION 5.00", "Begin VB.Form Form1 ", "   Caption         =   \"Form1\"", "   Begin VB.Menu " + name,
                 "      Caption         =   \"" + caption + "\"", "   End", "End"});
}

// Builds a map file: the header row with its ID, one row for each caption, and the four closing
// rows that begin with "GS". Captions are bytes of the page and carry their level as hyphens in
// front: four make one level, so "----Open" lies one level down and a single hyphen gives 0.25.
std::string mapOf(const std::vector<std::string>& captions) {
    std::vector<std::string> lines = {"\"Map file Unique ID\",\"0000000042\",\"\",\"\""};
    for (const auto& caption : captions)
        lines.push_back("\"" + caption + "\",\"S  \",\"EN \",\"No\"");
    for (const char* end : {"GS", "TPM_RIGHTALIGN = &H8&", "TPM_LEFTBUTTON = &H0", "DefaultColours"})
        lines.push_back("\"" + std::string(end) + "\",\"\",\"\",\"\"");
    return crLf(lines);
}

// One run of `scan`: `page` is passed to --codepage as written, and `out` is the complete standard
// output expected, in UTF-8.
struct ScanCase {
    const char* page;
    std::string form; // a path, or the bytes of a form to write
    bool isFile;
    std::string out;
};

// The output is compared as a whole and standard error has to be empty, so an extra line or a
// warning fails the case too. The trace names the page, as the cases share these lines.
void expectScans(const std::vector<ScanCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        TempFolder world;
        const std::string form = c.isFile ? c.form : world.write("Form1.frm", c.form).string();
        const auto run = runCli({"--codepage", c.page, "scan", form});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

// Each line of the output is a menu's name, a tab and its caption. The pages are given in several
// spellings: a bare number, "cp" and "windows-". The trail byte 5C ends both 表 (95 5C) and 許 (B3
// 5C); if it were read alone as a backslash, the characters would fall apart.
TEST(CodePageCli, FormsScanToUtf8InTheirOwnCodePage) {
    expectScans({
        {"949", ownForm("Korean.frm"), true, "파일관리\t파일관리(&1)\n자료관리\t자료관리(&2)\n도움말\t도움말\n"},
        // GBK comments around the menus.
        {"936", ownForm("Reader.frm"), true, "mnu\t&File\nmnu\t&View\nmnu\t&Help\n"},
        {"cp936", formWithMenu("mnu\xCE\xC4\xBC\xFE", "\xCE\xC4\xBC\xFE(&F)"), false, "mnu文件\t文件(&F)\n"},
        // Trail bytes that read as "\" in windows-1252.
        {"windows-932", formWithMenu("mnu\x83\x74\x83\x40\x83\x43\x83\x8B", "\x95\x5C\x8E\xA6(&V)"), false,
         "mnuファイル\t表示(&V)\n"},
        {"950", formWithMenu("mnu\xC0\xC9\xAE\xD7", "\xB3\x5C(&P)"), false, "mnu檔案\t許(&P)\n"},
        {"1251", formWithMenu("mnuFile", "&\xD4\xE0\xE9\xEB"), false, "mnuFile\t&Файл\n"},
    });
}

// The same check on forms from realFormsFolder. In the second one seven menus share the name mnu,
// and each still gets its own line, so `scan` must not merge menus by name.
TEST_F(RealFormTest, FormsScanToUtf8InTheirOwnCodePage) {
    expectScans({
        {"949", realForm("lee0508__vb3-to-web__Main.frm"), true,
         "기초자료정보관리\t기초자료정보관리(&1)\n거래처별장부관리\t거래처별장부관리(&2)\n매입관리\t매입관리(&3)\n"
         "매출관리\t매출관리(&4)\n회계관리\t회계관리(&5)\n재고관리\t재고관리(&6)\n마감관리\t마감관리(&8)\n"
         "운영관리\t운영관리(&9)\n도움말\t도움말\n"},
        {"936", realForm("badcodes__vb6__Mainfrm.frm"), true,
         "mnu\t&File\nmnu\t&Edit\nmnu\t&View\nmnu\t&Go\nmnu\t&Bookmark\nmnu\tFi&lter\nmnu\t&Help\n"},
    });
}

TEST(CodePageCli, RecordsAndCheckShowTheTextsOfThePage) {
    TempFolder world;
    // File, ----Open with a broken last character (a lead byte without its trail), then a row at
    // level 0.25 that check names: "表" behind one hyphen.
    const auto map = world.write("m.map", mapOf({"\x83\x74\x83\x40\x83\x43\x83\x8B", "----Open\x82", "-\x95\x5C"}));
    const auto records = runCli({"--app-folder", world.path().string(), "--codepage", "932", "records", map.string()});
    ASSERT_EQ(records.exitCode, 0) << records.err;
    // A byte that forms no character is shown as the code point kUndefinedByte plus its value. For
    // the lone 82 this is the UTF-8 of kUndefinedByte + 0x82.
    std::string standIn;
    appendUtf8(standIn, CodePage::kUndefinedByte + 0x82);
    EXPECT_NE(records.out.find("\"Caption\":\"ファイル\""), std::string::npos) << records.out;
    // The four hyphens put Open one level below ファイル, so its path starts with that caption.
    EXPECT_NE(records.out.find("\"CompletePath\":\"ファイル/Open" + standIn + "\""), std::string::npos) << records.out;

    // The same map passes `records` but fails `check`, because one hyphen puts row 3 at a
    // fractional level.
    const auto check = runCli({"--app-folder", world.path().string(), "--codepage", "932", "check", map.string()});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out.rfind("Row 3 \"-表\": ", 0), 0u) << check.out;

    // The generators' refusal names the row in the same page.
    const auto generate =
        runCli({"--app-folder", world.path().string(), "--codepage", "932", "generate", map.string()});
    EXPECT_EQ(generate.exitCode, 1);
    EXPECT_NE(generate.err.find("\"-表\""), std::string::npos) << generate.err;
}

TEST(CodePageCli, TextGivenOnTheCommandLineIsWrittenInThePage) {
    TempFolder world;
    const auto app = world.path().string();
    const auto map = world.write("m.map", mapOf({"\xB8\xDE\xB4\xBA"})); // 메뉴
    ASSERT_EQ(
        runCli({"--app-folder", app, "--codepage", "949", "generate", map.string(), "--map-path", "C:\\메뉴\\m.map"})
            .exitCode,
        0);
    const std::string mainCode = TempFolder::read(world / "MenuMainCode.txt");
    // The argument comes in as UTF-8 and has to be written as B8 DE B4 BA, the same bytes that the
    // caption brings along from the map.
    EXPECT_NE(mainCode.find("'Structure saved in: C:\\\xB8\xDE\xB4\xBA\\m.map\r\n"), std::string::npos);
    EXPECT_NE(mainCode.find(".dwTypeData =\"\xB8\xDE\xB4\xBA\"\r\n"), std::string::npos);

    // The letter ő does not exist in page 949. The run has to fail and name the page instead of
    // writing a substitute character, and it counts as a failure (1), not as bad usage (2).
    const auto outside =
        runCli({"--app-folder", app, "--codepage", "949", "generate", map.string(), "--map-path", "C:\\Fő\\m.map"});
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_NE(outside.err.find("cannot be written in the code page windows-949"), std::string::npos) << outside.err;

    // A Korean menu name chooses the menu; its items are saved as the form holds them.
    const auto saved = world / "korean.map";
    const auto import = runCli({"--app-folder", app, "--codepage", "949", "import", ownForm("Korean.frm"), "--menu",
                                "파일관리", "--save", saved.string()});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    const std::string firstItem = "\"\xBB\xF5  \xC6\xC4  \xC0\xCF\""; // 새  파  일
    // With a line break on both sides the search matches a complete row. It compares page bytes,
    // so the double spaces in the caption have to survive as well.
    EXPECT_NE(TempFolder::read(saved).find("\r\n" + firstItem + ",\"SC \",\"EN \",\"No\"\r\n"), std::string::npos);
}

// Does with a form from realFormsFolder what the test above does with Korean.frm: the UTF-8
// argument has to meet the menu name held in page bytes, and the item's uneven runs of spaces have
// to be kept.
TEST_F(RealFormTest, AKoreanMenuNameChoosesTheMenuOfTheForm) {
    TempFolder world;
    const auto saved = world / "korean.map";
    const auto import =
        runCli({"--app-folder", world.path().string(), "--codepage", "949", "import",
                realForm("lee0508__vb3-to-web__Main.frm"), "--menu", "기초자료정보관리", "--save", saved.string()});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    const std::string firstItem = "\"\xBB\xE7 \xBE\xF7 \xC0\xE5  \xC1\xA4  \xBA\xB8   \xB5\xEE   \xB7\xCF\"";
    EXPECT_NE(TempFolder::read(saved).find("\r\n" + firstItem + ",\"SC \",\"EN \",\"No\"\r\n"), std::string::npos);
}

// Two menus whose names differ in a trail byte only: 0xB0 0x41 and 0xB0 0x61 are two Hangul
// syllables, which folding the bytes as ASCII would make one name.
TEST(CodePageCli, DoubleByteNamesThatDifferInATrailByteStayApart) {
    const std::string first = "\xB0\x41";  // 캚
    const std::string second = "\xB0\x61"; // 캻
    // Each menu has one item, and each item's Click procedure calls another routine. A mix-up of
    // the two names therefore shows in the captions saved or in the call found under a path.
    const std::string form = crLf({"VERSION 5.00",
                                   "Begin VB.Form Form1 ",
                                   "   Caption         =   \"Form1\"",
                                   "   Begin VB.Menu mnu" + first,
                                   "      Caption         =   \"A\"",
                                   "      Begin VB.Menu mnuOpen" + first,
                                   "         Caption         =   \"Open1\"",
                                   "      End",
                                   "   End",
                                   "   Begin VB.Menu mnu" + second,
                                   "      Caption         =   \"B\"",
                                   "      Begin VB.Menu mnuOpen" + second,
                                   "         Caption         =   \"Open2\"",
                                   "      End",
                                   "   End",
                                   "End",
                                   "Attribute VB_Name = \"Form1\"",
                                   "Private Sub mnuOpen" + first + "_Click()",
                                   "    OpenFirst",
                                   "End Sub",
                                   "Private Sub mnuOpen" + second + "_Click()",
                                   "    OpenSecond",
                                   "End Sub"});
    TempFolder world;
    const auto app = world.path().string();
    const auto frm = world.write("Form1.frm", form);

    // The name is matched without regard to the case of its ASCII letters, and to nothing else.
    const auto map = world / "one.map";
    const auto chosen = runCli(
        {"--app-folder", app, "--codepage", "949", "import", frm.string(), "--menu", "MNU캻", "--save", map.string()});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(chosen.err, ""); // no warning of a control array
    // Both checks are needed: the first shows that the menu 캻 was saved, the second that 캚 did not
    // come along with it.
    EXPECT_NE(TempFolder::read(map).find("\"Open2\""), std::string::npos);
    EXPECT_EQ(TempFolder::read(map).find("\"Open1\""), std::string::npos);

    // Each Click procedure is carried under its own menu.
    const auto all = world / "all.map";
    // One run goes all the way from the form through the saved map to the generated code, with
    // both menus in it.
    const auto imported = runCli({"--app-folder", app, "--codepage", "949", "import", frm.string(), "--all", "--save",
                                  all.string(), "--generate"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const std::string mainCode = TempFolder::read(world / "MenuMainCode.txt");
    // The line with the item's path has to be followed directly by the body of its own procedure:
    // OpenFirst under A/Open1 and OpenSecond under B/Open2. If the names were folded, one body
    // could land under both paths or under the wrong one.
    EXPECT_NE(mainCode.find("'(A/Open1)\r\n    OpenFirst\r\n"), std::string::npos) << mainCode;
    EXPECT_NE(mainCode.find("'(B/Open2)\r\n    OpenSecond\r\n"), std::string::npos) << mainCode;

    // A form cut inside a menu names the menu in the page.
    const auto cut = world.write("Cut.frm", crLf({"VERSION 5.00", "Begin VB.Form Form1 ",
                                                  "   Begin VB.Menu mnu" + first, "      Caption         =   \"A\""}));
    // Only the message is checked here, not the exit code: the bytes B0 41 in the menu's name have
    // to appear as 캚.
    const auto scan = runCli({"--codepage", "949", "scan", cut.string()});
    EXPECT_NE(scan.err.find("ends inside the menu \"mnu캚\""), std::string::npos) << scan.err;
}

TEST(CodePageCli, UnknownPagesAreUsageErrorsThatListTheSupportedOnes) {
    TempFolder world;
    const auto map = world.write("m.map", mapOf({"File"}));
    // Names are accepted with "cp" or "windows-" in front, in either letter case, or as a bare
    // number. The map is plain ASCII, which reads the same in these pages, so only the name
    // decides the result.
    for (const char* name : {"cp1252", "Windows-1250", "949"}) {
        const auto run = runCli({"--app-folder", world.path().string(), "--codepage", name, "records", map.string()});
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    }
    // The last name is a prefix without a number, which must not fall back to some default page.
    for (const char* name : {"utf-8", "1255", "cp"}) {
        const auto run = runCli({"--app-folder", world.path().string(), "--codepage", name, "records", map.string()});
        EXPECT_EQ(run.exitCode, 2) << name;
        // The list is asked from CodePage itself, so the test still holds when a page is added.
        EXPECT_NE(run.err.find(CodePage::supportedNames()), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace mz::test
