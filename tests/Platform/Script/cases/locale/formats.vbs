Out.WriteLine FormatNumber(1234567.891, 2) & " | " & FormatNumber(0.5, 0) & " | " & FormatNumber(1.5, 0) & " | " & FormatNumber(-1234.5678, 3, , , 0)
Out.WriteLine FormatCurrency(-5) & " | " & FormatCurrency(0.125, 2) & " | " & FormatPercent(1) & " | " & FormatPercent(0.005, 1)
Out.WriteLine FormatDateTime(#3/7/2024#) & " | " & FormatDateTime(#3/7/2024 9:05:03 AM#) & " | " & FormatDateTime(#9:05:03 AM#, vbShortTime)
Out.WriteLine MonthName(3) & " " & WeekdayName(1, True) & " " & WeekdayName(1, False, vbMonday) & " " & Weekday(#3/7/2024#, vbMonday)
Out.WriteLine FormatNumber(10000000) & " | " & FormatCurrency(25000000) & " | " & FormatNumber(123456789012, 0) & " | " & FormatNumber(1.005, 2) & " | " & FormatNumber(999999.995, 2) & " | " & FormatNumber(-0.004, 2) & " | " & FormatNumber(0.00051, 3)
SetLocale 1033
Out.WriteLine FormatNumber(1234567.891, 2) & " | " & FormatCurrency(-5) & " | " & FormatDateTime(#3/7/2024 9:05:03 PM#) & " | " & MonthName(3) & " | " & CDate("3/7/2024")
SetLocale 2055
Out.WriteLine FormatNumber(1234567.891, 2) & " | " & FormatCurrency(5)
Out.WriteLine SetLocale("xx-yy")
