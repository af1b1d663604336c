Out.WriteLine "vorher"
Out.WriteLine (-8) ^ (1 / 3)
