#pragma once

#include "formimport/ResourceScriptDecoder.h"
#include "formimport/ResourceScriptExpression.h"
#include "formimport/ResourceScriptLexer.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace mz {

/// A #define of the script: an object-like macro, or a function-like one with its parameters (a
/// variadic one ends with "__VA_ARGS__").
struct ScriptMacro {
    int id = 0;
    bool functionLike = false;
    bool variadic = false;
    bool makesMenuItems = false; ///< its expansion holds MENUITEM or POPUP (for the notes on left-out lines)
    std::vector<std::string> parameters;
    std::vector<ScriptToken> body;
};

using ScriptMacros = std::unordered_map<std::string, ScriptMacro>;

class MacroExpander;

/// The preprocessing of a resource script as rc does it, for the script's own lines: comments are
/// removed, lines ending in a backslash joined, #define and #undef keep the script's macros (with and
/// without arguments, # and ## included) and expand them in the lines that follow, #if, #ifdef,
/// #ifndef, #elif, #else and #endif choose the lines that count (a name the script does not define
/// counts as undefined, and as 0 in an expression; RC_INVOKED and _WIN32 count as defined, as rc
/// defines them), and #pragma code_page switches the page the following lines are read in. An
/// #include is not followed: a note says which files were not read. Hands the tokens of the lines
/// that count on one at a time. Work and memory stay linear in the script's size: macro expansion is
/// bounded in depth, in the tokens it makes and in their text, and a script beyond the bounds is
/// refused with a fault naming the line.
class ResourceScriptPreprocessor : public TokenCursor {
public:
    /// inputBytes: the size of the script, which sets the budget of tokens that macros may make.
    ResourceScriptPreprocessor(ResourceScriptDecoder& decoder, std::size_t inputBytes);
    ~ResourceScriptPreprocessor() override;

    const ScriptToken* peek(std::size_t ahead = 0) override;
    void advance() override;

    /// What the reader should tell the user (UTF-8): the files not read, the conditions that left
    /// menu items out, an #error reached. Complete once peek() has given nullptr.
    std::vector<std::string> notes() const;

private:
    struct Condition {
        std::size_t line = 0; ///< of its #if, #ifdef or #ifndef
        std::string text;     ///< that directive as written
        bool parentActive = true;
        bool taken = false;  ///< an earlier or the current branch counts
        bool active = false; ///< the current branch counts
        bool sawElse = false;
        std::size_t branchLine = 0; ///< the current branch's directive
        std::string branchText;
        std::size_t skippedItems = 0; ///< MENUITEM and POPUP statements in the current branch
        std::size_t firstSkippedLine = 0;
        std::size_t lastSkippedLine = 0;
    };

    void processLine();
    void finish();
    void directive(std::string_view text, std::size_t line, std::uint32_t page);
    void conditional(const std::string& name, std::vector<ScriptToken>& tokens, std::string_view text,
                     std::size_t line);
    void define(std::vector<ScriptToken>& tokens, std::size_t line);
    void pragma(const std::vector<ScriptToken>& tokens, std::size_t line);
    bool evaluate(std::vector<ScriptToken> tokens, std::string_view text, std::size_t line);
    void enterBranch(Condition& condition, bool active, std::string_view text, std::size_t line);
    void closeBranch(Condition& condition);
    void countSkipped(std::string_view text, std::size_t line, std::uint32_t page);
    bool makesMenuItem(const ScriptToken& token) const;
    void expandPending(bool final, std::size_t line);
    bool active() const { return m_conditions.empty() || m_conditions.back().active; }

    ResourceScriptDecoder& m_decoder;
    CommentStripper m_comments;
    std::size_t m_commentLine = 0;
    ScriptMacros m_macros;
    std::unordered_map<std::string, int> m_macroIds;
    std::unique_ptr<MacroExpander> m_expander;
    std::deque<ScriptToken> m_pending; ///< tokens waiting for the arguments of a macro to close
    std::deque<ScriptToken> m_ready;
    std::vector<Condition> m_conditions;
    std::size_t m_skipping = static_cast<std::size_t>(-1); ///< the condition whose branch leaves lines out
    bool m_finished = false;

    std::vector<std::pair<std::string, std::size_t>> m_includes;
    std::vector<std::string> m_conditionNotes;
    std::size_t m_moreConditionNotes = 0;
    std::vector<std::string> m_otherNotes;
};

} // namespace mz
