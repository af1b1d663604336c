' A "&" after a hex or octal literal makes it a Long; without it four hex digits are an Integer.
Out.WriteLine TypeName(&hffff&) & " " & &hffff& & " | " & TypeName(&hffff) & " " & &hffff
Out.WriteLine TypeName(&h10&) & " " & &h10& & " | " & &hffffffff& & " | " & TypeName(&o17&) & " " & &o17&
Out.WriteLine TypeName(&h10000) & " " & &h10000 & " | " & (&h7fff& + 1) & " " & TypeName(&h7fff& + 1)
