#include "core/VbText.h"

namespace mz::vbtext {

namespace {

// A keyword or name: everything up to a blank, an opening parenthesis or a comment mark. Names are
// taken as bytes, so code-page and double-byte characters stay whole.
std::string_view nextWord(std::string_view& text) {
    text = trimLeft(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]) && text[end] != '(' && text[end] != '\'')
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

} // namespace

std::optional<std::string_view> afterKeywords(std::string_view text, std::initializer_list<std::string_view> keywords) {
    std::string_view rest = trimLeft(text);
    bool first = true;
    for (const std::string_view keyword : keywords) {
        if (!first) {
            const std::string_view trimmed = trimLeft(rest);
            if (trimmed.size() == rest.size())
                return std::nullopt; // two keywords need a blank between them
            rest = trimmed;
        }
        first = false;
        if (rest.size() < keyword.size() || !equalsIgnoringAsciiCase(rest.substr(0, keyword.size()), keyword))
            return std::nullopt;
        rest.remove_prefix(keyword.size());
        if (!rest.empty() && isNameChar(rest.front()))
            return std::nullopt;
    }
    return rest;
}

std::vector<std::string_view> statementsOf(std::string_view line) {
    std::vector<std::string_view> statements;
    std::size_t start = 0;
    const auto endStatement = [&](std::size_t end) {
        const std::string_view statement = trim(line.substr(start, end - start));
        if (!statement.empty())
            statements.push_back(statement);
    };
    bool inString = false;
    bool atStatementStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            inString = c != '"'; // a doubled quote closes the literal and opens it again
            continue;
        }
        if (atStatementStart && !isBlank(c)) {
            atStatementStart = false;
            if (startsWithKeywords(line.substr(i), {"Rem"})) {
                endStatement(i);
                return statements;
            }
        }
        if (c == '"') {
            inString = true;
        } else if (c == '\'') {
            endStatement(i);
            return statements;
        } else if (c == ':' && (i + 1 == line.size() || line[i + 1] != '=')) {
            endStatement(i);
            start = i + 1;
            atStatementStart = true;
        }
    }
    endStatement(line.size());
    return statements;
}

bool endsWithLineContinuation(std::string_view line) {
    const std::string_view text = trimRight(line);
    return text.size() >= 2 && text.back() == '_' && isBlank(text[text.size() - 2]);
}

std::string withoutLineContinuation(std::string line) {
    if (endsWithLineContinuation(line))
        line += '.';
    return line;
}

bool isEndSubLine(std::string_view line) {
    const auto rest = afterKeywords(line, {"End", "Sub"});
    return rest && isEmptyOrComment(*rest);
}

std::optional<ProcedureHead> procedureHeadOf(std::string_view line) {
    // The keywords are ASCII letters only, and a word that holds a double-byte character holds its
    // lead byte (0x81 or above), so folding such a word byte by byte can never make it a keyword.
    std::string_view rest = line;
    std::string_view word = nextWord(rest);
    for (const std::string_view keyword : {"Private", "Public", "Friend"})
        if (equalsIgnoringAsciiCase(word, keyword)) {
            word = nextWord(rest);
            break;
        }
    if (equalsIgnoringAsciiCase(word, "Static"))
        word = nextWord(rest);
    ProcedureHead head;
    if (equalsIgnoringAsciiCase(word, "Sub")) {
        head.kind = ProcedureKind::Sub;
    } else if (equalsIgnoringAsciiCase(word, "Function")) {
        head.kind = ProcedureKind::Function;
    } else if (equalsIgnoringAsciiCase(word, "Property")) {
        head.kind = ProcedureKind::Property;
        const std::string_view accessor = nextWord(rest);
        if (!equalsIgnoringAsciiCase(accessor, "Get") && !equalsIgnoringAsciiCase(accessor, "Let") &&
            !equalsIgnoringAsciiCase(accessor, "Set"))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (rest.empty() || !isBlank(rest.front()))
        return std::nullopt;
    head.name = nextWord(rest);
    if (head.name.empty())
        return std::nullopt;
    head.rest = rest;
    return head;
}

} // namespace mz::vbtext
