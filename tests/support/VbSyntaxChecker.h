#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz::test {

/// Reads VB6 source text as the compiler's first pass reads it and names what that pass refuses:
/// blocks that do not open and close in order (Sub, Function and Property with their End lines,
/// Select Case with its Case lines and End Select, a block If with ElseIf, Else and End If, With,
/// For ... Next, Do ... Loop, While ... Wend, Type, Enum, #If ... #End If), an End Sub inside a
/// procedure's body, and a comment line that ends with a line continuation (VB6 would take the next
/// line into the comment).
///
/// It keeps its own reading of VB6 lines (strings, comments, colons, line continuations), apart from
/// the program's, so that a fault of the program's reading shows here instead of being shared.
class VbSyntaxChecker {
public:
    /// The problems of a module's text (lines ended by CR LF or LF): declarations and whole
    /// procedures. Each names its line, counted from 1: "line 12: End Select without Select Case".
    static std::vector<std::string> problemsOfModule(std::string_view text);

    /// The problems of text meant for the body of a procedure (the main popup menu code, the
    /// Form_Load lines): it is read as a Sub's body, so an End Sub in it is a problem.
    static std::vector<std::string> problemsOfProcedureBody(std::string_view text);

private:
    enum class Block { Procedure, Select, If, With, For, Do, While, Type, Enum };
    struct OpenBlock {
        Block block;
        std::string keyword; ///< as messages name it: "Sub", "Select Case", "For"
        std::size_t line;    ///< where it opened; 0 for the procedure around a body
    };
    /// An open #If: the compiler reads one of its branches, so each must leave the blocks as the first.
    struct Conditional {
        std::size_t line;
        std::vector<OpenBlock> before;                      ///< the blocks open at the #If
        std::optional<std::vector<OpenBlock>> afterABranch; ///< those open when its first branch ended
    };

    explicit VbSyntaxChecker(bool procedureBody);

    void read(std::string_view text);
    void readStatement(std::string_view statement, std::size_t line);
    void readProcedureOrTypeHead(const std::vector<std::string>& words, std::size_t line);
    void readEnd(const std::string& what, std::size_t line);
    void readConditional(const std::vector<std::string>& words, std::size_t line);
    void endBranch(Conditional& conditional, std::size_t line);
    void open(Block block, std::string keyword, std::size_t line);
    void close(Block block, const std::string& keyword, const std::string& closer, std::size_t line, int count = 1);
    void expectDirectlyIn(Block block, const std::string& what, std::size_t line);
    void problem(std::size_t line, const std::string& what);
    std::vector<std::string> finish();

    std::vector<OpenBlock> m_blocks;
    std::vector<Conditional> m_conditionals;
    std::vector<std::string> m_problems;
};

/// What MenuMainCode.txt holds after a run: the popup menu code, pasted into a procedure's body, or
/// the system menu module.
enum class MainCodeKind { ProcedureBody, Module };

/// The problems of every file of VB code that the generators write, as far as the folder holds
/// them (the main code, the general section, the Form_Load and Form_QueryUnload lines, the picture
/// note, the declarations), each problem prefixed with the file's name: "MenuMainCode.txt line 3: ...".
std::vector<std::string> generatedCodeProblems(const std::filesystem::path& folder, MainCodeKind mainCode);

} // namespace mz::test
