' "#TRUE#" and "#FALSE#" convert to Booleans, beside True/False and the locale's
' words (German: Wahr, Falsch, which Booleans also print as).
If "#TRUE#" Then Out.WriteLine "#TRUE# ist wahr"
If Not "#FALSE#" Then Out.WriteLine "#FALSE# ist falsch"
Out.WriteLine CBool("#TRUE#") & " " & CBool("#false#") & " " & CBool("#True#") & " " & CBool("Wahr")
On Error Resume Next
Out.WriteLine CBool("#WAHR#")
Out.WriteLine "kein Wahrheitswert: " & Err.Number
