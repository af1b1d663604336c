' A Boolean replacement is its number: True gives "-1" in every locale, while
' the German locale writes True itself as "Wahr" and the US one as "True".
Dim re
Set re = New RegExp
re.Pattern = "b"
Out.WriteLine re.Replace("abc", True) & " " & re.Replace("abc", False) & " " & CStr(True)
SetLocale 1033
Out.WriteLine re.Replace("abc", True) & " " & re.Replace("abc", False) & " " & CStr(True)
