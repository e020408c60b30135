#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

enum class TokenKind {
    Identifier,  ///< a name or a keyword (keywords are matched without regard to case)
    Number,      ///< a preprocessing number: a digit and the letters, digits, "_" and "." after it
    String,      ///< a string literal with its quotes and its L prefix; "" inside it is a quote
    CharLiteral, ///< 'x'
    Punct,       ///< an operator or any other character
    Placemarker, ///< an empty macro argument beside ##, gone once the pasting is done
};

/// One token of a resource script, as the preprocessor hands it on.
struct ScriptToken {
    TokenKind kind = TokenKind::Punct;
    std::string text;          ///< its spelling (UTF-8)
    std::size_t line = 0;      ///< 1-based line it stands on, or that the macro it came from was used on
    std::uint32_t page = 0;    ///< the code page its line was written in (for the escapes of narrow strings)
    bool startsLine = false;   ///< the first token of its logical line
    bool spaceBefore = false;  ///< blank space stands before it (kept when a macro argument is quoted)
    bool unterminated = false; ///< a string or character literal whose closing quote is missing
    std::int32_t hidden = -1;  ///< the macros that must not expand it again (the expander's own)
};

/// Removes // and /* */ comments from logical lines, carrying a block comment from one line to the
/// next; a comment inside a string literal is part of the string.
class CommentStripper {
public:
    /// The line with each comment replaced by one blank.
    std::string strip(std::string_view line);
    bool inBlockComment() const { return m_inBlockComment; }

private:
    bool m_inBlockComment = false;
};

/// Appends the tokens of one logical line (its comments removed) to out.
void lexLine(std::string_view text, std::size_t line, std::uint32_t page, std::vector<ScriptToken>& out);

/// True for an identifier that is the keyword, letters compared without regard to case as rc does.
bool isKeyword(const ScriptToken& token, std::string_view keyword);

/// True for the operator or character punct.
inline bool isPunct(const ScriptToken& token, std::string_view punct) {
    return token.kind == TokenKind::Punct && token.text == punct;
}

} // namespace mz
