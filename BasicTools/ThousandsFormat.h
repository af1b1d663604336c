// Digit texts with a "." before every group of three digits counted from the
// right, as German number texts are shown.
#pragma once

#include <QString>

// "1234567" gives "1.234.567"; an empty text answers false.
bool fFormatThousands(const QString& clStrDigits, QString& clStrOut);
// The same for all but the last three characters, which follow unchanged:
// "1234567,89" gives "1.234.567,89". A text of three characters or fewer
// stays as it is; an empty text answers false.
bool fFormatThousandsTail(const QString& clStrNumber, QString& clStrOut);
