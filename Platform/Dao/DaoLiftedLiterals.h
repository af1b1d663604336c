// Whole-number literals of a translated condition turned into numbered
// parameters, so that one statement text serves every value: a record set
// opened "WHERE VariableId=7" and one opened "WHERE VariableId=8" share their
// prepared statements, which the connection's cache keeps by text.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CSqliteStatement;

namespace DaoLiftedLiterals {

// The parameters lifted out of conditions are numbered from here on, clear
// of the few numbered parameters the cursors' own statements use.
constexpr int s_iFirstIndex = 101;

// The condition (SQLite SQL) with its plain whole numbers (at most 18 digits,
// outside strings and names, not part of a decimal, hexadecimal or exponent)
// replaced by ?N, N counting up from iFirstIndex; the numbers go to
// clValuesOut in that order. A condition that holds parameters or comments of
// its own comes back as it stands, with no values.
QString cStrLiftIntegers(const QString& clStrCondition, int iFirstIndex, std::vector<int64_t>& clValuesOut);

// Binds the values lifted from iFirstIndex on.
void vBind(CSqliteStatement& clStatement, int iFirstIndex, const std::vector<int64_t>& clValues);

} // namespace DaoLiftedLiterals
