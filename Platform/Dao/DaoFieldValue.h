// Field values between the stored cells and variants, by DAO field type:
// what a read returns (a boolean column gives VT_BOOL, a date column VT_DATE)
// and what a write stores, with the checks Jet makes before it stores.
#pragma once

#include "Platform/Dao/COleVariant.h"
#include "Platform/Dao/CDaoRowBuffer.h"

#include <string>

struct CDaoColumn;

namespace DaoFieldValue {

// The value of a cell in a column of the given DAO type (0: by the cell's own kind).
COleVariant clVariant(const CDaoCell& clCell, const char* pcBytes, short nType);

// Converts and checks a value for the column; throws 3164 (auto-increment),
// 3314 (required), 3315 (empty text not allowed), 3163 (too long), 3349
// (out of range) or 3421 (no such conversion).
void vStore(const CDaoColumn& clColumn, const COleVariant& clValue, CDaoCell& clCellOut, std::string& clBytes);

} // namespace DaoFieldValue
