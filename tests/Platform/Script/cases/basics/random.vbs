Dim a, b, c, i, ok
a = Rnd(-1) : b = Rnd : c = Rnd(0)
Out.WriteLine (b = c) & " " & TypeName(a)
Randomize 42
a = Rnd
Randomize 42
b = Rnd
Out.WriteLine "gleich " & (a = b)
' Only after Rnd with a negative number does Randomize repeat a sequence.
Rnd -1 : Randomize 42 : a = Rnd
Rnd -1 : Randomize 42 : b = Rnd
Out.WriteLine "wiederholt " & (a = b)
ok = True
For i = 1 To 1000
    a = Rnd
    If a < 0 Or a >= 1 Then ok = False
Next
Out.WriteLine "bereich " & ok
Randomize
Out.WriteLine Int(Rnd * 6) + 1 <= 6
