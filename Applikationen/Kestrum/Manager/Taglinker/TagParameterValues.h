// How the value of an action-label parameter moves between its row of the
// property list and its VARIABLEPARAMETER record, per parameter type: which
// column holds a reference, how a colour, a data view or a document anchor
// is spelt, and how bit masks are cut to the options a row offers.
#pragma once

#include "UiTools/PropertyList/CIPCValue.h"

#include <cstdint>

class CDBVariableParameter;

namespace TagParameterValues {

// The lowest n bits set; n outside 0 to 32 is taken as the nearer bound.
std::uint32_t ulLowBits(int iBits);
// The value's mask (its text as a 32-bit number) cut to the lowest n bits, as "%d".
QString cStrMasked(const QString& clStrMask, int iBits);
// A colour as stored: one leading "#" dropped, padded with "0" to six digits.
QString cStrStoredColor(const QString& clStrColor);
// Whether the text is a colour as typed: at most six hex digits after an optional "#".
bool fIsColorText(const QString& clStrText);

// The row's value of the current record of the set (its Type decides). A
// selection is checked against the parameter's Properties: a valid one
// leaves its shown text to the row's list, an invalid one shows the reason.
CIPCValue clRead(long lType, const CDBVariableParameter& clRecord, const QString& clStrProperties);
// Stores the row's value into the current record (being edited or added);
// iNameCount is the number of option or field names the row holds.
void vWrite(long lType, const CIPCValue& clValue, int iNameCount, CDBVariableParameter& clRecord);

} // namespace TagParameterValues
