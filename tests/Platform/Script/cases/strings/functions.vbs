Dim s
s = "Hallo Welt"
Out.WriteLine Len(s) & " " & Left(s, 5) & "|" & Right(s, 4) & "|" & Mid(s, 7) & "|" & Mid(s, 2, 3)
Out.WriteLine InStr(s, "l") & " " & InStr(5, s, "l") & " " & InStr(s, "x") & " " & InStrRev(s, "l") & " " & InStr(1, s, "WELT", vbTextCompare)
Out.WriteLine UCase(s) & " " & LCase(s) & " [" & Trim("  a b  ") & "] [" & LTrim("  a ") & "] [" & RTrim(" a  ") & "]"
Out.WriteLine Replace(s, "l", "L") & " " & Replace("aaaa", "a", "b", 2, 2) & " " & Replace("AbAB", "ab", "x", 1, -1, 1)
Out.WriteLine StrReverse("abc") & " " & String(3, "*") & String(2, 65) & "[" & Space(2) & "]"
Out.WriteLine Asc("A") & " " & Chr(66) & " " & AscW("€") & " " & Asc("€") & " " & ChrW(8364) & " " & Chr(128)
Out.WriteLine StrComp("a", "B") & " " & StrComp("a", "A", 1) & " " & StrComp("b", "a")
Out.WriteLine "a" < "b" & " " & ("10" < "9")
Out.WriteLine Escape("a b&ü€") & " " & Unescape("%41%u20AC")
Out.WriteLine Join(Split("1,2,,3", ","), "|") & " " & UBound(Split("", ",")) & " " & Join(Split("a b c", " ", 2), "|")
Out.WriteLine "x" & Null & "y" & Empty & "z"
Out.WriteLine IsNull(Null & Null) & " " & IsNull(Len(Null))
Out.WriteLine UCase("straße") & " " & Len(UCase("straße")) & " " & LCase("ÄÖÜ") & " " & Len(LCase("İ")) & " " & UCase("ÿé")
Out.WriteLine "mehr" & vbTab & "|" & Len(vbCrLf)
