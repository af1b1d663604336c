' Dim with bounds makes its array when it runs; a property hands out a copy
' of its array, which can be resized; ReDim declares under Option Explicit too.
' Booleans print in German (Wahr, Falsch).
Option Explicit
Out.WriteLine "vor Dim: " & IsArray(arr) & " " & TypeName(arr)
Dim arr(3)
Out.WriteLine "nach Dim: " & IsArray(arr) & " " & UBound(arr)
Sub Lokal
    Out.WriteLine "lokal vor Dim: " & IsArray(la)
    Dim la(2)
    la(0) = la(0) + 1
    Out.WriteLine "lokal nach Dim: " & UBound(la) & " " & la(0)
End Sub
Lokal
Lokal

Class Halter
    Public Feld(2)
    Private m(1)
    Public Property Get Kopie() : Kopie = m : End Property
End Class
Function Vergroessert(a)
    On Error Resume Next
    ReDim Preserve a(5)
    Vergroessert = Err.Number & " " & UBound(a)
End Function
Dim h : Set h = New Halter
Out.WriteLine "Feld: " & Vergroessert(h.Feld) & ", danach " & UBound(h.Feld)
Out.WriteLine "Kopie: " & Vergroessert(h.Kopie)
Out.WriteLine "eigenes festes Feld: " & Vergroessert(arr)

ReDim neu(2)
neu(2) = "n"
Out.WriteLine "ReDim global: " & UBound(neu) & neu(2)
Sub NeuLokal
    ReDim lv(1)
    lv(1) = "l"
    ReDim Preserve lv(3)
    Out.WriteLine "ReDim lokal: " & UBound(lv) & lv(1)
End Sub
NeuLokal
