Dim a(2), m(1, 2), d(), i, j, x
a(0) = 10 : a(1) = 20 : a(2) = 30
Out.WriteLine UBound(a) & " " & LBound(a) & " " & a(1)
For i = 0 To 1
    For j = 0 To 2
        m(i, j) = i * 10 + j
    Next
Next
Out.WriteLine m(1, 2) & " " & UBound(m, 1) & " " & UBound(m, 2)
ReDim d(1)
d(0) = "p" : d(1) = "q"
ReDim Preserve d(3)
d(3) = "s"
Out.WriteLine Join(d, ",")
x = a
x(0) = 99
Out.WriteLine "copy " & a(0) & " " & x(0)
x = Split("a;b;c", ";")
Out.WriteLine UBound(x) & x(2)
Out.WriteLine TypeName(x) & " " & VarType(x) & " " & IsArray(x)
Erase a
Out.WriteLine "erased [" & a(0) & "] " & UBound(a)
Erase d
Out.WriteLine IsArray(d)
x = Array()
Out.WriteLine "leer " & UBound(x)
For Each i In m
    Out.Write i & " "
Next
Out.WriteLine
Out.WriteLine Join(Filter(Array("Apfel", "Birne", "apfelsine"), "apf", True, vbTextCompare), "/")
Out.WriteLine a(3)
