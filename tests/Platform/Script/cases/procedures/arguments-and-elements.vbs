' Locals as arrays, indexes and arguments inside procedures.
Sub Swap(a, i, j)
    Dim t
    t = a(i) : a(i) = a(j) : a(j) = t
End Sub

Sub Bump(x)
    x = x + 1
End Sub

Sub BumpVal(ByVal x)
    x = x + 1
End Sub

Function Calc(a, b)
    Calc = a * 2 + b - 1
End Function

Function Mix(ByVal a, b)
    a(0) = "neu"
    Mix = TypeName(a(0)) & " " & b
End Function

Sub Main()
    Dim a(3), i, j, k, d, s, n
    For i = 0 To 3 : a(i) = (i * 7) Mod 4 : Next
    Out.WriteLine a(0) & a(1) & a(2) & a(3)
    i = 1 : j = 3
    Swap a, i, j
    Out.WriteLine a(0) & a(1) & a(2) & a(3)
    Bump a(i)
    BumpVal a(j)
    Out.WriteLine a(1) & " " & a(3)
    k = 2
    Bump k
    BumpVal k
    Out.WriteLine k
    If a(i) > a(j) Then Out.WriteLine "groesser" Else Out.WriteLine "kleiner"
    d = 1.6
    Out.WriteLine a(d) & " " & (a(d) < 3)
    s = "0"
    Out.WriteLine a(s)
    a(d) = "d"
    Out.WriteLine a(2)
    n = True
    On Error Resume Next
    Out.WriteLine a(n)
    Out.WriteLine "lesen " & Err.Number
    Err.Clear
    a(n) = 1
    Out.WriteLine "schreiben " & Err.Number
    Err.Clear
    i = 4
    Out.WriteLine a(i)
    Out.WriteLine "oben " & Err.Number
    Err.Clear
    n = Null
    Out.WriteLine a(n)
    Out.WriteLine "null " & Err.Number
    On Error GoTo 0
    Out.WriteLine Calc(3, 4) & " " & TypeName(Calc(3, 4)) & " " & TypeName(Calc(30000, 4))
    Out.WriteLine Calc(2147483647, 0) & " " & TypeName(Calc(2147483647, 0))
    Out.WriteLine Calc(1.5, 1) & " " & Calc("2", 1)
    Out.WriteLine Mix(a, k) & " " & a(0)
End Sub

Main
