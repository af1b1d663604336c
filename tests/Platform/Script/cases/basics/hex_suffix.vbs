' A hex or octal literal takes the smallest of Integer and Long that holds its
' value. Without the "&" suffix up to four hex digits are 16 bits (&hFFFF is
' -1); the suffix reads the bits as 32 (&hFFFF& is 65535, &hFFFFFFFF& is -1).
Dim t, v
For Each t In Array("&h10", "&h10&", "&hffff", "&hffFF&", "&h8000", "&h8000&", "&h7fff&", "&h10000", _
                    "&hffFFffFF", "&hffFFffFF&", "&hffFF8000&", "&h7fffFFFF&", "&o17&", "&o177777", "&o177777&", "&17&")
    v = Eval(t)
    Out.WriteLine t & " " & TypeName(v) & " " & v
Next
Out.WriteLine (&h7fff& + 1) & " " & TypeName(&h7fff& + 1)
