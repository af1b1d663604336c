Dim g
g = "global"
Class Zaehler
    Private m_n
    Public Sub Plus(k)
        Execute "m_n = m_n + k"
    End Sub
    Public Default Function Wert()
        Wert = Eval("m_n * 10")
    End Function
End Class
Dim z
Set z = New Zaehler
z.Plus 2
z.Plus 3
Out.WriteLine z.Wert() & " " & z
Function Schatten(g)
    Schatten = g & "/" & Eval("g")
End Function
Out.WriteLine Schatten("lokal") & " " & g
Sub Setze
    g = "von Sub"
End Sub
Setze
Out.WriteLine g
ExecuteGlobal "Dim neu : neu = 5"
Out.WriteLine neu + 1
Out.WriteLine Eval("Zaehlen(3)")
Function Zaehlen(n)
    If n = 0 Then Zaehlen = "" Else Zaehlen = n & Zaehlen(n - 1)
End Function
