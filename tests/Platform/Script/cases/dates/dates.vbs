Dim d
d = DateSerial(2023, 12, 24)
Out.WriteLine d & " " & TypeName(d) & " " & CDbl(d)
Out.WriteLine Year(d) & "-" & Month(d) & "-" & Day(d) & " " & Weekday(d) & " " & WeekdayName(Weekday(d)) & " " & MonthName(12, True)
d = d + TimeSerial(13, 45, 30)
Out.WriteLine d & " " & Hour(d) & ":" & Minute(d) & ":" & Second(d)
Out.WriteLine DateAdd("m", 2, #1/31/2024#) & " " & DateAdd("d", -1, #3/1/2024#) & " " & DateAdd("h", 12, #1/1/2024 6:00:00 PM#)
Out.WriteLine DateDiff("d", #1/1/2024#, #3/1/2024#) & " " & DateDiff("m", #12/31/2023#, #1/1/2024#) & " " & DateDiff("yyyy", #12/31/2023#, #1/1/2024#) & " " & DateDiff("n", #1/1/2024 10:00:00 AM#, #1/1/2024 11:30:00 AM#)
Out.WriteLine DatePart("q", #8/15/2024#) & " " & DatePart("y", #2/1/2024#) & " " & DatePart("ww", #1/8/2024#, vbMonday)
Out.WriteLine DatePart("ww", #1/1/2021#, vbMonday, vbFirstFourDays) & " " & DatePart("ww", #1/1/2021#, vbMonday, vbFirstFullWeek) & " " & DatePart("ww", #1/4/2021#, vbMonday, vbFirstFourDays) & " " & DatePart("ww", #12/30/2024#, vbMonday, vbFirstFourDays) & " " & DatePart("ww", #1/1/2023#, vbMonday, vbUseSystem) & " " & DatePart("ww", #12/31/2000#) & " " & DatePart("ww", #1/1/2022#, vbSunday, vbFirstFullWeek)
Out.WriteLine CDate("24.12.2023") & " " & CDate("24.12.2023 08:05:00") & " " & CDate("8:05") & " " & IsDate("31.02.2023") & " " & IsDate("1.2.2023")
Out.WriteLine DateValue("3.4.2021") & " " & TimeValue("3.4.2021 14:00:00")
Out.WriteLine FormatDateTime(#12/24/2023 1:45:00 PM#, vbLongDate) & " | " & FormatDateTime(#12/24/2023 1:45:00 PM#, vbShortTime) & " | " & FormatDateTime(#12/24/2023 1:45:00 PM#, vbLongTime)
Out.WriteLine #12/30/1899# & "|" & CDate(0.5) & "|" & CDate(1)
Out.WriteLine IsDate("2024-03-05T14:30:00") & " " & CDate("2024-03-05T14:30:00") & " " & DateValue("2024-03-05T14:30:00") & " " & IsDate("2024-03-05T25:30:00") & " " & IsDate("5T14:30")
On Error Resume Next
d = CDate("2.29.2023")
Out.WriteLine IsDate("2.29.2023") & " " & Err.Number & " " & Err.Description
Err.Clear
d = CDate("45000")
Out.WriteLine IsDate("45000") & " " & Err.Number
