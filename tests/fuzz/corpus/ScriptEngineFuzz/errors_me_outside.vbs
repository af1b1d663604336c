Out.WriteLine "nie"
x = Me
