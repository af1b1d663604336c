Dim x
x = CInt(40000)
