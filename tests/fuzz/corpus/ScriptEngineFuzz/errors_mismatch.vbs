Dim s
s = "abc" + 1
