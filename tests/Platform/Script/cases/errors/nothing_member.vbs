' A member of Nothing raises 424 (object required), as a member of any other non-object does.
On Error Resume Next
Dim o, x
Set o = Nothing
x = o.Wert
Out.WriteLine "lesen: " & Err.Number & " " & Err.Description
Err.Clear
o.Wert = 1
Out.WriteLine "schreiben: " & Err.Number
Err.Clear
o.Tu
Out.WriteLine "aufrufen: " & Err.Number
Err.Clear
x = Nothing.Wert
Out.WriteLine "Literal: " & Err.Number
Err.Clear
x = (5).Wert
Out.WriteLine "Zahl: " & Err.Number
