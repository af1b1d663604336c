' Keywords in any letter case; a name longer than any keyword, or with a letter beyond ASCII,
' stays a name.
DIM x : x = 1
If X = 1 ThEn Out.WriteLine "ja" ELSE Out.WriteLine "nein"
Dim randomizes : randomizes = 2
Dim ſet : ſet = 3
Dim ｄim : ｄim = 4
Out.WriteLine x & " " & RANDOMIZES & " " & ſet & " " & ｄim
FOR i = 1 TO 2 : Out.WriteLine i : NEXT
