' End Sub, End Function, End Property and End Class may follow a statement on its line.
Dim x
Sub s() x = true End Sub
Sub t
    x = 1 End Sub
Function f(a) f = a * 2 End Function
Sub u() If x Then x = x + 1 End Sub
Class C
    Public v End Class
Class D
    Private m
    Public Property Get P() P = m End Property
    Public Property Let P(a) m = a End Property
End Class
s
Out.WriteLine x
t
u
Out.WriteLine x & " " & f(21)
Dim o : Set o = New C : o.v = "feld" : Out.WriteLine o.v
Set o = New D : o.P = "eigenschaft" : Out.WriteLine o.P
