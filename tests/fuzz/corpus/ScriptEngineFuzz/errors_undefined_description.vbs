' Trapped, error 500 says "Variable ist nicht definiert" without the name;
' the report of the uncaught error names the variable.
Option Explicit
On Error Resume Next
Dim x
x = unbekannt
Out.WriteLine Err.Number & " [" & Err.Description & "]"
Err.Clear
Sub Innen
    x = auchUnbekannt + 1
End Sub
Innen
Out.WriteLine Err.Number & " [" & Err.Description & "]"
On Error GoTo 0
x = nichtDa
