' "If c Then :" is a one-line If (the colon starts its statements), not a block:
' what follows on later lines runs unconditionally, and no End If is missing.
Dim x
x = 0
If False Then :
x = x + 1
If False Then : x = 10 : x = 20
If True Then : x = x + 100 : Else : x = -1
Sub Spaeter
    Out.WriteLine "Sub nach dem If: " & x
End Sub
Spaeter
