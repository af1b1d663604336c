Function Fact(n)
    If n <= 1 Then
        Fact = 1
    Else
        Fact = n * Fact(n - 1)
    End If
End Function

Sub Inc(x)
    x = x + 1
End Sub

Sub IncByVal(ByVal x)
    x = x + 1
End Sub

Sub Swap(a, b)
    Dim t
    t = a : a = b : b = t
End Sub

Dim v, arr(2)
Out.WriteLine Fact(10)
v = 1
Inc v
Out.WriteLine "byref " & v
IncByVal v
Out.WriteLine "byval " & v
Inc (v)
Out.WriteLine "parens " & v
Call Inc(v)
Out.WriteLine "call " & v
arr(0) = "a" : arr(1) = "b"
Swap arr(0), arr(1)
Out.WriteLine "elements " & arr(0) & arr(1)
Out.WriteLine Later(2)

Function Later(x)
    Later = x * 100
    Exit Function
    Later = 0
End Function

Sub NoArgs
    Out.WriteLine "no args"
End Sub
NoArgs
Call NoArgs()
Function Implicit()
    y = 5
    Implicit = y
End Function
Out.WriteLine Implicit() & "[" & y & "]"
