Const PI = 3.14159, NAME = "Konst", NEG = -5
Out.WriteLine PI & " " & NAME & " " & NEG & " " & TypeName(NEG)
Out.WriteLine CInt(0.5) & CInt(1.5) & CInt(2.5) & " " & CLng(-1.5) & " " & CInt("12") & " " & CByte(255)
Out.WriteLine TypeName(32767 + 1) & " " & TypeName(CInt(1) * CInt(2)) & " " & TypeName(2147483647 + 1) & " " & TypeName(1 / 1) & " " & TypeName(5 \ 2) & " " & TypeName(True + True)
Out.WriteLine "1" + 1 & " " & TypeName("1" + 1) & " " & "1" + "1" & " " & 1 & 1 & " " & (True + 1)
Out.WriteLine &HFF & " " & &HFFFF & " " & &H8000 & " " & &HFFFFFFFF & " " & &O17 & " " & 1.5E3 & " " & .5
Out.WriteLine 10 Mod 3 & " " & -10 Mod 3 & " " & 10.6 \ 3 & " " & 7 / 2 & " " & 2 ^ -1
