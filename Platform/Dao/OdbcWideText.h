// Qt text as the wide-character argument of the ODBC "W" functions: unixODBC's
// SQLWCHAR is UTF-16, as QString is. Valid as long as the text lives unchanged.
#pragma once

#include <QString>

#include <sqltypes.h>

inline SQLWCHAR* pOdbcWide(const QString& clStr)
{
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(clStr.utf16()));
}
