/*
 * Turns small Visual Basic texts into verdicts and compares the whole list of problems, so
 * wording, line numbers and order all count. The first test looks at block structure and uses
 * either the module reading or the procedure-body reading, as the case asks. The second reads
 * whole modules in a named dialect and looks at declarations, types and assignments. Both share
 * one path: a case's lines become one text through crLf, the checker returns its messages, and an
 * empty expected list means that the text must pass. The cases share no state, so their order does
 * not matter.
 */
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
        // The two readings differ in what surrounds the text: a body is taken to stand inside a
        // procedure already, so an End Sub in it is a problem wherever it appears.
        bool body; // read as a procedure's body, else as a module
        // One entry is one source line, counted from 1 in the messages. Adjacent C++ literals
        // without a comma between them join into one entry, so a lost comma shifts the number of
        // each line after it.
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
        // The joined text matters to the continuation case: a comment that ends in a blank and an
        // underscore swallows the next line, so the second Dim there declares nothing. 'fine_ has
        // no blank before its underscore and ends normally.
        const std::string text = crLf(c.lines);
        // The module cases name no dialect and so run under the checker's default one. An extra
        // message fails a case as surely as a missing one.
        EXPECT_EQ(c.body ? VbSyntaxChecker::problemsOfProcedureBody(text) : VbSyntaxChecker::problemsOfModule(text),
                  c.problems);
    }
}

// As VBA7 the checker holds the declarations to the Windows SDK's documented signatures and the code to
// the handle types: a valid 64-bit module passes, each fault of a port from VB6 is named at its line,
// and VB6 refuses what only VBA7 knows.
TEST(VbSyntaxChecker, HoldsVba7CodeToTheDocumentedSignaturesAndHandleTypes) {
    struct Case {
        const char* what;
        // Decides which rules hold for the same words: PtrSafe is demanded under VBA7 and refused
        // under VB6.
        VbDialect dialect;
        std::vector<std::string> lines;
        Problems problems;
    };
    const Case cases[] = {
        {"a valid 64-bit module",
         VbDialect::VBA7,
         {"Private Declare PtrSafe Function CreatePopupMenu Lib \"user32.dll\" () As LongPtr",
          "Private Declare PtrSafe Function InsertMenuItem Lib \"user32.dll\" Alias \"InsertMenuItemA\" _",
          "(ByVal hMenu As LongPtr, ByVal uItem As Long, ByVal fByPosition As Long, lpmii As MENUITEMINFO) As Long",
          "#If Win64 Then",
          "Private Declare PtrSafe Function SetWindowLongPtr Lib \"user32\" Alias \"SetWindowLongPtrA\" (ByVal hwnd "
          "As LongPtr, ByVal nIndex As Long, ByVal dwNewLong As LongPtr) As LongPtr",
          "#Else",
          "Private Declare PtrSafe Function SetWindowLongPtr Lib \"user32\" Alias \"SetWindowLongA\" (ByVal hwnd As "
          "LongPtr, ByVal nIndex As Long, ByVal dwNewLong As LongPtr) As LongPtr",
          "#End If",
          "Private Type POINT_TYPE",
          "x As Long",
          "y As Long",
          "End Type",
          "Public pOldProc As LongPtr, SourceForm As Form",
          "Public Function WindowProc(ByVal hwnd As LongPtr, ByVal uMsg As Long, ByVal wParam As LongPtr, ByVal "
          "lParam As LongPtr) As LongPtr",
          "Dim hMenu As LongPtr, retval As Long",
          "hMenu = CreatePopupMenu()",
          "hSysMenu = CreatePopupMenu() ' a Variant holds it",
          "retval = InsertMenuItem(hMenu, 0, 1, mii1)",
          "WindowProc = SetWindowLongPtr(hwnd, -4, pOldProc)",
          "End Function"},
         {}},
        {"the faults of a port from VB6",
         VbDialect::VBA7,
         {"Private Declare Function DestroyMenu Lib \"user32.dll\" (ByVal hMenu As LongPtr) As Long",
          "Private Declare PtrSafe Function DestroyMenu Lib \"user32.dll\" (ByVal hMenu As Long) As Long",
          "Private Declare PtrSafe Function GetSystemMenu Lib \" user32\" (ByVal hWnd As LongPtr, ByVal bRevert As "
          "Long) As Long",
          "Private Declare PtrSafe Function InsertMenuItem Lib \"user32.dll\" _",
          "(ByVal hMenu As LongPtr, ByVal uItem As Long, ByVal fByPosition As Long, ByVal lpmii As MENUITEMINFO) As "
          "Long",
          "Private Declare PtrSafe Function SetWindowLongPtr Lib \"user32\" Alias \"SetWindowLongPtrA\" (ByVal hwnd "
          "As LongPtr, ByVal nIndex As Long, ByVal dwNewLong As LongPtr) As LongPtr",
          "#If Not Win64 Then",
          "#End If",
          "Private Declare PtrSafe Function FindWindow Lib \"user32\" () As LongPtr",
          "Private Type MENUITEMINFO",
          "cbSize As Long",
          "fMask As Long",
          "fType As Long",
          "fState As Long",
          "wID As Long",
          "hSubMenu As Long",
          "End Type",
          "Private Type Msg",
          "hwnd As LongPtr",
          "Message As Long",
          "wParam As LongPtr",
          "lParam As LongPtr",
          "time As Long",
          "pt As POINTAPI",
          "End Type",
          "Public Function WindowProc(ByVal hwnd As LongPtr, ByVal uMsg As Long, ByVal wParam As LongPtr, ByVal "
          "lParam As LongPtr) As Long",
          "Dim hPopupMenu1 As Long, big As LongLong",
          "hPopupMenu1 = CreatePopupMenu()",
          "WindowProc = CallWindowProc(pOldProc, hwnd, uMsg, wParam, lParam)",
          ".cbSize = Len(mii1)' The size of this structure.",
          "pOldProc = SetWindowLong(hwnd, GWL_WNDPROC, AddressOf WindowProc)",
          "End Function"},
         {"line 1: a Declare without PtrSafe",
          "line 2: DestroyMenu parameter 1 (ByVal hMenu As Long) is documented as longptr",
          "line 3: a blank starts the library or alias name of GetSystemMenu",
          "line 3: GetSystemMenu returns long, documented longptr",
          "line 4: InsertMenuItem is aliased \"\", documented \"InsertMenuItemA\"",
          "line 4: InsertMenuItem parameter 4 (ByVal lpmii As MENUITEMINFO) is documented as a structure",
          "line 6: SetWindowLongPtr is aliased \"SetWindowLongPtrA\", documented \"SetWindowLongA\"",
          "line 6: SetWindowLongPtr is declared outside an #If Win64 that picks each bitness's export",
          "line 7: #If Not: twinBASIC's compiler constants are no Booleans, so it holds in both bitnesses",
          "line 9: no documented signature for FindWindow",
          "line 17: Type menuiteminfo of line 10 has hsubmenu as long as member 6, documented hsubmenu as longptr",
          "line 25: Type msg of line 18 has nothing as member 7, documented lprivate as long",
          "line 27: LongLong: 32-bit VBA7 does not know it, LongPtr is meant",
          "line 28: hPopupMenu1 As long takes the LongPtr of CreatePopupMenu",
          "line 29: WindowProc As long takes the LongPtr of CallWindowProc",
          "line 30: the structure's size is taken with Len, which leaves out the padding of 64-bit hosts: LenB",
          "line 31: SetWindowLong holds 32 bits of a window procedure: SetWindowLongPtr"}},
        {"VB6 knows none of the 64-bit words",
         VbDialect::VB6,
         {"Private Declare PtrSafe Function CreatePopupMenu Lib \"user32.dll\" () As LongPtr",
          "Dim big As LongLong ' a \"LongPtr\" in a comment is fine", "x = \"PtrSafe\""},
         {"line 1: PtrSafe is not VB6", "line 1: LongPtr is not VB6", "line 2: LongLong is not VB6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VbSyntaxChecker::problemsOfModule(crLf(c.lines), c.dialect), c.problems);
    }
}

} // namespace
} // namespace mz::test
