// Block sizing of SDB block files.
#include "Applikationen/Kestrum/Applikation/SDB/SDBBlockSizing.h"

#include <algorithm>
#include <vector>

namespace {

constexpr quint32 s_ulSDBMaxBlockBytes = 65535;

// The sums of the lengths before each record and of all: a block's bytes
// are the difference of two of them, so a candidate costs one step per block
// instead of one per record.
std::vector<quint64> clSDBLengthSums(const QList<quint32>& clAryLengths)
{
    std::vector<quint64> clArySums(static_cast<size_t>(clAryLengths.size()) + 1, 0);
    for (qsizetype i = 0; i < clAryLengths.size(); ++i)
        clArySums[static_cast<size_t>(i) + 1] = clArySums[static_cast<size_t>(i)] + clAryLengths.at(i);
    return clArySums;
}

// Feasible: no block of r records exceeds 65535 bytes and at least one fits the block size.
bool fSDBCandidateFits(const std::vector<quint64>& clArySums, quint32 uRecordsPerBlock, quint16 wBlockSize)
{
    bool fFits = false;
    const size_t uCount = clArySums.size() - 1;
    for (size_t uStart = 0; uStart < uCount; uStart += uRecordsPerBlock) {
        const quint64 ulBlockSum = clArySums[std::min<size_t>(uStart + uRecordsPerBlock, uCount)] - clArySums[uStart];
        if (ulBlockSum > s_ulSDBMaxBlockBytes)
            return false;
        if (ulBlockSum <= wBlockSize)
            fFits = true;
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
    const std::vector<quint64> clArySums = clSDBLengthSums(clSizing.clAryLengths);
    for (;;) {
        for (quint32 r = ulStart; r < ulEnd; ++r) {
            if (fSDBCandidateFits(clArySums, r, clSizing.wBlockSize))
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
