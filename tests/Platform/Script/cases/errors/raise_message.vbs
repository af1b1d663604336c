' A raised message with place holders reaches the host unchanged.
Out.WriteLine "vorher"
Err.Raise 1000, , "Rabatt %1 von %2"
