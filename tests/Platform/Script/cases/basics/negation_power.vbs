' The sign binds tighter than ^: -3^2 is (-3)^2. Decimal commas: German locale.
Out.WriteLine -3^2 & " " & (-3^2 = 9) & " " & -2^3 & " " & - -2^2
Out.WriteLine 2^-1 & " " & -2^-2 & " " & 2 * -3^2 & " " & 10 - -2^2 & " " & 2^3^2
