Function Deep(n)
    Deep = Deep(n + 1)
End Function
Out.WriteLine "vorher"
Deep 1
Out.WriteLine "nie"
