Dim re, m, ms
Set re = New RegExp
re.Pattern = "(\w+)@(\w+)\.de"
re.Global = True
re.IgnoreCase = True
Out.WriteLine re.Test("Mail an Anna@Beispiel.DE bitte")
Set ms = re.Execute("anna@a.de, bert@b.de")
Out.WriteLine ms.Count
For Each m In ms
    Out.WriteLine m.Value & " " & m.FirstIndex & " " & m.Length & " " & m.SubMatches(0) & "/" & m.SubMatches(1)
Next
Out.WriteLine ms(1).SubMatches.Count & " " & ms.Item(0)
Out.WriteLine re.Replace("anna@a.de und bert@b.de", "$2:$1")
re.Global = False
Out.WriteLine re.Replace("anna@a.de und bert@b.de", "[$&]")
Set re = CreateObject("VBScript.RegExp")
re.Pattern = "^\d+$"
Out.WriteLine re.Test("123") & " " & re.Test("12a")
re.Pattern = "(unclosed"
Out.WriteLine re.Test("x")
