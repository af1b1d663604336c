' New RegExp makes the built-in object even where the script declares a class of that name.
Class RegExp
    Public Pattern
End Class
Dim re
Set re = New RegExp
re.Pattern = "^a"
Out.WriteLine TypeName(re) & " " & re.Test("abc") & " " & re.Test("cba")
