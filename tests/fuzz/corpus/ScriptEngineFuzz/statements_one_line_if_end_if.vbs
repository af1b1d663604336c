' A one-line If may end with End If on its own line.
Dim x
if false then x=1 else x=2 end if
Out.WriteLine x
If True Then x = 3 End If
Out.WriteLine x
If False Then x = 4 : Else x = 5 : End If
Out.WriteLine x
If True Then x = 6 : Out.WriteLine "zwei Anweisungen" End If
Out.WriteLine x
