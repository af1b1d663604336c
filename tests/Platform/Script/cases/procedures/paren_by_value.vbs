' An argument in parentheses of its own goes by value, arrays included;
' parentheses around the name before the arguments change nothing, after
' Call and in an expression: (f)(x) is f(x), ((a))(0) an element of a.
Sub seta0(a) : a(0) = 1 : End Sub
Sub setv(v) : v = "geändert" : End Sub
Dim x(2), y, s
x(0) = 0
seta0 (x)
Out.WriteLine "seta0 (x): " & x(0)
Call seta0((x))
Out.WriteLine "Call seta0((x)): " & x(0)
Call (((seta0))) ((x))
Out.WriteLine "Call (((seta0))) ((x)): " & x(0)
y = Array(0)
seta0 (y)
Out.WriteLine "seta0 (y): " & y(0)
s = "alt"
setv (s)
Out.WriteLine "setv (s): " & s
Call (setv) (s)
Out.WriteLine "Call (setv) (s): " & s
seta0 x
Out.WriteLine "seta0 x: " & x(0)
Call (seta0)(y)
Out.WriteLine "Call (seta0)(y): " & y(0)
Function Doppelt(n) : Doppelt = n * 2 : End Function
y(0) = 7
Out.WriteLine "(Doppelt)(21): " & (Doppelt)(21) & " " & ((Doppelt))(x(0))
Out.WriteLine "((x))(0): " & ((x))(0) & " " & ((y))(0)
