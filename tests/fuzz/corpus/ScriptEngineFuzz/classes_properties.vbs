Class Liste
    Private m_a()
    Private m_n
    Private Sub Class_Initialize
        ReDim m_a(2)
        m_n = 0
    End Sub
    Public Default Property Get Item(i)
        Item = m_a(i)
    End Property
    Public Property Let Item(i, v)
        If i >= m_n Then m_n = i + 1
        m_a(i) = v
    End Property
    Public Property Get Count
        Count = m_n
    End Property
    Public Sub Verdopple(ByRef x)
        x = x * 2
    End Sub
    Public Function Selbst()
        Set Selbst = Me
    End Function
End Class

Dim l, v
Set l = New Liste
l(0) = "a"
l.Item(1) = "b"
Out.WriteLine l(0) & l.Item(1) & " " & l.Count
v = 4
l.Verdopple v
Out.WriteLine v
l.Selbst.Verdopple v
Out.WriteLine v
With l
    .Item(2) = "c"
    Out.WriteLine .Count & .Item(2)
    With .Selbst
        Out.WriteLine "innen " & .Count
    End With
End With
Out.WriteLine TypeName(l.Selbst) & " " & IsObject(l) & " " & (l.Selbst Is l)
l.Nichts
