// Block sizing of SDB block files.
#include "Applikationen/Kestrum/Applikation/SDB/SDBBlockSizing.h"

#include <algorithm>

namespace {

constexpr quint32 s_ulSDBMaxBlockBytes = 65535;

// Feasible: no block of r records exceeds 65535 bytes and at least one fits the block size.
bool fSDBCandidateFits(const QList<quint32>& clAryLengths, quint32 uRecordsPerBlock, quint16 wBlockSize)
{
    bool fFits = false;
    quint32 ulBlockSum = 0;
    const qsizetype iCount = clAryLengths.size();
    for (qsizetype i = 0; i < iCount; ++i) {
        ulBlockSum += clAryLengths.at(i);
        if (ulBlockSum > s_ulSDBMaxBlockBytes)
            return false;
        if ((i + 1) % uRecordsPerBlock == 0 || i == iCount - 1) {
            if (ulBlockSum <= wBlockSize)
                fFits = true;
            ulBlockSum = 0;
        }
    }
    return fFits;
}

} // namespace

quint16 wSDBRecordsPerBlock(const SSDBBlockSizing& clSizing)
{
    const quint32 ulCount = static_cast<quint32>(clSizing.clAryLengths.size());
    if (ulCount <= 1
        || (static_cast<double>(clSizing.ulTotalLength) < 1.3 * clSizing.wBlockSize
            && clSizing.ulTotalLength <= s_ulSDBMaxBlockBytes))
        return static_cast<quint16>(ulCount);
    // A start of 0 (the first or second value alone is over the block size)
    // would try blocks of no record; one record per block is the least.
    quint32 ulStart = std::max<quint32>(clSizing.wStartEstimate, 1);
    quint32 ulEnd = ulCount; // exclusive
    for (;;) {
        for (quint32 r = ulStart; r < ulEnd; ++r) {
            if (fSDBCandidateFits(clSizing.clAryLengths, r, clSizing.wBlockSize))
                return static_cast<quint16>(r);
        }
        // Only a value over 65535 bytes or over the block size fails at one
        // record per block: no candidate is left.
        if (ulStart == 1)
            return 0;
        ulEnd = ulStart;
        ulStart = std::max<quint32>(ulStart / 2, 1);
    }
}
