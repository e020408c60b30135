/*
 * Checks VB6 or VBA7 code statement by statement, without a full parser, and returns the problems
 * as texts with line numbers. Comments are taken off, continued lines joined and colons split
 * before readStatement gets a statement. It keeps a stack of open blocks, saved and restored
 * around conditional compilation, and for VBA7 also compares declarations, structures and
 * assignments with tables of documented signatures. One checker serves one text: read fills its
 * state, then finish adds what is still open. generatedCodeProblems does this for a folder of
 * generated files.
 */
#include "tests/support/VbSyntaxChecker.h"

#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace mz::test {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// A # counts as part of a word so that leadingWords gives "#if" and "#end" whole, and bytes from
// 0x80 up count so that a name with non-ASCII letters is not cut. The cast is needed because
// isalnum is undefined for negative char values.
bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

// Folds A to Z only, whatever the locale, and leaves other bytes alone. VB ignores case in
// keywords and names, so words are compared in this form.
std::string lower(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && (isSpace(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The leading words of a statement, in lower case: runs of name characters separated by blanks; the
// first other character ends them.
std::vector<std::string> leadingWords(std::string_view statement) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < statement.size()) {
        while (i < statement.size() && isSpace(statement[i]))
            ++i;
        const std::size_t start = i;
        while (i < statement.size() && isWordChar(statement[i]))
            ++i;
        // Something other than a name begins here. A statement such as ".cbSize = 1" therefore has
        // no leading words at all, and callers must allow for an empty result.
        if (i == start)
            break;
        words.push_back(lower(statement.substr(start, i - start)));
        // A word that touches another character is kept but is the last one: "If x.y Then" gives
        // "if" and "x".
        if (i < statement.size() && !isSpace(statement[i]))
            break;
    }
    return words;
}

// One physical line: its code (the comment taken off) and whether it holds a comment. A comment is
// an apostrophe outside a string literal, or Rem where a statement begins.
struct LineParts {
    // A view into the line given to partsOf, so that line must outlive it.
    std::string_view code;
    bool hasComment = false;
};

LineParts partsOf(std::string_view line) {
    bool inString = false;
    bool statementStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // A doubled quote inside a literal needs no case of its own: the first one ends the
            // string and the second begins it again at once.
            inString = c != '"';
            continue;
        }
        // Rem counts only as the whole first word of a statement, so "Remove x" stays code, while
        // "a = 1: Rem note" is cut to "a = 1: ". A colon outside a string makes the next character
        // that is not blank such a start again.
        if (statementStart && !isSpace(c)) {
            statementStart = false;
            const auto words = leadingWords(line.substr(i));
            if (!words.empty() && words.front() == "rem")
                return {line.substr(0, i), true};
        }
        if (c == '"')
            inString = true;
        else if (c == '\'')
            return {line.substr(0, i), true};
        else if (c == ':' && (i + 1 == line.size() || line[i + 1] != '='))
            statementStart = true;
    }
    return {line, false};
}

// The underscore needs a blank before it: "a = b _" goes on, while "a = b_" ends with a name.
// Blanks after the underscore are ignored.
bool endsWithContinuation(std::string_view line) {
    line = trimmed(line);
    return line.size() >= 2 && line.back() == '_' && isSpace(line[line.size() - 2]);
}

// The statements of a logical line's code (no comment in it): split at colons outside strings,
// except the ":=" of a named argument.
std::vector<std::string_view> statementsOfCode(std::string_view code) {
    std::vector<std::string_view> statements;
    bool inString = false;
    std::size_t start = 0;
    // Runs one step past the end so that the last statement, which no colon follows, is taken as
    // well. "a = 1: b = 2" gives two statements, "Show x:=1" stays one, and empty ones between
    // colons are dropped.
    for (std::size_t i = 0; i <= code.size(); ++i) {
        if (i < code.size() && inString) {
            inString = code[i] != '"';
            continue;
        }
        if (i < code.size() && code[i] == '"') {
            inString = true;
            continue;
        }
        if (i == code.size() || (code[i] == ':' && (i + 1 == code.size() || code[i + 1] != '='))) {
            const auto statement = trimmed(code.substr(start, i - start));
            if (!statement.empty())
                statements.push_back(statement);
            start = i + 1;
        }
    }
    return statements;
}

// A block If ends its line with Then; a single-line If has its statement after Then.
bool endsWithThen(std::string_view statement) {
    statement = trimmed(statement);
    if (statement.size() < 4 || lower(statement.substr(statement.size() - 4)) != "then")
        return false;
    // The character before must not belong to a name, or a name such as "lengthen", which ends
    // with the same four letters, would pass for Then.
    return statement.size() == 4 || !isWordChar(statement[statement.size() - 5]);
}

std::vector<std::string> splitPhysicalLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line break at the very end adds no empty line, and empty text gives no lines. Element i is
    // physical line i + 1, which read relies on for its line numbers.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// The Windows SDK's documented signatures of the functions the generated code declares, for VBA7:
// each parameter's kind in order and the result's. P: a handle, pointer, WPARAM, LPARAM, LRESULT,
// WNDPROC, TIMERPROC or *_PTR, LongPtr. L: UINT, int, BOOL, DWORD, LONG or COLORREF, Long (also an
// array of them passed by reference). S: a structure, by reference. A: As Any. The alias is the ANSI
// export (a Declare passes strings, those in a structure too, as ANSI); none for a function without
// ANSI and Unicode forms. SetWindowLongPtr is a macro of SetWindowLong on 32-bit Windows, so its
// 32-bit export differs from the 64-bit one.
struct DocumentedFunction {
    const char* name;
    // One letter for each parameter, so the length of the string is also the number of parameters:
    // "PLLS" stands for four, an empty string for none.
    const char* parameters;
    char result;
    const char* alias64 = nullptr;
    // Takes the value of alias64 unless given, so an entry names both only when the bitnesses
    // differ. With neither given both are null, which means that no alias is expected.
    const char* alias32 = alias64;
};
// readDeclare reports a VBA7 Declare of a function that has no entry here, so generated code that
// declares a new function needs its signature added.
const DocumentedFunction kDocumentedFunctions[] = {
    {"CreatePopupMenu", "", 'P'},
    {"DestroyMenu", "P", 'L'},
    {"InsertMenuItem", "PLLS", 'L', "InsertMenuItemA"},
    {"TrackPopupMenu", "PLLLLPP", 'L'},
    {"GetCursorPos", "S", 'L'},
    {"AppendMenu", "PLPA", 'L', "AppendMenuA"},
    {"SetMenuItemBitmaps", "PLLPP", 'L'},
    {"SetSysColors", "LLL", 'L'},
    {"GetSysColor", "L", 'L'},
    {"GetSystemMenu", "PL", 'P'},
    {"GetMenuItemCount", "P", 'L'},
    {"GetMenuItemInfo", "PLLS", 'L', "GetMenuItemInfoA"},
    {"SetWindowLongPtr", "PLP", 'P', "SetWindowLongPtrA", "SetWindowLongA"},
    {"CallWindowProc", "PPLPP", 'P', "CallWindowProcA"},
    {"RemoveMenu", "PLL", 'L'},
    {"DrawMenuBar", "P", 'L'},
    {"CreateRectRgn", "LLLL", 'P'},
    {"GetWindowRect", "PS", 'L'},
    {"PtInRegion", "PLL", 'L'},
    {"PeekMessage", "SPLLL", 'L', "PeekMessageA"},
    {"WaitMessage", "", 'L'},
    {"GetMessage", "SPLL", 'L', "GetMessageA"},
    {"SetTimer", "PPLP", 'P'},
    {"KillTimer", "PP", 'L'},
    {"DrawFrameControl", "PSLL", 'L'},
    {"GetSystemMetrics", "L", 'L'},
    {"GetWindowDC", "P", 'P'},
    {"ReleaseDC", "PP", 'L'},
    {"SetRect", "SLLLL", 'L'},
};

// The documented structures, each member as "name as type" in order; with the 64-bit types every
// structure ends on its largest member's boundary, so that LenB is the C sizeof on both bitnesses
// (MENUITEMINFO 48 and 80 bytes, MSG 32 and 48).
struct DocumentedType {
    const char* name;
    // Padding makes the sizes: in 64-bit MENUITEMINFO five Longs take 20 bytes and 4 of padding
    // follow, four LongPtr and the string pointer bring it to 64, cch with its padding to 72 and
    // the last LongPtr to 80.
    std::vector<std::string> members;
};
// Names and members are in lower case with single blanks, because endType compares them letter for
// letter with the texts that readTypeMember builds.
const DocumentedType kDocumentedTypes[] = {
    {"menuiteminfo",
     {"cbsize as long", "fmask as long", "ftype as long", "fstate as long", "wid as long", "hsubmenu as longptr",
      "hbmpchecked as longptr", "hbmpunchecked as longptr", "dwitemdata as longptr", "dwtypedata as string",
      "cch as long", "hbmpitem as longptr"}},
    {"msg",
     {"hwnd as longptr", "message as long", "wparam as longptr", "lparam as longptr", "time as long", "pt as pointapi",
      "lprivate as long"}},
    {"point_type", {"x as long", "y as long"}},
    {"pointapi", {"x as long", "y as long"}},
    {"rect", {"left as long", "top as long", "right as long", "bottom as long"}},
};

// Finds the entry without regard to case. The pointer goes into the static table, so it stays
// valid; it is null for a function the table does not have.
const DocumentedFunction* documentedFunction(std::string_view name) {
    for (const auto& function : kDocumentedFunctions)
        if (lower(function.name) == lower(name))
            return &function;
    return nullptr;
}

// The kind S has no fixed type name, so its text serves for messages only and readDeclare tests
// that kind separately.
const char* typeOfKind(char kind) {
    return kind == 'P' ? "longptr" : kind == 'L' ? "long" : kind == 'A' ? "any" : "a structure";
}

// The words of a statement's code outside its string literals, in lower case.
std::vector<std::string> wordsOutsideStrings(std::string_view statement) {
    std::vector<std::string> words;
    bool inString = false;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= statement.size(); ++i) {
        // A blank is read past the end, so that a word at the very end is still added.
        const char c = i < statement.size() ? statement[i] : ' ';
        if (inString) {
            inString = c != '"';
            continue;
        }
        // Here # separates words, unlike in leadingWords, so "#If" gives "if".
        if (isWordChar(c) && c != '#') {
            if (start == std::string_view::npos)
                start = i;
            continue;
        }
        if (start != std::string_view::npos)
            words.push_back(lower(statement.substr(start, i - start)));
        start = std::string_view::npos;
        inString = c == '"';
    }
    return words;
}

// Splits at the commas outside parentheses and strings.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    // Commas inside parentheses belong to one part: "a(1, 2) As Long, b" gives two parts, not
    // three.
    int depth = 0;
    bool inString = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && inString) {
            inString = text[i] != '"';
            continue;
        }
        // A comma is read past the end to close the last part. Empty parts are dropped, so an
        // empty parameter list gives no parts and matches a function documented without
        // parameters.
        const char c = i < text.size() ? text[i] : ',';
        if (c == '"')
            inString = true;
        else if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (c == ',' && depth <= 0) {
            if (const auto part = trimmed(text.substr(start, i - start)); !part.empty())
                parts.push_back(part);
            start = i + 1;
        }
    }
    return parts;
}

// One declared name: "[Optional] [ByVal|ByRef] name[()] [As type]", its type "variant" when not given.
struct Declared {
    std::string name;
    std::string type;
    bool byVal = false;
};

std::optional<Declared> declaredOf(std::string_view text) {
    // What follows the type is matched and ignored, so a default value or the length in "As String
    // * 5" does no harm. "ByVal hMenu As LongPtr" gives the name "hmenu", the type "longptr" and
    // byVal true.
    static const std::regex pattern(
        R"(^(?:optional\s+)?(byval\s+|byref\s+)?(\w+)\s*(?:\([^)]*\))?\s*(?:as\s+(\w+))?.*$)", std::regex::icase);
    const std::string part(text);
    std::smatch match;
    if (!std::regex_match(part, match, pattern))
        return std::nullopt;
    // Without either keyword the first group is empty and byVal stays false, as VB passes by
    // reference unless told otherwise.
    return Declared{lower(match[2].str()), match[3].matched ? lower(match[3].str()) : "variant",
                    lower(match[1].str()).starts_with("byval")};
}

// A Declare statement's parts: the function's name, library, alias (empty: none), parameters and
// result type.
struct DeclareParts {
    bool ptrSafe = false;
    std::string name;
    std::string library;
    // Unset when the statement has no Alias clause; readDeclare treats that like an empty alias.
    std::optional<std::string> alias;
    std::string parameters;
    std::string result;
};

std::optional<DeclareParts> declareOf(std::string_view statement) {
    // PtrSafe is optional in the pattern so that readDeclare can report its absence instead of
    // failing to read the line. The parameter group is greedy and reaches the last closing
    // parenthesis, so the "()" of an array parameter stays inside it.
    static const std::regex pattern(
        R"re(^(?:(?:public|private)\s+)?declare\s+(ptrsafe\s+)?(?:function|sub)\s+(\w+)\s+lib\s*"([^"]*)"\s*(?:alias\s*"([^"]*)"\s*)?\((.*)\)\s*(?:as\s+(\w+))?\s*$)re",
        std::regex::icase);
    const std::string text(statement);
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    // A Sub, or a Function without As, gets the result "variant". The function, library and alias
    // names keep their case for the messages.
    DeclareParts parts{match[1].matched, match[2].str(), match[3].str(),
                       std::nullopt,     match[5].str(), match[6].matched ? lower(match[6].str()) : "variant"};
    if (match[4].matched)
        parts.alias = match[4].str();
    return parts;
}

} // namespace

// Reads the text as a whole module: no block is open at the start, and variables declared outside
// blocks are kept for all its procedures.
std::vector<std::string> VbSyntaxChecker::problemsOfModule(std::string_view text, VbDialect dialect) {
    VbSyntaxChecker checker(false, dialect);
    checker.read(text);
    return checker.finish();
}

// Reads the text as code to be put inside an existing procedure, so an End Sub of its own is a
// problem and a missing one is not.
std::vector<std::string> VbSyntaxChecker::problemsOfProcedureBody(std::string_view text, VbDialect dialect) {
    VbSyntaxChecker checker(true, dialect);
    checker.read(text);
    return checker.finish();
}

VbSyntaxChecker::VbSyntaxChecker(bool procedureBody, VbDialect dialect) : m_dialect(dialect) {
    if (procedureBody)
        m_blocks.push_back({Block::Procedure, "Sub", 0});
}

void VbSyntaxChecker::read(std::string_view text) {
    const auto lines = splitPhysicalLines(text);
    std::string logical;          // the code of a line that goes on into the next ones
    std::size_t logicalStart = 0; // where it began
    bool commentGoesOn = false;   // the line above was a comment that goes on into this one
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t number = i + 1;
        const std::string& line = lines[i];
        const bool continues = endsWithContinuation(line);
        // This line is still comment whatever it holds, so it must not reach partsOf. It passes
        // the state on when it ends with a continuation itself.
        if (commentGoesOn) {
            commentGoesOn = continues;
            continue;
        }
        const LineParts parts = partsOf(line);
        if (logical.empty())
            logicalStart = number;
        // The code before such a comment is complete and is still read below; only the following
        // line is swallowed.
        if (parts.hasComment && continues) {
            problem(number, "the comment goes on into the next line: it ends with \" _\"");
            commentGoesOn = true;
        }
        if (!parts.hasComment && continues) {
            const std::string_view code = trimmed(parts.code);
            // The underscore goes and a blank takes its place, so that the words on both sides
            // stay apart.
            logical.append(code.substr(0, code.size() - 1)).append(" ");
            continue;
        }
        logical.append(parts.code);
        // The statements are views into logical, so it may be cleared only after all of them have
        // been read.
        for (const std::string_view statement : statementsOfCode(logical))
            readStatement(statement, logicalStart);
        logical.clear();
    }
    if (!logical.empty())
        problem(logicalStart, "the last line ends with a line continuation");
}

void VbSyntaxChecker::readStatement(std::string_view statement, std::size_t line) {
    const auto words = leadingWords(statement);
    readWords(statement, line);
    // Comes before the blocks change, so a type member or a variable is judged by the blocks open
    // around it. It also comes before the test for empty words, because ".cbSize = Len(x)" has
    // none and must still be checked.
    if (m_dialect == VbDialect::VBA7)
        readVba7Statement(statement, words, line);
    if (words.empty())
        return;
    const std::string& first = words[0];
    // Empty for a single word, so a lone End opens and closes nothing. An If with its statement
    // after Then falls through in the same way, as it needs no End If.
    const std::string second = words.size() > 1 ? words[1] : "";
    if (first == "end" && !second.empty())
        readEnd(second, line);
    else if (first.starts_with('#'))
        readConditional(words, line);
    else if (first == "select" && second == "case")
        open(Block::Select, "Select Case", line);
    else if (first == "case")
        expectDirectlyIn(Block::Select, "Case", line);
    else if (first == "if" && endsWithThen(statement))
        open(Block::If, "If", line);
    else if (first == "elseif" || first == "else")
        expectDirectlyIn(Block::If, first == "else" ? "Else" : "ElseIf", line);
    else if (first == "with")
        open(Block::With, "With", line);
    else if (first == "for")
        open(Block::For, "For", line);
    else if (first == "next")
        close(Block::For, "For", "Next", line,
              std::max(1, static_cast<int>(std::count(statement.begin(), statement.end(), ',')) + 1));
    else if (first == "do")
        open(Block::Do, "Do", line);
    else if (first == "loop")
        close(Block::Do, "Do", "Loop", line);
    else if (first == "while")
        open(Block::While, "While", line);
    else if (first == "wend")
        close(Block::While, "While", "Wend", line);
    else
        readProcedureOrTypeHead(words, line);
}

// Steps over the visibility and Static, then looks at the next two words: "Private Static Sub Foo"
// is judged by "sub". A statement that turns out to be no head changes nothing.
void VbSyntaxChecker::readProcedureOrTypeHead(const std::vector<std::string>& words, std::size_t line) {
    std::size_t at = 0;
    if (at < words.size() &&
        (words[at] == "private" || words[at] == "public" || words[at] == "friend" || words[at] == "global"))
        ++at;
    if (at < words.size() && words[at] == "static")
        ++at;
    if (at + 1 >= words.size())
        return; // a head names what it declares
    const std::string& what = words[at];
    // Property counts as a head only with Get, Let or Set after it.
    const bool accessor = words[at + 1] == "get" || words[at + 1] == "let" || words[at + 1] == "set";
    const std::string keyword = what == "sub"                    ? "Sub"
                                : what == "function"             ? "Function"
                                : what == "property" && accessor ? "Property"
                                                                 : "";
    if (!keyword.empty()) {
        // Reported once for each procedure still open. The new one is opened all the same, so that
        // its own End finds a partner.
        for (const OpenBlock& open : m_blocks)
            if (open.block == Block::Procedure)
                problem(line, "a " + keyword + " begins inside the " + open.keyword +
                                  (open.line ? " of line " + std::to_string(open.line) : std::string(" body")));
        open(Block::Procedure, keyword, line);
    } else if (what == "type") {
        open(Block::Type, "Type", line);
        // Kept until End Type, when endType compares the members collected under this name. The
        // list is cleared so that the members of an earlier Type do not count for this one.
        m_typeName = words[at + 1];
        m_typeLine = line;
        m_typeMembers.clear();
    } else if (what == "enum") {
        open(Block::Enum, "Enum", line);
    }
}

// The keyword passed to close matters as much as the block: Sub, Function and Property share one
// kind, and only the keyword keeps an End Function from closing a Sub.
void VbSyntaxChecker::readEnd(const std::string& what, std::size_t line) {
    if (what == "sub")
        close(Block::Procedure, "Sub", "End Sub", line);
    else if (what == "function")
        close(Block::Procedure, "Function", "End Function", line);
    else if (what == "property")
        close(Block::Procedure, "Property", "End Property", line);
    else if (what == "select")
        close(Block::Select, "Select Case", "End Select", line);
    else if (what == "if")
        close(Block::If, "If", "End If", line);
    else if (what == "with")
        close(Block::With, "With", "End With", line);
    else if (what == "type") {
        endType(line);
        close(Block::Type, "Type", "End Type", line);
    } else if (what == "enum")
        close(Block::Enum, "Enum", "End Enum", line);
    // Anything else is the End statement.
}

// Conditional compilation nests on its own: each branch of an #If may hold, say, its own head of one
// procedure, and must leave the same blocks open as the others.
void VbSyntaxChecker::readConditional(const std::vector<std::string>& words, std::size_t line) {
    // leadingWords keeps the # with its word, so #End If arrives as "#end" and "if".
    const std::string& first = words[0];
    const bool endIf = first == "#end" && words.size() > 1 && words[1] == "if";
    if (first == "#if") {
        const bool negated = words.size() > 1 && words[1] == "not";
        if (negated && m_dialect == VbDialect::VBA7)
            problem(line, "#If Not: twinBASIC's compiler constants are no Booleans, so it holds in both bitnesses");
        // Keeps a copy of the blocks open at the #If, from which the later branches start. It
        // counts as a Win64 conditional only when the word right after #If is Win64.
        m_conditionals.push_back({line, words.size() > 1 && words[1] == "win64", false, m_blocks, std::nullopt});
        return;
    }
    // Other directives, such as #Const, do not touch the blocks.
    if (first != "#elseif" && first != "#else" && !endIf)
        return;
    if (m_conditionals.empty()) {
        problem(line, (endIf ? std::string("#End If") : first == "#else" ? "#Else" : "#ElseIf") + " without #If");
        return;
    }
    // Must come before the blocks are put back or the entry is removed, as it compares what the
    // branch just read has left open.
    endBranch(m_conditionals.back(), line);
    if (endIf) {
        m_conditionals.pop_back();
    } else {
        // Each later branch starts from the blocks before the #If. With "Sub A()" in both
        // branches, the first leaves a Sub open, it is taken off here, the second opens it again,
        // and after #End If exactly one Sub is open for the shared body.
        m_blocks = m_conditionals.back().before;
        m_conditionals.back().inElse = true;
    }
}

void VbSyntaxChecker::endBranch(Conditional& conditional, std::size_t line) {
    // The first branch to end sets the pattern for the others. Lines are left out of the
    // comparison, since the same head stands on a different line in each branch.
    if (!conditional.afterABranch)
        conditional.afterABranch = m_blocks;
    else if (!std::equal(
                 m_blocks.begin(), m_blocks.end(), conditional.afterABranch->begin(), conditional.afterABranch->end(),
                 [](const OpenBlock& a, const OpenBlock& b) { return a.block == b.block && a.keyword == b.keyword; }))
        problem(line,
                "the branches of the #If of line " + std::to_string(conditional.line) + " leave different blocks open");
}

// Runs for both dialects. Words in string literals are left out, so a text that merely mentions
// LongPtr is no problem.
void VbSyntaxChecker::readWords(std::string_view statement, std::size_t line) {
    for (const std::string& word : wordsOutsideStrings(statement)) {
        if (word == "longlong" || word == "clnglng")
            problem(line, m_dialect == VbDialect::VB6 ? "LongLong is not VB6"
                                                      : "LongLong: 32-bit VBA7 does not know it, LongPtr is meant");
        else if (m_dialect == VbDialect::VB6 && (word == "ptrsafe" || word == "longptr"))
            problem(line, (word == "ptrsafe" ? std::string("PtrSafe") : "LongPtr") + " is not VB6");
    }
}

void VbSyntaxChecker::readVba7Statement(std::string_view statement, const std::vector<std::string>& words,
                                        std::size_t line) {
    const std::string first = words.empty() ? "" : words[0];
    // Steps over Public or Private, so that "Private Declare" and "Declare" are told apart from
    // "Private hMenu As LongPtr", which declares a variable.
    const std::size_t at = first == "public" || first == "private" ? 1 : 0;
    const std::string what = at < words.size() ? words[at] : "";
    // Must come before the test for variables, which would take "Private Declare Function" for a
    // list of names.
    if (what == "declare") {
        readDeclare(statement, line);
        return;
    }
    // Inside a Type every statement but its End is a member, whatever its first word is.
    if (!m_blocks.empty() && m_blocks.back().block == Block::Type && first != "end") {
        readTypeMember(statement, line);
        return;
    }
    if (first == "dim" || first == "static" ||
        ((first == "public" || first == "private") && what != "sub" && what != "function" && what != "property" &&
         what != "type" && what != "enum" && what != "const")) {
        // The statement is trimmed, so its first blank ends the keyword and the names follow. With
        // no block open the variables belong to the module, otherwise to the current procedure.
        const std::size_t name = statement.find_first_of(" \t");
        readVariables(trimmed(statement.substr(name)), m_blocks.empty() ? m_moduleVariables : m_procedureVariables);
        return;
    }
    if (what == "sub" || what == "function") {
        readProcedureParameters(statement);
        return;
    }
    if (wordsOutsideStrings(statement).size() >= 2) {
        const auto lowered = lower(statement);
        // "= len(" does not match LenB, whose name goes on before the parenthesis.
        if (lowered.starts_with(".cbsize") && lowered.find("= len(") != std::string::npos)
            problem(line, "the structure's size is taken with Len, which leaves out the padding of 64-bit hosts: "
                          "LenB");
        // Compares whole words, so SetWindowLongPtr passes. Declares have returned before this
        // point, so the 32-bit export's name in an alias is not reported here.
        for (const std::string& word : wordsOutsideStrings(statement))
            if (word == "setwindowlong")
                problem(line, "SetWindowLong holds 32 bits of a window procedure: SetWindowLongPtr");
    }
    readAssignment(statement, line);
}

// Goes on after most problems, so one Declare can give several. It stops only when nothing is left
// to compare: an unreadable statement, a function not in the table or a wrong number of
// parameters.
void VbSyntaxChecker::readDeclare(std::string_view statement, std::size_t line) {
    const auto parts = declareOf(statement);
    if (!parts) {
        problem(line, "a Declare this checker cannot read");
        return;
    }
    if (!parts->ptrSafe)
        problem(line, "a Declare without PtrSafe");
    if (parts->library.starts_with(' ') || (parts->alias && parts->alias->starts_with(' ')))
        problem(line, "a blank starts the library or alias name of " + parts->name);
    const DocumentedFunction* documented = documentedFunction(parts->name);
    if (!documented) {
        problem(line, "no documented signature for " + parts->name);
        return;
    }
    // Outside the first branch of an #If Win64 the 32-bit export is expected. For SetWindowLongPtr
    // that is SetWindowLongPtrA inside the branch and SetWindowLongA in its #Else.
    const std::string expectedAlias =
        documented->alias64 ? (inWin64Branch() ? documented->alias64 : documented->alias32) : "";
    if (lower(parts->alias.value_or("")) != lower(expectedAlias))
        problem(line, parts->name + " is aliased \"" + parts->alias.value_or("") + "\", documented \"" + expectedAlias +
                          "\"");
    // Only a function whose exports differ must stand in such an #If; one alias for both bitnesses
    // can be declared anywhere.
    if (documented->alias64 && std::string_view(documented->alias64) != documented->alias32 && !inWin64Conditional())
        problem(line, parts->name + " is declared outside an #If Win64 that picks each bitness's export");
    const auto parameters = splitAtCommas(parts->parameters);
    const std::string_view kinds = documented->parameters;
    if (parameters.size() != kinds.size()) {
        problem(line, parts->name + " takes " + std::to_string(parameters.size()) + " parameters, documented " +
                          std::to_string(kinds.size()));
        // The loop below takes a parameter for each documented kind, so it needs equal counts.
        return;
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto declared = declaredOf(parameters[i]);
        const bool structure = kinds[i] == 'S';
        // A structure may have any type name but must be by reference, and Long or LongPtr would
        // be no structure. For GetCursorPos, "lpPoint As POINTAPI" fits and "ByVal lpPoint As
        // POINTAPI" does not. For the other kinds the type alone is compared.
        const bool fits =
            declared && (structure ? !declared->byVal && declared->type != "long" && declared->type != "longptr"
                                   : declared->type == typeOfKind(kinds[i]));
        if (!fits)
            problem(line, parts->name + " parameter " + std::to_string(i + 1) + " (" + std::string(parameters[i]) +
                              ") is documented as " + typeOfKind(kinds[i]));
    }
    // The table's results are P and L only, so a function declared as a Sub, read as "variant", is
    // reported here.
    if (parts->result != typeOfKind(documented->result))
        problem(line, parts->name + " returns " + parts->result + ", documented " + typeOfKind(documented->result));
}

// Adds to the list without looking for duplicates; typeOf searches from the end, so the latest
// declaration of a name counts. Parts that declaredOf cannot read are left out.
void VbSyntaxChecker::readVariables(std::string_view declarations, Variables& into) {
    for (const std::string_view part : splitAtCommas(declarations))
        if (const auto declared = declaredOf(part))
            into.emplace_back(declared->name, declared->type);
}

void VbSyntaxChecker::readProcedureParameters(std::string_view statement) {
    const std::size_t open = statement.find('(');
    // The last closing parenthesis ends the list, because an array parameter has a pair of its
    // own, as in "Function F(a() As Long) As LongPtr".
    const std::size_t close = statement.rfind(')');
    // Comes before the early return, so that a head without parentheses also drops the variables
    // of the procedure before it.
    m_procedureVariables.clear();
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return;
    readVariables(statement.substr(open + 1, close - open - 1), m_procedureVariables);
    // A function's own name holds its result.
    const auto words = leadingWords(statement);
    const auto function = std::find(words.begin(), words.end(), "function");
    // declaredOf expects a name before As, so an "x" is put in front of what follows the
    // parameters: " As LongPtr" becomes "x As LongPtr" and gives "longptr". Without As the
    // function counts as a Variant.
    if (function != words.end() && function + 1 != words.end())
        if (const auto declared = declaredOf("x" + std::string(statement.substr(close + 1))))
            m_procedureVariables.emplace_back(*(function + 1), declared->type);
}

// 64-bit VBA7 refuses to narrow a LongLong into a Long: the result of a function that returns a
// handle or pointer must go to a LongPtr (or an undeclared Variant).
void VbSyntaxChecker::readAssignment(std::string_view statement, std::size_t line) {
    // Matches a plain variable that takes a name, with or without arguments; an assignment to a
    // member, such as "a.b = c", is not looked at.
    static const std::regex pattern(R"(^(?:set\s+)?(\w+)\s*=\s*(\w+)\s*(?:\(.*)?$)", std::regex::icase);
    const std::string text(statement);
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return;
    const DocumentedFunction* function = documentedFunction(match[2].str());
    if (!function || function->result != 'P')
        return;
    const std::string target = lower(match[1].str());
    // Empty for a variable that was not declared in this text, which is then not reported. With
    // "Dim h As Long", the line "h = CreatePopupMenu()" is a problem.
    const std::string type = typeOf(target);
    if (type == "long" || type == "integer" || type == "boolean")
        problem(line, match[1].str() + " As " + type + " takes the LongPtr of " + function->name);
}

// Writes the member in the form of the documented table, so "hSubMenu As LongPtr" is stored as
// "hsubmenu as longptr".
void VbSyntaxChecker::readTypeMember(std::string_view statement, std::size_t) {
    if (const auto declared = declaredOf(statement))
        m_typeMembers.push_back(declared->name + " as " + declared->type);
}

void VbSyntaxChecker::endType(std::size_t line) {
    // Members are collected for VBA7 only, so under VB6 the list would be empty and each
    // documented Type would seem wrong.
    if (m_dialect != VbDialect::VBA7)
        return;
    for (const auto& documented : kDocumentedTypes) {
        if (documented.name != m_typeName)
            continue;
        // Runs to the longer of the two lists, so that a missing member and one too many both show
        // up, with "nothing" on the side that has ended.
        for (std::size_t i = 0; i < std::max(documented.members.size(), m_typeMembers.size()); ++i) {
            const std::string found = i < m_typeMembers.size() ? m_typeMembers[i] : "nothing";
            const std::string expected = i < documented.members.size() ? documented.members[i] : "nothing";
            if (found != expected) {
                problem(line, "Type " + m_typeName + " of line " + std::to_string(m_typeLine) + " has " + found +
                                  " as member " + std::to_string(i + 1) + ", documented " + expected);
                // One missing member shifts all that follow, so only the first difference is
                // reported.
                return;
            }
        }
        return;
    }
}

// True only in the first branch of an #If Win64, at any depth; an #ElseIf or #Else ends it.
bool VbSyntaxChecker::inWin64Branch() const {
    return std::any_of(m_conditionals.begin(), m_conditionals.end(),
                       [](const Conditional& conditional) { return conditional.win64 && !conditional.inElse; });
}

// True in all branches of an #If Win64, its #Else included.
bool VbSyntaxChecker::inWin64Conditional() const {
    return std::any_of(m_conditionals.begin(), m_conditionals.end(),
                       [](const Conditional& conditional) { return conditional.win64; });
}

// Looks through the procedure's variables before the module's, so a local name hides a module's,
// as in VB. The name must be in lower case, as the lists hold it.
std::string VbSyntaxChecker::typeOf(const std::string& variable) const {
    for (const Variables* scope : {&m_procedureVariables, &m_moduleVariables})
        for (auto it = scope->rbegin(); it != scope->rend(); ++it)
            if (it->first == variable)
                return it->second;
    return {};
}

void VbSyntaxChecker::open(Block block, std::string keyword, std::size_t line) {
    m_blocks.push_back({block, std::move(keyword), line});
}

// Closes count blocks from the innermost outwards, so "Next j, i" closes two For blocks. The first
// problem ends the call, whatever is left of count.
void VbSyntaxChecker::close(Block block, const std::string& keyword, const std::string& closer, std::size_t line,
                            int count) {
    for (; count > 0; --count) {
        const auto matches = [&](const OpenBlock& open) { return open.block == block && open.keyword == keyword; };
        if (!m_blocks.empty() && matches(m_blocks.back())) {
            // The enclosing procedure stays on the stack, so the rest of the text is still read as
            // its body.
            if (m_blocks.back().line == 0) {
                problem(line, closer + " inside the procedure body this code is meant for");
                return;
            }
            m_blocks.pop_back();
            continue;
        }
        if (m_blocks.empty()) {
            problem(line, closer + " without " + keyword);
            return;
        }
        // Built before the erase below, which would leave this reference dangling.
        const OpenBlock& innermost = m_blocks.back();
        problem(line, closer + " inside the open " + innermost.keyword +
                          (innermost.line ? " of line " + std::to_string(innermost.line) : std::string(" body")));
        // Go on as the block it closes had ended here, when it is open at all.
        const auto found = std::find_if(m_blocks.rbegin(), m_blocks.rend(), matches);
        // base() points one past the element found, hence the step back. With a Sub, an If and a
        // With open, End If removes the If and the With and leaves the Sub. When the block is not
        // open, or is the enclosing procedure, nothing is removed.
        if (found != m_blocks.rend() && found->line != 0)
            m_blocks.erase(std::prev(found.base()), m_blocks.end());
        return;
    }
}

// Case, Else and ElseIf open and close nothing; they only need their block to be the innermost
// one.
void VbSyntaxChecker::expectDirectlyIn(Block block, const std::string& what, std::size_t line) {
    if (!m_blocks.empty() && m_blocks.back().block == block)
        return;
    const std::string outer = block == Block::Select ? "Select Case" : "If";
    // Tells two problems apart: no such block is open at all, or another one was opened inside it
    // and not closed. In the second case the innermost block is never the enclosing procedure,
    // which lies at the bottom of the stack, so its line is a real one.
    if (m_blocks.empty() ||
        std::none_of(m_blocks.begin(), m_blocks.end(), [&](const OpenBlock& open) { return open.block == block; }))
        problem(line, what + " outside a " + outer);
    else
        problem(line, what + " inside the open " + m_blocks.back().keyword + " of line " +
                          std::to_string(m_blocks.back().line) + ", not directly in its " + outer);
}

void VbSyntaxChecker::problem(std::size_t line, const std::string& what) {
    m_problems.push_back("line " + std::to_string(line) + ": " + what);
}

// Call it once, after read: each call adds the open blocks to the problems again. These come last,
// so the list is not sorted by line.
std::vector<std::string> VbSyntaxChecker::finish() {
    for (const OpenBlock& open : m_blocks)
        if (open.line != 0)
            problem(open.line, "the " + open.keyword + " is never closed");
    for (const Conditional& conditional : m_conditionals)
        problem(conditional.line, "the #If is never closed");
    return m_problems;
}

std::vector<std::string> generatedCodeProblems(const std::filesystem::path& folder, MainCodeKind mainCode,
                                               VbDialect dialect) {
    struct File {
        const char* name;
        // True for text meant to stand inside a procedure, which picks the entry point of the
        // checker used below.
        bool body;
    };
    const File files[] = {
        {"MenuMainCode.txt", mainCode == MainCodeKind::ProcedureBody},
        {"MenuGeneralSectionCode.txt", false},
        {"MenuFormLoadCode.txt", true},
        {"MenuFormQueryUnloadCode.txt", true},
        {"MenuPicturesComment.txt", false},
        {"MenuPrivateDeclares.txt", false},
        {"MenuPublicDeclares.txt", false},
    };
    std::vector<std::string> problems;
    for (const File& file : files) {
        const auto path = folder / file.name;
        // A file that was not generated is no problem, so a folder with none of them gives an
        // empty list.
        if (!std::filesystem::exists(path))
            continue;
        const std::string text = TempFolder::read(path);
        for (const std::string& problem : file.body ? VbSyntaxChecker::problemsOfProcedureBody(text, dialect)
                                                    : VbSyntaxChecker::problemsOfModule(text, dialect))
            problems.push_back(std::string(file.name) + " " + problem);
    }
    return problems;
}

} // namespace mz::test
