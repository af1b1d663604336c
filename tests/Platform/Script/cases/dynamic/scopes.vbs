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
Sub Lokal
    Execute "Dim loc : loc = 3"
    Execute "Out.WriteLine ""Execute sieht "" & loc"
    Out.WriteLine "Prozedur sieht " & loc & " " & Eval("loc + 1")
    Execute "Dim g : g = ""verdeckt"""
    Out.WriteLine "Eval " & Eval("g") & ", Prozedur " & g
    Execute "impl = 7 : Dim feld(2) : feld(1) = ""f"""
    Out.WriteLine Eval("impl") & " " & Eval("feld(1)") & " " & Eval("UBound(feld)")
End Sub
Lokal
Out.WriteLine "danach [" & loc & "] [" & impl & "] " & g & " " & IsEmpty(feld)
Function Zaehlt(n)
    Execute "schritt = schritt + 1"
    If n > 0 Then Zaehlt = Zaehlt(n - 1) & Eval("schritt") Else Zaehlt = Eval("schritt")
End Function
Out.WriteLine Zaehlt(2) & " " & Zaehlt(0) & " [" & schritt & "]"
Class Rechner
    Public Function Doppelt(k)
        Execute "Dim tmp : tmp = k * 2"
        Execute "Execute ""tmp = tmp + k"""
        Doppelt = Eval("tmp")
    End Function
End Class
Out.WriteLine (New Rechner).Doppelt(5) & " [" & tmp & "]"
Execute "oben = ""global"""
Out.WriteLine oben
