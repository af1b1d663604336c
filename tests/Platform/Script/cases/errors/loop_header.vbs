' Under On Error Resume Next an error in the header of For, For Each or With
' resumes at the first statement of the body: the body runs once. The For
' loop then reaches its Next uninitialised (92); For Each over no collection is 451.
On Error Resume Next
Dim i, x, n
Function Fails() : Fails = 1 / 0 : End Function
n = 0
For i = 1 To "abc"
    n = n + 1
Next
Out.WriteLine "For: " & n & " " & Err.Number & " " & Err.Description
Err.Clear
n = 0
For i = Fails() To 3
    n = n + 1
    If n > 5 Then Exit For
Next
Out.WriteLine "For mit Fehler: " & n & " " & Err.Number
Err.Clear
n = 0
For i = 1 To Fails()
    n = n + 1
    Exit For
Next
Out.WriteLine "For mit Exit For: " & n & " " & Err.Number
Err.Clear
n = 0
For Each x In Empty
    n = n + 1
Next
Out.WriteLine "For Each Empty: " & n & " " & Err.Number & " " & Err.Description
Err.Clear
n = 0
For Each x In 42
    n = n + 1
Next
Out.WriteLine "For Each Zahl: " & n & " " & Err.Number
Err.Clear
n = 0
For Each x In New RegExp
    n = n + 1
Next
Out.WriteLine "For Each RegExp: " & n & " " & Err.Number
Err.Clear
n = 0
With Fails()
    n = n + 1
    .Foo = 1
End With
Out.WriteLine "With: " & n & " " & Err.Number
On Error GoTo 0
For Each x In Empty
Next
