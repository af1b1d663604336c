/*
 * Works on QString values without keeping any state, so the functions can be called in any order.
 * The editing functions change the caller's text in place, while the tests and the counter only
 * read it. The character tests build on each other: the hex text test asks the hex digit test for
 * each character, which in turn asks the decimal one.
 */
#include "BasicTools/StringTools.h"

#include "Exception/CheckReport.h"
#include "Platform/System/CCodePage.h"

#include <algorithm>
#include <cstring>

bool fTrimTrailingBlanks(QString& clStrText)
{
    // The limit is exclusive: 255 characters are still trimmed, 256 are refused before anything
    // changes.
    if (clStrText.size() >= 256) {
        PELLMOOR_UNDEFINED_STATE();
        return false;
    }
    qsizetype iEnd = clStrText.size();
    // Testing iEnd before at() keeps the index valid for an empty or all-blank text. "ab" with two
    // blanks goes from 4 to 2; a tab ends the loop, as only the blank counts.
    while (iEnd > 0 && clStrText.at(iEnd - 1) == QLatin1Char(' '))
        --iEnd;
    clStrText.truncate(iEnd);
    return true;
}

bool fIsLengthInRange(const QString& clStrText, qsizetype iMin, qsizetype iMax)
{
    // A null QString also has size 0, so without the first test it would pass whenever iMin is 0.
    // An empty but non-null text does pass then.
    return !clStrText.isNull() && clStrText.size() >= iMin && clStrText.size() <= iMax;
}

qsizetype iCountChar(const QString& clStrText, QChar c)
{
    return clStrText.count(c);
}

void vAppendBytes(QString& clStrText, const char* pcBytes, qsizetype iCount)
{
    // A negative count must stop here, since the cast to size_t below would turn it into a huge
    // length.
    if (!pcBytes || iCount <= 0)
        return;
    // The search is bounded by iCount, so the bytes need no closing zero. For "ab", a zero byte
    // and "c" with iCount 4, two bytes are converted.
    const auto* pcZero = static_cast<const char*>(std::memchr(pcBytes, 0, static_cast<std::size_t>(iCount)));
    clStrText += CCodePage::clStrFromAnsi(pcBytes, pcZero ? pcZero - pcBytes : iCount);
}

void vReplaceChar(QString& clStrText, qsizetype iLength, QChar c, QChar cReplacement)
{
    // A length beyond the text is cut to its size, and a negative one leaves the loop without a
    // pass.
    const qsizetype iEnd = std::min(iLength, clStrText.size());
    for (qsizetype i = 0; i < iEnd; ++i)
        if (clStrText.at(i) == c)
            clStrText[i] = cReplacement;
}

void vLineBreaksToBlanks(QString& clStrText)
{
    QString clStrResult;
    clStrResult.reserve(clStrText.size());
    for (qsizetype i = 0; i < clStrText.size(); ++i) {
        const QChar c = clStrText.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            clStrResult += c;
            continue;
        }
        clStrResult += QLatin1Char(' ');
        // The other half of a CR LF or LF CR pair goes with it.
        const QChar cPartner = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
        // Only the opposite character is swallowed, so two equal breaks stay two blanks: CR LF CR
        // LF gives two, and CR CR LF also gives two (a lone CR, then a pair).
        if (i + 1 < clStrText.size() && clStrText.at(i + 1) == cPartner)
            ++i;
    }
    clStrText = clStrResult;
}

bool fIsDigit(QChar c)
{
    // ASCII digits only, unlike QChar::isDigit, which accepts other Unicode digits.
    // iReadVersionNumber relies on this when it subtracts '0'.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool fIsHexDigit(QChar c)
{
    return fIsDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool fIsHexText(const QString& clStrText)
{
    return std::all_of(clStrText.cbegin(), clStrText.cend(), fIsHexDigit);
}
