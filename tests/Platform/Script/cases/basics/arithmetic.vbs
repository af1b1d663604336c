Dim a, b
a = 1 + 2 * 3
Out.WriteLine a
Out.WriteLine "x" & a & CStr(1.5)
Out.WriteLine TypeName(32767 + 1)
Out.WriteLine 7 \ 2 & " " & 7 Mod 3 & " " & 2 ^ 10
Out.WriteLine -2 ^ 2
Out.WriteLine Round(1000000000.7) & " " & Round(3000000001.2) & " " & Round(3000000000.5) & " " & Round(3000000001.5) & " " & Round(123456789.125, 2) & " " & Round(-2.5) & " " & Round(0.5)
