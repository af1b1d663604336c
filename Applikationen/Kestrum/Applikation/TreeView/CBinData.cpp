/*
 * Flattens a tree of entries into consecutive records, rebuilds the tree from them, and packs such
 * a stream with zlib behind its length. Nesting survives only through each record's level.
 * CBinData's dwAktUsedSize is the write position when serializing and the read position when
 * parsing, so parsing a whole stream has to start with it at 0. After writing, the buffer is
 * usually longer than the stream, and only the first dwAktUsedSize bytes count.
 */
#include "Applikationen/Kestrum/Applikation/TreeView/CBinData.h"

#include <QtEndian>

#include <zlib.h>

namespace {

constexpr qsizetype s_iTreeStateRecordHeader = 4;
constexpr qsizetype s_iTreeStateGrowth = 10000;
// zlib expands at most about 1032 to 1: a header that promises more than
// that of its data is not a value this program wrote.
constexpr qsizetype s_iTreeStateMaxRatio = 1032;

void vSerializeTreeStateLevel(const QList<TreeStateEntry*>& clList, CBinData& clBinData)
{
    for (const TreeStateEntry* pclEntry : clList) {
        clBinData.vAppendRecord(*pclEntry);
        vSerializeTreeStateLevel(pclEntry->children, clBinData);
    }
}

} // namespace

void CBinData::vAppendRecord(const TreeStateEntry& clEntry)
{
    // The caption ends at its first zero byte, as the stored text does.
    const qsizetype iTextLength = qstrnlen(clEntry.text.constData(), clEntry.text.size());
    const qsizetype iSize = iTextLength + 1 + s_iTreeStateRecordHeader;
    // Growing in large steps avoids a resize per record. A caption of 4 bytes needs 4 + 1 + 4 = 9
    // bytes, and the first such record grows an empty buffer to 10000. A record above 10000 bytes
    // adds its own size as well, so one step suffices.
    if (dwAktUsedSize + iSize > pvBinData.size())
        pvBinData.resize(pvBinData.size() + s_iTreeStateGrowth + (iSize > s_iTreeStateGrowth ? iSize : 0));
    // Taken after the resize, which may move the buffer.
    char* pcRecord = pvBinData.data() + dwAktUsedSize;
    qToLittleEndian<quint16>(clEntry.level, pcRecord);
    pcRecord[2] = static_cast<char>(clEntry.fSelected);
    pcRecord[3] = static_cast<char>(clEntry.fExpanded);
    memcpy(pcRecord + s_iTreeStateRecordHeader, clEntry.text.constData(), iTextLength);
    pcRecord[s_iTreeStateRecordHeader + iTextLength] = '\0';
    dwAktUsedSize += iSize;
}

void NavigationTreeState::vSerializeTreeState(const QList<TreeStateEntry*>& clList, CBinData& clBinData)
{
    vSerializeTreeStateLevel(clList, clBinData);
}

// Each call collects the entries of one level. For the levels 0, 1, 1, 0 the outer call reads the
// first 0, a nested call takes both 1s into its children and returns at the last 0, which the
// outer call appends as a sibling.
void NavigationTreeState::vParseTreeState(CBinData& clBinData, QList<TreeStateEntry*>& clList)
{
    const QByteArray& baData = clBinData.pvBinData;
    const qsizetype iEnd = baData.size();
    TreeStateEntry* pclLast = nullptr;
    while (clBinData.dwAktUsedSize + s_iTreeStateRecordHeader < iEnd) {
        const char* pcRecord = baData.constData() + clBinData.dwAktUsedSize;
        const quint16 uiLevel = qFromLittleEndian<quint16>(pcRecord);
        // The read position stays on this record, so the calling level reads it again and places
        // it.
        if (pclLast && uiLevel < pclLast->level)
            return;
        if (pclLast && uiLevel > pclLast->level) {
            vParseTreeState(clBinData, pclLast->children);
            continue;
        }
        const char* pcText = pcRecord + s_iTreeStateRecordHeader;
        const qsizetype iRoom = iEnd - clBinData.dwAktUsedSize - s_iTreeStateRecordHeader;
        const qsizetype iTextLength = qstrnlen(pcText, iRoom);
        if (iTextLength == iRoom) {
            // No zero byte before the end: a cut-off record.
            clBinData.dwAktUsedSize = iEnd;
            return;
        }
        auto* pclEntry = new TreeStateEntry;
        pclEntry->level = uiLevel;
        pclEntry->fSelected = static_cast<std::uint8_t>(pcRecord[2]);
        pclEntry->fExpanded = static_cast<std::uint8_t>(pcRecord[3]);
        pclEntry->text = QByteArray(pcText, iTextLength);
        // The list holds plain pointers to entries created here, and nothing in this function
        // frees them.
        clList.append(pclEntry);
        pclLast = pclEntry;
        clBinData.dwAktUsedSize += iTextLength + 1 + s_iTreeStateRecordHeader;
    }
    // Fewer bytes than a record header are left over: nothing to parse.
    clBinData.dwAktUsedSize = iEnd;
}

QByteArray NavigationTreeState::baCompress(const QByteArray& baStream)
{
    if (baStream.isEmpty())
        return QByteArray();
    const uLong ulUsed = static_cast<uLong>(baStream.size());
    uLongf ulCompressed = ulUsed + ulUsed / 1000 + 12;
    // compressBound is the bound zlib guarantees; the stored one may be smaller
    // for tiny streams.
    ulCompressed = qMax<uLongf>(ulCompressed, compressBound(ulUsed));
    QByteArray baValue(static_cast<qsizetype>(ulCompressed) + 4, '\0');
    // ulCompressed goes in as the room available and comes back as the size written, which the
    // truncate below relies on. A failure yields an empty value, the same as no state.
    if (compress2(reinterpret_cast<Bytef*>(baValue.data() + 4), &ulCompressed,
                  reinterpret_cast<const Bytef*>(baStream.constData()), ulUsed, 9)
        != Z_OK)
        return QByteArray();
    qToLittleEndian<quint32>(static_cast<quint32>(ulUsed), baValue.data());
    baValue.truncate(static_cast<qsizetype>(ulCompressed) + 4);
    return baValue;
}

bool NavigationTreeState::fUncompress(const QByteArray& baValue, QByteArray& baStream)
{
    baStream.clear();
    if (baValue.size() < 4)
        return false;
    const quint32 ulLength = qFromLittleEndian<quint32>(baValue.constData());
    const qsizetype iCompressed = baValue.size() - 4;
    // Checked before the buffer is allocated, so a damaged length cannot demand up to 4 GB. For
    // 100 compressed bytes the limit is 100 * 1032 + 64 = 103264.
    if (ulLength == 0 || static_cast<qsizetype>(ulLength) > iCompressed * s_iTreeStateMaxRatio + 64)
        return false;
    QByteArray baOut(static_cast<qsizetype>(ulLength), '\0');
    uLongf ulOut = ulLength;
    const int iResult = uncompress(reinterpret_cast<Bytef*>(baOut.data()), &ulOut,
                                   reinterpret_cast<const Bytef*>(baValue.constData() + 4),
                                   static_cast<uLong>(iCompressed));
    // A stream longer than the header says fails in uncompress for lack of room; a shorter one
    // succeeds there and is caught by comparing the lengths.
    if (iResult != Z_OK || ulOut != ulLength)
        return false;
    baStream = std::move(baOut);
    return true;
}
