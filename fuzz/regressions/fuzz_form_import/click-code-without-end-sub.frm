VERSION 5.00
Begin VB.Form Form1
   Begin VB.Menu mnuFile
      Caption         =   "&File"
      Begin VB.Menu mnuOpen
         Caption         =   "&Open"
      End
   End
End
Private Sub mnuOpen_Click()
    MsgBox 1