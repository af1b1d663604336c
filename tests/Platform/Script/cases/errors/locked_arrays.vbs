Dim a(), i
ReDim a(3)
Sub Grow(x)
    ReDim a(10)
End Sub
On Error Resume Next
Grow a(1)
Out.WriteLine "redim gesperrt " & Err.Number & " " & UBound(a)
Err.Clear
For Each i In a
    Erase a
Next
Out.WriteLine "erase gesperrt " & Err.Number
Err.Clear
Dim f(2)
ReDim f(5)
Out.WriteLine "fest " & Err.Number
Err.Clear
ReDim f("abc")
Out.WriteLine "fest, Grenze keine Zahl " & Err.Number
Err.Clear
ReDim Preserve f("abc")
Out.WriteLine "fest, Preserve, Grenze keine Zahl " & Err.Number
Err.Clear
ReDim Preserve f("7")
Out.WriteLine "fest, Preserve, Grenze als Text " & Err.Number
Err.Clear
ReDim Preserve f(7)
Out.WriteLine "fest, Preserve " & Err.Number
Err.Clear
ReDim a("abc")
Out.WriteLine "dynamisch, Grenze keine Zahl " & Err.Number & " " & UBound(a)
Err.Clear
ReDim Preserve a(2, 2)
Out.WriteLine "preserve " & Err.Number
Err.Clear
Grow
Out.WriteLine "argumente " & Err.Number
Err.Clear
x = a("eins")
Out.WriteLine "index " & Err.Number
On Error GoTo 0
Out.WriteLine a(-1)
