Option Explicit
Dim a
a = 1
Out.WriteLine "a=" & a
b = 2
