' Under On Error Resume Next an error in the condition of a one-line If goes
' on with the statement after Then (the next statement); Else is skipped.
On Error Resume Next
Dim x, y
If 1 / 0 Then x = "then" Else x = "else"
Out.WriteLine x & " " & Err.Number
Err.Clear
If CInt("abc") = 1 Then x = "then 2" : y = "zweite" Else x = "else 2"
Out.WriteLine x & " " & y & " " & Err.Number
Err.Clear
If False Then x = 1 Else If Nothing.Foo Then x = "inneres then" Else x = "inneres else"
Out.WriteLine x & " " & Err.Number
Err.Clear
If 1 / 0 Then : x = "nach Doppelpunkt"
Out.WriteLine x & " " & Err.Number
