' A Case line holds its values, then, if any, the first statement of its body:
' after a colon, on the next line, or straight after the values. Each row is
' the text between "Select Case" and "End Select", run for one tested value.
Dim aRows, i, x
aRows = Array( _
    4, "Case 4  x = 400", _
    5, "Case 4  x = 400", _
    3, "Case 1, 3 x = 300", _
    4, "Case 3 x = 300|Case Else x = 500", _
    3, "Case 3 x = 300|Case Else x = 500", _
    7, "Case Else x = 500", _
    4, "Case 4 x = 1 : x = x + 1", _
    4, "Case 4 x = 1|x = x + 2|Case 5 x = 5", _
    4, "Case 4 : x = 400", _
    4, "Case 4|x = 400", _
    4, "Case Else : x = 500", _
    4, "Case Else|x = 500")
For i = 0 To UBound(aRows) Step 2
    x = Empty
    Execute "Select Case " & aRows(i) & vbCrLf & Replace(aRows(i + 1), "|", vbCrLf) & vbCrLf & "End Select"
    Out.WriteLine aRows(i) & ": " & aRows(i + 1) & " -> " & TypeName(x) & " " & x
Next
