' Case values end with the line or a colon; a statement straight after them is refused.
On Error Resume Next
Execute "Select Case 1" & vbCrLf & "Case 1 Out.WriteLine ""eins""" & vbCrLf & "End Select"
Out.WriteLine "Werte ohne Ende: " & Err.Number & " " & Err.Description
Err.Clear
Execute "Select Case 1" & vbCrLf & "Case 2, 3 Out.WriteLine ""zwei""" & vbCrLf & "End Select"
Out.WriteLine "Liste ohne Ende: " & Err.Number
Err.Clear
Execute "Select Case 1" & vbCrLf & "Case Else Out.WriteLine ""sonst""" & vbCrLf & "End Select"
Out.WriteLine "Else ohne Ende: " & Err.Number
Err.Clear
Execute "Select Case 1 : Case 1 : Out.WriteLine ""mit Doppelpunkt"" : End Select"
Execute "Select Case 1" & vbCrLf & "Case 1" & vbCrLf & "Out.WriteLine ""mit Zeilenende""" & vbCrLf & "End Select"
Out.WriteLine "gültig: " & Err.Number
