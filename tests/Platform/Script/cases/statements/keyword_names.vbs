' default, error, explicit, step and property name ordinary things where no statement needs them.
Dim default: default = "xx"
Dim error, explicit, step, property, i
error = 1 : explicit = 2 : step = 3 : property = 4
Out.WriteLine default & " " & error & explicit & step & property
For i = 1 To 8 Step step
    Out.Write i
Next
Out.WriteLine
Sub property2(error) Out.WriteLine "error=" & error End Sub
property2 explicit
Class K
    Public default, step
    Public Property Get Property() Property = "wert" End Property
End Class
Dim o : Set o = New K
o.default = "d" : o.step = "s"
Out.WriteLine o.default & o.step & " " & o.Property
On Error Resume Next
error = 1 / 0
Out.WriteLine "Err " & Err.Number & " " & error
