/*
 * Groups digits by position alone: the number of characters still to come decides where a "."
 * goes. The tail variant cuts off the last three characters, has the head grouped by the first
 * function and appends the tail again. Both clear the output first, so input and output must be
 * different strings.
 */
#include "BasicTools/ThousandsFormat.h"

bool fFormatThousands(const QString& clStrDigits, QString& clStrOut)
{
    clStrOut.clear();
    if (clStrDigits.isEmpty())
        return false;
    const qsizetype iLength = clStrDigits.size();
    clStrOut.reserve(iLength + iLength / 3);
    for (qsizetype i = 0; i < iLength; ++i) {
        // With "1234567" a point goes in at i = 1 (6 left) and i = 4 (3 left). The test for i > 0
        // keeps "123456" from starting with a point. Characters are counted, not checked, so the
        // caller passes digits only.
        if (i > 0 && (iLength - i) % 3 == 0)
            clStrOut += QLatin1Char('.');
        clStrOut += clStrDigits.at(i);
    }
    return true;
}

bool fFormatThousandsTail(const QString& clStrNumber, QString& clStrOut)
{
    clStrOut.clear();
    if (clStrNumber.isEmpty())
        return false;
    const qsizetype iHead = clStrNumber.size() - 3;
    if (iHead <= 0) {
        clStrOut = clStrNumber;
        return true;
    }
    // iHead is at least 1 here, so the call cannot meet an empty text and its answer needs no
    // test. "1234567,89" has 10 characters, which makes the head "1234567".
    fFormatThousands(clStrNumber.left(iHead), clStrOut);
    clStrOut += clStrNumber.mid(iHead);
    return true;
}
