Option Explicit
Dim a, b, _
    c
a = 1 : b = 2 : c = _
    a + b
Rem ein Kommentar
Out.WriteLine c ' noch einer
Sub Verschachtelt
    Dim i, j
    For i = 1 To 3
        For j = 1 To 3
            If i * j = 4 Then
                Out.WriteLine "raus bei " & i & j
                Exit Sub
            End If
        Next
    Next
End Sub
Verschachtelt
Dim k
k = 0
Do
    k = k + 1
    Select Case k
        Case 1, 3 : Out.Write "u"
        Case 2 : Out.Write "g"
        Case Else : Exit Do
    End Select
Loop While True
Out.WriteLine " " & k
Dim s
s = "Text"
Select Case s
    Case "text" : Out.WriteLine "klein"
    Case "Te" & "xt" : Out.WriteLine "zusammengesetzt"
End Select
If Not (k > 10) And s <> "" Then Out.WriteLine "logisch"
Dim n : n = Null
If n Then Out.WriteLine "null wahr" Else Out.WriteLine "null falsch"
Out.WriteLine IsNull(n + 1) & " " & IsEmpty(Empty) & " " & (Nothing Is Nothing)
