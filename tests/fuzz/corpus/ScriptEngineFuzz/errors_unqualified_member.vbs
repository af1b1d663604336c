' ".Name" outside any With is a run-time error (505) that On Error Resume Next traps;
' the code around it compiles and runs.
Out.WriteLine "vorher"
On Error Resume Next
Dim x
x = .Wert
Out.WriteLine "lesen: " & Err.Number & " " & Err.Description
Err.Clear
.Tu 1
Out.WriteLine "aufrufen: " & Err.Number
Sub Ausserhalb
    .Wert = 1
End Sub
Err.Clear
Ausserhalb
Out.WriteLine "in Sub: " & Err.Number
On Error GoTo 0
.Wert = 2
Out.WriteLine "nie"
