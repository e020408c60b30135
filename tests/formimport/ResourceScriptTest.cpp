/*
 * Runs resource scripts through the importer and checks each stage: the menus and notes that
 * reading gives, the flat item lists, and the structure rows made from them. Scripts come from
 * fixture files or from literals; the helpers at the top turn the results into plain strings, so
 * that a test can compare a whole menu tree at once. Items carry UTF-8 captions and a level number
 * in place of nesting, while rows carry captions in a chosen code page and the level as leading
 * dashes. Failures are checked in the same places: an unreadable script ends with a Format error
 * that names its line, and a menu that rows cannot hold ends with a Refused error. The later tests
 * bound runaway input and check how scripts are recognised by content.
 */
#include "formimport/ResourceScript.h"
#include "core/MapFile.h"
#include "formimport/ResourceMenuRows.h"
#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace mz::test {
namespace {

namespace fs = std::filesystem;

// The root comes from the build as MZ_SOURCE_DIR, so the fixtures are found whatever folder the
// tests are started from.
fs::path fixture(const std::string& name) {
    return fs::path(MZ_SOURCE_DIR) / "tests" / "formimport" / "fixtures" / name;
}

// An item as one line: level, caption (or "---" for a separator) and its marks.
std::string describe(const ResourceMenuItem& item) {
    // A separator shows as "---" even when it carries a caption, so a test cannot see such a
    // caption here. The marks below follow in a fixed order (popup, checked, radio, availability,
    // break, bold), and the expected strings must list them in that order.
    std::string text = std::to_string(item.level) + " " + (item.separator ? "---" : item.caption);
    if (item.popup)
        text += " [popup]";
    if (item.checked)
        text += " [checked]";
    if (item.radio)
        text += " [radio]";
    // Only the two restricted availabilities leave a mark; an enabled item shows none.
    if (item.availability == Availability::Disabled)
        text += " [disabled]";
    if (item.availability == Availability::Grayed)
        text += " [grayed]";
    if (item.columnBreak == ColumnBreak::WithBar)
        text += " [bar break]";
    if (item.columnBreak == ColumnBreak::WithoutBar)
        text += " [break]";
    if (item.bold)
        text += " [bold]";
    return text;
}

// One line per item in list order. The level number at the front of each line is what shows the
// tree.
std::vector<std::string> describe(const std::vector<ResourceMenuItem>& items) {
    std::vector<std::string> lines;
    for (const auto& item : items)
        lines.push_back(describe(item));
    return lines;
}

// A row as "IndentedCaption|TypeCode|StateCode|PictureFlag".
std::vector<std::string> rowsOf(const std::vector<ResourceMenuItem>& items, const CodePage& page) {
    // A failed import is reported with its message but does not stop the caller: it gets an empty
    // list, since there is no value to take rows from.
    auto imported = menuItemsOf(items, "test.rc", page);
    EXPECT_TRUE(imported.ok()) << (imported ? "" : imported.error().message);
    std::vector<std::string> rows;
    if (!imported)
        return rows;
    // TypeCode and StateCode are three characters wide and padded with blanks, so an expected "S
    // |EN " must keep its blanks. The caption is in the bytes of the given page, not in UTF-8.
    for (const auto& row : codesOf(*imported))
        rows.push_back(row.IndentedCaption + "|" + row.TypeCode + "|" + row.StateCode + "|" + row.PictureFlag);
    return rows;
}

ResourceScript readScript(std::string_view text, const CodePage& page = CodePage::windows1252()) {
    auto script = readResourceScript(text, "test.rc", page);
    EXPECT_TRUE(script.ok()) << (script ? "" : script.error().message);
    return script ? std::move(script.value()) : ResourceScript{};
}

// The items of the only menu of a script.
std::vector<std::string> itemsOf(std::string_view text, const CodePage& page = CodePage::windows1252()) {
    // EXPECT_EQ lets the function go on after a wrong count, which is why the first menu is taken
    // only when there is one.
    const ResourceScript script = readScript(text, page);
    EXPECT_EQ(script.menus.size(), 1u);
    return script.menus.empty() ? std::vector<std::string>{} : describe(script.menus[0].items);
}

// Turns UTF-8 text into UTF-16 bytes of either byte order, so that one script text can serve for
// all the encoding cases.
std::string utf16(std::string_view utf8, bool littleEndian, bool withMark) {
    std::string bytes;
    const auto unit = [&](char32_t u) {
        // Each 16-bit unit is split into two bytes by hand, so the result does not depend on the
        // byte order of the machine running the test.
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    };
    // The mark goes through the same function as the text and so takes its byte order: FF FE for
    // little endian, FE FF for big endian.
    if (withMark)
        unit(0xFEFF);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // decodeUtf8 moves pos past the character it reads, which is what ends the loop. Its
        // result is used unchecked, so the input has to be valid UTF-8.
        const char32_t c = *decodeUtf8(utf8, pos);
        if (c >= 0x10000) {
            // Characters above U+FFFF become a surrogate pair. For U+1F600 the rest is 0xF600: its
            // upper bits give 0x3D and the unit D83D, its lower ten bits give 0x200 and the unit
            // DE00.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return bytes;
}

// The lookup is used unchecked, so a test may only name a page that CodePage knows.
const CodePage& page(const char* name) {
    return *CodePage::byName(name);
}

TEST(ResourceScript, VisualStudioScriptGivesEachMenuWithItsLanguageAndTree) {
    // No page is passed, so the reader's default applies to this file.
    const auto read = readResourceScriptFile(fixture("Jotter.rc"));
    // The assertion must come before the reference below is bound, because a failed read has no
    // script to refer to.
    ASSERT_TRUE(read.ok()) << read.error().message;
    const ResourceScript& script = *read;
    ASSERT_EQ(script.menus.size(), 3u);
    // The dialog's "MENU MENU" line names its menu bar; only the resource named MENU is a menu.
    EXPECT_EQ(menuResourceTitle(script.menus[0]), "IDR_MAINFRAME (MENU, LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US)");
    EXPECT_EQ(menuResourceTitle(script.menus[1]), "IDR_CONTEXT (MENU, LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US)");
    EXPECT_EQ(menuResourceTitle(script.menus[2]), "MENU (MENUEX, LANGUAGE LANG_GERMAN, SUBLANG_GERMAN)");

    EXPECT_EQ(describe(script.menus[0].items),
              (std::vector<std::string>{"0 &File [popup]", "1 &New", "1 &Open...", "1 ---", "1 Recent File [grayed]",
                                        "1 ---", "1 E&xit", "0 &View [popup]", "1 &Toolbar [checked]", "1 &Status Bar",
                                        "1 &Zoom [popup]", "2 Zoom &In", "2 Zoom &Out [disabled]", "2 Small [break]",
                                        "2 Large [checked] [bar break]", "0 &Help [popup]", "1 &About Jotter..."}));
    // Each level adds four dashes. "2 Large [checked] [bar break]" thus becomes eight dashes, the
    // type "SCL" (C for the check, L for the break with a bar) and the state "ENC" (enabled,
    // normal weight, checked). A break without a bar gives N in place of L, as for "Small".
    EXPECT_EQ(rowsOf(script.menus[0].items, CodePage::windows1252()),
              (std::vector<std::string>{
                  "&File|S  |EN |No", "----&New|S  |EN |No", "----&Open...|S  |EN |No", "----/separator/|S  |EN |No",
                  "----Recent File|S  |GN |No", "----/separator/|S  |EN |No", "----E&xit|S  |EN |No",
                  "&View|S  |EN |No", "----&Toolbar|SC |ENC|No", "----&Status Bar|S  |EN |No", "----&Zoom|S  |EN |No",
                  "--------Zoom &In|S  |EN |No", "--------Zoom &Out|S  |DN |No", "--------Small|S N|EN |No",
                  "--------Large|SCL|ENC|No", "&Help|S  |EN |No", "----&About Jotter...|S  |EN |No"}));
    // Escapes are bytes of the script's page; "&&" and a trailing blank stay.
    EXPECT_EQ(describe(script.menus[1].items),
              (std::vector<std::string>{"0 _Context_ [popup]", "1 Caf\xC3\xA9 && Bar ", "1 Mark \xC2\xA9 2024"}));
    EXPECT_EQ(describe(script.menus[2].items),
              (std::vector<std::string>{"0 &Datei [popup]", "1 &Neu [bold]", "1 ---", "1 &Beenden",
                                        "0 &Ansicht [popup]", "1 &Gro\xC3\x9F [checked] [radio]", "1 &Klein [radio]",
                                        "1 ---", "1 &Rechts [grayed]"}));
    // The item holds the sharp s as the two UTF-8 bytes C3 9F, the row as the single byte DF of
    // windows-1252. The item is both checked and radio: R takes the one letter they share in the
    // type, and the check shows only in the state.
    EXPECT_EQ(rowsOf(script.menus[2].items, CodePage::windows1252())[5], "----&Gro\xDF|SR |ENC|No");
    // An unchecked radio item is marked U in its state, where an ordinary unchecked item has a
    // blank.
    EXPECT_EQ(rowsOf(script.menus[2].items, CodePage::windows1252())[6], "----&Klein|SR |ENU|No");

    EXPECT_EQ(script.notes,
              (std::vector<std::string>{
                  "The script includes files that are not read: \"resource.h\" (line 3), \"afxres.h\" (line 10). "
                  "Names defined only there count as undefined.",
                  "line 78: \"#ifdef _DEBUG\" does not hold, so 2 menu items on lines 79 to 81 are left out.",
                  "In the script's conditions, names it does not define itself count as undefined (and as 0); "
                  "RC_INVOKED and _WIN32 count as defined."}));

    // Taking them all: every menu after the other, the items of each at their own levels.
    const auto all = itemsOfAllMenus(script);
    // The terms are the item counts of the three menus, so index 17 is the first item of the
    // second menu.
    ASSERT_EQ(all.size(), 17u + 3u + 9u);
    EXPECT_EQ(describe(all[17]), "0 _Context_ [popup]");
    // A POPUP's own items, one level up; an item that opens nothing has none.
    EXPECT_EQ(describe(submenuItems(script.menus[0], 7)),
              (std::vector<std::string>{"0 &Toolbar [checked]", "0 &Status Bar", "0 &Zoom [popup]", "1 Zoom &In",
                                        "1 Zoom &Out [disabled]", "1 Small [break]", "1 Large [checked] [bar break]"}));
    // The popup's own line is not part of the result: of the menu's three items, two remain.
    EXPECT_EQ(describe(submenuItems(script.menus[1], 0)).size(), 2u);
    EXPECT_TRUE(submenuItems(script.menus[0], 1).empty());
    // An index past the end of the 17 items gives an empty list, not an error.
    EXPECT_TRUE(submenuItems(script.menus[0], 99).empty());
}

TEST(ResourceScript, MenuExArgumentsInUtf16GiveTypesStatesAndRows) {
    // The page given here is not the encoding of the file, which is UTF-16. The captions below
    // must come out right all the same.
    const auto read = readResourceScriptFile(fixture("Ledger-utf16.rc"), page("windows-1251"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->menus.size(), 1u);
    const MenuResource& menu = read->menus[0];
    EXPECT_EQ(menuResourceTitle(menu), "IDR_LEDGER (MENUEX, LANGUAGE LANG_RUSSIAN, SUBLANG_DEFAULT)");
    EXPECT_EQ(
        describe(menu.items),
        (std::vector<std::string>{"0 &Файл [popup]", "1 &Открыть…", "1 ---", "1 В&ыход [bold]", "0 &Вид [popup]",
                                  "1 &День [checked] [radio]", "1 &Неделя [radio]",
                                  "1 &Месяц [radio] [disabled] [bar break]", "1 Итоги [checked] [grayed] [break]"}));
    // The rows hold the captions in the program's page.
    const auto rows = rowsOf(menu.items, page("windows-1251"));
    // Stops the test before the fixed indexes below could reach past the end.
    ASSERT_EQ(rows.size(), 9u);
    // The literal in this source is UTF-8, so it is converted to windows-1251 before it is
    // compared with the bytes of the row.
    EXPECT_EQ(rows[1], page("windows-1251").fromUtf8("----&Открыть…").value() + "|S  |EN |No");
    // Cutting at the first "|" leaves the codes alone, so the Cyrillic caption need not be spelled
    // out in page bytes. The B in the state stands for the bold item.
    EXPECT_EQ(rows[3].substr(rows[3].find('|')), "|S  |EB |No");
    // A disabled, unchecked radio item after a break with a bar: R and L in the type, then D, N
    // and U in the state. The next row has a check, grayed and a break without a bar, giving "SCN"
    // and "GNC".
    EXPECT_EQ(rows[7].substr(rows[7].find('|')), "|SRL|DNU|No");
    EXPECT_EQ(rows[8].substr(rows[8].find('|')), "|SCN|GNC|No");

    // In a page without Cyrillic, every such row is named and nothing is imported.
    const auto refused = menuItemsOf(menu.items, read->displayName, CodePage::windows1252());
    ASSERT_FALSE(refused.ok());
    // The script itself was readable, so this is a Refused error and not the Format error that a
    // malformed script gives.
    EXPECT_EQ(refused.error().code, ErrorCode::Refused);
    const std::string& message = refused.error().message;
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // message begins with this text. The same idiom serves in the tests further down.
    EXPECT_EQ(message.rfind("The menu items of \"" + fixture("Ledger-utf16.rc").string() +
                                "\" cannot be imported, the structure cannot hold these captions:\n"
                                "row 1 \"&Файл\" (line 16): the code page windows-1252 cannot hold the character "
                                "\"Ф\" (U+0424)\n",
                            0),
              0u)
        << message;
    // Eight of the nine items have a caption, each with Cyrillic letters; the separator has none
    // to refuse. The heading and eight rows make nine lines, hence eight line breaks with none at
    // the end.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 8) << message;
    EXPECT_EQ(read->notes, (std::vector<std::string>{"The script includes files that are not read: \"resource.h\" "
                                                     "(line 3). Names defined only there count as undefined."}));
}

TEST(ResourceScript, ShiftJisTrailBytesThatLookLikeABackslashStayInTheirCharacters) {
    // Read in the Western default page: the pragma switches to 932 before the menu.
    const auto read = readResourceScriptFile(fixture("Schedule-932.rc"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read->menus.size(), 1u);
    EXPECT_EQ(describe(read->menus[0].items),
              (std::vector<std::string>{"0 表示(&V) [popup]", "1 ソフト(&S)", "1 予定表(&P) [checked]", "1 ﾍﾙﾌﾟ(&H)"}));
    // In the program's page 932 the rows hold the script's own bytes again.
    const auto rows = rowsOf(read->menus[0].items, page("windows-932"));
    ASSERT_EQ(rows.size(), 4u);
    // The second byte of the first character is 5C, which is a backslash in ASCII. A reader that
    // looked for escapes byte by byte, without regard to the page, would take it together with the
    // next byte and spoil the caption. The first character of the next row ends in 5C as well.
    EXPECT_EQ(rows[0], "\x95\x5C\x8E\xA6(&V)|S  |EN |No");
    EXPECT_EQ(rows[1], "----\x83\x5C\x83t\x83g(&S)|S  |EN |No");
}

TEST(ResourceScript, EncodingsAndCodePagePragmas) {
    // The second character, U+263A, does not exist in windows-1252, and the first is two bytes in
    // UTF-8. A reading in the default page therefore cannot give the expected caption by chance.
    const std::string menu = "IDR_M MENU\nBEGIN\n  MENUITEM \"Caf\xC3\xA9 \xE2\x98\xBA\", 1\nEND\n";
    const std::string item = "0 Caf\xC3\xA9 \xE2\x98\xBA";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> items;
    };
    // Each case is read with windows-1252 as the default page, so a lone byte E9 is an e with
    // acute there and after code_page(DEFAULT), but a Cyrillic letter after code_page(1251). Where
    // the page changes inside a menu, both the raw byte and the escape \xE9 follow the page in
    // force on their own line.
    const Case cases[] = {
        {"UTF-16 LE with a byte order mark", utf16(menu, true, true), {item}},
        {"UTF-16 BE with a byte order mark", utf16(menu, false, true), {item}},
        {"UTF-16 LE without one", utf16(menu, true, false), {item}},
        {"UTF-8 without a mark or a pragma", menu, {item}},
        {"UTF-8 with a byte order mark, which wins over the pragma",
         "\xEF\xBB\xBF#pragma code_page(1251)\n" + menu,
         {item}},
        {"a pragma to 65001 and back to the default page",
         "#pragma code_page(65001)\nA MENU { MENUITEM \"\xC3\xA9\", 1\n#pragma code_page(DEFAULT)\nMENUITEM \"\xE9\", "
         "2 }",
         {"0 \xC3\xA9", "0 \xC3\xA9"}},
        {"pages switched mid-file, escapes in the page of their line",
         "#pragma code_page(1251)\nA MENU { MENUITEM \"\xE9 \\xE9\", 1\n#pragma code_page(1252)\n"
         "MENUITEM \"\xE9 \\xE9\", 2 }",
         {"0 \xD0\xB9 \xD0\xB9", "0 \xC3\xA9 \xC3\xA9"}},
        {"wide strings take Unicode escapes",
         "A MENU { MENUITEM L\"\\x263a \\xd83d\\xde00\", 1 }",
         {"0 \xE2\x98\xBA \xF0\x9F\x98\x80"}},
        {"a page this program does not read, holding only ASCII",
         "#pragma code_page(1257)\nA MENU { MENUITEM \"Ok\", 1 }",
         {"0 Ok"}},
        {"a pragma inside a block that does not count",
         "#if 0\n#pragma code_page(932)\n#endif\nA MENU { MENUITEM \"\xE9\", 1 }",
         {"0 \xC3\xA9"}},
    };
    for (const auto& c : cases) {
        // Puts the name of the case into any failure message, as the assertions themselves are the
        // same for every case.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(itemsOf(c.bytes), c.items);
    }
    // Guessing UTF-8 is reported in a note, since the script says nothing of its encoding. The
    // menu has no includes or conditions that would add a second note.
    EXPECT_EQ(readScript(menu).notes, (std::vector<std::string>{"The script has no byte order mark and no #pragma "
                                                                "code_page before its text, which is UTF-8: it is "
                                                                "read as UTF-8."}));
    const auto unreadable = readResourceScript("#pragma code_page(1257)\nA MENU {\nMENUITEM \"\xE9\", 1 }", "lt.rc");
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.error().message.rfind("The resource script \"lt.rc\" cannot be read at line 3: the script is "
                                               "written in code page 1257 from line 1 on",
                                               0),
              0u)
        << unreadable.error().message;
}

TEST(ResourceScript, CaptionEscapesAndAcceleratorTexts) {
    struct Case {
        const char* literal;
        const char* caption;
    };
    // The raw strings hold the literal just as the script has it, quotes included. A tab or \a
    // ends the caption and starts the accelerator text, but blanks before it stay, and \0 ends the
    // caption too. In "\101\x42\x4a1" the octal 101 gives A, then x42 gives B and x4a gives J; a
    // hex escape takes two digits here, so the last 1 is plain text. The backslashes of \d and \f,
    // which are not read as escapes, are kept.
    const Case cases[] = {
        {R"("&Open\tCtrl+O")", "&Open"},
        {R"("&Find\aF3")", "&Find"},
        {R"("Tab  \tX")", "Tab  "},
        {R"("Exit  ")", "Exit  "},
        {R"("Fish && Chips")", "Fish && Chips"},
        {R"("Say ""hi""")", "Say \"hi\""},
        {R"("back\\slash \"q\"")", "back\\slash \"q\""},
        {R"("\101\x42\x4a1")", "ABJ1"},
        {R"("C:\dir\file")", "C:\\dir\\file"},
        {R"("cut\0here")", "cut"},
        {R"("joined " "text")", "joined text"},
        {"\"with\ttab char\"", "with"},
        {R"("line\nbreak")", "line\nbreak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        // Every literal goes into a menu with a single item, so the comparison also fails if a
        // literal is split into several items.
        EXPECT_EQ(itemsOf(std::string("M MENU {\n MENUITEM ") + c.literal + ", 1\n}"),
                  (std::vector<std::string>{std::string("0 ") + c.caption}));
    }
}

TEST(ResourceScript, OnlyANameWithMenuAtAStatementStartOpensAMenu) {
    // The script sets traps for a search by word: a dialog with its own MENU line and "Menu" as a
    // control text, a string holding the word MENU, and a resource whose name is itself "menu".
    // The LANGUAGE statements in the heads of the dialog and the string table belong to those
    // resources alone.
    const ResourceScript script = readScript(R"(
LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL
IDD_MAIN DIALOG DISCARDABLE 0, 0, 200, 100
STYLE WS_POPUP | WS_CAPTION
MENU IDR_MAIN
LANGUAGE LANG_FRENCH, SUBLANG_FRENCH
BEGIN
    CONTROL "Menu", IDC_MENU, "Button", BS_PUSHBUTTON, 0, 0, 10, 10
END
IDI_APP ICON "app.ico"
LANGUAGE 0x09, 0x01
IDR_MAIN MENU
{
    MENUITEM "&Alone", 1
    MENUITEM "", 0
    POPUP "&Mixed", GRAYED, MENUBREAK
    BEGIN
        "&Bare text", 2, CHECKED
    }
    MENUITEM MFT_SEPARATOR
}
STRINGTABLE
LANGUAGE LANG_GERMAN, SUBLANG_GERMAN
{
    1, "MENU strings are not menus"
}
1 MENU LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT BEGIN MENUITEM "One", 1 END
menu menuex begin menuitem "lower case keywords",, MFT_STRING end
)");
    ASSERT_EQ(script.menus.size(), 3u);
    // The last LANGUAGE at script level applies, with its numbers kept as written. LANG_FRENCH
    // stood inside the dialog and does not carry over.
    EXPECT_EQ(menuResourceTitle(script.menus[0]), "IDR_MAIN (MENU, LANGUAGE 0x09, 0x01)");
    // In a MENU an empty text makes a separator. A text without the word MENUITEM counts as an
    // item, and a popup opened with BEGIN may be closed with a brace.
    EXPECT_EQ(describe(script.menus[0].items),
              (std::vector<std::string>{"0 &Alone", "0 ---", "0 &Mixed [popup] [grayed] [break]",
                                        "1 &Bare text [checked]", "0 ---"}));
    // A menu named by a number has it in a field of its own, while its title shows the same number
    // as text.
    EXPECT_EQ(script.menus[1].number, 1u);
    EXPECT_EQ(menuResourceTitle(script.menus[1]), "1 (MENU, LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT)");
    // The STRINGTABLE's own LANGUAGE does not change the script's.
    EXPECT_EQ(menuResourceTitle(script.menus[2]), "menu (MENUEX, LANGUAGE 0x09, 0x01)");
    // Keywords are matched without regard to case, and the id may be left empty between two
    // commas.
    EXPECT_EQ(describe(script.menus[2].items), (std::vector<std::string>{"0 lower case keywords"}));
    EXPECT_TRUE(script.notes.empty());
}

TEST(ResourceScript, MacrosAndConditionsOfTheScriptItself) {
    // Unlike the literal in the test before, this one starts on its opening line, so that the line
    // numbers in the notes below count from the first #define. Adding or removing a line here
    // shifts those numbers.
    const ResourceScript script = readScript(R"(#define WINVER 0x0501
#define ITEM(text, id) MENUITEM text, id
#define CHECKED_ITEM(text, id, ...) MENUITEM text, id, CHECKED __VA_ARGS__
#define NAMED(name) MENUITEM #name, IDM_##name
#define SEPARATOR_LINE MENUITEM SEPARATOR
#define APP_MENU(name) name MENU
#define LONG_ITEM MENUITEM "Long", \
                  100
#define NESTED(x) ITEM(x, 5)
#undef NESTED
#define NESTED(x) ITEM("&" x, 6)

APP_MENU(IDR_APP)
BEGIN
    ITEM("&First", 1)
    CHECKED_ITEM("&Second", 2, MENUBARBREAK)
    NAMED(Third)
    SEPARATOR_LINE
    LONG_ITEM
    NESTED("Fourth")
    ITEM("Split"
         " over lines", 7)
#if WINVER >= 0x0500 && defined(RC_INVOKED) && _WIN32
    ITEM("Modern", 8)
#elif defined DEBUG
    ITEM("Debug", 9)
#else
    ITEM("Old", 10)
#endif
#if !defined UNDEFINED_ELSEWHERE && (WINVER > 0x0600 ? 0 : 1)
    ITEM("Ternary", 11)
#endif
#if 0
    POPUP "Hidden"
    BEGIN
#ifdef ALSO_HIDDEN
        MENUITEM "Deep", 12
#else
        MENUITEM "Deeper", 13
#endif
    END
#endif
#if defined(NOT_DEFINED) || WINVER < 0x0400
    MENUITEM "Never", 14
#endif
END
)");
    ASSERT_EQ(script.menus.size(), 1u);
    EXPECT_EQ(script.menus[0].name, "IDR_APP");
    // NESTED("Fourth") uses the second definition and becomes ITEM("&" "Fourth", 6), then a
    // MENUITEM whose two strings are joined to "&Fourth". NAMED(Third) makes its caption from the
    // argument's own name. WINVER is 0x0501, so the first #if holds and both its other branches
    // drop out, and the ternary yields 1.
    EXPECT_EQ(describe(script.menus[0].items),
              (std::vector<std::string>{"0 &First", "0 &Second [checked] [bar break]", "0 Third", "0 ---", "0 Long",
                                        "0 &Fourth", "0 Split over lines", "0 Modern", "0 Ternary"}));
    // Each branch left out gets a note, and branches that are taken get none. The "#if 0" block
    // counts 3 items: the popup and the items of both branches of the #ifdef nested in it, which
    // gets no note of its own. An item written through a macro, such as ITEM("Debug", 9), counts
    // as well.
    EXPECT_EQ(script.notes,
              (std::vector<std::string>{
                  "line 25: \"#elif defined DEBUG\" (of \"#if WINVER >= 0x0500 && defined(RC_INVOKED) && _WIN32\" on "
                  "line 23) is not taken, so 1 menu item on line 26 is left out.",
                  "line 27: \"#else\" (of \"#if WINVER >= 0x0500 && defined(RC_INVOKED) && _WIN32\" on line 23) is not "
                  "taken, so 1 menu item on line 28 is left out.",
                  "line 33: \"#if 0\" does not hold, so 3 menu items on lines 34 to 39 are left out.",
                  "line 43: \"#if defined(NOT_DEFINED) || WINVER < 0x0400\" does not hold, so 1 menu item on line 44 "
                  "is left out.",
                  "In the script's conditions, names it does not define itself count as undefined (and as 0); "
                  "RC_INVOKED and _WIN32 count as defined."}));
}

TEST(ResourceScript, MenuExValuesByNameNumberAndMacro) {
    const ResourceScript script = readScript(R"(
#define MY_STATE (MFS_CHECKED | MFS_DEFAULT)
M MENUEX
BEGIN
    MENUITEM "Numbers", 1, 0x200, 0x8
    MENUITEM "Macro", 2, , MY_STATE
    MENUITEM "Both names", 3, MFT_STRING, MFS_GRAYED | MFS_DISABLED
    MENUITEM "Disabled", 4, MFT_STRING, MFS_DISABLED
    MENUITEM "Old flags", 5, MF_STRING, MF_DISABLED
    MENUITEM "Old grayed", 6, MF_STRING, MF_GRAYED
    MENUITEM "Minus", -1, MFT_STRING, ~MFS_DEFAULT & MFS_CHECKED
    MENUITEM "Unknown", 7, MY_TYPE, HEADER_STATE
    MENUITEM SEPARATOR
    MENUITEM "", 8
    POPUP "Popup", 9, MFT_MENUBREAK, MFS_DEFAULT, 1000
    BEGIN
        MENUITEM "Separator with text", 10, MFT_SEPARATOR
    END
END
)");
    ASSERT_EQ(script.menus.size(), 1u);
    // 0x200 and 0x8 are the values behind MFT_RADIOCHECK and MFS_CHECKED, so numbers give the same
    // marks as names. Grayed wins where both names are given, and for "Minus" the complement
    // clears the default bit and leaves the check. In a MENUEX an empty text stays an ordinary
    // item with an empty caption, unlike in a MENU, while MFT_SEPARATOR makes a separator even of
    // an item with a text.
    EXPECT_EQ(describe(script.menus[0].items),
              (std::vector<std::string>{"0 Numbers [checked] [radio]", "0 Macro [checked] [bold]",
                                        "0 Both names [grayed]", "0 Disabled [disabled]", "0 Old flags [disabled]",
                                        "0 Old grayed [grayed]", "0 Minus [checked]", "0 Unknown", "0 ---", "0 ",
                                        "0 Popup [popup] [break] [bold]", "1 ---"}));
    // An undefined name does not make the script fail: the item stays, without marks from that
    // name, and each name gets a note of its own.
    EXPECT_EQ(
        script.notes,
        (std::vector<std::string>{
            "line 12: MY_TYPE is not defined in the script; it counts as 0 in the type or state of a MENUEX item.",
            "line 12: HEADER_STATE is not defined in the script; it counts as 0 in the type or state of a MENUEX "
            "item."}));
}

TEST(ResourceScript, MalformedScriptsAreRefusedNamingTheLine) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t line;
        const char* fragment;
    };
    const Case cases[] = {
        {"menu not closed", "M MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n    MENUITEM \"x\", 1\n  END\n", 1,
         "the menu M is not closed"},
        {"popup not closed", "M MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n    MENUITEM \"x\", 1\n", 4,
         "the POPUP opened here is not closed"},
        {"menu without body", "M MENU\n", 1, "BEGIN or { is missing"},
        {"popup without body", "M MENU\nBEGIN\n  POPUP \"&File\"\n  MENUITEM \"x\", 1\nEND\n", 4,
         "the POPUP \"&File\" has no items"},
        {"unknown option", "M MENU\nBEGIN\n  MENUITEM \"x\", 1, BOLD\nEND\n", 3, "\"BOLD\" is not a MENUITEM option"},
        {"string not closed", "M MENU\nBEGIN\n  MENUITEM \"x, 1\nEND\n", 3, "has no closing quote"},
        {"menuitem without text", "M MENU\nBEGIN\n  MENUITEM 1, 2\nEND\n", 3, "MENUITEM needs a text"},
        {"stray word", "M MENU\nBEGIN\n  ITEM \"x\", 1\nEND\n", 3, "\"ITEM\" cannot stand in a menu here"},
        {"head word", "M MENU FONT\nBEGIN\nEND\n", 1, "cannot stand in the head of the menu M"},
        {"too many MENUEX arguments", "M MENUEX\nBEGIN\n  MENUITEM \"x\", 1, 0, 0, 0\nEND\n", 3, "at most id, type"},
        {"endif without if", "#endif\n", 1, "\"#endif\" has no #if before it"},
        {"if without endif", "\n#ifdef X\nM MENU { }\n", 2, "\"#ifdef X\" has no #endif"},
        {"else after else", "#if 1\n#else\n#else\n#endif\n", 3, "follows the #else of \"#if 1\""},
        {"unreadable condition", "#if 1 +\n#endif\n", 1, "an operand is missing after \"+\""},
        {"division by zero", "#if 1 / 0\n#endif\n", 1, "a division by zero"},
        {"comment not closed", "M MENU { }\n/* open\nmore\n", 2, "the comment begun here with /* is not closed"},
        {"argument count", "#define F(a, b) a b\nM MENU { F(1) }\n", 2, "the macro F takes 2 arguments, but gets 1"},
        {"arguments not closed", "#define F(a) a\nM MENU { F(1 }\n", 2, "the arguments of the macro F are not closed"},
        {"bad pragma", "#pragma code_page(x)\n", 1, "#pragma code_page needs a code page number or DEFAULT"},
        {"language without sublanguage", "LANGUAGE LANG_ENGLISH\nM MENU { }\n", 1, "LANGUAGE needs a language"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = readResourceScript(c.text, "bad.rc");
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().code, ErrorCode::Format);
        const std::string start =
            "The resource script \"bad.rc\" cannot be read at line " + std::to_string(c.line) + ": ";
        // The start of the message fixes the line number exactly, while the reason after it is
        // searched only for a fragment, so the rest of its wording may change.
        EXPECT_EQ(read.error().message.rfind(start, 0), 0u) << read.error().message;
        EXPECT_NE(read.error().message.find(c.fragment), std::string::npos) << read.error().message;
    }
}

// A script read three times: what the reader gives, and the fewest seconds a read took (a moment of
// load on the machine does not count).
struct TimedRead {
    Result<ResourceScript> result;
    double seconds;
};

// Takes the fastest of three runs, together with the result of that run. The optional stands for
// "no run yet" and spares the need for an empty TimedRead to begin with.
TimedRead timedRead(const std::string& text) {
    std::optional<TimedRead> best;
    for (int run = 0; run < 3; ++run) {
        // The steady clock never goes back, so a change of the system time cannot falsify the
        // measured span.
        const auto began = std::chrono::steady_clock::now();
        auto result = readResourceScript(text, "big.rc");
        // The time is taken before the result is moved and before the earlier one is replaced, so
        // only the reading itself is measured.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (!best || seconds < best->seconds)
            best.emplace(TimedRead{std::move(result), seconds});
    }
    // The loop has always filled the optional by now. The result is moved out, which avoids
    // copying a large script.
    return std::move(*best);
}

// Macros M0 ... M<levels>, each standing for the one below it twice, around a menu item using the top.
std::string doublingMacros(int levels, const std::string& bottom, const std::string& between, const std::string& item) {
    // The text grows by one line a level while its expansion doubles. With two levels, bottom "1"
    // and between " | ", M2 becomes "M1 | M1" and then "1 | 1 | 1 | 1". The item text is put
    // directly before the top macro, so it may be empty when the bottom is a whole item.
    std::string text = "#define M0 " + bottom + "\n";
    for (int i = 1; i <= levels; ++i)
        text += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + between + "M" + std::to_string(i - 1) +
                "\n";
    return text + "A MENU { " + item + "M" + std::to_string(levels) + " }\n";
}

TEST(ResourceScript, RunawayInputIsStoppedWithinBounds) {
    // Each runaway script is refused once it reaches a bound; its twin stays within that bound and is
    // read whole. Stopping at the bound thus costs about what the twin costs on any machine and in any
    // build (sanitizers slow both alike), where going on would cost without end: M40 below makes 2^40
    // tokens.
    const auto popups = [](int levels) {
        // The menu itself is the first level, so levels - 1 popups are opened and levels braces
        // closed. With two levels that is one popup, and the leaf has level 1.
        std::string text = "A MENU {\n";
        for (int i = 1; i < levels; ++i)
            text += "POPUP \"p\" {\n";
        return text + "MENUITEM \"leaf\", 1\n" + std::string(static_cast<std::size_t>(levels), '}');
    };
    // Builds calls inside calls, such as F(F(1)) for a depth of 2. Since F gives back its
    // argument, only the nesting grows and not the expanded text.
    const auto nestedArguments = [](std::size_t depth) {
        std::string calls;
        for (std::size_t i = 0; i < depth; ++i)
            calls += "F(";
        return "#define F(x) x\nA MENU { MENUITEM \"x\", " + calls + "1" + std::string(depth, ')') + " }\n";
    };
    const auto parentheses = [](std::size_t depth) {
        return "#if " + std::string(depth, '(') + "1" + std::string(depth, ')') + "\n#endif\n";
    };
    // A caption of 100 000 bytes, copied into every item that the macros make.
    const std::string longCaption = "#define C \"" + std::string(100'000, 'c') + "\"\n";

    struct Case {
        const char* what;
        std::string runaway;
        std::string twin;
        const char* fragment;
    };
    // In the first pair 17 doublings give 2^18 - 1 = 262143 tokens, within the bound of a million.
    // In the second, 17 doublings make 131072 items of four tokens, still fewer than a million,
    // but with 100000 bytes each they pass 64 MiB after some 670 items, so it is the text bound
    // that stops them. Its twin makes 256 items, about 25.6 MB. The depth pairs likewise lie on
    // either side of their bounds.
    const Case cases[] = {
        {"doubling macros", doublingMacros(40, "1", " | ", "MENUITEM \"x\", "),
         doublingMacros(17, "1", " | ", "MENUITEM \"x\", "), "expand to more than 1000000 tokens"},
        {"doubling long captions", longCaption + doublingMacros(17, "MENUITEM C, 1", " ", ""),
         longCaption + doublingMacros(8, "MENUITEM C, 1", " ", ""), "expand to more than 64 MiB of text"},
        {"deep popups", popups(kMaxResourceMenuDepth + 1), popups(kMaxResourceMenuDepth),
         "nests more than 64 levels deep"},
        {"nested arguments", nestedArguments(100), nestedArguments(60), "macro arguments nest more than"},
        {"deep parentheses", parentheses(5000), parentheses(190), "nests more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TimedRead runaway = timedRead(c.runaway);
        ASSERT_FALSE(runaway.result.ok());
        // The fragment makes sure that the intended bound stopped the script and not another one
        // or a plain syntax error.
        EXPECT_NE(runaway.result.error().message.find(c.fragment), std::string::npos) << runaway.result.error().message;
        const TimedRead twin = timedRead(c.twin);
        EXPECT_TRUE(twin.result.ok()) << twin.result.error().message;
        // The limit scales with the twin and so holds on slow machines. The fixed quarter second
        // covers twins that take next to no time: one of 0.02 s allows 0.45 s.
        EXPECT_LT(runaway.seconds, 10 * twin.seconds + 0.25) << "the twin took " << twin.seconds << " s";
    }

    // A macro that names itself stops at its own name, as C's do.
    EXPECT_EQ(itemsOf("#define SELF SELF + 1\n#define T \"Self\"\nA MENU { MENUITEM T, SELF }"),
              (std::vector<std::string>{"0 Self"}));
    // The deepest level that is taken.
    const ResourceScript script = readScript(popups(kMaxResourceMenuDepth));
    ASSERT_EQ(script.menus.size(), 1u);
    // Levels count from 0, so the leaf of the deepest menu that is taken lies one below the limit.
    EXPECT_EQ(script.menus[0].items.back().level, kMaxResourceMenuDepth - 1);
}

TEST(ResourceMenuRows, EachMarkOfAnItemHasItsLetter) {
    // Builds an item at level 1 with a fixed caption and lets the case change only what it is
    // about, so any differing letter comes from that change.
    const auto item = [](auto change) {
        ResourceMenuItem i;
        i.level = 1;
        i.caption = "Item";
        change(i);
        return i;
    };
    struct Case {
        ResourceMenuItem item;
        const char* type;
        const char* state;
    };
    // The second letter of the type is shared by check and radio, and R wins; the third is for the
    // break. In the state, the first letter is the availability, the second the weight and the
    // third the check, with U only for an unchecked radio item.
    const Case cases[] = {
        {item([](auto&) {}), "S  ", "EN "},
        {item([](auto& i) { i.checked = true; }), "SC ", "ENC"},
        {item([](auto& i) { i.radio = true; }), "SR ", "ENU"},
        {item([](auto& i) { i.radio = i.checked = true; }), "SR ", "ENC"},
        {item([](auto& i) { i.columnBreak = ColumnBreak::WithBar; }), "S L", "EN "},
        {item([](auto& i) { i.columnBreak = ColumnBreak::WithoutBar; }), "S N", "EN "},
        {item([](auto& i) { i.availability = Availability::Disabled; }), "S  ", "DN "},
        {item([](auto& i) {
             i.availability = Availability::Grayed;
             i.bold = i.radio = true;
         }),
         "SR ", "GBU"},
        {item([](auto& i) {
             // The marks set here must leave no trace: a separator has the plain codes whatever
             // else the item says.
             i.separator = true;
             i.checked = i.bold = true;
             i.columnBreak = ColumnBreak::WithBar;
         }),
         "S  ", "EN "},
    };
    for (const auto& c : cases) {
        // The caption is passed apart from the item. It is plain ASCII here, so its bytes are the
        // same in UTF-8 and in the code pages used by these tests.
        const StructureRow row = codesOf(menuItemOf(c.item, c.item.caption));
        SCOPED_TRACE(describe(c.item));
        // Level 1 gives four dashes for a separator too, and the fixed word takes the place of its
        // caption.
        EXPECT_EQ(row.IndentedCaption, c.item.separator ? "----/separator/" : "----Item");
        EXPECT_EQ(row.TypeCode, c.type);
        EXPECT_EQ(row.StateCode, c.state);
        EXPECT_EQ(row.PictureFlag, "No");
    }
}

TEST(ResourceMenuRows, CaptionsARowCannotHoldAreRefusedNamingEveryRow) {
    const ResourceScript script = readScript("M MENU\nBEGIN\n"
                                             "  MENUITEM \"Fine\", 1\n"
                                             "  MENUITEM \"Say \"\"hi\"\"\", 2\n"
                                             "  MENUITEM \"GS\", 3\n"
                                             "  POPUP \"Sub\" { MENUITEM \"GS\", 4 }\n"
                                             "  MENUITEM \"Two\\r\\nlines\", 5\n"
                                             "  MENUITEM L\"\\x20AC and \\x263A\", 6\n"
                                             "END\n");
    ASSERT_EQ(script.menus.size(), 1u);
    const auto refused = menuItemsOf(script.menus[0].items, "test.rc", CodePage::windows1252());
    ASSERT_FALSE(refused.ok());
    // All refused rows are gathered in one message. The "GS" in row 5 is not among them: at level
    // 1 its row reads "----GS", which is no longer exactly "GS". In row 7 only U+263A is named, as
    // windows-1252 does have the euro sign.
    EXPECT_EQ(refused.error().message,
              "The menu items of \"test.rc\" cannot be imported, the structure cannot hold these captions:\n"
              "row 2 \"Say \"hi\"\" (line 4): a caption cannot hold a double-quote character\n"
              "row 3 \"GS\" (line 5): a caption cannot be exactly \"GS\"\n"
              "row 6 \"Two\r\nlines\" (line 7): a caption cannot hold a line break\n"
              "row 7 \"\xE2\x82\xAC and \xE2\x98\xBA\" (line 8): the code page windows-1252 cannot hold the character "
              "\"\xE2\x98\xBA\" (U+263A)");
}

TEST(ResourceMenuRows, RowsAMapFileCannotHoldAreRefusedNamingTheScript) {
    ResourceMenuItem item;
    item.caption = "Item";
    ResourceMenuItem longItem = item;
    // One caption of 1 MiB makes a few rows enough to pass the size bound, far below the bound on
    // the number of rows.
    longItem.caption = std::string(1024 * 1024, 'x');
    struct Case {
        const char* what;
        std::vector<ResourceMenuItem> items;
        const char* message;
    };
    // The first case is one row over the limit with short captions, so only the count can refuse
    // it. In the second the captions alone come to 65 * 1048576 = 68157440 bytes, above the
    // 67108864 of 64 MB; the remaining 1525 bytes are what the file needs besides them.
    const Case cases[] = {
        {"more rows than a map file holds", std::vector<ResourceMenuItem>(kMaxMapFileRows + 1, item),
         "The resource script \"big.rc\" cannot be imported: it gives 32768 rows, and a map file holds at most "
         "32767."},
        {"a map file larger than its reader takes", std::vector<ResourceMenuItem>(65, longItem),
         "The resource script \"big.rc\" cannot be imported: its 65 rows would make a map file of 68158965 bytes, "
         "more than a map file may hold (64 MB)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refused = menuItemsOf(c.items, "big.rc", CodePage::windows1252());
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().code, ErrorCode::Refused);
        EXPECT_EQ(refused.error().message, c.message);
    }
    // Exactly the greatest number of rows is still taken, which fixes the bound from the other
    // side.
    EXPECT_TRUE(menuItemsOf(std::vector<ResourceMenuItem>(kMaxMapFileRows, item), "big.rc").ok());
}

TEST(ResourceScriptDetection, ScriptsAreKnownByTheirContent) {
    struct Case {
        const char* what;
        std::string bytes;
        bool script;
    };
    // The comment on the first line holds the word "menus", so the detection has to get past a
    // comment before it comes to the resource.
    const std::string menu = "// menus\nIDR_MAIN MENU DISCARDABLE\nBEGIN\nEND\n";
    const Case cases[] = {
        {"a MENU resource", menu, true},
        {"a MENUEX resource", "\n\n1 MENUEX\n{\n}\n", true},
        {"UTF-16 LE with its mark", utf16(menu, true, true), true},
        {"UTF-16 BE with its mark", utf16(menu, false, true), true},
        {"UTF-16 LE without", utf16(menu, true, false), true},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + menu, true},
        {"only a dialog", "#include <windows.h>\nIDD_ABOUT DIALOGEX 0, 0, 100, 50\n", true},
        {"only a string table", "STRINGTABLE\nBEGIN\n 1 \"x\"\nEND\n", true},
        {"only a language", "LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US\n", true},
        {"only a code page", "#pragma code_page(65001)\n", true},
        {"a VB6 form", "VERSION 5.00\r\nBegin VB.Form Form1\r\n   Begin VB.Menu mnuFile\r\n", false},
        {"a form without its version", "Begin VB.Form Form1\r\nMENU MENU\r\n", false},
        {"a C header", "#define IDR_MAIN 101\nstatic MENU menu;\n", false},
        {"a commented-out menu", "/*\nIDR_MAIN MENU\n*/\n", false},
        {"plain text", "A menu is a list of commands.\n", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer is a plain yes or no taken from the bytes, with no file name to go by, so an
        // extension cannot decide it.
        EXPECT_EQ(looksLikeResourceScript(c.bytes), c.script);
    }
    for (const char* name : {"Jotter.rc", "Ledger-utf16.rc", "Schedule-932.rc"})
        EXPECT_TRUE(looksLikeResourceScript(TempFolder::read(fixture(name)))) << name;
}

TEST(ResourceScript, FilesThatCannotBeReadAreNamed) {
    // Nothing is written into this folder, so the file asked for first does not exist.
    TempFolder world;
    const auto missing = readResourceScriptFile(world / "none.rc");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("none.rc"), std::string::npos);
    // A folder exists but cannot be read as a script, and the message says so instead of giving a
    // general failure.
    const auto folder = readResourceScriptFile(world.path());
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().message.find("is a folder"), std::string::npos);
    // One byte over the limit and nothing but blanks, so the size alone can be the reason. The
    // text is passed from memory, which shows that the limit holds there and not only for files.
    const auto large = readResourceScript(std::string(kMaxResourceScriptBytes + 1, ' '), "large.rc");
    ASSERT_FALSE(large.ok());
    EXPECT_NE(large.error().message.find("\"large.rc\" is too large"), std::string::npos);
}

} // namespace
} // namespace mz::test
