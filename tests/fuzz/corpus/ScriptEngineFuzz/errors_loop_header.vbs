' Under On Error Resume Next an error in the header of For, For Each, With or
' in the condition of Do While, Do Until or While resumes at the first
' statement of the body: the body runs. The For loop then reaches its Next
' uninitialised (92), For Each its Next without a collection (451). An error
' in the condition after Loop resumes after the loop.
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
For Each x In Fails()
    n = n + 1
    Out.WriteLine "For Each Fehler im Rumpf: " & Err.Number
Next
Out.WriteLine "For Each Fehler: " & n & " " & Err.Number
Err.Clear
n = 0
With Fails()
    n = n + 1
    .Foo = 1
End With
Out.WriteLine "With: " & n & " " & Err.Number
Dim t
For Each t In Array("Do While Fails()|n = n + 1|Exit Do|Loop", "Do Until Fails()|n = n + 1|Exit Do|Loop", _
                    "i = 0|While 10 / i > n|i = 1|n = n + 1|Wend", _
                    "Do|n = n + 1|Loop While Fails()", "Do|n = n + 1|Loop Until Fails()")
    n = 0
    Execute "On Error Resume Next" & vbCrLf & Replace(t, "|", vbCrLf)
    Out.WriteLine t & ": " & n & " " & Err.Number
Next
On Error GoTo 0
For Each x In Empty
Next
