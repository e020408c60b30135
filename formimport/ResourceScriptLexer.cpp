/*
 * Cuts the text of logical lines into tokens and removes comments beforehand. CommentStripper must
 * see the lines in order, since a block comment left open is remembered for the next one;
 * lexLine() then works on a single stripped line and keeps nothing between calls. Both find the
 * end of quoted text through endOfLiteral(), so they agree on what lies inside a literal.
 */
#include "formimport/ResourceScriptLexer.h"

#include "core/VbText.h"

#include <array>

namespace mz {

namespace {

bool isBlankOrControl(char c) {
    // Goes through unsigned char because plain char may be signed: a UTF-8 byte of 0x80 or above
    // would then be negative and pass as a blank.
    const auto b = static_cast<unsigned char>(c);
    return b <= ' ' || b == 0x7F;
}

bool isIdentifierStart(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as letters, which keeps a name with non-ASCII UTF-8 characters in
    // one token.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || b >= 0x80;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || isDigit(c);
}

// The end of the quoted literal that opens at text[open] (a " or a '), just past its closing quote,
// and whether that quote was found. A backslash escapes the character after it; in a string, ""
// stands for one quote and does not end it.
std::size_t endOfLiteral(std::string_view text, std::size_t open, bool& closed) {
    const char quote = text[open];
    std::size_t j = open + 1;
    while (j < text.size()) {
        if (text[j] == '\\') {
            // May step past the end when a backslash is the last character; the loop then stops
            // and the literal counts as unclosed.
            j += 2;
        } else if (text[j] == quote) {
            // In "a""b" the second quote is followed by a third, so both are skipped and the
            // literal ends at the last one.
            if (quote == '"' && j + 1 < text.size() && text[j + 1] == '"') {
                j += 2;
                continue;
            }
            closed = true;
            return j + 1;
        } else {
            ++j;
        }
    }
    closed = false;
    return text.size();
}

// No entry is the beginning of another, so their order does not affect the match in lexLine().
constexpr std::array<std::string_view, 11> kLongPuncts = {
    "...", "##", "#@", "&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};

} // namespace

std::string CommentStripper::strip(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (m_inBlockComment) {
            const std::size_t close = line.find("*/", i);
            if (close == std::string_view::npos)
                return out;
            m_inBlockComment = false;
            i = close + 2;
            out += ' ';
            continue;
        }
        const char c = line[i];
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/')
            return out;
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
            m_inBlockComment = true;
            i += 2;
            continue;
        }
        if (c == '"' || c == '\'') {
            bool closed = false;
            const std::size_t end = endOfLiteral(line, i, closed);
            // An apostrophe without its partner is a lone character (an English word in a skipped
            // block), not the start of a literal that would hide the rest of the line.
            const std::size_t copied = (c == '\'' && !closed) ? i + 1 : std::min(end, line.size());
            out.append(line.substr(i, copied - i));
            i = copied;
            continue;
        }
        // Up to the next character that may start a comment or a literal, nothing changes.
        const std::size_t next = std::min(line.find_first_of("/\"'", i + 1), line.size());
        out.append(line.substr(i, next - i));
        i = next;
    }
    return out;
}

void lexLine(std::string_view text, std::size_t line, std::uint32_t page, std::vector<ScriptToken>& out) {
    bool first = true;
    bool space = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isBlankOrControl(c)) {
            space = true;
            ++i;
            continue;
        }
        ScriptToken token;
        token.line = line;
        token.page = page;
        token.startsLine = first;
        token.spaceBefore = space;
        std::size_t end = i + 1;
        if (isIdentifierStart(c)) {
            while (end < text.size() && isIdentifierPart(text[end]))
                ++end;
            // Only a name that is just L joins the string after it; in AL"x" the name AL and the
            // string are two tokens.
            const bool widePrefix = end == i + 1 && (c == 'L' || c == 'l') && end < text.size() && text[end] == '"';
            if (widePrefix) {
                bool closed = false;
                end = endOfLiteral(text, end, closed);
                token.kind = TokenKind::String;
                token.unterminated = !closed;
            } else {
                token.kind = TokenKind::Identifier;
            }
        } else if (isDigit(c) || (c == '.' && i + 1 < text.size() && isDigit(text[i + 1]))) {
            // Takes letters and points too, so 0x1F, 10L and even 12ab become one token;
            // numberValue() decides later whether it is a number.
            while (end < text.size() && (isIdentifierPart(text[end]) || text[end] == '.'))
                ++end;
            token.kind = TokenKind::Number;
        } else if (c == '"' || c == '\'') {
            bool closed = false;
            const std::size_t literalEnd = endOfLiteral(text, i, closed);
            // A lone apostrophe keeps the defaults: a Punct token of one character. An unclosed
            // string instead runs to the end of the line and is marked.
            if (c == '"' || closed) {
                end = literalEnd;
                token.kind = c == '"' ? TokenKind::String : TokenKind::CharLiteral;
                token.unterminated = !closed;
            }
        } else {
            for (const std::string_view punct : kLongPuncts)
                if (text.substr(i, punct.size()) == punct) {
                    end = i + punct.size();
                    break;
                }
        }
        token.text = std::string(text.substr(i, end - i));
        out.push_back(std::move(token));
        first = false;
        space = false;
        i = end;
    }
}

bool isKeyword(const ScriptToken& token, std::string_view keyword) {
    return token.kind == TokenKind::Identifier && vbtext::equalsIgnoringAsciiCase(token.text, keyword);
}

} // namespace mz
