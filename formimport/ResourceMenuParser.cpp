/*
 * Turns the token stream of a resource script into a list of menus, each with its items in one
 * flat list. readMenus walks the top level, passes over foreign bodies with skipBody and hands
 * each menu to readMenu, which reads the head and lets readItems read the body. The item readers
 * share one cursor, m_tokens, so each must leave it on the first token it does not own. Malformed
 * menus end the reading with a ResourceScriptFault; lesser findings are collected in m_notes.
 * Texts go through stringLiteralText and then menuCaptionOf, in that order, because the cut needs
 * the escapes already resolved.
 */
#include "formimport/ResourceMenuParser.h"

#include <array>

namespace mz {

namespace {

// A flag name and its value, looked up by nameValue. The table also holds names whose bits no item
// field uses, such as MFT_OWNERDRAW, so that they are not reported as undefined.
struct KnownName {
    std::string_view name;
    std::int64_t value;
};

// The menu type and state names of winuser.h, with the values its documentation gives.
constexpr std::array<KnownName, 34> kMenuFlagNames = {{
    {"MFT_STRING", 0x0},          {"MFT_BITMAP", 0x4},         {"MFT_MENUBARBREAK", 0x20}, {"MFT_MENUBREAK", 0x40},
    {"MFT_OWNERDRAW", 0x100},     {"MFT_RADIOCHECK", 0x200},   {"MFT_SEPARATOR", 0x800},   {"MFT_RIGHTORDER", 0x2000},
    {"MFT_RIGHTJUSTIFY", 0x4000}, {"MFS_GRAYED", 0x3},         {"MFS_DISABLED", 0x3},      {"MFS_CHECKED", 0x8},
    {"MFS_HILITE", 0x80},         {"MFS_ENABLED", 0x0},        {"MFS_UNCHECKED", 0x0},     {"MFS_UNHILITE", 0x0},
    {"MFS_DEFAULT", 0x1000},      {"MF_STRING", 0x0},          {"MF_ENABLED", 0x0},        {"MF_GRAYED", 0x1},
    {"MF_DISABLED", 0x2},         {"MF_BITMAP", 0x4},          {"MF_CHECKED", 0x8},        {"MF_UNCHECKED", 0x0},
    {"MF_POPUP", 0x10},           {"MF_MENUBARBREAK", 0x20},   {"MF_MENUBREAK", 0x40},     {"MF_HILITE", 0x80},
    {"MF_UNHILITE", 0x0},         {"MF_OWNERDRAW", 0x100},     {"MF_SEPARATOR", 0x800},    {"MF_DEFAULT", 0x1000},
    {"MF_HELP", 0x4000},          {"MF_RIGHTJUSTIFY", 0x4000},
}};

// Masks that readMenuExItem tests in the type and state of a MENUEX item. Type and state are
// separate numbers, so a mask is only meaningful against its own argument.
constexpr std::int64_t kSeparatorType = 0x800;
constexpr std::int64_t kRadioCheckType = 0x200;
constexpr std::int64_t kMenuBarBreakType = 0x20;
constexpr std::int64_t kMenuBreakType = 0x40;
constexpr std::int64_t kCheckedState = 0x8;
constexpr std::int64_t kDefaultState = 0x1000;
// The MFS_ names set both of these bits at once (0x3), the MF_ names one each; readMenuExItem
// needs the written name as well to tell the two apart.
constexpr std::int64_t kGrayedBit = 0x1;
constexpr std::int64_t kDisabledBit = 0x2;

// Names of type and state values the script does not define are listed up to this count.
constexpr std::size_t kMaxListedUnknownNames = 20;

// The memory attributes of 16-bit Windows, still allowed (and ignored) after the resource type.
constexpr std::array<std::string_view, 9> kMemoryAttributes = {
    "PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED"};

// The statements a resource's head may hold between its type and its body (DIALOG, VERSIONINFO...).
constexpr std::array<std::string_view, 16> kHeadStatements = {
    "CHARACTERISTICS", "VERSION", "LANGUAGE", "STYLE",       "EXSTYLE",        "CAPTION",
    "CLASS",           "FONT",    "MENU",     "FILEVERSION", "PRODUCTVERSION", "FILEFLAGSMASK",
    "FILEFLAGS",       "FILEOS",  "FILETYPE", "FILESUBTYPE"};

// The resource types whose head may hold such statements; a file resource (ICON, BITMAP, a custom
// type with a file name) has none, so a LANGUAGE line after it is the script's again.
constexpr std::array<std::string_view, 9> kTypesWithHead = {
    "DIALOG", "DIALOGEX", "ACCELERATORS", "RCDATA", "VERSIONINFO", "TOOLBAR", "TEXTINCLUDE", "DLGINIT", "DESIGNINFO"};

// Besides being the options of a MENU item, these words end a numeric expression in readValue, so
// an option is not taken for the name of an id.
constexpr std::array<std::string_view, 6> kMenuOptions = {"CHECKED",  "GRAYED",       "HELP",
                                                          "INACTIVE", "MENUBARBREAK", "MENUBREAK"};

template <std::size_t N>
bool isOneOf(const ScriptToken& token, const std::array<std::string_view, N>& keywords) {
    for (const std::string_view keyword : keywords)
        if (isKeyword(token, keyword))
            return true;
    return false;
}

// BEGIN and { count as the same token, and so do END and }, so a body opened with one form may be
// closed with the other.
bool isOpen(const ScriptToken& token) {
    return isKeyword(token, "BEGIN") || isPunct(token, "{");
}

bool isClose(const ScriptToken& token) {
    return isKeyword(token, "END") || isPunct(token, "}");
}

bool isMenuOption(const ScriptToken& token) {
    return isOneOf(token, kMenuOptions);
}

// An operator or a comma at the end of a line, or at the start of the next, carries a statement on.
bool carriesOn(const ScriptToken& token) {
    // Only punctuation is compared; a string whose text is a comma does not join two lines.
    if (token.kind != TokenKind::Punct)
        return false;
    for (const std::string_view op : {",", "|", "&", "+", "-", "*", "/", "^", "||", "&&", "<<", ">>"})
        if (token.text == op)
            return true;
    return false;
}

// A resource may be named by an identifier, a number or a quoted string; readMenus requires one of
// these before MENU or MENUEX.
bool isName(const ScriptToken& token) {
    return token.kind == TokenKind::Identifier || token.kind == TokenKind::Number || token.kind == TokenKind::String;
}

std::string quotedText(const std::string& text) {
    return "\"" + text + "\"";
}

// Surrogates and values above 0x10FFFF have no valid UTF-8 form, so U+FFFD is written in their
// place and the output stays well-formed.
void appendCodePoint(std::string& out, char32_t value) {
    appendUtf8(out, (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF ? 0xFFFD : value);
}

} // namespace

bool isMemoryAttribute(const ScriptToken& token) {
    return isOneOf(token, kMemoryAttributes);
}

// Expects the token's text with its quotes and the optional L still on it. The text is scanned
// once; escapes given by number may be held back until the next character shows whether they
// belong together.
std::string stringLiteralText(const ScriptToken& token, const ResourceScriptDecoder& decoder) {
    std::string_view text = token.text;
    const bool wide = !text.empty() && (text.front() == 'L' || text.front() == 'l');
    if (wide)
        text.remove_prefix(1);
    text.remove_prefix(1);
    // An unterminated literal has no closing quote, so cutting the last character would lose a
    // part of its text.
    if (!token.unterminated && !text.empty())
        text.remove_suffix(1);

    std::string out;
    std::string pageBytes; // escaped bytes of a narrow string, decoded together in the script's page
    // The first half of a UTF-16 pair from an L"" string, waiting for its second half.
    std::optional<char32_t> highSurrogate;
    // Writes out what is held back. It must run before anything else is appended to out, or the
    // characters would change their order. A high surrogate still waiting here has no partner and
    // becomes U+FFFD.
    const auto flush = [&] {
        if (!pageBytes.empty()) {
            out += decoder.decode(token.page, pageBytes, token.line);
            pageBytes.clear();
        }
        if (highSurrogate) {
            appendCodePoint(out, 0xFFFD);
            highSurrogate.reset();
        }
    };
    const auto character = [&](char32_t value) {
        flush();
        appendCodePoint(out, value);
    };
    // Takes a character given by number. In a narrow string values below 0x80 are written at once
    // and the others gathered as bytes, because in a double-byte code page two escapes can form
    // one character and could not be decoded singly. Only the low byte is kept: \777 is 0x1FF and
    // gives 0xFF.
    const auto numbered = [&](std::uint32_t value) {
        if (!wide) {
            if (value < 0x80) {
                character(value);
            } else {
                if (highSurrogate)
                    flush();
                pageBytes += static_cast<char>(value & 0xFF);
            }
            return;
        }
        // A low surrogate joins the waiting high one: \xD83D\xDE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. Without a high one before it, it falls through and appendCodePoint
        // replaces it.
        if (value >= 0xDC00 && value <= 0xDFFF && highSurrogate) {
            const char32_t high = *highSurrogate;
            highSurrogate.reset();
            appendCodePoint(out, 0x10000 + ((high - 0xD800) << 10) + (value - 0xDC00));
            return;
        }
        flush();
        if (value >= 0xD800 && value <= 0xDBFF)
            highSurrogate = value;
        else
            appendCodePoint(out, value);
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Two quotes stand for one, so both are passed; a single quote inside the text is kept as
        // it is.
        if (c == '"') {
            character('"');
            i += (i + 1 < text.size() && text[i + 1] == '"') ? 2 : 1;
            continue;
        }
        // Ordinary bytes are copied unchanged, one at a time. A backslash that is the last
        // character has nothing to escape and is copied too.
        if (c != '\\' || i + 1 >= text.size()) {
            flush();
            out += c;
            ++i;
            continue;
        }
        const char escape = text[i + 1];
        i += 2;
        switch (escape) {
        case 'n':
            character('\n');
            continue;
        case 'r':
            character('\r');
            continue;
        case 't':
            character('\t');
            continue;
        // This is the second character at which menuCaptionOf cuts off the accelerator text,
        // beside the tab.
        case 'a':
            character(0x08);
            continue;
        case '\\':
        case '"':
        case '\'':
            character(static_cast<unsigned char>(escape));
            continue;
        default:
            break;
        }
        // At most three octal digits belong to the number: \1234 is \123, that is 1 * 64 + 2 * 8 +
        // 3 = 83 or "S", followed by the character "4".
        if (escape >= '0' && escape <= '7') {
            std::uint32_t value = static_cast<std::uint32_t>(escape - '0');
            for (int digits = 1; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits)
                value = value * 8 + static_cast<std::uint32_t>(text[i++] - '0');
            numbered(value);
            continue;
        }
        // The digit limit depends on the string: \x41BC is "A" followed by "BC" in a narrow
        // string, but the single character U+41BC in a wide one. An x without a hex digit after it
        // is treated as an unknown escape.
        if ((escape == 'x' || escape == 'X') && i < text.size() && hexDigitValue(text[i]) >= 0) {
            std::uint32_t value = 0;
            for (int digits = 0; digits < (wide ? 4 : 2) && i < text.size() && hexDigitValue(text[i]) >= 0; ++digits)
                value = value * 16 + static_cast<std::uint32_t>(hexDigitValue(text[i++]));
            numbered(value);
            continue;
        }
        // An escape rc does not know keeps its backslash, as a path in a caption would.
        flush();
        out += '\\';
        // Both characters were already passed; stepping back by one sends the second through the
        // loop again as ordinary text, so C:\Docs comes out unchanged.
        i -= 1;
    }
    flush();
    return out;
}

// With neither a NUL nor a separator the whole text is kept, since find gives npos and substr then
// takes everything. "Open\tCtrl+O" becomes "Open"; a text that begins with a tab becomes an empty
// caption.
std::string menuCaptionOf(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    return std::string(text.substr(0, text.find_first_of("\t\x08")));
}

// Only references are kept, so the preprocessor and the decoder must outlive the parser. Reading
// moves the preprocessor's own position.
ResourceMenuParser::ResourceMenuParser(ResourceScriptPreprocessor& tokens, const ResourceScriptDecoder& decoder)
    : m_tokens(tokens), m_decoder(decoder) {}

// Goes through the top level once, consuming the tokens. The three flags decide whether a token
// starts a statement, because a word such as MENU or LANGUAGE means something different inside
// another resource's head.
std::vector<MenuResource> ResourceMenuParser::readMenus() {
    std::vector<MenuResource> menus;
    std::string language;
    bool inHead = false;    // in the head of a resource that takes statements before its body
    bool carried = false;   // the token before carries its statement on to this one
    bool afterBody = false; // the token before closed a body: a statement starts here
    while (const ScriptToken* token = m_tokens.peek()) {
        if (isOpen(*token)) {
            skipBody();
            inHead = false;
            carried = false;
            afterBody = true;
            continue;
        }
        // After a body a new statement may begin on the same line. Otherwise the token must start
        // a line that neither it nor the token before joins to the previous one: in "STYLE
        // WS_CHILD |" the name on the next line still belongs to STYLE.
        const bool statementStart = afterBody || (token->startsLine && !carried && !carriesOn(*token));
        afterBody = false;
        // In a head, a head statement does not count as a new statement. So the LANGUAGE of a
        // DIALOG does not replace the script's language, and its MENU line is passed over; any
        // other statement start ends the head.
        if (statementStart && !(inHead && isOneOf(*token, kHeadStatements))) {
            inHead = false;
            if (isKeyword(*token, "LANGUAGE")) {
                language = readLanguage();
                carried = false;
                continue;
            }
            // Both tokens are looked at before either is consumed, since readMenu expects the
            // cursor on the name.
            const ScriptToken* second = m_tokens.peek(1);
            if (second && isName(*token) && (isKeyword(*second, "MENU") || isKeyword(*second, "MENUEX"))) {
                menus.push_back(readMenu(language));
                carried = false;
                afterBody = true;
                continue;
            }
            // STRINGTABLE has no name before it, so it is tested as the first token. For the other
            // types the second token must be on the same line, or the first word of the next
            // statement could be taken for a type.
            inHead =
                isKeyword(*token, "STRINGTABLE") || (second && !second->startsLine && isOneOf(*second, kTypesWithHead));
        }
        carried = carriesOn(*token);
        m_tokens.advance();
    }
    // Written at the end, when the number of names beyond the listed ones is final: 23 different
    // unknown names give 20 notes of their own and this one with the count 3.
    if (m_moreUnknownNames > 0)
        m_notes.push_back(std::to_string(m_moreUnknownNames) +
                          " more names of MENUEX types and states are not defined in the script; they count as 0.");
    return menus;
}

// Must be called with the cursor on BEGIN or {. That token raises depth to 1, so depth cannot fall
// below zero, and the matching end brings it back to 0 after any nested blocks. A block without an
// end leaves a note instead of a fault and uses up the script.
void ResourceMenuParser::skipBody() {
    const std::size_t line = m_tokens.peek()->line;
    std::size_t depth = 0;
    while (const ScriptToken* token = m_tokens.peek()) {
        if (isOpen(*token))
            ++depth;
        else if (isClose(*token))
            --depth;
        m_tokens.advance();
        if (depth == 0)
            return;
    }
    m_notes.push_back("line " + std::to_string(line) +
                      ": the block that BEGIN or { opens here has no END or }; the rest of the script was read as "
                      "part of it.");
}

// Starts on the word LANGUAGE and returns both arguments as spelled, joined by a comma and a
// blank, not as numbers. The line is taken first so that a fault names the LANGUAGE statement even
// if the script ends within it.
std::string ResourceMenuParser::readLanguage() {
    const std::size_t line = m_tokens.peek()->line;
    m_tokens.advance();
    const auto argument = [&] {
        std::string spelling;
        ScriptExpression::Options options;
        options.spelling = &spelling;
        if (!ScriptExpression(m_tokens, options).read())
            throw ResourceScriptFault(line, "LANGUAGE needs a language and a sublanguage, separated by a comma");
        return spelling;
    };
    const std::string language = argument();
    const ScriptToken* comma = m_tokens.peek();
    if (!comma || !isPunct(*comma, ","))
        throw ResourceScriptFault(line, "LANGUAGE needs a language and a sublanguage, separated by a comma");
    m_tokens.advance();
    return language + ", " + argument();
}

// Relies on readMenus having seen a name followed by MENU or MENUEX, so both tokens are
// dereferenced without a test. The language passed in is the one in force at the top level.
MenuResource ResourceMenuParser::readMenu(const std::string& language) {
    MenuResource menu;
    const ScriptToken& name = *m_tokens.peek();
    menu.name = name.kind == TokenKind::String ? stringLiteralText(name, m_decoder) : name.text;
    // A numeric name also sets menu.number if it fits 16 bits: 101 does, while 70000 stays a name
    // only. A quoted "101" is a string and sets no number.
    if (name.kind == TokenKind::Number)
        if (const auto number = numberValue(name.text); number && *number >= 0 && *number <= 0xFFFF)
            menu.number = static_cast<unsigned>(*number);
    menu.line = name.line;
    menu.language = language;
    m_tokens.advance();
    menu.kind = isKeyword(*m_tokens.peek(), "MENUEX") ? MenuResourceKind::MenuEx : MenuResourceKind::Menu;
    m_tokens.advance();

    // Head statements may come in any order and number until the body opens. Anything else is a
    // fault, because skipping it could hide a missing BEGIN and take later tokens for items.
    for (;;) {
        const ScriptToken* token = m_tokens.peek();
        if (!token)
            throw ResourceScriptFault(menu.line, "the menu " + menu.name + " has no items: BEGIN or { is missing");
        if (isOpen(*token))
            break;
        if (isMemoryAttribute(*token)) {
            m_tokens.advance();
        } else if (isKeyword(*token, "LANGUAGE")) {
            // Changes only this menu; the language held by readMenus stays as it was for the
            // resources that follow.
            menu.language = readLanguage();
        } else if (isKeyword(*token, "CHARACTERISTICS") || isKeyword(*token, "VERSION")) {
            // Line and word are copied before the cursor moves on, as the fault below needs them
            // afterwards.
            const std::size_t line = token->line;
            const std::string statement = token->text;
            m_tokens.advance();
            if (!readValue(false))
                throw ResourceScriptFault(line, statement + " needs a number");
        } else {
            throw ResourceScriptFault(token->line, quotedText(token->text) + " cannot stand in the head of the menu " +
                                                       menu.name + "; BEGIN or { should open its items");
        }
    }
    m_tokens.advance();
    readItems(menu);
    return menu;
}

// For places where a token has to follow. At the end of the script no token is left to give a
// line, so the fault names the line the caller passes, usually that of the item begun.
const ScriptToken& ResourceMenuParser::current(std::size_t line, const std::string& whatIsMissing) {
    const ScriptToken* token = m_tokens.peek();
    if (!token)
        throw ResourceScriptFault(line, "the script ends where " + whatIsMissing + " should follow");
    return *token;
}

// Reads the items without recursion: openLines is the stack of open POPUP bodies, and its size is
// the level of the next item. A POPUP is stored before its items, so list order and level together
// give the tree: level 0 for the POPUP, 1 for the items in it.
void ResourceMenuParser::readItems(MenuResource& menu) {
    std::vector<std::size_t> openLines; // the line each open POPUP's body begins on
    const bool extended = menu.kind == MenuResourceKind::MenuEx;
    for (;;) {
        const ScriptToken* token = m_tokens.peek();
        if (!token) {
            const std::string what = openLines.empty() ? "the menu " + menu.name : "the POPUP opened here";
            // The innermost open block is named, as it is the first one still waiting for its end.
            throw ResourceScriptFault(openLines.empty() ? menu.line : openLines.back(),
                                      what + " is not closed: END or } is missing");
        }
        const int level = static_cast<int>(openLines.size());
        if (isClose(*token)) {
            m_tokens.advance();
            // With no POPUP open, this end is the menu's own, and the cursor is left just behind
            // it, where readMenus expects a new statement.
            if (openLines.empty())
                return;
            openLines.pop_back();
            continue;
        }
        const bool keyword = isKeyword(*token, "MENUITEM");
        if (isKeyword(*token, "POPUP")) {
            ResourceMenuItem popup = extended ? readMenuExItem(level, true) : readMenuPopup(level);
            const ScriptToken& open = current(popup.line, "the items of the POPUP");
            if (!isOpen(open))
                throw ResourceScriptFault(open.line, "the POPUP " + quotedText(popup.caption) +
                                                         " has no items: BEGIN or { is missing before " +
                                                         quotedText(open.text));
            // The items of this POPUP would stand at level + 1, which must stay below the limit;
            // the levels in a menu therefore run from 0 to kMaxResourceMenuDepth - 1.
            if (level + 1 >= kMaxResourceMenuDepth)
                throw ResourceScriptFault(open.line, "the menu nests more than " +
                                                         std::to_string(kMaxResourceMenuDepth) + " levels deep here");
            openLines.push_back(open.line);
            m_tokens.advance();
            menu.items.push_back(std::move(popup));
        } else if (keyword || token->kind == TokenKind::String) {
            // A bare text stands for a MENUITEM, as the POPUP documentation's own example writes one.
            menu.items.push_back(extended ? readMenuExItem(level, false) : readMenuItem(level, keyword));
        } else {
            throw ResourceScriptFault(token->line, quotedText(token->text) +
                                                       " cannot stand in a menu here: a MENUITEM, a POPUP, END or } "
                                                       "is expected");
        }
    }
}

// Joins neighbouring strings into one text, so "Save " "as" reads as "Save as". No string at all
// gives nullopt, which differs from an empty string: the callers treat a missing text as an error
// or a type, and an empty one as a text.
std::optional<std::string> ResourceMenuParser::readText() {
    std::optional<std::string> text;
    while (const ScriptToken* token = m_tokens.peek()) {
        if (token->kind != TokenKind::String)
            break;
        if (token->unterminated)
            throw ResourceScriptFault(token->line, "the text " + token->text + " has no closing quote");
        text = text.value_or("") + stringLiteralText(*token, m_decoder);
        m_tokens.advance();
    }
    return text;
}

// Reads one item of a plain MENU; keyword is false when the item begins directly with its text,
// and then nothing must be skipped before readText.
ResourceMenuItem ResourceMenuParser::readMenuItem(int level, bool keyword) {
    ResourceMenuItem item;
    item.level = level;
    item.line = m_tokens.peek()->line;
    if (keyword)
        m_tokens.advance();
    const ScriptToken& first = current(item.line, "the text of the MENUITEM");
    if (isKeyword(first, "SEPARATOR")) {
        m_tokens.advance();
        item.separator = true;
        return item;
    }
    // Without a text, only a type with the separator bit is accepted in its place.
    const auto text = readText();
    if (!text) {
        // MENUITEM MFT_SEPARATOR: a separator written by its type, without a text.
        const auto type = readValue(true);
        if (!type || (type->value & kSeparatorType) == 0)
            throw ResourceScriptFault(item.line, "MENUITEM needs a text in quotes, or SEPARATOR");
        item.separator = true;
        return item;
    }
    item.caption = menuCaptionOf(*text);
    // The result is read to move past it and then dropped. It may be missing: in "MENUITEM "Cut",
    // GRAYED" this comma is consumed, readValue stops at GRAYED, and readMenuOptions takes the
    // option.
    if (const ScriptToken* comma = m_tokens.peek(); comma && isPunct(*comma, ","))
        m_tokens.advance();
    (void)readValue(false);
    readMenuOptions(item);
    // A MENU's separator is stored as an item without text, and Windows shows it as one.
    if (text->empty()) {
        // A new item is built so that options written after the empty text do not stay on the
        // separator. The raw text is tested, not the caption: "\tF1" has an empty caption but
        // remains an ordinary item.
        ResourceMenuItem separator;
        separator.level = level;
        separator.separator = true;
        separator.line = item.line;
        return separator;
    }
    return item;
}

// The POPUP of a MENU has no result, so options follow its text directly. Its body is left to
// readItems, which checks that it opens.
ResourceMenuItem ResourceMenuParser::readMenuPopup(int level) {
    ResourceMenuItem item;
    item.level = level;
    item.popup = true;
    item.line = m_tokens.peek()->line;
    m_tokens.advance();
    const auto text = readText();
    if (!text)
        throw ResourceScriptFault(item.line, "POPUP needs a text in quotes");
    item.caption = menuCaptionOf(*text);
    readMenuOptions(item);
    return item;
}

// Options may be separated by commas or only by blanks. Where two of them contradict each other
// the stronger wins in either order: GRAYED over INACTIVE, MENUBARBREAK over MENUBREAK. HELP is
// accepted and changes nothing.
void ResourceMenuParser::readMenuOptions(ResourceMenuItem& item) {
    for (;;) {
        const ScriptToken* token = m_tokens.peek();
        if (!token)
            return;
        // A comma promises another option, so the token behind it is checked before the comma is
        // consumed; a trailing or doubled comma is a fault.
        if (isPunct(*token, ",")) {
            const ScriptToken* option = m_tokens.peek(1);
            if (!option || !isMenuOption(*option))
                throw ResourceScriptFault(token->line,
                                          (option ? quotedText(option->text) + " is not a MENUITEM option"
                                                  : std::string("an option should follow the comma")) +
                                              "; a MENU takes CHECKED, GRAYED, HELP, INACTIVE, MENUBARBREAK and "
                                              "MENUBREAK");
            m_tokens.advance();
            continue;
        }
        if (!isMenuOption(*token))
            return;
        if (isKeyword(*token, "CHECKED"))
            item.checked = true;
        else if (isKeyword(*token, "GRAYED"))
            item.availability = Availability::Grayed;
        else if (isKeyword(*token, "INACTIVE") && item.availability != Availability::Grayed)
            item.availability = Availability::Disabled;
        else if (isKeyword(*token, "MENUBARBREAK"))
            item.columnBreak = ColumnBreak::WithBar;
        else if (isKeyword(*token, "MENUBREAK") && item.columnBreak != ColumnBreak::WithBar)
            item.columnBreak = ColumnBreak::WithoutBar;
        m_tokens.advance();
    }
}

// Reads a MENUITEM or POPUP of a MENUEX, whose appearance is coded in numbers instead of option
// words. For "Zoom", 101, 0x240, 0x1009 the type gives a radio mark and a column break without a
// bar (0x200, 0x40), the state a bold, checked and grayed item (0x1000, 0x8, 0x1).
ResourceMenuItem ResourceMenuParser::readMenuExItem(int level, bool popup) {
    ResourceMenuItem item;
    item.level = level;
    item.popup = popup;
    item.line = m_tokens.peek()->line;
    if (isKeyword(*m_tokens.peek(), "MENUITEM") || popup)
        m_tokens.advance();
    const ScriptToken& first = current(item.line, popup ? "the text of the POPUP" : "the text of the MENUITEM");
    if (!popup && isKeyword(first, "SEPARATOR")) {
        m_tokens.advance();
        item.separator = true;
        return item;
    }
    const auto text = readText();
    if (!text && popup)
        throw ResourceScriptFault(item.line, "POPUP needs a text in quotes");
    item.caption = menuCaptionOf(text.value_or(""));
    // id, type, state and, for a POPUP, helpID; without a text (MENUITEM MFT_SEPARATOR) the type
    // stands first.
    const auto arguments = readMenuExArguments(popup ? 4 : 3, item, !text);
    // Arguments left out at the end are missing from the list; a default Argument with value 0
    // stands in for them, so no flag is set.
    const Argument type = arguments.size() > 1 ? arguments[1] : Argument{};
    const Argument state = arguments.size() > 2 ? arguments[2] : Argument{};
    if (!text && (type.value & kSeparatorType) == 0)
        throw ResourceScriptFault(item.line, "MENUITEM needs a text in quotes, or the type MFT_SEPARATOR");
    // Here the type alone makes a separator; an empty text does not, unlike in a MENU. A POPUP
    // with the separator bit stays a POPUP, since it has items below it.
    item.separator = !popup && (type.value & kSeparatorType) != 0;
    if (item.separator) {
        item.caption.clear();
        return item;
    }
    item.radio = (type.value & kRadioCheckType) != 0;
    if ((type.value & kMenuBarBreakType) != 0)
        item.columnBreak = ColumnBreak::WithBar;
    else if ((type.value & kMenuBreakType) != 0)
        item.columnBreak = ColumnBreak::WithoutBar;
    item.checked = (state.value & kCheckedState) != 0;
    item.bold = (state.value & kDefaultState) != 0;
    // MFS_DISABLED and MFS_GRAYED have the same value (both bits); MF_GRAYED and MF_DISABLED one each.
    const std::int64_t availability = state.value & (kGrayedBit | kDisabledBit);
    // The value 2 alone means disabled. For 3 the names decide: MFS_DISABLED gives disabled, while
    // MFS_GRAYED, a bare 3 or both names together give grayed. The value 1 gives grayed too unless
    // only a disabled name was written.
    if (availability == kDisabledBit || (availability != 0 && state.disabledName && !state.grayedName))
        item.availability = Availability::Disabled;
    else if (availability != 0)
        item.availability = Availability::Grayed;
    return item;
}

std::vector<ResourceMenuParser::Argument>
ResourceMenuParser::readMenuExArguments(std::size_t most, const ResourceMenuItem& item, bool typeFirst) {
    std::vector<Argument> arguments;
    if (typeFirst) {
        // An empty id fills the first place, so that the type is at index 1 just as in an item
        // with a text.
        arguments.emplace_back();
        arguments.push_back(readValue(true).value_or(Argument{}));
    }
    // Each comma opens one more place, and the count so far tells which: 0 is the id, 1 the type,
    // 2 the state, 3 the helpID. An empty place is stored as 0, so in "Zoom", , MFT_RADIOCHECK the
    // type still lands at index 1.
    while (const ScriptToken* comma = m_tokens.peek()) {
        if (!isPunct(*comma, ","))
            break;
        if (arguments.size() >= most)
            throw ResourceScriptFault(
                comma->line, std::string(item.popup ? "a POPUP" : "a MENUITEM") + " of a MENUEX takes at most " +
                                 (item.popup ? "id, type, state and helpID" : "id, type and state"));
        m_tokens.advance();
        const bool typeOrState = arguments.size() == 1 || arguments.size() == 2;
        arguments.push_back(readValue(typeOrState).value_or(Argument{}));
    }
    return arguments;
}

// Reads one numeric expression, or gives nullopt if none stands here. typeOrState only decides
// whether nameValue reports unknown names.
std::optional<ResourceMenuParser::Argument> ResourceMenuParser::readValue(bool typeOrState) {
    Argument argument;
    ScriptExpression::Options options;
    options.notKeyword = true;
    // The lambda fills the flags of argument while read() runs, so argument must live until the
    // expression is finished; its value is set afterwards.
    options.nameValue = [&](const ScriptToken& name) { return nameValue(name, typeOrState, &argument); };
    // After an empty argument the next token may already belong to the next item or close the
    // body. Without this test MENUITEM or END would be read as a name with the value 0 and the
    // structure would be lost.
    options.isNotOperand = [](const ScriptToken& token) {
        return isMenuOption(token) || isOpen(token) || isClose(token) || isKeyword(token, "MENUITEM") ||
               isKeyword(token, "POPUP");
    };
    ScriptExpression expression(m_tokens, options);
    const auto value = expression.read();
    if (!value)
        return std::nullopt;
    argument.value = *value;
    return argument;
}

// Gives the value of a name met in an expression. Known names are compared exactly as spelled, and
// the disabled and grayed ones also leave their mark in argument, because their values alone do
// not tell them apart.
std::int64_t ResourceMenuParser::nameValue(const ScriptToken& name, bool typeOrState, Argument* argument) {
    for (const KnownName& known : kMenuFlagNames)
        if (name.text == known.name) {
            if (argument && (known.name == "MFS_DISABLED" || known.name == "MF_DISABLED"))
                argument->disabledName = true;
            if (argument && (known.name == "MFS_GRAYED" || known.name == "MF_GRAYED"))
                argument->grayedName = true;
            return known.value;
        }
    // Ids name commands that a header the script includes defines; their value does not matter here.
    // A type or a state does matter, so the user learns which ones were unknown.
    if (typeOrState && m_unknownNames.insert(name.text).second) {
        if (m_unknownNames.size() > kMaxListedUnknownNames)
            ++m_moreUnknownNames;
        else
            m_notes.push_back("line " + std::to_string(name.line) + ": " + name.text +
                              " is not defined in the script; it counts as 0 in the type or state of a MENUEX item.");
    }
    return 0;
}

} // namespace mz
