Sub Zaehle
    For k = 1 To 3
        summe = summe + k
    Next
    Out.WriteLine "lokal " & summe
End Sub
Zaehle
Zaehle
Out.WriteLine "global leer " & IsEmpty(summe)
ExecuteGlobal "Dim summe : summe = 100"
Zaehle
Out.WriteLine "global " & summe
