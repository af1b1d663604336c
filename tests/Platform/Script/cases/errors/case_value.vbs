' Under On Error Resume Next an error in a Case value resumes at the next
' statement, the body of that case; one in the tested value skips the Select.
On Error Resume Next
Dim x
Function Fails() : Fails = 1 / 0 : End Function
x = "keiner"
Select Case 3
Case 1
    x = "eins"
Case 2, Fails(), 3
    x = "Fehler"
Case Else
    x = "sonst"
End Select
Out.WriteLine "Case-Wert: " & x & " " & Err.Number
Err.Clear
x = "keiner"
Select Case 3
Case CInt("abc") x = "Fehler auf der Zeile"
Case 3 x = "drei"
End Select
Out.WriteLine "Case auf der Zeile: " & x & " " & Err.Number
Err.Clear
x = "keiner"
Select Case Fails()
Case 1
    x = "eins"
Case Else
    x = "sonst"
End Select
Out.WriteLine "Select-Wert: " & x & " " & Err.Number
On Error GoTo 0
Select Case 1
Case 2
Case 1 / 0
End Select
