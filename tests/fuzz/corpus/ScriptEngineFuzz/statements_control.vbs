Dim i, s, n
For i = 1 To 5
    If i = 1 Then
        s = "eins"
    ElseIf i Mod 2 = 0 Then
        s = "gerade"
    Else
        s = "ungerade"
    End If
    Out.Write s & ";"
Next
Out.WriteLine
For i = 10 To 1 Step -3 : Out.Write i & " " : Next
Out.WriteLine "| " & i
n = 0
Do While n < 3
    n = n + 1
Loop
Out.WriteLine "while " & n
Do
    n = n - 1
Loop Until n <= 0
Out.WriteLine "until " & n
Do
    n = n + 1
    If n = 4 Then Exit Do
Loop
Out.WriteLine "exit do " & n
While n < 7
    n = n + 1
Wend
Out.WriteLine "wend " & n
For i = 1 To 10
    If i = 3 Then Exit For
Next
Out.WriteLine "exit for " & i
Select Case n
    Case 1, 2
        Out.WriteLine "klein"
    Case 7
        Out.WriteLine "sieben"
    Case Else
        Out.WriteLine "anders"
End Select
Select Case "b"
    Case "a" : Out.WriteLine "a"
    Case Else : Out.WriteLine "sonst"
End Select
If n > 5 Then Out.WriteLine "einzeilig" Else Out.WriteLine "nein"
If n < 5 Then Out.WriteLine "nein" Else Out.Write "else " : Out.WriteLine "zweiter"
For i = 1.5 To 3
    Out.Write i & " "
Next
Out.WriteLine
For Each s In Array("x", "y", "z")
    Out.Write s
Next
Out.WriteLine
