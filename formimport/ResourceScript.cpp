/*
 * Reads the bytes of a resource script into its menus and notes, and tells scripts and VB forms
 * apart by their content. The reading is a chain: the decoder yields lines of UTF-8, the
 * preprocessor is built on the decoder, and the parser on both. A ResourceScriptFault thrown along
 * the chain is caught here and becomes an error value with the script's name and the line.
 * Detection uses the decoder and the lexer without the preprocessor, and only on the start of the
 * file.
 */
#include "formimport/ResourceScript.h"

#include "core/TextFile.h"
#include "core/VbText.h"
#include "formimport/ResourceMenuParser.h"
#include "formimport/ResourceScriptDecoder.h"
#include "formimport/ResourceScriptExpression.h"
#include "formimport/ResourceScriptLexer.h"
#include "formimport/ResourceScriptPreprocessor.h"

#include <array>

namespace mz {

namespace {

bool isNumberOrName(const ScriptToken& token) {
    return token.kind == TokenKind::Identifier || token.kind == TokenKind::Number;
}

// The first line of a VB form: "VERSION 5.00" (or another version with a decimal point).
bool isFormVersionLine(std::string_view line) {
    line = vbtext::trim(line);
    if (!line.starts_with("VERSION "))
        return false;
    // "VERSION " is eight characters, so "VERSION 5.00" leaves "5.00". "VERSION 5" fails for want
    // of the point.
    const std::string_view number = vbtext::trim(line.substr(8));
    return number.find('.') != std::string_view::npos && !number.empty() && number.front() >= '0' &&
           number.front() <= '9';
}

// A line as only a resource script writes it: a resource's first line ("IDR_MAIN MENU", "IDD_ABOUT
// DIALOGEX 0, 0, 200, 100", "STRINGTABLE", "VS_VERSION_INFO VERSIONINFO"), a LANGUAGE statement or
// a #pragma code_page. Each shape is strict enough that C or VB code does not have it.
bool isResourceStatement(const std::vector<ScriptToken>& tokens) {
    if (tokens.empty())
        return false;
    // Other lines that begin with # prove nothing, as C sources have #include and #define too.
    if (isPunct(tokens[0], "#"))
        return tokens.size() >= 3 && tokens[1].text == "pragma" && isKeyword(tokens[2], "code_page");
    // True when nothing but memory attributes follows, up to the end of the line or to an opening
    // BEGIN or brace; what stands after the opening is not looked at. This is what turns down a
    // line such as "x MENU = 3".
    const auto onlyAttributesFrom = [&](std::size_t i) {
        for (; i < tokens.size(); ++i)
            if (!isMemoryAttribute(tokens[i]))
                return isKeyword(tokens[i], "BEGIN") || isPunct(tokens[i], "{");
        return true;
    };
    if (isKeyword(tokens[0], "LANGUAGE"))
        return tokens.size() >= 4 && isNumberOrName(tokens[1]) && isPunct(tokens[2], ",") && isNumberOrName(tokens[3]);
    if (isKeyword(tokens[0], "STRINGTABLE"))
        return onlyAttributesFrom(1);
    if (tokens.size() < 2 || !isNumberOrName(tokens[0]))
        return false;
    for (const std::string_view type : {"MENU", "MENUEX", "ACCELERATORS", "VERSIONINFO", "TEXTINCLUDE"})
        if (isKeyword(tokens[1], type))
            return onlyAttributesFrom(2);
    // A dialog's first line goes on with its coordinates, so a number and a comma are asked for
    // after the attributes. A first coordinate written as a name does not count.
    if (isKeyword(tokens[1], "DIALOG") || isKeyword(tokens[1], "DIALOGEX")) {
        std::size_t i = 2;
        while (i < tokens.size() && isMemoryAttribute(tokens[i]))
            ++i;
        return i + 1 < tokens.size() && tokens[i].kind == TokenKind::Number && isPunct(tokens[i + 1], ",");
    }
    return false;
}

enum class TextKind { VbForm, ResourceScript, Other };

// What the start of a file shows itself to be.
TextKind textKindOf(std::string_view bytes) {
    std::string_view sample = bytes.substr(0, kResourceScriptDetectionBytes);
    ResourceScriptDecoder decoder(sample, CodePage::windows1252());
    CommentStripper comments;
    bool firstLine = true;
    bool resourceStatement = false;
    while (!decoder.atEnd()) {
        const ScriptLine line = decoder.nextLine();
        // Blank lines do not use up firstLine: the version line may follow them, but must be the
        // first line with text.
        if (firstLine && !vbtext::trim(line.text).empty()) {
            if (isFormVersionLine(line.text))
                return TextKind::VbForm;
            firstLine = false;
        }
        // Searched in the raw line, before comments are stripped, and decisive even when an
        // earlier line looked like a resource statement.
        if (line.text.find("Begin VB.") != std::string::npos)
            return TextKind::VbForm;
        std::vector<ScriptToken> tokens;
        lexLine(comments.strip(line.text), line.number, 0, tokens);
        // Only remembered, not returned at once, because a later "Begin VB." line still makes the
        // file a form.
        resourceStatement = resourceStatement || isResourceStatement(tokens);
    }
    return resourceStatement ? TextKind::ResourceScript : TextKind::Other;
}

} // namespace

bool looksLikeResourceScript(std::string_view bytes) {
    return textKindOf(bytes) == TextKind::ResourceScript;
}

bool looksLikeVbForm(std::string_view bytes) {
    return textKindOf(bytes) == TextKind::VbForm;
}

Result<ResourceScript> readResourceScript(std::string_view bytes, std::string displayName,
                                          const CodePage& defaultCodePage) {
    // Built before displayName is moved into the script, since the error messages below still need
    // the name.
    const std::string start = "The resource script \"" + displayName + "\"";
    if (bytes.size() > kMaxResourceScriptBytes)
        return makeError(ErrorCode::Format, start + " is too large: a script holds at most " +
                                                std::to_string(kMaxResourceScriptBytes / (1024 * 1024)) + " MiB.");
    ResourceScript script;
    script.displayName = std::move(displayName);
    try {
        // The order of these three matters: the preprocessor is constructed from the decoder and
        // the parser from both, so the decoder must exist first and is destroyed last.
        ResourceScriptDecoder decoder(bytes, defaultCodePage);
        ResourceScriptPreprocessor tokens(decoder, bytes.size());
        ResourceMenuParser parser(tokens, decoder);
        script.menus = parser.readMenus();
        // Notes are collected once readMenus has returned: the one on the encoding first, then the
        // preprocessor's, then the parser's.
        if (decoder.startsAsUtf8())
            script.notes.push_back("The script has no byte order mark and no #pragma code_page before its text, "
                                   "which is UTF-8: it is read as UTF-8.");
        // Held in a local so that begin and end below come from one and the same container, even
        // if notes() returns by value.
        const auto preprocessorNotes = tokens.notes();
        script.notes.insert(script.notes.end(), preprocessorNotes.begin(), preprocessorNotes.end());
        script.notes.insert(script.notes.end(), parser.notes().begin(), parser.notes().end());
    } catch (const ResourceScriptFault& fault) {
        // Menus read before the fault are dropped with the script. Other exceptions are not caught
        // here and reach the caller.
        return makeError(ErrorCode::Format,
                         start + " cannot be read at line " + std::to_string(fault.line()) + ": " + fault.what() + ".");
    }
    return script;
}

Result<ResourceScript> readResourceScriptFile(const std::filesystem::path& path, const CodePage& defaultCodePage) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // A missing path, a directory or a failed status query is not reported here but left to
    // readFileBytes. The overloads taking ec are used because they report failure without throwing
    // a filesystem error.
    if (!ec && fs::exists(status) && !fs::is_directory(status)) {
        // Devices and pipes are turned away before they are opened, since reading one could block
        // or go on without end.
        if (!fs::is_regular_file(status))
            return makeError(ErrorCode::Io, "\"" + displayPath(path) + "\" is not a regular file.");
        // Refuses a large file before any of it is read. The limit is passed to readFileBytes
        // again, since the size query can fail and the file can grow in between.
        const auto size = fs::file_size(path, ec);
        if (!ec && size > kMaxResourceScriptBytes)
            return makeError(ErrorCode::Format, "The resource script \"" + displayPath(path) +
                                                    "\" is too large: a script holds at most " +
                                                    std::to_string(kMaxResourceScriptBytes / (1024 * 1024)) + " MiB.");
    }
    auto bytes = readFileBytes(path, ReadLimit{kMaxResourceScriptBytes, "a resource script"});
    if (!bytes)
        return bytes.error();
    return readResourceScript(*bytes, displayPath(path), defaultCodePage);
}

bool namesMenu(const MenuResource& menu, std::string_view name) {
    // The name is compared as given; only the comparison by number below trims the blanks around
    // it.
    if (vbtext::equalsIgnoringAsciiCase(menu.name, name))
        return true;
    const auto number = numberValue(vbtext::trim(name));
    // Both sides must be numbers. The unsigned one is widened to a signed 64-bit value, so a
    // negative input cannot wrap round and match: "0x65" matches 101, "-1" matches nothing.
    return number && menu.number && *number == static_cast<std::int64_t>(*menu.number);
}

std::string menuResourceTitle(const MenuResource& menu) {
    // A menu named 101 of the plain kind without a language gives "101 (MENU)".
    std::string title = menu.name + " (" + (menu.kind == MenuResourceKind::MenuEx ? "MENUEX" : "MENU");
    if (!menu.language.empty())
        title += ", LANGUAGE " + menu.language;
    return title + ")";
}

} // namespace mz
