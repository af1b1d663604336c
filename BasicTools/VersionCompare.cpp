/*
 * Compares two version texts by reading one number from each in step and stopping at the first
 * difference. The reader moves the position it is given past the divider, and the comparison loop
 * relies on that to advance. Numbers are compared by value, so "1.10" is greater than "1.9".
 */
#include "BasicTools/VersionCompare.h"

#include "BasicTools/StringTools.h"

#include <algorithm>
#include <climits>

namespace {

bool fIsSpace(QChar c)
{
    // The range from tab to CR also takes in line feed, vertical tab and form feed.
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

} // namespace

int iReadVersionNumber(const QString& clStrVersion, qsizetype& iPos)
{
    const qsizetype iEnd = clStrVersion.size();
    if (iPos < 0 || iPos >= iEnd)
        return 0;
    qsizetype i = iPos;
    while (i < iEnd && fIsSpace(clStrVersion.at(i)))
        ++i;
    bool fNegative = false;
    if (i < iEnd && (clStrVersion.at(i) == QLatin1Char('-') || clStrVersion.at(i) == QLatin1Char('+')))
        fNegative = clStrVersion.at(i++) == QLatin1Char('-');
    // Out-of-range numbers are held at the ends of int instead of overflowing.
    long long llValue = 0;
    // The cap is one above INT_MAX so that, after the sign is applied, INT_MIN can still be
    // reached. Capping at each digit keeps the product far inside long long however many digits
    // follow. "99999999999" ends as INT_MAX, and with a minus as INT_MIN.
    for (; i < iEnd && fIsDigit(clStrVersion.at(i)); ++i)
        llValue = std::min<long long>(llValue * 10 + (clStrVersion.at(i).unicode() - '0'), static_cast<long long>(INT_MAX) + 1);
    if (fNegative)
        llValue = -llValue;
    const int iValue = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, llValue)));

    // Whatever follows the digits is skipped up to the divider: "5b.2" reads 5 and then 2. A part
    // without digits reads as 0.
    while (i < iEnd && clStrVersion.at(i) != QLatin1Char('.') && clStrVersion.at(i) != QLatin1Char(','))
        ++i;
    iPos = i < iEnd ? i + 1 : iEnd;
    return iValue;
}

int iCompareVersions(const QString& clStrVersion1, const QString& clStrVersion2)
{
    qsizetype iPos1 = 0;
    qsizetype iPos2 = 0;
    // Each read moves its position by at least one character, so the loop ends. "1.2" against
    // "1.2.7" stops after two equal pairs and answers 0.
    while (iPos1 < clStrVersion1.size() && iPos2 < clStrVersion2.size()) {
        const int iNumber1 = iReadVersionNumber(clStrVersion1, iPos1);
        const int iNumber2 = iReadVersionNumber(clStrVersion2, iPos2);
        if (iNumber1 != iNumber2)
            return iNumber1 < iNumber2 ? -1 : 1;
    }
    return 0;
}
