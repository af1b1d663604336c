' A For Each that runs through a collection leaves its variable Empty;
' Exit For keeps the item, and over an array the last element stays.
' Booleans print in German (Wahr, Falsch).
Dim d, k, n, a
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1 : d.Add "b", 2
For Each k In d
    n = n & k
Next
Out.WriteLine n & " " & IsEmpty(k)
For Each k In d
    If k = "a" Then Exit For
Next
Out.WriteLine "Exit For: " & k
k = "x"
For Each k In CreateObject("Scripting.Dictionary")
Next
Out.WriteLine "leer: " & IsEmpty(k)
For Each a In Array(1, 2, 3)
Next
Out.WriteLine "Array: " & a
