' What Err holds when a procedure that trapped an error under its own
' On Error Resume Next returns: Exit Sub, Exit Function and Exit Property
' clear it; a procedure that runs to its End leaves the error for its caller,
' whether the caller has a handler or not. A procedure without a handler of
' its own leaves Err as it found it.
Sub BisEnde
    On Error Resume Next
    Err.Raise 5
End Sub
Sub MitExit
    On Error Resume Next
    Err.Raise 7
    Exit Sub
End Sub
Function FunktionBisEnde()
    On Error Resume Next
    Err.Raise 6
    FunktionBisEnde = Err.Number
End Function
Function FunktionMitExit()
    On Error Resume Next
    Err.Raise 6
    FunktionMitExit = Err.Number
    Exit Function
End Function
Class Halter
    Public Property Get BisEnde
        On Error Resume Next
        Err.Raise 9
        BisEnde = Err.Number
    End Property
    Public Property Get MitExit
        On Error Resume Next
        Err.Raise 9
        MitExit = Err.Number
        Exit Property
    End Property
End Class
Sub OhneBehandlung
    Exit Sub
End Sub
Sub Aufrufer
    On Error Resume Next
    Dim h : Set h = New Halter
    BisEnde
    Out.WriteLine "End Sub, Aufrufer mit Resume Next: " & Err.Number
    MitExit
    Out.WriteLine "Exit Sub, Aufrufer mit Resume Next: " & Err.Number
    Out.WriteLine "End Function: " & FunktionBisEnde() & " " & Err.Number
    Out.WriteLine "Exit Function: " & FunktionMitExit() & " " & Err.Number
    Out.WriteLine "End Property: " & h.BisEnde & " " & Err.Number
    Out.WriteLine "Exit Property: " & h.MitExit & " " & Err.Number
    Err.Raise 11
    OhneBehandlung
    Out.WriteLine "Exit Sub ohne eigene Behandlung: " & Err.Number
End Sub
Aufrufer
' The top level has no handler here.
MitExit
Out.WriteLine "Exit Sub, Aufrufer ohne Behandlung: " & Err.Number
BisEnde
Out.WriteLine "End Sub, Aufrufer ohne Behandlung: " & Err.Number
