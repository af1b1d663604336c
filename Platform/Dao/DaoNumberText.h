// Numbers as text the way the system's users write them: German first
// (decimal comma, dots between thousands), plain C notation as a fallback.
// Used wherever a variant or a field turns text into a number or back.
#pragma once

#include <QString>

namespace DaoNumberText {

// Reads a number; surrounding blanks are ignored. False for anything else.
bool fParseDouble(const QString& clStrText, double& dOut);
// Up to 15 significant digits with a decimal comma: 1.5 gives "1,5".
QString cStrFromDouble(double dValue);

} // namespace DaoNumberText
