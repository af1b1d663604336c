// Makes a SQLite connection understand Jet SQL: the text collation DAOTEXT,
// like() with Jet patterns, and the Jet functions the statements and the
// criteria of the system use (Len, UCase, Mid, InStr, Nz, IIf, CLng, Val,
// Year, DateAdd, Now and the rest; see README.md for the list).
#pragma once

struct sqlite3;

namespace DaoSqlFunctions {

// Registers everything on the connection; called for every connection the layer opens.
void vRegister(sqlite3* pDb);

// The date functions (Year, Month, DateAdd, DateDiff, Now, ...); part of vRegister.
void vRegisterDateFunctions(sqlite3* pDb);

} // namespace DaoSqlFunctions
