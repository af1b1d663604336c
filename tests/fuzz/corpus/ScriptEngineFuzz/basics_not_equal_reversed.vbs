' "><" is the same operator as "<>". Booleans print in German (Wahr, Falsch).
Dim a : a = 1
Out.WriteLine (1 >< 2) & " " & (1 >< 1) & " " & (a><1) & " " & ("x" >< "y")
If a >< 2 Then Out.WriteLine "ungleich"
