Dim d, k
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1
d.Add "b", "zwei"
d("c") = 3
Out.WriteLine d.Count & " " & d("b") & " " & d.Item("a") & " " & d.Exists("c") & " " & d.Exists("x")
For Each k In d
    Out.Write k & "=" & d(k) & ";"
Next
Out.WriteLine
Out.WriteLine Join(d.Keys, ",") & " " & UBound(d.Items)
d.Remove "a"
d.Key("b") = "B"
Out.WriteLine Join(d.Keys, ",") & " " & d("B")
Out.WriteLine "[" & d("neu") & "] " & d.Count
d.RemoveAll
d.CompareMode = vbTextCompare
d.Add "Gross", 1
Out.WriteLine d.Exists("GROSS") & " " & TypeName(d)
d.Add 1, "eins"
Out.WriteLine d(1) & " " & d.Exists("1")
d.Add "gross", 2
