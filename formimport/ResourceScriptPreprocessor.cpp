/*
 * Turns the decoded lines of a resource script into a stream of macro-expanded tokens, on demand.
 * peek() makes processLine() join continued lines, strip comments and then either carry out a
 * directive, count menu items in a skipped branch, or queue the line's tokens in m_pending for
 * MacroExpander, whose output lands in m_ready. Conditions form a stack, and m_skipping names the
 * entry whose branch is being left out. Macro arguments may span lines, so tokens can wait in
 * m_pending until more arrive; finish() settles what is still open at the end. Violations throw
 * ResourceScriptFault, while milder findings are collected for notes().
 */
#include "formimport/ResourceScriptPreprocessor.h"

#include "core/VbText.h"

#include <algorithm>
#include <iterator>

namespace mz {

namespace {

// A macro whose expansion runs through more macros than this, one inside the other, is refused
// (each step of a chain of macros is one level).
constexpr int kMaxExpansionNesting = 256;
// Macro arguments expanded inside the arguments of other macros, f(g(h(...))), nest at most this deep.
constexpr int kMaxArgumentNesting = 64;
// One logical line may expand to at most this many tokens; the whole script to its budget (below).
constexpr std::size_t kMaxTokensPerLine = 1'000'000;
// The budget grows with the input but has a floor: 10,000 bytes would earn 320,000 tokens and get
// 1,000,000, while 100,000 bytes get 3,200,000.
constexpr std::size_t kTokensPerInputByte = 32;
constexpr std::size_t kMinimumTokenBudget = 1'000'000;
// The text of all the tokens that macros make, together: few tokens can carry long strings, and
// every item copies its caption, so the token budget alone would let a small script fill the memory.
constexpr std::size_t kMaxExpansionBytes = 64 * 1024 * 1024;
// The arguments of one macro may run over at most this many lines, and this many tokens.
constexpr std::size_t kMaxArgumentLines = 256;
// Applies to the whole queue of waiting tokens, which expandPending() measures after each line
// that leaves a macro call open.
constexpr std::size_t kMaxPendingTokens = 65'536;
// Notes on conditions are listed up to this count; the rest are counted.
constexpr std::size_t kMaxConditionNotes = 50;
constexpr std::size_t kMaxListedIncludes = 20;
// A directive quoted in a note is cut to this many bytes.
constexpr std::size_t kMaxQuotedDirective = 80;

// The name under which define() stores a "..." parameter, so that parameterOf() finds it in the
// body like any other.
const std::string kVariadicParameter = "__VA_ARGS__";

std::string quotedDirective(std::string_view text) {
    text = vbtext::trim(text);
    std::string quoted(text.substr(0, kMaxQuotedDirective));
    if (text.size() > kMaxQuotedDirective) {
        // Cut at the start of a UTF-8 character.
        while (!quoted.empty() && (static_cast<unsigned char>(quoted.back()) & 0xC0) == 0x80)
            quoted.pop_back();
        // With the continuation bytes gone, the lead byte of that character is last and must go
        // too. A non-ASCII character at the cut is thus dropped whole, even if all its bytes had
        // fitted.
        if (!quoted.empty() && static_cast<unsigned char>(quoted.back()) >= 0xC0)
            quoted.pop_back();
        quoted += "...";
    }
    return "\"#" + quoted + "\"";
}

std::string menuItemCount(std::size_t count) {
    return count == 1 ? "1 menu item" : std::to_string(count) + " menu items";
}

std::string lineRange(std::size_t first, std::size_t last) {
    return first == last ? "on line " + std::to_string(first)
                         : "on lines " + std::to_string(first) + " to " + std::to_string(last);
}

// Copies the token at the place so that the 1 or 0 put in for "defined NAME" keeps its line and
// spacing for later faults.
ScriptToken numberToken(const ScriptToken& place, bool value) {
    ScriptToken token = place;
    token.kind = TokenKind::Number;
    token.text = value ? "1" : "0";
    return token;
}

// Lets ScriptExpression read from a finished list. The list is held by reference and must outlive
// the cursor; position() tells the caller how many tokens were consumed.
class VectorCursor final : public TokenCursor {
public:
    explicit VectorCursor(const std::vector<ScriptToken>& tokens) : m_tokens(tokens) {}
    const ScriptToken* peek(std::size_t ahead) override {
        return m_position + ahead < m_tokens.size() ? &m_tokens[m_position + ahead] : nullptr;
    }
    void advance() override { ++m_position; }
    std::size_t position() const { return m_position; }

private:
    const std::vector<ScriptToken>& m_tokens;
    std::size_t m_position = 0;
};

} // namespace

/// Expands the script's macros in a stream of tokens, C's way: each token carries the set of macros
/// it came through (a chain of nodes shared by the tokens of one expansion), and a macro does not
/// expand again inside its own expansion, so every expansion ends. What the expansions make is
/// charged to a budget, for the line and for the whole script.
class MacroExpander {
public:
    // The macros are a live reference: a #define or #undef between two calls takes effect in the
    // next expand(), also for tokens that were already waiting.
    MacroExpander(const ScriptMacros& macros, std::size_t budget) : m_macros(macros), m_budget(budget) {}

    /// A new logical line: its own budget starts.
    void startLine() { m_lineTokens = 0; }

    /// Forgets the chains; only when no token that still waits for expansion refers to them.
    void forgetChains() { m_chains.clear(); }

    /// Expands input into out. Unless final, stops early (false) where the arguments of a
    /// function-like macro have not closed yet, leaving the rest in input for more tokens to come.
    bool expand(std::deque<ScriptToken>& input, std::vector<ScriptToken>& out, bool final, int depth) {
        // Works at the front of the queue. A plain token moves to out; a macro call is replaced in
        // place by its expansion, which is then scanned again together with what follows. A name
        // produced by one macro can therefore take its "(" from the text behind the call.
        while (!input.empty()) {
            ScriptToken& token = input.front();
            const ScriptMacro* macro = nullptr;
            if (token.kind == TokenKind::Identifier)
                if (const auto found = m_macros.find(token.text); found != m_macros.end())
                    macro = &found->second;
            // A macro's own name inside its expansion goes out as an ordinary identifier, and that
            // is what ends a recursion such as #define A A.
            if (!macro || hides(token.hidden, macro->id, token)) {
                out.push_back(std::move(token));
                input.pop_front();
                continue;
            }
            if (!macro->functionLike) {
                // Moved out before the pop, because instantiate() still needs the line, spacing
                // and chain of the call.
                ScriptToken invocation = std::move(token);
                input.pop_front();
                prepend(input, instantiate(*macro, {}, invocation, depth));
                continue;
            }
            // The name is the last token so far and its "(" may stand on the next line, so it
            // stays queued. With final set nothing more will come, and the name goes out as it is.
            if (input.size() < 2 && !final)
                return false;
            if (input.size() < 2 || !isPunct(input[1], "(")) {
                out.push_back(std::move(token));
                input.pop_front();
                continue;
            }
            std::vector<std::vector<ScriptToken>> arguments;
            std::size_t close = 0;
            // Nothing has been moved out of the queue yet, so on false the name and its partial
            // arguments stay intact, and the next call collects them again from the start.
            if (!collectArguments(input, *macro, arguments, close)) {
                if (!final)
                    return false;
                throw ResourceScriptFault(token.line, "the arguments of the macro " + token.text + " are not closed");
            }
            ScriptToken invocation = std::move(token);
            // Removes the name, the "(" and everything up to the ")" at index close, hence close +
            // 1 tokens.
            input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(close + 1));
            checkArgumentCount(*macro, arguments, invocation);
            prepend(input, instantiate(*macro, arguments, invocation, depth));
        }
        return true;
    }

private:
    // One link of a token's history: a macro it came through and the index of the link before it,
    // negative at the end. Links are indices into m_chains, so they hold while the vector grows,
    // but not after forgetChains().
    struct Chain {
        int macro;
        std::int32_t rest;
    };

    // Walks the token's chain in search of the macro. With #define A B and #define B A, the name A
    // yields B carrying {A}, and B yields A carrying {B, A}; this A is found in its own chain and
    // stays. The step limit also stops a long line of distinct macros that each lead to the next.
    bool hides(std::int32_t chain, int macro, const ScriptToken& token) const {
        int length = 0;
        for (; chain >= 0; chain = m_chains[static_cast<std::size_t>(chain)].rest) {
            if (m_chains[static_cast<std::size_t>(chain)].macro == macro)
                return true;
            if (++length > kMaxExpansionNesting)
                throw ResourceScriptFault(token.line, "macros expand one inside the other more than " +
                                                          std::to_string(kMaxExpansionNesting) + " levels deep here");
        }
        return false;
    }

    // Adds a link in front and leaves the old chain untouched, because other tokens may share it.
    std::int32_t extend(std::int32_t chain, int macro) {
        m_chains.push_back(Chain{macro, chain});
        return static_cast<std::int32_t>(m_chains.size() - 1);
    }

    static void prepend(std::deque<ScriptToken>& input, std::vector<ScriptToken> tokens) {
        input.insert(input.begin(), std::make_move_iterator(tokens.begin()), std::make_move_iterator(tokens.end()));
    }

    // Counts the tokens of each expansion step, including those that are expanded again later, so
    // the work is limited as well as the final output.
    void charge(std::size_t tokens, std::size_t line) {
        m_lineTokens += tokens;
        if (m_lineTokens > kMaxTokensPerLine)
            throw ResourceScriptFault(line, "the macros of this line expand to more than " +
                                                std::to_string(kMaxTokensPerLine) + " tokens");
        if (tokens > m_budget)
            throw ResourceScriptFault(line, "the macros of the script expand to more tokens than a script of its "
                                            "size can need; the expansion was stopped here");
        m_budget -= tokens;
    }

    // The arguments between input[1] = "(" and its ")" (at input[close]); false when it is not there.
    bool collectArguments(const std::deque<ScriptToken>& input, const ScriptMacro& macro,
                          std::vector<std::vector<ScriptToken>>& arguments, std::size_t& close) const {
        // Starts with one empty argument, so F() yields one empty list and not none;
        // checkArgumentCount() sorts that out. Commas inside inner parentheses belong to the
        // argument.
        arguments.assign(1, {});
        int depth = 0;
        for (std::size_t i = 2; i < input.size(); ++i) {
            const ScriptToken& token = input[i];
            if (isPunct(token, "(")) {
                ++depth;
            } else if (isPunct(token, ")")) {
                if (depth == 0) {
                    close = i;
                    return true;
                }
                --depth;
            } else if (isPunct(token, ",") && depth == 0 &&
                       !(macro.variadic && arguments.size() == macro.parameters.size())) {
                // Not reached once a variadic macro is at its last parameter: for F(a, ...) the
                // call F(1, 2, 3) gives "1" and "2, 3", the second comma staying in the text.
                arguments.emplace_back();
                continue;
            }
            arguments.back().push_back(token);
        }
        return false;
    }

    static void checkArgumentCount(const ScriptMacro& macro, std::vector<std::vector<ScriptToken>>& arguments,
                                   const ScriptToken& invocation) {
        const std::size_t wanted = macro.parameters.size();
        // F() for a macro without parameters was collected as one empty argument, which here means
        // none.
        if (wanted == 0 && arguments.size() == 1 && arguments[0].empty()) {
            arguments.clear();
            return;
        }
        // The variadic part may be left out together with its comma: F(1) for F(a, ...) gets an
        // empty second argument.
        if (macro.variadic && arguments.size() == wanted - 1)
            arguments.emplace_back();
        if (arguments.size() != wanted)
            throw ResourceScriptFault(invocation.line, "the macro " + invocation.text + " takes " +
                                                           std::to_string(wanted) + " arguments, but gets " +
                                                           std::to_string(arguments.size()) + " here");
    }

    static std::size_t textBytes(const std::vector<ScriptToken>& tokens) {
        std::size_t bytes = 0;
        for (const ScriptToken& token : tokens)
            bytes += token.text.size();
        return bytes;
    }

    // Compares names exactly, case included, and gives the position that the argument has in the
    // collected list.
    static std::optional<std::size_t> parameterOf(const ScriptMacro& macro, const ScriptToken& token) {
        if (token.kind != TokenKind::Identifier)
            return std::nullopt;
        const auto found = std::find(macro.parameters.begin(), macro.parameters.end(), token.text);
        if (found == macro.parameters.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - macro.parameters.begin());
    }

    // The # operator: the argument's spelling as a string, quotes and backslashes of its literals
    // escaped.
    static ScriptToken quoted(const std::vector<ScriptToken>& argument, const ScriptToken& invocation, char quote) {
        std::string text(1, quote);
        for (std::size_t i = 0; i < argument.size(); ++i) {
            // Blank space between tokens shrinks to one blank, and space before the first token is
            // dropped.
            if (i > 0 && argument[i].spaceBefore)
                text += ' ';
            const bool literal = argument[i].kind == TokenKind::String || argument[i].kind == TokenKind::CharLiteral;
            for (const char c : argument[i].text) {
                // Only inside literals: the argument "a" turns into "\"a\"", while a backslash
                // standing outside a literal is copied as it is.
                if (literal && (c == '"' || c == '\\'))
                    text += '\\';
                text += c;
            }
        }
        text += quote;
        ScriptToken token = invocation;
        token.kind = quote == '"' ? TokenKind::String : TokenKind::CharLiteral;
        token.text = std::move(text);
        token.unterminated = false;
        return token;
    }

    // Expands an argument on its own, as if nothing followed it. final is therefore true, and a
    // function-like name at its end does not reach for a "(" behind the call. depth counts
    // arguments within arguments, not chains of macros.
    std::vector<ScriptToken> expandedArgument(const std::vector<ScriptToken>& argument, int depth,
                                              const ScriptToken& invocation) {
        if (depth + 1 > kMaxArgumentNesting)
            throw ResourceScriptFault(invocation.line, "macro arguments nest more than " +
                                                           std::to_string(kMaxArgumentNesting) + " levels deep here");
        std::deque<ScriptToken> input(argument.begin(), argument.end());
        std::vector<ScriptToken> out;
        expand(input, out, true, depth + 1);
        return out;
    }

    // Builds one expansion in three steps: copy the body with its parameters replaced, join tokens
    // around ##, then stamp place and chain on the result. Joining has to come before the
    // stamping, since it makes new tokens, and before charge(), which counts the final list.
    std::vector<ScriptToken> instantiate(const ScriptMacro& macro,
                                         const std::vector<std::vector<ScriptToken>>& arguments,
                                         const ScriptToken& invocation, int depth) {
        std::vector<ScriptToken> result;
        // Filled on first use, so that an argument used several times is expanded once, and one
        // used only beside # or ## not at all.
        std::vector<std::optional<std::vector<ScriptToken>>> expanded(arguments.size());
        // Charged as the expansion grows, so that a body repeating a long argument stops in time.
        std::size_t bytes = 0;
        const auto grow = [&](std::size_t more) {
            bytes += more;
            if (bytes > m_byteBudget)
                throw ResourceScriptFault(invocation.line, "the macros of the script expand to more than " +
                                                               std::to_string(kMaxExpansionBytes / (1024 * 1024)) +
                                                               " MiB of text; the expansion was stopped here");
        };
        const auto& body = macro.body;
        for (std::size_t i = 0; i < body.size(); ++i) {
            const ScriptToken& token = body[i];
            // Limited to function-like macros, as only they have parameters; a # with no parameter
            // after it is copied like any other token.
            if (macro.functionLike && (isPunct(token, "#") || isPunct(token, "#@")) && i + 1 < body.size())
                if (const auto parameter = parameterOf(macro, body[i + 1])) {
                    // Checked before the text is built, so that an oversized argument is refused
                    // without being copied again.
                    grow(textBytes(arguments[*parameter]));
                    result.push_back(quoted(arguments[*parameter], invocation, token.text == "#" ? '"' : '\''));
                    result.back().spaceBefore = token.spaceBefore;
                    ++i;
                    continue;
                }
            const auto parameter = macro.functionLike ? parameterOf(macro, token) : std::nullopt;
            if (!parameter) {
                grow(token.text.size());
                result.push_back(token);
                continue;
            }
            const bool pasted =
                (i + 1 < body.size() && isPunct(body[i + 1], "##")) || (i > 0 && isPunct(body[i - 1], "##"));
            if (!pasted && !expanded[*parameter])
                expanded[*parameter] = expandedArgument(arguments[*parameter], depth, invocation);
            // Beside ## the argument goes in as written: with #define N 5, pasting ID_ and an
            // argument N gives ID_N and not ID_5.
            const auto& replacement = pasted ? arguments[*parameter] : *expanded[*parameter];
            if (replacement.empty()) {
                if (pasted) {
                    // Holds the place of the empty argument, because pasteTokens() would otherwise
                    // join the ## to an unrelated neighbour.
                    ScriptToken placemarker = token;
                    placemarker.kind = TokenKind::Placemarker;
                    result.push_back(std::move(placemarker));
                }
                continue;
            }
            grow(textBytes(replacement));
            const std::size_t first = result.size();
            result.insert(result.end(), replacement.begin(), replacement.end());
            // The first token takes its spacing from the parameter in the body, not from the place
            // where the argument was written.
            result[first].spaceBefore = token.spaceBefore;
        }
        result = pasteTokens(std::move(result));
        charge(result.size(), invocation.line);
        m_byteBudget -= bytes;

        // The tokens of the expansion stand where the macro was used and do not expand it again;
        // tokens that came in an argument keep the macros they came through as well.
        const std::int32_t ownChain = extend(invocation.hidden, macro.id);
        // Maps each chain that arrived with an argument to its extended copy, so that tokens
        // sharing a chain go on sharing one new link.
        std::unordered_map<std::int32_t, std::int32_t> chains;
        for (std::size_t i = 0; i < result.size(); ++i) {
            ScriptToken& token = result[i];
            token.line = invocation.line;
            // Only the first token can inherit the start of the line; the rest would otherwise
            // look like starts of new lines to the reader.
            token.startsLine = i == 0 && invocation.startsLine;
            if (i == 0)
                token.spaceBefore = invocation.spaceBefore;
            // A token without history comes from the body, or from an argument that went through
            // no macro yet, and gets the call's own chain.
            if (token.hidden < 0) {
                token.hidden = ownChain;
            } else {
                const auto known = chains.find(token.hidden);
                token.hidden =
                    known != chains.end() ? known->second : (chains[token.hidden] = extend(token.hidden, macro.id));
            }
        }
        return result;
    }

    // The ## operator: the tokens on either side become one (an empty argument beside it, nothing).
    static std::vector<ScriptToken> pasteTokens(std::vector<ScriptToken> tokens) {
        const bool any = std::any_of(tokens.begin(), tokens.end(), [](const ScriptToken& token) {
            return isPunct(token, "##") || token.kind == TokenKind::Placemarker;
        });
        // Most useful for bodies without any ##: the list is handed back without rebuilding it.
        if (!any)
            return tokens;
        std::vector<ScriptToken> out;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (!isPunct(tokens[i], "##")) {
                out.push_back(std::move(tokens[i]));
                continue;
            }
            // A ## with nothing to its left or right has no pair to join and is dropped.
            if (out.empty() || i + 1 >= tokens.size())
                continue;
            ScriptToken right = std::move(tokens[++i]);
            // Taking the left side from out makes a chain work from left to right: in a ## b ## c
            // the joined "ab" is the left side of the second ##.
            ScriptToken left = std::move(out.back());
            out.pop_back();
            if (left.kind == TokenKind::Placemarker) {
                out.push_back(std::move(right));
                continue;
            }
            if (right.kind == TokenKind::Placemarker) {
                out.push_back(std::move(left));
                continue;
            }
            std::vector<ScriptToken> joined;
            // The joined text is read anew, which gives it the right kind: "ID_" and "5" become
            // the one identifier ID_5. Text that forms no single token comes out as several.
            lexLine(left.text + right.text, left.line, left.page, joined);
            for (std::size_t j = 0; j < joined.size(); ++j) {
                joined[j].hidden = left.hidden;
                joined[j].startsLine = false;
                joined[j].spaceBefore = j == 0 ? left.spaceBefore : joined[j].spaceBefore;
                out.push_back(std::move(joined[j]));
            }
        }
        // Placemarkers must not leave this function, since later readers have no use for an empty
        // token.
        std::erase_if(out, [](const ScriptToken& token) { return token.kind == TokenKind::Placemarker; });
        return out;
    }

    const ScriptMacros& m_macros;
    std::size_t m_budget;
    // Unlike m_lineTokens, neither this nor m_budget is refilled by startLine(): both last for the
    // whole script.
    std::size_t m_byteBudget = kMaxExpansionBytes;
    std::size_t m_lineTokens = 0;
    std::vector<Chain> m_chains;
};

ResourceScriptPreprocessor::ResourceScriptPreprocessor(ResourceScriptDecoder& decoder, std::size_t inputBytes)
    : m_decoder(decoder), m_expander(std::make_unique<MacroExpander>(
                              m_macros, std::max(kMinimumTokenBudget, inputBytes * kTokensPerInputByte))) {
    // rc defines these two; scripts test them to leave out what only a C compiler should see.
    for (const char* name : {"RC_INVOKED", "_WIN32"}) {
        ScriptMacro macro;
        // Ids are handed out by counting names, so these two get 0 and 1 and the script's macros
        // follow.
        macro.id = static_cast<int>(m_macroIds.size());
        m_macroIds.emplace(name, macro.id);
        ScriptToken one;
        one.kind = TokenKind::Number;
        one.text = "1";
        macro.body.push_back(one);
        m_macros.emplace(name, std::move(macro));
    }
}

// Defined here because MacroExpander is a complete type only in this file, which destroying
// m_expander requires.
ResourceScriptPreprocessor::~ResourceScriptPreprocessor() = default;

// Reads on until enough tokens are ready or the script ends. One line may add none, as a directive
// or a macro call still open does, hence the loop. The pointer is good only until advance()
// removes the token.
const ScriptToken* ResourceScriptPreprocessor::peek(std::size_t ahead) {
    while (m_ready.size() <= ahead && !m_finished)
        processLine();
    return ahead < m_ready.size() ? &m_ready[ahead] : nullptr;
}

// Pops only what peek() has made ready and does not read lines itself.
void ResourceScriptPreprocessor::advance() {
    if (!m_ready.empty())
        m_ready.pop_front();
}

// Continuations are joined before comments are stripped, so a // comment ending in a backslash
// swallows the next line too. All tokens of the joined line carry the number and code page of its
// first part.
void ResourceScriptPreprocessor::processLine() {
    if (m_decoder.atEnd()) {
        finish();
        return;
    }
    const ScriptLine first = m_decoder.nextLine();
    std::string logical = first.text;
    // The test is repeated after each join, so a run of continued lines becomes one. A backslash
    // on the very last line is dropped.
    while (!logical.empty() && logical.back() == '\\') {
        logical.pop_back();
        if (m_decoder.atEnd())
            break;
        logical += m_decoder.nextLine().text;
    }
    const bool commentBefore = m_comments.inBlockComment();
    // Runs for skipped lines as well, because a block comment may begin in a left-out branch and
    // end outside it.
    const std::string text = m_comments.strip(logical);
    if (!commentBefore && m_comments.inBlockComment())
        m_commentLine = first.number;

    std::size_t start = 0;
    while (start < text.size() && static_cast<unsigned char>(text[start]) <= ' ')
        ++start;
    if (start < text.size() && text[start] == '#') {
        // Looked for before macros expand, so a # that a macro produces does not become a
        // directive.
        directive(std::string_view(text).substr(start + 1), first.number, first.page);
        return;
    }
    if (!active()) {
        countSkipped(text, first.number, first.page);
        return;
    }
    std::vector<ScriptToken> tokens;
    lexLine(text, first.number, first.page, tokens);
    if (tokens.empty())
        return;
    // Appended behind tokens that may still wait for the ")" of a macro call begun on an earlier
    // line.
    m_pending.insert(m_pending.end(), std::make_move_iterator(tokens.begin()), std::make_move_iterator(tokens.end()));
    m_expander->startLine();
    expandPending(false, first.number);
}

// Tokens already expanded become ready even if a macro call at the end of the queue is still open.
// In that case the name of the waiting macro is at the front, which is why front() can be read
// below.
void ResourceScriptPreprocessor::expandPending(bool final, std::size_t line) {
    std::vector<ScriptToken> out;
    const bool done = m_expander->expand(m_pending, out, final, 0);
    m_ready.insert(m_ready.end(), std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
    if (done) {
        // The queue is empty now, so no waiting token refers to a chain. While a call is open the
        // chains have to stay.
        m_expander->forgetChains();
        return;
    }
    // The arguments of a macro may go on over the next lines, but not without end.
    const ScriptToken& waiting = m_pending.front();
    if (m_pending.size() > kMaxPendingTokens || line > waiting.line + kMaxArgumentLines)
        throw ResourceScriptFault(waiting.line, "the arguments of the macro " + waiting.text + " are not closed");
}

// Checks in a fixed order: open macro arguments first, then the innermost open condition, then an
// open comment. The first one found is reported.
void ResourceScriptPreprocessor::finish() {
    m_expander->startLine();
    // With final set, expand() either empties the queue or throws, so the waiting check and its
    // line number are not reached.
    expandPending(true, 0);
    if (!m_conditions.empty()) {
        const Condition& open = m_conditions.back();
        throw ResourceScriptFault(open.line, quotedDirective(open.text) + " has no #endif");
    }
    if (m_comments.inBlockComment())
        throw ResourceScriptFault(m_commentLine, "the comment begun here with /* is not closed");
    m_finished = true;
}

void ResourceScriptPreprocessor::directive(std::string_view text, std::size_t line, std::uint32_t page) {
    std::vector<ScriptToken> tokens;
    lexLine(text, line, page, tokens);
    // A lone "#" or a "#" followed by a number does nothing.
    if (tokens.empty() || tokens[0].kind != TokenKind::Identifier)
        return;
    const std::string name = tokens[0].text;
    // Handled ahead of the active() test, because nested conditions inside a skipped branch must
    // still be matched with their #endif.
    if (name == "if" || name == "ifdef" || name == "ifndef" || name == "elif" || name == "else" || name == "endif") {
        conditional(name, tokens, text, line);
        return;
    }
    if (!active())
        return;
    if (name == "define") {
        define(tokens, line);
    } else if (name == "undef") {
        if (tokens.size() < 2 || tokens[1].kind != TokenKind::Identifier)
            throw ResourceScriptFault(line, "#undef needs the name of a macro");
        m_macros.erase(tokens[1].text);
    } else if (name == "include") {
        // Takes the raw text after the word, with its quotes or angle brackets, since the file
        // name is only listed in the notes.
        const std::string_view file = text.substr(text.find(name) + name.size());
        m_includes.emplace_back(std::string(vbtext::trim(file)), line);
    } else if (name == "pragma") {
        pragma(tokens, line);
    } else if (name == "error") {
        m_otherNotes.push_back("line " + std::to_string(line) + ": the script's " + quotedDirective(text) +
                               " is reached; the reading goes on.");
    }
}

// Keeps the stack in step with the script: #if, #ifdef and #ifndef push an entry, #endif pops it,
// and #elif and #else close the current branch and open the next one of the same entry.
void ResourceScriptPreprocessor::conditional(const std::string& name, std::vector<ScriptToken>& tokens,
                                             std::string_view text, std::size_t line) {
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        Condition condition;
        condition.line = line;
        condition.text = std::string(text);
        // Read before the entry is pushed, while active() still speaks of the surrounding code.
        condition.parentActive = active();
        bool holds = false;
        // Inside a skipped branch the condition is not evaluated at all, so a malformed one there
        // raises no fault.
        if (condition.parentActive) {
            if (name == "if") {
                tokens.erase(tokens.begin());
                holds = evaluate(std::move(tokens), text, line);
            } else {
                if (tokens.size() < 2 || tokens[1].kind != TokenKind::Identifier)
                    throw ResourceScriptFault(line, quotedDirective(text) + " needs the name of a macro");
                // One comparison serves both: #ifdef holds if the name is defined, #ifndef if it
                // is not.
                holds = m_macros.contains(tokens[1].text) == (name == "ifdef");
            }
        }
        // Pushed before enterBranch(), which takes the last index of the stack for this condition.
        m_conditions.push_back(std::move(condition));
        enterBranch(m_conditions.back(), holds, text, line);
        return;
    }
    if (m_conditions.empty())
        throw ResourceScriptFault(line, quotedDirective(text) + " has no #if before it");
    Condition& condition = m_conditions.back();
    if (name == "endif") {
        closeBranch(condition);
        // Only the condition that began the skipping may end it; an inner #endif has a higher
        // index and leaves m_skipping alone.
        if (m_skipping == m_conditions.size() - 1)
            m_skipping = static_cast<std::size_t>(-1);
        m_conditions.pop_back();
        return;
    }
    if (condition.sawElse)
        throw ResourceScriptFault(line, quotedDirective(text) + " follows the #else of " +
                                            quotedDirective(condition.text) + " (line " +
                                            std::to_string(condition.line) + ")");
    // Writes the note on the branch that ends here, and has to run before enterBranch() resets the
    // count and the branch's line.
    closeBranch(condition);
    bool holds = false;
    // Once a branch has been taken, a later #elif is not evaluated, so that a fault in its
    // expression does not matter.
    if (condition.parentActive && !condition.taken) {
        if (name == "else") {
            holds = true;
        } else {
            tokens.erase(tokens.begin());
            holds = evaluate(std::move(tokens), text, line);
        }
    }
    condition.sawElse = name == "else";
    enterBranch(condition, holds, text, line);
}

// The condition must be the last on the stack. A nested one inside skipped code leaves m_skipping
// as it is, so its menu items are counted for the outer condition that caused the skipping.
void ResourceScriptPreprocessor::enterBranch(Condition& condition, bool holds, std::string_view text,
                                             std::size_t line) {
    condition.active = condition.parentActive && holds;
    // Also set where the parent is inactive, which rules out every later branch of this condition.
    condition.taken = condition.taken || condition.active || !condition.parentActive;
    condition.branchLine = line;
    condition.branchText = std::string(text);
    condition.skippedItems = 0;
    const std::size_t index = m_conditions.size() - 1;
    if (condition.parentActive)
        m_skipping = condition.active ? static_cast<std::size_t>(-1) : index;
}

void ResourceScriptPreprocessor::closeBranch(Condition& condition) {
    if (!condition.parentActive || condition.active || condition.skippedItems == 0)
        return;
    if (m_conditionNotes.size() >= kMaxConditionNotes) {
        ++m_moreConditionNotes;
        return;
    }
    std::string note = "line " + std::to_string(condition.branchLine) + ": " + quotedDirective(condition.branchText);
    // The same line means the opening #if itself; for an #elif or #else the note also names the
    // directive it belongs to.
    if (condition.branchLine == condition.line)
        note += " does not hold";
    else
        note +=
            " (of " + quotedDirective(condition.text) + " on line " + std::to_string(condition.line) + ") is not taken";
    note += ", so " + menuItemCount(condition.skippedItems) + " " +
            lineRange(condition.firstSkippedLine, condition.lastSkippedLine) + " " +
            (condition.skippedItems == 1 ? "is" : "are") + " left out.";
    m_conditionNotes.push_back(std::move(note));
}

// Macros count through a flag that define() works out from the body, so an item hidden behind
// several macros is recognised without expanding it. A use of such a macro counts as one, however
// many items it makes.
bool ResourceScriptPreprocessor::makesMenuItem(const ScriptToken& token) const {
    if (isKeyword(token, "MENUITEM") || isKeyword(token, "POPUP"))
        return true;
    if (token.kind != TokenKind::Identifier)
        return false;
    const auto macro = m_macros.find(token.text);
    return macro != m_macros.end() && macro->second.makesMenuItems;
}

void ResourceScriptPreprocessor::countSkipped(std::string_view text, std::size_t line, std::uint32_t page) {
    // m_skipping holds the largest size_t while nothing is skipped, which also fails this test.
    if (m_skipping >= m_conditions.size())
        return;
    std::vector<ScriptToken> tokens;
    lexLine(text, line, page, tokens);
    std::size_t items = 0;
    for (const ScriptToken& token : tokens)
        if (makesMenuItem(token))
            ++items;
    if (items == 0)
        return;
    // The items are charged to the condition that started the skipping, which need not be the
    // innermost one.
    Condition& condition = m_conditions[m_skipping];
    if (condition.skippedItems == 0)
        condition.firstSkippedLine = line;
    condition.lastSkippedLine = line;
    condition.skippedItems += items;
}

// Three steps: replace each "defined" by 1 or 0, expand the macros in what is left, and let
// ScriptExpression compute the value. The first must come before the second, or the name being
// asked about would itself be replaced.
bool ResourceScriptPreprocessor::evaluate(std::vector<ScriptToken> tokens, std::string_view text, std::size_t line) {
    // "defined NAME" and "defined ( NAME )" are answered before the macros expand.
    std::deque<ScriptToken> input;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Identifier || tokens[i].text != "defined") {
            input.push_back(std::move(tokens[i]));
            continue;
        }
        const bool parenthesised = i + 1 < tokens.size() && isPunct(tokens[i + 1], "(");
        const std::size_t nameAt = i + (parenthesised ? 2 : 1);
        if (nameAt >= tokens.size() || tokens[nameAt].kind != TokenKind::Identifier ||
            (parenthesised && (nameAt + 1 >= tokens.size() || !isPunct(tokens[nameAt + 1], ")"))))
            throw ResourceScriptFault(line, "\"defined\" in " + quotedDirective(text) + " needs the name of a macro");
        input.push_back(numberToken(tokens[i], m_macros.contains(tokens[nameAt].text)));
        // Stops on the last token used and lets the loop step past it: for defined ( X ) at index
        // 0 the name is at 2, i becomes 3, and reading goes on at 4.
        i = nameAt + (parenthesised ? 1 : 0);
    }
    std::vector<ScriptToken> expanded;
    m_expander->startLine();
    // final is true because a condition cannot continue on the next line. The chains are not
    // dropped afterwards, since tokens in m_pending may still refer to them.
    m_expander->expand(input, expanded, true, 0);
    if (expanded.empty())
        throw ResourceScriptFault(line, quotedDirective(text) + " has no condition");
    VectorCursor cursor(expanded);
    ScriptExpression::Options options;
    options.nameValue = [](const ScriptToken&) { return std::int64_t{0}; };
    ScriptExpression expression(cursor, options);
    const auto value = expression.read();
    // The whole line must be used up: in "1 2" the expression ends after the 1, and the fault
    // names the 2. If none starts, the first token is named.
    if (!value || cursor.position() != expanded.size()) {
        const std::size_t at = value ? cursor.position() : 0;
        throw ResourceScriptFault(line, "the condition of " + quotedDirective(text) + " cannot be read at \"" +
                                            expanded[at].text + "\"");
    }
    return *value != 0;
}

// Reads the name, an optional parameter list and the body, which is stored unexpanded; its macros
// are looked up when it is used. An earlier definition of the same name is replaced without a
// fault.
void ResourceScriptPreprocessor::define(std::vector<ScriptToken>& tokens, std::size_t line) {
    if (tokens.size() < 2 || tokens[1].kind != TokenKind::Identifier)
        throw ResourceScriptFault(line, "#define needs the name of a macro");
    const std::string name = tokens[1].text;
    ScriptMacro macro;
    std::size_t bodyStart = 2;
    // The blank decides: #define F(x) has a parameter, while #define F (x) is a plain macro whose
    // body begins with "(".
    if (tokens.size() > 2 && isPunct(tokens[2], "(") && !tokens[2].spaceBefore) {
        macro.functionLike = true;
        std::size_t i = 3;
        bool closed = i < tokens.size() && isPunct(tokens[i], ")");
        if (closed)
            ++i;
        while (!closed && i < tokens.size()) {
            const ScriptToken& token = tokens[i++];
            if (isPunct(token, "...")) {
                macro.variadic = true;
                macro.parameters.push_back(kVariadicParameter);
            } else if (token.kind == TokenKind::Identifier) {
                macro.parameters.push_back(token.text);
            } else {
                break;
            }
            // After a parameter there must be ")" or a comma, and after "..." only ")". A trailing
            // comma as in (a,) fails too, as the next round finds no name.
            if (i < tokens.size() && isPunct(tokens[i], ")")) {
                closed = true;
                ++i;
            } else if (macro.variadic || i >= tokens.size() || !isPunct(tokens[i], ",")) {
                break;
            } else {
                ++i;
            }
        }
        if (!closed)
            throw ResourceScriptFault(line, "the parameters of the macro " + name + " cannot be read");
        bodyStart = i;
    }
    for (std::size_t i = bodyStart; i < tokens.size(); ++i) {
        // Asked before the token is moved away. It looks at the macros defined so far, so a macro
        // built on an earlier item-making macro gets the flag as well.
        macro.makesMenuItems = macro.makesMenuItems || makesMenuItem(tokens[i]);
        ScriptToken token = std::move(tokens[i]);
        token.startsLine = false;
        // The blank between the name and the body is not part of the body.
        if (i == bodyStart)
            token.spaceBefore = false;
        macro.body.push_back(std::move(token));
    }
    // A name keeps its id through #undef and redefinition, so chains of waiting tokens go on
    // hiding the right macro.
    const auto id = m_macroIds.try_emplace(name, static_cast<int>(m_macroIds.size())).first->second;
    macro.id = id;
    m_macros.insert_or_assign(name, std::move(macro));
}

void ResourceScriptPreprocessor::pragma(const std::vector<ScriptToken>& tokens, std::size_t line) {
    if (tokens.size() < 2 || !isKeyword(tokens[1], "code_page"))
        return;
    const bool wellFormed = tokens.size() == 5 && isPunct(tokens[2], "(") && isPunct(tokens[4], ")") &&
                            (tokens[3].kind == TokenKind::Number || isKeyword(tokens[3], "DEFAULT"));
    const auto number = wellFormed && tokens[3].kind == TokenKind::Number ? numberValue(tokens[3].text) : std::nullopt;
    if (!wellFormed || (tokens[3].kind == TokenKind::Number && (!number || *number <= 0 || *number > 65535)))
        throw ResourceScriptFault(line, "#pragma code_page needs a code page number or DEFAULT in parentheses");
    // An empty value stands for DEFAULT. Numbers have been limited to 1 through 65535 above, so
    // the cast to int loses nothing.
    m_decoder.switchPage(number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt, line);
}

// Puts the notes in a fixed order: unread includes, conditions that left items out, the
// explanation of undefined names if there were any such conditions, and the #error notes last. It
// changes no state and may be called again.
std::vector<std::string> ResourceScriptPreprocessor::notes() const {
    std::vector<std::string> notes;
    if (!m_includes.empty()) {
        std::string note = "The script includes files that are not read: ";
        for (std::size_t i = 0; i < m_includes.size() && i < kMaxListedIncludes; ++i)
            note += (i > 0 ? ", " : "") + m_includes[i].first + " (line " + std::to_string(m_includes[i].second) + ")";
        if (m_includes.size() > kMaxListedIncludes)
            note += " and " + std::to_string(m_includes.size() - kMaxListedIncludes) + " more";
        note += ". Names defined only there count as undefined.";
        notes.push_back(std::move(note));
    }
    notes.insert(notes.end(), m_conditionNotes.begin(), m_conditionNotes.end());
    if (m_moreConditionNotes > 0)
        notes.push_back(std::to_string(m_moreConditionNotes) + " more conditions left menu items out.");
    if (!m_conditionNotes.empty())
        notes.push_back("In the script's conditions, names it does not define itself count as undefined (and as 0); "
                        "RC_INVOKED and _WIN32 count as defined.");
    notes.insert(notes.end(), m_otherNotes.begin(), m_otherNotes.end());
    return notes;
}

} // namespace mz
