Sub ByValue(ByVal x, ByVal arr)
    x = x + 1
    arr(0) = "neu"
End Sub
Sub ByReference(x, arr)
    x = x + 1
    arr(0) = "neu"
End Sub
Sub Main
    Dim n, a(1), m
    n = 1 : a(0) = "alt"
    ByValue n, a
    Out.WriteLine "byval " & n & " " & a(0)
    ByReference n, a
    Out.WriteLine "byref " & n & " " & a(0)
    m = 10
    Do While m Mod 7 <> 0 : m = m + 1 : Loop
    Out.WriteLine m & " " & m \ 4 & " " & -m \ 4 & " " & -m Mod 4
End Sub
Main
