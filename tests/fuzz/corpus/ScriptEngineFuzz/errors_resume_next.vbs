Dim x
On Error Resume Next
x = 1 / 0
Out.WriteLine Err.Number & " " & Err.Description & " | " & Err.Source
Err.Clear
Out.WriteLine "clear " & Err.Number
x = CInt("abc")
Out.WriteLine Err.Number & " " & Err.Description
Err.Raise vbObjectError + 1, "Mein", "Eigener Fehler"
Out.WriteLine Err.Number & " " & Err.Source & " " & Err.Description
Err.Raise 9
Out.WriteLine Err.Number & " " & Err.Description
If 1 / 0 = 5 Then Out.WriteLine "if betreten"
Sub Fails
    Dim y
    y = Nothing.Foo
    Out.WriteLine "nicht erreicht"
End Sub
Fails
Out.WriteLine "nach Sub " & Err.Number
Execute "On Error Resume Next : Err.Raise 11"
Out.WriteLine "nach Execute " & Err.Number
On Error GoTo 0
Out.WriteLine "aus " & Err.Number
Dim o
Set o = CreateObject("Scripting.Dictionary")
o.Unbekannt 1
