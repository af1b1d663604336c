/*
 * Makes test data that is the same on every run, and reads a file to its end through a buffer of
 * fixed size.
 */
#include "TransferBytes.h"

#include "Platform/Internet/CInternetFile.h"

#include <vector>

QByteArray baTestBytes(qsizetype iSize)
{
    QByteArray baData(iSize, '\0');
    quint32 uiState = 12345;
    for (qsizetype i = 0; i < iSize; ++i) {
        // Unsigned arithmetic wraps at 32 bits. The top byte is taken because the low bits of such
        // a generator repeat after a short cycle.
        uiState = uiState * 1103515245u + 12345u;
        baData[i] = char(uiState >> 24);
    }
    return baData;
}

QByteArray baReadAll(CInternetFile& clFile, qint64 iPiece)
{
    QByteArray baData;
    std::vector<char> acBuffer(static_cast<size_t>(iPiece));
    // Zero and negative results both end the loop, so a failed read shows as missing bytes.
    for (qint64 iRead; (iRead = clFile.iRead(acBuffer.data(), iPiece)) > 0;)
        baData.append(acBuffer.data(), qsizetype(iRead));
    return baData;
}
