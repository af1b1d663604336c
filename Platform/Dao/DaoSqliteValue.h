// Variants in and out of SQLite: the values SQL functions receive and return.
#pragma once

#include "Platform/Dao/COleVariant.h"

struct sqlite3_value;
struct sqlite3_context;

namespace DaoSqliteValue {

// Integers that fit 32 bits become VT_I4, larger ones VT_R8.
COleVariant clVariant(sqlite3_value* pValue);
// Booleans become -1 and 0, dates and currency their numbers, empty is NULL.
void vResult(sqlite3_context* pContext, const COleVariant& clValue);

} // namespace DaoSqliteValue
