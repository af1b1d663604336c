Out.WriteLine "nie ausgeführt"
If x Then
    y = (1 + 
End If
