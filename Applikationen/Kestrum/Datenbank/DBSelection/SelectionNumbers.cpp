// Numbers of selection settings and values.
#include "Applikationen/Kestrum/Datenbank/DBSelection/SelectionNumbers.h"

#include <limits>

// Reads numbers character by character, so just the ASCII digits 0 to 9 count, whatever the
// locale. The two readers stop at the first other character, while fIsDecimalText refuses such
// text.
long lSelectionAtol(const QString& clStrText)
{
    qsizetype i = 0;
    while (i < clStrText.size() && (clStrText[i] == u' ' || clStrText[i] == u'\t'))
        ++i;
    bool fNegative = false;
    if (i < clStrText.size() && (clStrText[i] == u'-' || clStrText[i] == u'+'))
        fNegative = clStrText[i++] == u'-';
    long long llValue = 0;
    for (; i < clStrText.size() && clStrText[i] >= u'0' && clStrText[i] <= u'9'; ++i) {
        llValue = llValue * 10 + (clStrText[i].unicode() - u'0');
        if (llValue > std::numeric_limits<long>::max()) {
            llValue = std::numeric_limits<long>::max();
            break;
        }
    }
    return static_cast<long>(fNegative ? -llValue : llValue);
}

bool fIsDecimalText(const QString& clStrText)
{
    // The loop below would let an empty text pass.
    if (clStrText.isEmpty())
        return false;
    for (const QChar c : clStrText)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::uint32_t uSelectionMask(const QString& clStrText)
{
    std::uint64_t ullValue = 0;
    for (const QChar c : clStrText) {
        if (c < u'0' || c > u'9')
            break;
        const std::uint64_t ullDigit = c.unicode() - u'0';
        // Tested before multiplying, as the product could wrap. After 1844674407370955161 a digit
        // 5 still fits into 64 bits; a digit 6 does not and gives the full mask.
        if (ullValue > (std::numeric_limits<std::uint64_t>::max() - ullDigit) / 10)
            return std::numeric_limits<std::uint32_t>::max();
        ullValue = ullValue * 10 + ullDigit;
    }
    // Drops the upper half: 4294967297 becomes 1.
    return static_cast<std::uint32_t>(ullValue);
}
