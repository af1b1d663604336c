' "&h" or "&o" before something that is no digit of the radix is the operator & and a name.
' Booleans print in German (Wahr, Falsch).
Dim x, hi, ok
hi = "i"
ok = "k"
Out.WriteLine ((&h01or&h02) = 3)
Out.WriteLine (&h06xor&h3)
x = "x" &hi
Out.WriteLine x
x = "o" &ok
Out.WriteLine x & " " & ("a" &hi& "b")
