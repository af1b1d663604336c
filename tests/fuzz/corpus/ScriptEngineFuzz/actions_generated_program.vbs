' The shape of a program made from an action body: literal pieces as
' output statements, statement blocks and expression blocks between them.
 
Out.Write "<p class="+chr(34)+"x"+chr(34)+">Hallo"+chr(13)+chr(10)+"" 
Dim i
For i = 1 To 3 
Out.Write "<li>" 
Out.Write i * 2
Out.Write "</li>"
Next
Out.Write chr(34)
Out.WriteLine
Out.Write "Summe: " : Out.Write 1+1
Out.WriteLine
