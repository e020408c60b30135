VERSION 5.00
Begin VB.Form frmNotes 
   Caption         =   "Notes"
   ClientHeight    =   3195
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4680
   LinkTopic       =   "Form1"
   ScaleHeight     =   3195
   ScaleWidth      =   4680
   StartUpPosition =   3  'Windows Default
   Begin VB.TextBox txtNote 
      Height          =   2535
      Left            =   120
      MultiLine       =   -1  'True
      TabIndex        =   0
      Top             =   120
      Width           =   4455
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileNew 
         Caption         =   "&New"
         Shortcut        =   ^N
      End
      Begin VB.Menu mnuFileOpen 
         Caption         =   "&Open..."
      End
      Begin VB.Menu mnuFileBar 
         Caption         =   "-"
      End
      Begin VB.Menu mnuFileExit 
         Caption         =   "E&xit"
      End
   End
   Begin VB.Menu mnuEdit 
      Caption         =   "&Edit"
      Begin VB.Menu mnuEditCopy 
         Caption         =   "&Copy"
      End
      Begin VB.Menu mnuEditPaste 
         Caption         =   "&Paste"
      End
      Begin VB.Menu mnuEditCase 
         Caption         =   "C&hange case"
         Begin VB.Menu mnuEditUpper 
            Caption         =   "&Upper"
         End
         Begin VB.Menu mnuEditLower 
            Caption         =   "&Lower"
         End
      End
   End
   Begin VB.Menu mnuHelp 
      Caption         =   "&Help"
      Begin VB.Menu mnuHelpAbout 
         Caption         =   "&About Notes..."
      End
   End
End
Attribute VB_Name = "frmNotes"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub mnuFileNew_Click()
    txtNote.Text = ""
End Sub

Private Sub mnuFileOpen_Click()
    Dim fileNumber As Integer
    fileNumber = FreeFile
    Open App.Path & "\notes.txt" For Input As #fileNumber
    txtNote.Text = Input(LOF(fileNumber), fileNumber)
    Close #fileNumber
End Sub

Private Sub mnuFileExit_Click()
    Unload Me
End Sub

Private Sub mnuEditCopy_Click()
    Clipboard.Clear
    Clipboard.SetText txtNote.SelText
End Sub

Private Sub mnuEditPaste_Click()
    txtNote.SelText = Clipboard.GetText
End Sub

Private Sub mnuEditUpper_Click()
    txtNote.SelText = UCase$(txtNote.SelText)
End Sub

Private Sub mnuEditLower_Click()
    txtNote.SelText = LCase$(txtNote.SelText)
End Sub

Public Sub mnuHelpAbout_Click()
    MsgBox "Notes 1.0", vbInformation, "About Notes"
End Sub
