#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mz::test {

/// The language a text is checked as: VB6, or VBA7 as 64-bit Office and twinBASIC compile it.
enum class VbDialect { VB6, VBA7 };

/// Reads VB6 source text as the compiler's first pass reads it and names what that pass refuses:
/// blocks that do not open and close in order (Sub, Function and Property with their End lines,
/// Select Case with its Case lines and End Select, a block If with ElseIf, Else and End If, With,
/// For ... Next, Do ... Loop, While ... Wend, Type, Enum, #If ... #End If), an End Sub inside a
/// procedure's body, and a comment line that ends with a line continuation (VB6 would take the next
/// line into the comment).
///
/// As VB6, the words PtrSafe, LongPtr and LongLong are problems (VB6 knows none of them). As VBA7 it
/// also names what 64-bit VBA7 refuses or gets wrong, from its own table of the Windows SDK's
/// documented signatures: a Declare without PtrSafe, a Declare it has no documented signature for, a
/// parameter or result whose type is not the documented one (LongPtr for every handle, pointer,
/// WPARAM, LPARAM, LRESULT and *_PTR; Long for UINT, int, BOOL, DWORD, LONG and COLORREF; a structure
/// by reference), an alias other than the documented export, a blank inside a library or alias name,
/// SetWindowLongPtr outside an #If Win64 that picks each bitness's export, SetWindowLong at all, a
/// structure whose members are not the documented ones in their order and types, an assignment of a
/// LongPtr result to a Long variable (VBA7 refuses that narrowing), a structure's size taken with Len
/// instead of LenB, LongLong (32-bit VBA7 does not know it) and #If Not (true in both bitnesses in
/// twinBASIC).
///
/// It keeps its own reading of VB6 lines (strings, comments, colons, line continuations), apart from
/// the program's, so that a fault of the program's reading shows here instead of being shared.
class VbSyntaxChecker {
public:
    /// The problems of a module's text (lines ended by CR LF or LF): declarations and whole
    /// procedures. Each names its line, counted from 1: "line 12: End Select without Select Case".
    static std::vector<std::string> problemsOfModule(std::string_view text, VbDialect dialect = VbDialect::VB6);

    /// The problems of text meant for the body of a procedure (the main popup menu code, the
    /// Form_Load lines): it is read as a Sub's body, so an End Sub in it is a problem.
    static std::vector<std::string> problemsOfProcedureBody(std::string_view text, VbDialect dialect = VbDialect::VB6);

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
        bool win64 = false;                                 ///< it reads "#If Win64 Then"
        bool inElse = false;                                ///< in its #Else branch
        std::vector<OpenBlock> before;                      ///< the blocks open at the #If
        std::optional<std::vector<OpenBlock>> afterABranch; ///< those open when its first branch ended
    };

    /// A variable's declared type, by its name in lower case ("long", "longptr"); none: undeclared.
    using Variables = std::vector<std::pair<std::string, std::string>>;

    VbSyntaxChecker(bool procedureBody, VbDialect dialect);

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
    // The checks of the VBA7 dialect, and the words VB6 does not know.
    void readWords(std::string_view statement, std::size_t line);
    void readVba7Statement(std::string_view statement, const std::vector<std::string>& words, std::size_t line);
    void readDeclare(std::string_view statement, std::size_t line);
    void readVariables(std::string_view declarations, Variables& into);
    void readProcedureParameters(std::string_view statement);
    void readAssignment(std::string_view statement, std::size_t line);
    void readTypeMember(std::string_view statement, std::size_t line);
    void endType(std::size_t line);
    bool inWin64Branch() const;
    bool inWin64Conditional() const;
    std::string typeOf(const std::string& variable) const;
    std::vector<std::string> finish();

    std::vector<OpenBlock> m_blocks;
    std::vector<Conditional> m_conditionals;
    std::vector<std::string> m_problems;
    VbDialect m_dialect;
    Variables m_moduleVariables;
    Variables m_procedureVariables;
    std::string m_typeName;                 ///< the Type being read, in lower case
    std::size_t m_typeLine = 0;             ///< where it began
    std::vector<std::string> m_typeMembers; ///< its members as "name as type", in lower case
};

/// What MenuMainCode.txt holds after a run: the popup menu code, pasted into a procedure's body, or
/// the system menu module.
enum class MainCodeKind { ProcedureBody, Module };

/// The problems of every file of VB code that the generators write, as far as the folder holds
/// them (the main code, the general section, the Form_Load and Form_QueryUnload lines, the picture
/// note, the declarations), each problem prefixed with the file's name: "MenuMainCode.txt line 3: ...".
/// Each read in `dialect`.
std::vector<std::string> generatedCodeProblems(const std::filesystem::path& folder, MainCodeKind mainCode,
                                               VbDialect dialect = VbDialect::VB6);

} // namespace mz::test
