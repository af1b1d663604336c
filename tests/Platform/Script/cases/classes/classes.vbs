Class Konto
    Private m_Saldo
    Public Inhaber
    Private Sub Class_Initialize
        m_Saldo = 0
        Out.WriteLine "init"
    End Sub
    Private Sub Class_Terminate
        Out.WriteLine "terminate " & Inhaber
    End Sub
    Public Default Property Get Saldo
        Saldo = m_Saldo
    End Property
    Public Property Let Saldo(v)
        If v < 0 Then Err.Raise 5
        m_Saldo = v
    End Property
    Public Function Einzahlen(b)
        m_Saldo = m_Saldo + b
        Set Einzahlen = Me
    End Function
    Public Sub Zeige
        Out.WriteLine Inhaber & ": " & Saldo
    End Sub
End Class

Dim k, k2
Set k = New Konto
k.Inhaber = "Anna"
k.Saldo = 10
k.Einzahlen(5).Einzahlen 2
k.Zeige
Out.WriteLine "default " & k & " " & TypeName(k)
Set k2 = k
Out.WriteLine "is " & (k2 Is k) & " " & (k Is Nothing)
Set k2 = Nothing
Set k = Nothing
Out.WriteLine "danach"
With New Konto
    .Inhaber = "Bert"
    .Zeige
End With
Out.WriteLine "ende"
Class Satz
    Private Const RATE = 19, DOPPELT = RATE * 2
    Public Function Werte()
        Werte = RATE & " " & DOPPELT & " " & Eval("RATE")
    End Function
End Class
Class Andere
    Private Const RATE = 7
    Public Function Wert()
        Wert = RATE
    End Function
End Class
Out.WriteLine (New Satz).Werte() & " " & (New Andere).Wert() & " [" & RATE & "] " & IsEmpty(DOPPELT)
Set k = New Konto
k.Inhaber = "Carl"
k.Saldo = -1
