/*
 * Writes each byte as two digits, high half first, and reads such pairs back; both directions
 * replace the output instead of extending it.
 */
#include "BasicTools/HexCoding.h"

#include <algorithm>

namespace {

int iDigitValue(QChar c)
{
    const int iCode = c.unicode();
    // 55 is the code of "A" less 10, so "A" gives 10 and "F" gives 15.
    return iCode >= '0' && iCode <= '9' ? iCode - '0' : iCode - 55;
}

} // namespace

void vHexEncode(QString& clStrOut, const QByteArray& baBytes, qsizetype iCount)
{
    clStrOut.clear();
    const qsizetype iEncoded = std::max<qsizetype>(1, std::min(iCount, baBytes.size()));
    // constData() of an empty array is its terminating zero.
    const char* pcBytes = baBytes.constData();
    static constexpr char s_acDigits[] = "0123456789ABCDEF";
    clStrOut.reserve(iEncoded * 2);
    for (qsizetype i = 0; i < iEncoded; ++i) {
        // Where char is signed, a byte from 0x80 on would otherwise shift to a negative table
        // index.
        const auto uc = static_cast<unsigned char>(pcBytes[i]);
        clStrOut += QLatin1Char(s_acDigits[uc >> 4]);
        clStrOut += QLatin1Char(s_acDigits[uc & 0x0F]);
    }
}

void vHexDecode(QByteArray& baOut, const QString& clStrText, qsizetype iLength)
{
    baOut.clear();
    const qsizetype iEnd = std::min(iLength, clStrText.size());
    // The test on i + 1 drops an unpaired last digit: "4A7" gives the single byte 0x4A.
    for (qsizetype i = 0; i + 1 < iEnd; i += 2) {
        const QChar cHigh = clStrText.at(i);
        const QChar cLow = clStrText.at(i + 1);
        if (cHigh > QLatin1Char('G') || cLow > QLatin1Char('G'))
            break;
        baOut += static_cast<char>(iDigitValue(cHigh) * 16 + iDigitValue(cLow));
    }
}
