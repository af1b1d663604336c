' A text compared with a Boolean is never equal to it (the text is the greater),
' and a Case value that is no number does not match a number: no type mismatch.
' Booleans print in German (Wahr, Falsch).
Dim t, b
t = "test" : b = True
Out.WriteLine ("test" = True) & " " & ("test" <> True) & " " & ("test" > False) & " " & (t = b) & " " & (False = "x")
Select Case 3
Case "test"
    Out.WriteLine "falsch: test"
Case "drei", 3
    Out.WriteLine "drei"
End Select
Select Case 3
Case "test"
    Out.WriteLine "falsch"
Case Else
    Out.WriteLine "keiner"
End Select
On Error Resume Next
Out.WriteLine (3 = "test")
Out.WriteLine "Zahl und Text: " & Err.Number
