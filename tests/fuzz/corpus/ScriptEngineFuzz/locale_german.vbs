Out.WriteLine CStr(1.5) & " " & CDbl("1,5") & " " & CDbl("1.234,5") & " " & (1.5 + 1) & " " & CStr(True) & " " & CBool("Wahr") & " " & CBool("false")
Out.WriteLine GetLocale() & " " & 1E+20 & " " & 0.00001 & " " & 123456789012345678 & " " & CSng(1) / 3 & " " & 1 / 3
Out.WriteLine FormatNumber(1234.567) & " " & FormatNumber(-0.5, 1) & " " & FormatNumber(1234.5, 0, , , 0) & " " & FormatNumber(0.25, 2, 0)
Out.WriteLine FormatCurrency(1234.5) & " " & FormatPercent(0.1234) & " " & FormatNumber(-3, 2, , -1)
Out.WriteLine CCur("12,3456") & " " & CCur(1) / 3 & " " & TypeName(CCur(1) + 1)
Out.WriteLine IsNumeric("1,5") & " " & IsNumeric("1e3") & " " & IsNumeric("abc") & " " & IsNumeric("&H1F") & " " & CLng("&H1F")
Dim old
old = SetLocale(1033)
Out.WriteLine old & " " & GetLocale() & " " & CStr(1.5) & " " & CStr(True) & " " & #12/24/2023 1:05:00 PM# & " " & FormatCurrency(1234.5) & " " & CDbl("1,234.5")
SetLocale "de-de"
Out.WriteLine CStr(2.5) & " " & GetLocale()
