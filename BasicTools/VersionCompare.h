// Version texts ("1.2.5", "1,10") compared number by number.
#pragma once

#include <QString>

// -1, 0 or 1. Numbers are compared while both texts have characters left, so
// a shorter text that agrees so far counts as equal.
int iCompareVersions(const QString& clStrVersion1, const QString& clStrVersion2);
// Reads the decimal number at iPos (leading blanks and a sign allowed, up to
// the first non-digit) and moves iPos past the next "." or ",", or to the
// end. At the end of the text the answer is 0 and iPos stays.
int iReadVersionNumber(const QString& clStrVersion, qsizetype& iPos);
