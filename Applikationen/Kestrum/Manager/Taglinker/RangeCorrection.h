// The corrections a typed number gets when its editor closes: whole numbers
// kept within their bounds, decimal numbers set to the bound's stored text.
#pragma once

#include <QString>

namespace RangeCorrection {

// The value within the integer bounds of the two keys (an absent key reads as 0).
QString cStrClampInteger(const QString& clStrValue, const QString& clStrProperties, const QString& clStrMinKey,
                         const QString& clStrMaxKey);
// The decimal value, or the stored text of the bound it passes; an absent
// bound reads as "0", the value the validation compares with.
QString cStrClampDecimal(const QString& clStrValue, const QString& clStrProperties);

} // namespace RangeCorrection
