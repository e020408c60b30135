/*
 * Computes the value of a C-style integer expression while its tokens are read, without building a
 * tree. read() starts a recursive descent that runs from conditional() through binary(), one call
 * per precedence level, to unary() and primary(), which goes back to conditional() for a
 * parenthesis. Tokens are consumed through take(), which keeps the line for faults and the
 * optional spelling. Operands that cannot affect the result are still read, so that the cursor
 * ends up behind them, but m_unevaluated is raised meanwhile and a division by zero there counts
 * as 0.
 */
#include "formimport/ResourceScriptExpression.h"

#include "core/CodePage.h"
#include "formimport/ResourceScriptDecoder.h"

#include <array>
#include <limits>

namespace mz {

namespace {

// Parentheses and prefix operators nested deeper than this are refused: the reader recurses once per
// level, and no script needs more.
constexpr int kMaxNesting = 200;

// A higher number binds tighter. binary() handles one number at a time, so operators that share a
// number group from the left.
struct BinaryOperator {
    std::string_view text;
    int precedence;
};

// C's binary operators, loosest first (the conditional operator is read on its own).
constexpr std::array<BinaryOperator, 18> kBinaryOperators = {{
    {"||", 1},
    {"&&", 2},
    {"|", 3},
    {"^", 4},
    {"&", 5},
    {"==", 6},
    {"!=", 6},
    {"<", 7},
    {">", 7},
    {"<=", 7},
    {">=", 7},
    {"<<", 8},
    {">>", 8},
    {"+", 9},
    {"-", 9},
    {"*", 10},
    {"/", 10},
    {"%", 10},
}};
// Must equal the highest precedence in the table: binary() hands over to unary() above it, so an
// operator with a higher number would never be matched.
constexpr int kTightestPrecedence = 10;

const BinaryOperator* binaryOperatorOf(const ScriptToken* token) {
    if (!token || token->kind != TokenKind::Punct)
        return nullptr;
    for (const auto& op : kBinaryOperators)
        if (token->text == op.text)
            return &op;
    return nullptr;
}

// Arithmetic runs on unsigned bits and is turned back here, because signed overflow is undefined
// in C++: the largest int64 plus 1 becomes the smallest.
std::int64_t wrap(std::uint64_t value) {
    return static_cast<std::int64_t>(value);
}

std::uint64_t bits(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}

// The literal arrives with its quotes, which are cut off first. A backslash before a character
// outside the cases gives that character, so '\'' is 39. Without an escape the first UTF-8
// character counts, or the first raw byte if it does not decode.
std::int64_t characterValue(std::string_view literal) {
    std::string_view body = literal.substr(1, literal.size() >= 2 ? literal.size() - 2 : 0);
    if (body.empty())
        return 0;
    if (body[0] == '\\' && body.size() > 1) {
        switch (body[1]) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case '0':
            return 0;
        default:
            return static_cast<unsigned char>(body[1]);
        }
    }
    std::size_t pos = 0;
    const auto character = decodeUtf8(body, pos);
    return character ? static_cast<std::int64_t>(*character) : static_cast<unsigned char>(body[0]);
}

} // namespace

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Suffixes go first, then the prefix picks the base: "0x1FL" becomes "1F" and gives 1 * 16 + 15 =
// 31, "010" gives 8, and a lone "0" stays decimal. A digit the base does not have, such as the 8
// in "08" or the point in "1.5", refuses the whole text. A value beyond 64 bits loses its high
// bits.
std::optional<std::int64_t> numberValue(std::string_view text) {
    while (!text.empty() && (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    return wrap(value);
}

// The cursor is kept by reference and must outlive the reader; so must the string behind
// options.spelling.
ScriptExpression::ScriptExpression(TokenCursor& cursor, Options options)
    : m_cursor(cursor), m_options(std::move(options)) {}

std::optional<std::int64_t> ScriptExpression::read() {
    const ScriptToken* first = m_cursor.peek();
    if (!first || !startsOperand(*first))
        return std::nullopt;
    // Set before anything is taken, so that a fault at the first token already names its line.
    m_line = first->line;
    return conditional();
}

bool ScriptExpression::startsOperand(const ScriptToken& token) const {
    switch (token.kind) {
    case TokenKind::Number:
    case TokenKind::CharLiteral:
        return true;
    case TokenKind::Identifier:
        return !(m_options.isNotOperand && m_options.isNotOperand(token));
    case TokenKind::Punct:
        return token.text == "(" || token.text == "-" || token.text == "+" || token.text == "~" || token.text == "!";
    default:
        return false;
    }
}

// Needs a current token, which callers have peeked at before. A blank goes into the spelling only
// between texts, so it does not begin with one.
void ScriptExpression::take() {
    const ScriptToken* token = m_cursor.peek();
    m_line = token->line;
    if (m_options.spelling) {
        if (!m_options.spelling->empty() && token->spaceBefore)
            *m_options.spelling += ' ';
        *m_options.spelling += token->text;
    }
    // The token goes away with the advance: callers copy what they need of it first.
    m_cursor.advance();
}

// m_line belongs to the last token taken, so a missing operand is reported on the line of its
// operator.
void ScriptExpression::fail(const std::string& what) const {
    throw ResourceScriptFault(m_line, what);
}

// Both branches are read whatever the condition, but only the chosen one counts: "0 ? 1/0 : 5"
// gives 5. m_unevaluated is a counter and not a flag because such branches can lie inside one
// another. The false branch calls conditional() again, which makes a ? b : c ? d : e group from
// the right.
std::int64_t ScriptExpression::conditional() {
    const std::int64_t condition = binary(1);
    const ScriptToken* question = m_cursor.peek();
    if (!question || !isPunct(*question, "?"))
        return condition;
    take();
    if (condition == 0)
        ++m_unevaluated;
    const std::int64_t whenTrue = conditional();
    if (condition == 0)
        --m_unevaluated;
    const ScriptToken* colon = m_cursor.peek();
    if (!colon || !isPunct(*colon, ":"))
        fail("a \"?\" without its \":\" in an expression");
    take();
    if (condition != 0)
        ++m_unevaluated;
    const std::int64_t whenFalse = conditional();
    if (condition != 0)
        --m_unevaluated;
    return condition != 0 ? whenTrue : whenFalse;
}

// Reads operands of the next tighter level and joins them from the left, so 10 - 4 - 3 is 3. For 1
// + 2 * 3, level 9 gets 1 from level 10, takes the "+", gets 6 from level 10 and returns 7.
std::int64_t ScriptExpression::binary(int precedence) {
    if (precedence > kTightestPrecedence)
        return unary();
    std::int64_t left = binary(precedence + 1);
    for (;;) {
        const BinaryOperator* op = binaryOperatorOf(m_cursor.peek());
        if (!op || op->precedence != precedence)
            return left;
        // Points into the static operator table, not into the token, so it stays valid after
        // take().
        const std::string_view text = op->text;
        take();
        const ScriptToken* next = m_cursor.peek();
        if (!next || !startsOperand(*next))
            fail("an operand is missing after \"" + std::string(text) + "\"");
        // The right side of && and || does not count when the left side already decides.
        const bool decided = (text == "&&" && left == 0) || (text == "||" && left != 0);
        if (decided)
            ++m_unevaluated;
        const std::int64_t right = binary(precedence + 1);
        if (decided)
            --m_unevaluated;
        // Shift counts keep their low six bits, so 1 << 64 equals 1 << 0. What falls through to
        // the end is "/" or "%": a zero divisor is a fault unless the operand is unevaluated, and
        // the smallest int64 divided by -1, which would overflow, gives itself for "/" and 0 for
        // "%".
        if (text == "||")
            left = (left != 0 || right != 0) ? 1 : 0;
        else if (text == "&&")
            left = (left != 0 && right != 0) ? 1 : 0;
        else if (text == "|")
            left = wrap(bits(left) | bits(right));
        else if (text == "^")
            left = wrap(bits(left) ^ bits(right));
        else if (text == "&")
            left = wrap(bits(left) & bits(right));
        else if (text == "==")
            left = left == right ? 1 : 0;
        else if (text == "!=")
            left = left != right ? 1 : 0;
        else if (text == "<")
            left = left < right ? 1 : 0;
        else if (text == ">")
            left = left > right ? 1 : 0;
        else if (text == "<=")
            left = left <= right ? 1 : 0;
        else if (text == ">=")
            left = left >= right ? 1 : 0;
        else if (text == "<<")
            left = wrap(bits(left) << (bits(right) & 63));
        else if (text == ">>")
            left = left >> (bits(right) & 63);
        else if (text == "+")
            left = wrap(bits(left) + bits(right));
        else if (text == "-")
            left = wrap(bits(left) - bits(right));
        else if (text == "*")
            left = wrap(bits(left) * bits(right));
        else if (right == 0)
            left = m_unevaluated > 0 ? 0 : (fail("a division by zero in an expression"), 0);
        else if (left == std::numeric_limits<std::int64_t>::min() && right == -1)
            left = text == "/" ? left : 0;
        else
            left = text == "/" ? left / right : left % right;
    }
}

std::int64_t ScriptExpression::unary() {
    const ScriptToken* token = m_cursor.peek();
    if (!token)
        fail("an expression ends too early");
    const bool notKeyword = m_options.notKeyword && isKeyword(*token, "NOT");
    if (!notKeyword && !(token->kind == TokenKind::Punct &&
                         (token->text == "-" || token->text == "+" || token->text == "~" || token->text == "!")))
        return primary();
    // Copied because take() discards the token; NOT becomes "~" here and shares its branch below.
    const std::string op = notKeyword ? "~" : token->text;
    take();
    // Counted on the way in and taken back after the operand, so only nesting adds up, not
    // operators side by side. Parentheses use the same counter: -(-(1)) reaches 4.
    if (++m_depth > kMaxNesting)
        fail("an expression nests more than " + std::to_string(kMaxNesting) + " levels deep");
    const ScriptToken* next = m_cursor.peek();
    if (!next || !startsOperand(*next))
        fail("an operand is missing after \"" + op + "\"");
    const std::int64_t value = unary();
    --m_depth;
    if (op == "-")
        return wrap(0 - bits(value));
    if (op == "~")
        return wrap(~bits(value));
    if (op == "!")
        return value == 0 ? 1 : 0;
    return value;
}

std::int64_t ScriptExpression::primary() {
    const ScriptToken* token = m_cursor.peek();
    if (!token || !startsOperand(*token))
        fail(token ? "\"" + token->text + "\" cannot stand in an expression" : "an expression ends too early");
    switch (token->kind) {
    case TokenKind::Number: {
        const std::string text = token->text;
        take();
        const auto value = numberValue(text);
        if (!value)
            fail("\"" + text + "\" is not a number");
        return *value;
    }
    case TokenKind::CharLiteral: {
        const std::int64_t value = characterValue(token->text);
        take();
        return value;
    }
    case TokenKind::Identifier: {
        // The whole token is copied, since nameValue runs after take() has moved the cursor on.
        // Without a nameValue a name counts as 0.
        const ScriptToken name = *token;
        take();
        return m_options.nameValue ? m_options.nameValue(name) : 0;
    }
    default:
        break;
    }
    // An opening parenthesis: the only other token that starts an operand here.
    take();
    if (++m_depth > kMaxNesting)
        fail("an expression nests more than " + std::to_string(kMaxNesting) + " levels deep");
    const ScriptToken* next = m_cursor.peek();
    if (!next || !startsOperand(*next))
        fail("an expression is missing after \"(\"");
    const std::int64_t value = conditional();
    --m_depth;
    const ScriptToken* close = m_cursor.peek();
    if (!close || !isPunct(*close, ")"))
        fail("a \"(\" in an expression is not closed");
    take();
    return value;
}

} // namespace mz
