// Turns an SQLite result code and message into the DAO error the record
// classes expect: constraint failures into 3022 (duplicate), 3163 (too long),
// 3314 (required), 3315 (empty text), 3349 (range); unknown tables and fields
// into 3078 and 3061; file problems into 3024, 3027, 3049, 3343 and so on.
#pragma once

#include "Platform/Dao/CDaoException.h"

namespace DaoSqliteErrors {

CDaoException clError(int iExtendedCode, const QString& clStrEngineMessage, const QString& clStrStatement);

} // namespace DaoSqliteErrors
