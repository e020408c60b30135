#include "tests/support/VbSyntaxChecker.h"
#include "tests/support/TextLines.h"

#include <gtest/gtest.h>

namespace mz::test {
namespace {

using Problems = std::vector<std::string>;

// The checker is the measure of every generated text, so its own verdicts are checked first: valid
// code of every kind it reads passes, and each fault it exists for is named at its line.
TEST(VbSyntaxChecker, PassesValidCodeAndNamesEachFaultAtItsLine) {
    struct Case {
        const char* what;
        bool body; // read as a procedure's body, else as a module
        std::vector<std::string> lines;
        Problems problems;
    };
    const Case cases[] = {
        {"every block, nested, on one line and across continued lines",
         false,
         {"Private Type POINT_TYPE",
          "  x As Long",
          "End Type",
          "Private Declare Function GetCursorPos Lib _",
          "  \"user32\" (lpPoint As POINT_TYPE) As Long",
          "Public Sub Go(ByVal n As Long) ' End Sub",
          "Dim i As Long: For i = 1 To n: Next i",
          "If n > 1 And _",
          "   n < 9 Then",
          "  Select Case n",
          "  Case 2: Do While n > 0: n = n - 1: Loop",
          "  Case Else",
          "    With Me",
          "      .Caption = \"End If\"",
          "    End With",
          "  End Select",
          "ElseIf n = 0 Then: Beep",
          "Else",
          "  If n Then Exit Sub Else Beep",
          "End If",
          "Rem a remark that ends with End Sub",
          "End Sub",
          "Friend Property Get Value() As Long",
          "Value = 1",
          "End Property",
          "#If Win32 Then",
          "Sub A()",
          "#Else",
          "Sub A(b)",
          "#End If",
          "End Sub"},
         {}},
        {"branches of an #If that leave different blocks open",
         false,
         {"#If Win32 Then", "Sub A()", "#Else", "#End If", "End Sub"},
         {"line 4: the branches of the #If of line 1 leave different blocks open", "line 5: End Sub without Sub"}},
        {"an inner Select's Case cut off by the dispatch's next Case leaves blocks open",
         true,
         {"Select Case menusel", "Case 1000'(A)", "    If x Then", "Case 1001'(B)", "End Select"},
         {"line 4: Case inside the open If of line 3, not directly in its Select Case",
          "line 5: End Select inside the open If of line 3"}},
        {"an End Sub inside the body",
         true,
         {"Select Case menusel", "Case 1000'(A)", "    End Sub", "End Select", "  End Sub ' again"},
         {"line 3: End Sub inside the open Select Case of line 1",
          "line 5: End Sub inside the procedure body this code is meant for"}},
        {"a comment that takes the next line in; a code line may go on",
         true,
         {"Dim APICheck1 as Boolean'File/Save _", "Dim APICheck2 as Boolean", "x = 1 _", "  + 2", "' Rem _", "'fine_"},
         {"line 1: the comment goes on into the next line: it ends with \" _\"",
          "line 5: the comment goes on into the next line: it ends with \" _\""}},
        {"closers without openers, and openers never closed",
         false,
         {"Next", "Loop", "Wend", "End With", "Case 1", "Else", "#End If", "Sub A()", "For i = 1 To 2", "Sub B()",
          "End Function", "#If X Then"},
         {"line 1: Next without For", "line 2: Loop without Do", "line 3: Wend without While",
          "line 4: End With without With", "line 5: Case outside a Select Case", "line 6: Else outside a If",
          "line 7: #End If without #If", "line 10: a Sub begins inside the Sub of line 8",
          "line 11: End Function inside the open Sub of line 10", "line 8: the Sub is never closed",
          "line 9: the For is never closed", "line 10: the Sub is never closed", "line 12: the #If is never closed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = crLf(c.lines);
        EXPECT_EQ(c.body ? VbSyntaxChecker::problemsOfProcedureBody(text) : VbSyntaxChecker::problemsOfModule(text),
                  c.problems);
    }
}

} // namespace
} // namespace mz::test
