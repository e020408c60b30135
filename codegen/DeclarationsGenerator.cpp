/*
 * Builds the text of a VB declarations section for the menu code from one fixed table of lines.
 * declarationsCode is the entry point: it has declarationsText walk the table once, from top to
 * bottom, putting the chosen visibility in front of the lines that start a declaration, then packs
 * the text with its file name and closing message into an OutputSet. The table is constant and
 * each call builds its own text, so nothing is carried from one call to the next. A Private and a
 * Public run differ in the prefix, in one table entry, in the file name and in the message.
 */
#include "codegen/Generators.h"
#include "core/OutputFiles.h"
#include "core/TextFile.h"

namespace mz {

namespace {

// One line of the declarations. A line with the keyword gets "Private " or "Public " in front. The
// irregular blanks are the program's own text and stay exactly as they are.
struct DeclarationLine {
    // Set on a line that begins a Declare, Type or Const statement, because VB accepts a
    // visibility word in front of these. It is false for comment lines, the members of a Type, End
    // Type, and the lines that carry on a Declare after a trailing underscore. InsertMenuItem
    // shows the last case: its first entry ends in an underscore and is true, the entry with its
    // parameters is false, and a prefix on that second one would break the statement in the
    // middle.
    bool keyword;
    std::string_view text;
    std::string_view publicText; // the public file's text where it differs from the private one
};

// MF_BYPOSITION follows MF_REMOVE: the system menu code removes entries by position with both, and
// without it the module does not compile under Option Explicit.
constexpr DeclarationLine kDeclarationLines[] = {
    {false, R"vb('Declaration section)vb", {}},
    {true, R"vb(Declare Function CreatePopupMenu Lib"user32.dll" ()  As Long)vb", {}},
    {true, R"vb(Declare Function DestroyMenu Lib "user32.dll" (ByVal hMenu As Long) As Long)vb", {}},
    {true, R"vb(Type MENUITEMINFO)vb", {}},
    {false, R"vb(        cbSize As Long)vb", {}},
    {false, R"vb(        fMask As Long)vb", {}},
    {false, R"vb(        fType As Long)vb", {}},
    {false, R"vb(        fState As Long)vb", {}},
    {false, R"vb(        wID As Long)vb", {}},
    {false, R"vb(        hSubMenu As Long)vb", {}},
    {false, R"vb(        hbmpChecked As Long)vb", {}},
    {false, R"vb(        hbmpUnchecked As Long)vb", {}},
    {false, R"vb(        dwItemData As Long)vb", {}},
    {false, R"vb(        dwTypeData As String)vb", {}},
    {false, R"vb(        cch As Long)vb", {}},
    {false, R"vb(End Type)vb", {}},
    {true, R"vb(Const MIIM_STATE = &H1)vb", {}},
    {true, R"vb(Const MIIM_ID = &H2)vb", {}},
    {true, R"vb(Const MIIM_SUBMENU = &H4)vb", {}},
    {true, R"vb(Const MIIM_CHECKMARKS = &H8)vb", {}},
    {true, R"vb(Const MIIM_DATA = &H20)vb", {}},
    {true, R"vb(Const MIIM_TYPE = &H10)vb", {}},
    {true, R"vb(Const MFT_BITMAP = &H4)vb", {}},
    {true, R"vb(Const MFT_MENUBARBREAK = &H20)vb", {}},
    {true, R"vb(Const MFT_MENUBREAK = &H40)vb", {}},
    {true, R"vb(Const MFT_OWNERDRAW = &H100)vb", {}},
    {true, R"vb(Const MFT_RADIOCHECK = &H200)vb", {}},
    {true, R"vb(Const MFT_RIGHTJUSTIFY = &H4000)vb", {}},
    {true, R"vb(Const MFT_RIGHTORDER = &H2000)vb", {}},
    {true, R"vb(Const MFT_SEPARATOR = &H800)vb", {}},
    {true, R"vb(Const MFT_STRING = &H0)vb", {}},
    {true, R"vb(Const MFS_CHECKED = &H8)vb", {}},
    {true, R"vb(Const MFS_DEFAULT = &H1000)vb", {}},
    {true, R"vb(Const MFS_DISABLED = &H2)vb", {}},
    {true, R"vb(Const MFS_ENABLED = &H0)vb", {}},
    {true, R"vb(Const MFS_GRAYED = &H1)vb", {}},
    {true, R"vb(Const MFS_HILITE = &H80)vb", {}},
    {true, R"vb(Const MFS_UNCHECKED = &H0)vb", {}},
    {true, R"vb(Const MFS_UNHILITE = &H0)vb", {}},
    {true, R"vb(Declare Function InsertMenuItem Lib "user32.dll" Alias "InsertMenuItemA" _)vb", {}},
    {false,
     R"vb((ByVal hMenu As Long, ByVal uItem As Long, ByVal fByPosition As Long, lpmii As MENUITEMINFO) As Long)vb",
     {}},
    {true, R"vb(Declare Function TrackPopupMenu Lib "user32.dll" _)vb", {}},
    {false, R"vb((ByVal hMenu As Long, ByVal uFlags As Long, ByVal x As Long, ByVal y As Long, _)vb", {}},
    {false, R"vb(ByVal nReserved As Long, ByVal hWnd As Long, ByVal prcRect As Long) As Long)vb", {}},
    {true, R"vb(Const TPM_RIGHTALIGN = &H8&)vb", {}},
    {true, R"vb(Const TPM_CENTERALIGN = &H4&)vb", {}},
    {true, R"vb(Const TPM_LEFTALIGN = &H0)vb", {}},
    {true, R"vb(Const TPM_TOPALIGN = &H0)vb", {}},
    {true, R"vb(Const TPM_NONOTIFY = &H80)vb", {}},
    {true, R"vb(Const TPM_RETURNCMD = &H100)vb", {}},
    {true, R"vb(Const TPM_LEFTBUTTON = &H0)vb", {}},
    {true, R"vb(Const  TPM_RIGHTBUTTON = &H2&)vb", {}},
    {true, R"vb(Type POINT_TYPE)vb", {}},
    {false, R"vb(x As Long)vb", {}},
    {false, R"vb(y As Long)vb", {}},
    {false, R"vb(End Type)vb", {}},
    {true, R"vb(Declare Function GetCursorPos Lib "user32.dll" (lpPoint As POINT_TYPE) As Long)vb", {}},
    {true,
     R"vb(Declare Function AppendMenu Lib "user32" Alias "AppendMenuA" (ByVal hMenu As Long, ByVal wFlags As Long, ByVal wIDNewItem As Long, ByVal lpNewItem As Any) As Long)vb",
     {}},
    {true,
     R"vb(Declare Function SetMenuItemBitmaps Lib "user32" (ByVal hMenu As Long, ByVal nPosition As Long, ByVal wFlags As Long, ByVal hBitmapUnchecked As Long, ByVal hBitmapChecked As Long) As Long)vb",
     {}},
    {false, R"vb('Menu colors)vb", {}},
    {true,
     R"vb(Declare Function SetSysColors Lib " user32" (ByVal nChanges As Long, lpSysColor As Long, lpColorValues As Long) As Long)vb",
     {}},
    {true, R"vb(Declare Function GetSysColor Lib "user32"(ByVal nIndex As Long) As Long)vb", {}},
    {true, R"vb(Const COLOR_MENUTEXT = 7)vb", {}},
    {true, R"vb(Const COLOR_MENU = 4)vb", {}},
    {false, R"vb('Sys menu stuff)vb", {}},
    {true,
     R"vb(Declare Function GetSystemMenu Lib " user32" (ByVal hWnd As Long, ByVal bRevert As Long) As Long)vb",
     {}},
    {true, R"vb(Declare Function GetMenuItemCount Lib " user32" (ByVal hMenu As Long) As Long)vb", {}},
    {true,
     R"vb(Declare Function GetMenuItemInfo Lib " user32" Alias" GetMenuItemInfoA" (ByVal hMenu As Long, ByVal un As Long, ByVal b As Boolean, lpMenuItemInfo As MENUITEMINFO) As Long)vb",
     {}},
    {true,
     R"vb(Declare Function SetWindowLong Lib " user32"Alias" SetWindowLongA" (ByVal hwnd As Long, ByVal nIndex As Long, ByVal dwNewLong As Long) As Long)vb",
     R"vb(Declare Function SetWindowLong Lib " user32" Alias" SetWindowLongA" (ByVal hwnd As Long, ByVal nIndex As Long, ByVal dwNewLong As Long) As Long)vb"},
    {true, R"vb(Const GWL_WNDPROC = -4)vb", {}},
    {true,
     R"vb(Declare Function CallWindowProc Lib " user32.dll" Alias" CallWindowProcA" (ByVal lpPrevWndFunc As Long, ByVal hwnd As Long, ByVal Msg As Long, ByVal wParam As Long, ByVal lParam As Long) As Long)vb",
     {}},
    {true, R"vb(Const WM_SYSCOMMAND = &H112)vb", {}},
    {true, R"vb(Const WM_INITMENU = &H116)vb", {}},
    {true,
     R"vb(Declare Function RemoveMenu Lib " user32" (ByVal hMenu As Long, ByVal nPosition As Long, ByVal wFlags As Long) As Long)vb",
     {}},
    {true, R"vb(Const MF_REMOVE = &H1000&)vb", {}},
    {true, R"vb(Const MF_BYPOSITION = &H400&)vb", {}},
    {true, R"vb(Type RECT)vb", {}},
    {false, R"vb(    Left As Long)vb", {}},
    {false, R"vb(    Top As Long)vb", {}},
    {false, R"vb(    Right As Long)vb", {}},
    {false, R"vb(    Bottom As Long)vb", {}},
    {false, R"vb(End Type)vb", {}},
    {true, R"vb(Declare Function DrawMenuBar Lib " user32" (ByVal hwnd As Long) As Long)vb", {}},
    {true,
     R"vb(Declare Function CreateRectRgn Lib " gdi32" (ByVal X1 As Long, ByVal Y1 As Long, ByVal X2 As Long, ByVal Y2 As Long) As Long)vb",
     {}},
    {true, R"vb(Declare Function GetWindowRect Lib " user32" (ByVal hwnd As Long, lpRect As RECT) As Long)vb", {}},
    {true,
     R"vb(Declare Function PtInRegion Lib " gdi32" (ByVal hRgn As Long, ByVal x As Long, ByVal y As Long) As Long)vb",
     {}},
    {true,
     R"vb(Declare Function PeekMessage Lib " user32" Alias" PeekMessageA" (lpMsg As Msg, ByVal hwnd As Long, ByVal wMsgFilterMin As Long, ByVal wMsgFilterMax As Long, ByVal wRemoveMsg As Long) As Long)vb",
     {}},
    {true, R"vb(Declare Function WaitMessage Lib " user32" () As Long)vb", {}},
    {true,
     R"vb(Declare Function GetMessage Lib " user32" Alias" GetMessageA" (lpMsg As Msg, ByVal hwnd As Long, ByVal wMsgFilterMin As Long, ByVal wMsgFilterMax As Long) As Long)vb",
     {}},
    {true,
     R"vb(Declare Function SetTimer Lib " user32" (ByVal hwnd As Long, ByVal nIDEvent As Long, ByVal uElapse As Long, ByVal lpTimerFunc As Long) As Long)vb",
     {}},
    {true, R"vb(Declare Function KillTimer Lib " user32" (ByVal hwnd As Long, ByVal nIDEvent As Long) As Long)vb", {}},
    {true, R"vb(Type POINTAPI)vb", {}},
    {false, R"vb(    x As Long)vb", {}},
    {false, R"vb(    y As Long)vb", {}},
    {false, R"vb(End Type)vb", {}},
    {true, R"vb(Type Msg)vb", {}},
    {false, R"vb(    hwnd As Long)vb", {}},
    {false, R"vb(    Message As Long)vb", {}},
    {false, R"vb(    wParam As Long)vb", {}},
    {false, R"vb(    lParam As Long)vb", {}},
    {false, R"vb(    time As Long)vb", {}},
    {false, R"vb(    pt As POINTAPI)vb", {}},
    {false, R"vb(End Type)vb", {}},
    {true, R"vb(Const PM_REMOVE = &H1)vb", {}},
    {true, R"vb(Const PM_NOREMOVE = &H0)vb", {}},
    {true, R"vb(Const DFC_CAPTION = 1)vb", {}},
    {true, R"vb(Const DFCS_CAPTIONCLOSE = &H0)vb", {}},
    {true, R"vb(Const DFCS_CAPTIONMAX = &H2)vb", {}},
    {true, R"vb(Const DFCS_CAPTIONMIN = &H1)vb", {}},
    {true, R"vb(Const DFCS_CAPTIONRESTORE = &H3)vb", {}},
    {true, R"vb(Const DFCS_PUSHED = &H200)vb", {}},
    {true, R"vb(Const SM_CYCAPTION = 4)vb", {}},
    {true,
     R"vb(Declare Function DrawFrameControl Lib " user32" (ByVal hdc As Long, lpRect As RECT, ByVal un1 As Long, ByVal un2 As Long) As Long)vb",
     {}},
    {true, R"vb(Declare Function GetSystemMetrics Lib " user32" (ByVal nIndex As Long) As Long)vb", {}},
    {true, R"vb(Declare Function GetWindowDC Lib " user32" (ByVal hwnd As Long) As Long)vb", {}},
    {true, R"vb(Declare Function ReleaseDC Lib " user32" (ByVal hwnd As Long, ByVal hdc As Long) As Long)vb", {}},
    {true,
     R"vb(Declare Function SetRect Lib " user32" (lpRect As RECT, ByVal X1 As Long, ByVal Y1 As Long, ByVal X2 As Long, ByVal Y2 As Long) As Long)vb",
     {}},
};

// The clipboard and the text box named here are not touched by this generator; the code that shows
// the message has to have filled both for the sentence to be true.
constexpr const char* kPrivateMessage =
    "Private declares are sitting on clipboard and waiting for you, anyway you can look at them in below text box.";
// Differs from the private message in its first word only, so a change of wording has to be made
// in both.
constexpr const char* kPublicMessage =
    "Public declares are sitting on clipboard and waiting for you, anyway you can look at them in below text box.";

// Gives one output line per table entry, in table order, so the table has to keep a continued
// Declare together with the lines that follow it, and a Type's members between its head and its
// End Type. For example, the keyword entry Const MIIM_STATE = &H1 becomes Private Const MIIM_STATE
// = &H1 or Public Const MIIM_STATE = &H1, while the member entry cbSize As Long goes out
// unchanged, leading blanks included.
std::string declarationsText(DeclarationsVisibility visibility) {
    const bool isPublic = visibility == DeclarationsVisibility::Public;
    // The lines go in through add and not addCounted, so none of the declarations is a counted
    // line.
    TextBuilder text;
    for (const auto& line : kDeclarationLines) {
        // An empty publicText means that both files share the text, so the replacement is taken
        // only in a Public run and only where there is one. SetWindowLong is the entry that has
        // one: its public text has a blank between the library string and Alias, its private text
        // has none. The views point at string literals, which live as long as the program.
        const std::string_view body = isPublic && !line.publicText.empty() ? line.publicText : line.text;
        // The prefix carries its own trailing blank and goes in together with the body, because
        // each add writes a line; two calls would leave the visibility word on a line of its own.
        // In VB6 the word also decides where the text can go: a form module rejects Public
        // Declare, Const and Type statements, so the public text belongs in a standard module,
        // while private declarations are visible only inside the module that holds them.
        if (line.keyword)
            text.add(isPublic ? "Public " : "Private ", body);
        else
            text.add(body);
    }
    return text.take();
}

} // namespace

// Returns exactly one file with its message and leaves writing and showing them to the caller. The
// result depends on the visibility alone, not on a menu structure, so generatorRefusal has no part
// in this path.
OutputSet declarationsCode(DeclarationsVisibility visibility) {
    // The same test as in declarationsText, so that the prefix, the file name and the message
    // agree; a value other than Public counts as Private in both places.
    const bool isPublic = visibility == DeclarationsVisibility::Public;
    OutputSet output;
    // The entry is filled by position, the file name first and the text second.
    output.files.push_back({isPublic ? kPublicDeclaresFile : kPrivateDeclaresFile, declarationsText(visibility)});
    output.message = isPublic ? kPublicMessage : kPrivateMessage;
    return output;
}

} // namespace mz
