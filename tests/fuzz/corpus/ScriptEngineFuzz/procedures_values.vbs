Function MakeArray(n)
    Dim r(), i
    ReDim r(n - 1)
    For i = 0 To n - 1 : r(i) = i * i : Next
    MakeArray = r
End Function
Sub Change(ByVal arr, ByRef arr2)
    arr(0) = "geändert"
    arr2(0) = "geändert"
End Sub
Dim a, b
a = MakeArray(4)
b = MakeArray(2)
Change a, b
Out.WriteLine a(0) & " " & b(0) & " " & Join(a, "-")
Class Punkt
    Public X
    Private m_Next
    Public Property Set Nachbar(p)
        Set m_Next = p
    End Property
    Public Property Get Nachbar
        Set Nachbar = m_Next
    End Property
End Class
Dim p1, p2, d, item
Set p1 = New Punkt : p1.X = 1
Set p2 = New Punkt : p2.X = 2
Set p1.Nachbar = p2
Out.WriteLine p1.Nachbar.X
Set d = CreateObject("Scripting.Dictionary")
d.Add "eins", p1
d.Add "zwei", p2
For Each item In d.Items
    Out.Write item.X
Next
Out.WriteLine
Set d("eins").Nachbar = Nothing
Out.WriteLine TypeName(p1.Nachbar)
ExecuteGlobal "Class Neu : Public Function Hallo() : Hallo = ""neu"" : End Function : End Class"
Out.WriteLine (New Neu).Hallo()
Dim f : Set f = GetRef("MakeArray")
Out.WriteLine UBound(f(3))
p1.X = Nothing
