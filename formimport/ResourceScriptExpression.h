#pragma once

#include "formimport/ResourceScriptLexer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mz {

/// Tokens read one after another, with a look ahead.
class TokenCursor {
public:
    virtual ~TokenCursor() = default;
    /// The token ahead places after the current one; nullptr past the end.
    virtual const ScriptToken* peek(std::size_t ahead = 0) = 0;
    virtual void advance() = 0;
};

/// Reads one numeric expression as C writes it (the operators of #if, which include those rc
/// allows in MENUEX arguments: + - ~ & | and unary minus), from the cursor for as far as the tokens
/// continue it: it ends before the first token that cannot go on (a comma, a string, a keyword of
/// the next statement). Numbers are decimal, 0x hexadecimal or 0 octal with any u/l suffix; a
/// character literal counts as its character. The value is 64-bit and wraps around. Identifiers get
/// their value from the caller.
class ScriptExpression {
public:
    using NameValue = std::function<std::int64_t(const ScriptToken& name)>;

    struct Options {
        NameValue nameValue;
        bool notKeyword = false;         ///< NOT (any case) is a unary complement, as in rc's styles
        std::string* spelling = nullptr; ///< when given, the read tokens' text is appended to it
        /// Identifiers that are never operands (the option keywords after a MENUITEM's result).
        std::function<bool(const ScriptToken&)> isNotOperand;
    };

    ScriptExpression(TokenCursor& cursor, Options options);

    /// The value of the expression at the cursor; nothing, with the cursor unmoved, when none starts
    /// there. Throws a fault naming the line for a malformed expression, a division by zero or a
    /// nesting deeper than the reader takes.
    std::optional<std::int64_t> read();

private:
    std::int64_t conditional();
    std::int64_t binary(int precedence);
    std::int64_t unary();
    std::int64_t primary();
    bool startsOperand(const ScriptToken& token) const;
    void take();
    [[noreturn]] void fail(const std::string& what) const;

    TokenCursor& m_cursor;
    Options m_options;
    int m_depth = 0;
    int m_unevaluated = 0; ///< inside the side of && || ?: that the value does not depend on
    std::size_t m_line = 0;
};

/// The value of a hexadecimal digit (any case), or -1 for another character.
int hexDigitValue(char c);

/// The value of a number token; nothing when it is not a number as C writes them.
std::optional<std::int64_t> numberValue(std::string_view text);

} // namespace mz
