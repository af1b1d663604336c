Dim x, f
x = 5
Out.WriteLine Eval("x * 2") & " " & Eval("x = 5") & " " & TypeName(Eval("Out"))
Execute "x = x + 1"
Out.WriteLine x
ExecuteGlobal "Function Dyn(a) : Dyn = a & ""!"" : End Function"
Out.WriteLine Dyn("neu")
Sub Local
    Dim y
    y = 3
    Execute "y = y * 7"
    Out.WriteLine "lokal " & y & " " & Eval("y + 1")
End Sub
Local
Set f = GetRef("Dyn")
Out.WriteLine f("ref")
Out.WriteLine ScriptEngine() & " " & ScriptEngineMajorVersion() & "." & ScriptEngineMinorVersion()
Out.WriteLine RGB(1, 2, 3) & " " & Hex(255) & " " & Hex(-1) & " " & Oct(8) & " " & Hex(65536)
Out.WriteLine CInt(2.5) & " " & CInt(3.5) & " " & Round(2.5) & " " & Round(1.005, 2) & " " & Round(2.345, 2) & " " & Int(-2.5) & " " & Fix(-2.5) & " " & CLng(-0.5)
Out.WriteLine TypeName(1) & " " & TypeName(40000) & " " & TypeName(1.5) & " " & TypeName("") & " " & TypeName(Empty) & " " & TypeName(Null) & " " & TypeName(Nothing) & " " & TypeName(True) & " " & TypeName(CByte(1)) & " " & TypeName(CSng(1))
Out.WriteLine VarType(1) & " " & VarType("a") & " " & VarType(Empty) & " " & VarType(Null) & " " & VarType(Nothing)
Out.WriteLine TypeName(32767 * 2) & " " & TypeName(2147483647 + 1) & " " & (5 = "5") & " " & Abs(-3) & " " & Sgn(-0.1) & " " & Sqr(16)
Dim n, s
n = 5 : s = "5"
Out.WriteLine (n = s) & " " & (n < s) & " " & (s = 5) & " " & (Empty = 0) & " " & (Empty = "") & " " & IsNull(Null = 1)
Out.WriteLine (True And False) & " " & (5 And 3) & " " & (5 Or 2) & " " & (Not 0) & " " & (True Xor True) & " " & (Null Or True) & " " & (False Imp False)
CreateObject "Scripting.FileSystemObject"
