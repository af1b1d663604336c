Dim a, b
a = 1 + 2 * 3
Out.WriteLine a
Out.WriteLine "x" & a & CStr(1.5)
Out.WriteLine TypeName(32767 + 1)
Out.WriteLine 7 \ 2 & " " & 7 Mod 3 & " " & 2 ^ 10
Out.WriteLine -2 ^ 2
