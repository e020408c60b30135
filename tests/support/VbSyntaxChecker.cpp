#include "tests/support/VbSyntaxChecker.h"

#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cctype>

namespace mz::test {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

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
        if (i == start)
            break;
        words.push_back(lower(statement.substr(start, i - start)));
        if (i < statement.size() && !isSpace(statement[i]))
            break;
    }
    return words;
}

// One physical line: its code (the comment taken off) and whether it holds a comment. A comment is
// an apostrophe outside a string literal, or Rem where a statement begins.
struct LineParts {
    std::string_view code;
    bool hasComment = false;
};

LineParts partsOf(std::string_view line) {
    bool inString = false;
    bool statementStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            inString = c != '"';
            continue;
        }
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
    return statement.size() == 4 || !isWordChar(statement[statement.size() - 5]);
}

std::vector<std::string> splitPhysicalLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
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

} // namespace

std::vector<std::string> VbSyntaxChecker::problemsOfModule(std::string_view text) {
    VbSyntaxChecker checker(false);
    checker.read(text);
    return checker.finish();
}

std::vector<std::string> VbSyntaxChecker::problemsOfProcedureBody(std::string_view text) {
    VbSyntaxChecker checker(true);
    checker.read(text);
    return checker.finish();
}

VbSyntaxChecker::VbSyntaxChecker(bool procedureBody) {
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
        if (commentGoesOn) {
            commentGoesOn = continues;
            continue;
        }
        const LineParts parts = partsOf(line);
        if (logical.empty())
            logicalStart = number;
        if (parts.hasComment && continues) {
            problem(number, "the comment goes on into the next line: it ends with \" _\"");
            commentGoesOn = true;
        }
        if (!parts.hasComment && continues) {
            const std::string_view code = trimmed(parts.code);
            logical.append(code.substr(0, code.size() - 1)).append(" ");
            continue;
        }
        logical.append(parts.code);
        for (const std::string_view statement : statementsOfCode(logical))
            readStatement(statement, logicalStart);
        logical.clear();
    }
    if (!logical.empty())
        problem(logicalStart, "the last line ends with a line continuation");
}

void VbSyntaxChecker::readStatement(std::string_view statement, std::size_t line) {
    const auto words = leadingWords(statement);
    if (words.empty())
        return;
    const std::string& first = words[0];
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
    const bool accessor = words[at + 1] == "get" || words[at + 1] == "let" || words[at + 1] == "set";
    const std::string keyword = what == "sub"                    ? "Sub"
                                : what == "function"             ? "Function"
                                : what == "property" && accessor ? "Property"
                                                                 : "";
    if (!keyword.empty()) {
        for (const OpenBlock& open : m_blocks)
            if (open.block == Block::Procedure)
                problem(line, "a " + keyword + " begins inside the " + open.keyword +
                                  (open.line ? " of line " + std::to_string(open.line) : std::string(" body")));
        open(Block::Procedure, keyword, line);
    } else if (what == "type") {
        open(Block::Type, "Type", line);
    } else if (what == "enum") {
        open(Block::Enum, "Enum", line);
    }
}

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
    else if (what == "type")
        close(Block::Type, "Type", "End Type", line);
    else if (what == "enum")
        close(Block::Enum, "Enum", "End Enum", line);
    // Anything else is the End statement.
}

// Conditional compilation nests on its own: each branch of an #If may hold, say, its own head of one
// procedure, and must leave the same blocks open as the others.
void VbSyntaxChecker::readConditional(const std::vector<std::string>& words, std::size_t line) {
    const std::string& first = words[0];
    const bool endIf = first == "#end" && words.size() > 1 && words[1] == "if";
    if (first == "#if") {
        m_conditionals.push_back({line, m_blocks, std::nullopt});
        return;
    }
    if (first != "#elseif" && first != "#else" && !endIf)
        return;
    if (m_conditionals.empty()) {
        problem(line, (endIf ? std::string("#End If") : first == "#else" ? "#Else" : "#ElseIf") + " without #If");
        return;
    }
    endBranch(m_conditionals.back(), line);
    if (endIf)
        m_conditionals.pop_back();
    else
        m_blocks = m_conditionals.back().before;
}

void VbSyntaxChecker::endBranch(Conditional& conditional, std::size_t line) {
    if (!conditional.afterABranch)
        conditional.afterABranch = m_blocks;
    else if (!std::equal(
                 m_blocks.begin(), m_blocks.end(), conditional.afterABranch->begin(), conditional.afterABranch->end(),
                 [](const OpenBlock& a, const OpenBlock& b) { return a.block == b.block && a.keyword == b.keyword; }))
        problem(line,
                "the branches of the #If of line " + std::to_string(conditional.line) + " leave different blocks open");
}

void VbSyntaxChecker::open(Block block, std::string keyword, std::size_t line) {
    m_blocks.push_back({block, std::move(keyword), line});
}

void VbSyntaxChecker::close(Block block, const std::string& keyword, const std::string& closer, std::size_t line,
                            int count) {
    for (; count > 0; --count) {
        const auto matches = [&](const OpenBlock& open) { return open.block == block && open.keyword == keyword; };
        if (!m_blocks.empty() && matches(m_blocks.back())) {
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
        const OpenBlock& innermost = m_blocks.back();
        problem(line, closer + " inside the open " + innermost.keyword +
                          (innermost.line ? " of line " + std::to_string(innermost.line) : std::string(" body")));
        // Go on as the block it closes had ended here, when it is open at all.
        const auto found = std::find_if(m_blocks.rbegin(), m_blocks.rend(), matches);
        if (found != m_blocks.rend() && found->line != 0)
            m_blocks.erase(std::prev(found.base()), m_blocks.end());
        return;
    }
}

void VbSyntaxChecker::expectDirectlyIn(Block block, const std::string& what, std::size_t line) {
    if (!m_blocks.empty() && m_blocks.back().block == block)
        return;
    const std::string outer = block == Block::Select ? "Select Case" : "If";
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

std::vector<std::string> VbSyntaxChecker::finish() {
    for (const OpenBlock& open : m_blocks)
        if (open.line != 0)
            problem(open.line, "the " + open.keyword + " is never closed");
    for (const Conditional& conditional : m_conditionals)
        problem(conditional.line, "the #If is never closed");
    return m_problems;
}

std::vector<std::string> generatedCodeProblems(const std::filesystem::path& folder, MainCodeKind mainCode) {
    struct File {
        const char* name;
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
        if (!std::filesystem::exists(path))
            continue;
        const std::string text = TempFolder::read(path);
        for (const std::string& problem :
             file.body ? VbSyntaxChecker::problemsOfProcedureBody(text) : VbSyntaxChecker::problemsOfModule(text))
            problems.push_back(std::string(file.name) + " " + problem);
    }
    return problems;
}

} // namespace mz::test
