// Reading the whole number a text starts with the way strtol (base 10) does:
// leading blanks, an optional sign, then digits; a text without digits reads
// 0. Stored parameter texts are read this way, so "12abc" counts as 12.
#pragma once

#include <QString>

#include <climits>

// The number and, when asked, the index of the first character after it (0
// when no digits were read, as strtol leaves its end pointer at the start).
inline long lLeadingLong(const QString& clStrText, qsizetype* piEnd = nullptr)
{
    qsizetype i = 0;
    while (i < clStrText.size() && (clStrText[i] == u' ' || (clStrText[i] >= u'\t' && clStrText[i] <= u'\r')))
        ++i;
    bool fNegative = false;
    if (i < clStrText.size() && (clStrText[i] == u'-' || clStrText[i] == u'+'))
        fNegative = clStrText[i++] == u'-';
    const qsizetype iDigits = i;
    long long llValue = 0;
    for (; i < clStrText.size() && clStrText[i] >= u'0' && clStrText[i] <= u'9'; ++i)
        if (llValue <= static_cast<long long>(INT_MAX) + 1)
            llValue = llValue * 10 + (clStrText[i].unicode() - u'0');
    if (piEnd)
        *piEnd = i == iDigits ? 0 : i;
    if (i == iDigits)
        return 0;
    // Stored values are 32-bit on the platforms the data came from.
    if (fNegative)
        return llValue > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<long>(-llValue);
    return llValue > INT_MAX ? INT_MAX : static_cast<long>(llValue);
}
