' A procedure defined again replaces the earlier definition, calls before it included.
Gruss
Sub Gruss : Out.WriteLine "erste" : End Sub
Function Wert() : Wert = 1 : End Function
Sub Gruss : Out.WriteLine "zweite" : End Sub
Function Wert() : Wert = 2 : End Function
Gruss
Out.WriteLine Wert()
Function MitKonstante() : Const K = "alt" : MitKonstante = K : End Function
Function MitKonstante() : Const K = "neu" : MitKonstante = K : End Function
Out.WriteLine MitKonstante()
