Dim o
o.Foo
