// One field of the SDB store and its files.
#include "Applikationen/Kestrum/Applikation/SDB/CSDBField.h"

#include "Applikationen/Kestrum/Applikation/SDB/CSDBException.h"
#include "Applikationen/Kestrum/Applikation/SDB/SDBBlockSizing.h"
#include "Applikationen/Kestrum/Applikation/SDB/SDBDataFile.h"
#include "Applikationen/Kestrum/Applikation/SDB/SDBInfoBytes.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CSafeFile.h"
#include "Platform/System/CCodePage.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// The largest length that a 16-bit block size can hold.
constexpr quint32 s_ulSDBFieldMaxValueBytes = 65535;
// The numbers run from 0 to 254 and so fit the one byte per record of the table.
constexpr int s_iSDBFieldMaxDistinct = 255;
// Counts each distinct value with its two offset bytes, which keeps the offset of every value
// below 65536 and so within 16 bits.
constexpr quint32 s_ulSDBFieldMaxDictionary = 0x10000;

bool fIsSDBFieldSpace(char c)
{
    // The C locale's white space: a no-break space (A0) is part of the value.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value without leading and trailing white space, or one blank when
// nothing is left.
QByteArrayView baSDBFieldStored(QByteArrayView baValue)
{
    const char* pcBegin = baValue.data();
    const char* pcEnd = pcBegin + baValue.size();
    while (pcBegin < pcEnd && fIsSDBFieldSpace(*pcBegin))
        ++pcBegin;
    while (pcEnd > pcBegin && fIsSDBFieldSpace(pcEnd[-1]))
        --pcEnd;
    // The result is a view into the given bytes or onto a constant blank, so those bytes must
    // outlive it. It is at least one byte long, which fTryByteTable relies on when it reads the
    // first byte.
    return pcBegin == pcEnd ? QByteArrayView(" ", 1) : QByteArrayView(pcBegin, pcEnd - pcBegin);
}

// The low byte goes first whatever the machine's order: 300 is appended as 2C 01.
void vAppendSDBWord(QByteArray& baPayload, quint16 wValue)
{
    const char acBytes[2] = {static_cast<char>(wValue & 0xFF), static_cast<char>(wValue >> 8)};
    baPayload.append(acBytes, 2);
}

} // namespace

// The workspace, the data view id, the record count and the prepared files are not copied here;
// they have to be set for the copy before it can write or delete files.
CSDBField::CSDBField(const CSDBField& other)
    : m_clValues(other.m_clValues),
      m_clStrName(other.m_clStrName),
      m_lType(other.m_lType),
      m_wBlockSize(other.m_wBlockSize),
      m_lFieldBindingId(other.m_lFieldBindingId),
      m_clStrSdbDirectory(other.m_clStrSdbDirectory)
{
}

// Data view 3 and binding 7 give "qkDB3_7". The names are built anew on each call, so a change of
// either id between writing and deleting would lead to other files.
QString CSDBField::cStrGetBaseName() const
{
    return QStringLiteral("qkDB%1_%2").arg(QString::number(m_lDataViewId), QString::number(m_lFieldBindingId));
}

QString CSDBField::cStrPath(const QString& clStrName) const
{
    return m_clStrSdbDirectory + QLatin1Char('/') + clStrName;
}

// An entry is nine fixed bytes and the name: binding id (4), records per block (2), storage kind,
// type and name length (1 each), numbers in little-endian order. vSave writes the same layout, so
// both must change together. If reading the name fails, the fields before it have already been
// replaced.
void CSDBField::vLoad(CSafeFile* pclFile, CFileWorkspace* pclWorkspace)
{
    try {
        m_pclWorkspace = pclWorkspace;
        uchar acEntry[9];
        vReadSDBInfoBytes(pclFile, acEntry, sizeof acEntry);
        m_lFieldBindingId = qFromLittleEndian<qint32>(acEntry);
        m_wRecordsPerBlock = qFromLittleEndian<quint16>(acEntry + 4);
        m_lStorageKind = acEntry[6];
        m_lType = acEntry[7];
        QByteArray baName(acEntry[8], '\0');
        vReadSDBInfoBytes(pclFile, baName.data(), static_cast<unsigned>(baName.size()));
        m_clStrName = CCodePage::clStrFromAnsi(baName);
    } catch (const CException& clError) {
        throw CSDBException(QStringLiteral("Fehler in CSDBField::vLoad(CSafeFile*, CFileWorkspace*)"), clError);
    }
}

// Storage kind and records per block are settled by vPrepareFiles, so a save before it would
// record their earlier values. A field named "Ort" takes 9 + 3 = 12 bytes.
void CSDBField::vSave(CSafeFile* pclFile, unsigned long* pulBytes)
{
    try {
        // The length is one byte: a longer name is cut, so the entry stays readable.
        const QByteArray baName = CCodePage::baToAnsi(m_clStrName).left(255);
        QByteArray baEntry(9, '\0');
        qToLittleEndian(static_cast<qint32>(m_lFieldBindingId), baEntry.data());
        qToLittleEndian(m_wRecordsPerBlock, baEntry.data() + 4);
        baEntry[6] = static_cast<char>(m_lStorageKind & 0xFF);
        baEntry[7] = static_cast<char>(m_lType & 0xFF);
        baEntry[8] = static_cast<char>(baName.size());
        baEntry += baName;
        vWriteSDBInfoBytes(pclFile, baEntry.constData(), static_cast<unsigned>(baEntry.size()), pulBytes);
    } catch (const CException& clError) {
        throw CSDBException(QStringLiteral("Fehler in CSDBField::vSave(CSafeFile* , unsigned long* )"), clError);
    }
}

// Trims the values and lays them end to end in m_baStored, with start and length of each, for both
// storage kinds to build on. The block size only grows here: it begins at its present value and
// rises to the longest value found.
void CSDBField::vPrepareValues()
{
    const qsizetype iCount = m_clValues.iSize();
    // The last record's index doubles as the mark for "no estimate yet" and remains when all
    // values fit into one block.
    m_wStartEstimate = static_cast<quint16>(m_wRecordCount - 1);
    const quint16 wNoEstimate = m_wStartEstimate;
    m_ulTotalLength = 0;
    quint32 ulLongest = m_wBlockSize;
    // The bytes of the values at most, one blank for an empty value: the
    // room is made once and cut to what was written at the end.
    m_baStored = QByteArray(m_clValues.iBytes() + iCount, Qt::Uninitialized);
    char* const pcStored = m_baStored.data();
    quint32 ulWritten = 0;
    m_clAryStarts.clear();
    m_clAryStarts.reserve(iCount);
    m_clAryLengths.clear();
    m_clAryLengths.reserve(iCount);
    for (qsizetype i = 0; i < iCount; ++i) {
        m_clAryStarts.append(ulWritten);
        const QByteArrayView baStored = baSDBFieldStored(m_clValues.baValue(i));
        const quint32 ulLength = static_cast<quint32>(baStored.size());
        std::memcpy(pcStored + ulWritten, baStored.data(), baStored.size());
        ulWritten += ulLength;
        // Block offsets and block sizes are 16-bit: a longer value fits no file.
        if (ulLength > s_ulSDBFieldMaxValueBytes)
            THROW_SDB(QStringLiteral("Der Wert in Zeile %1 des Feldes \"%2\" ist länger als 65535 Bytes")
                          .arg(QString::number(i + 1), m_clStrName));
        m_clAryLengths.append(ulLength);
        m_ulTotalLength += ulLength;
        if (ulLength > ulLongest)
            ulLongest = ulLength;
        // The first record that takes the total past the block size sets the estimate to two
        // thirds of its index. With a block size of 100 and values of 30 bytes the total reaches
        // 120 at index 3, which gives 2.
        if (m_ulTotalLength > m_wBlockSize && m_wStartEstimate == wNoEstimate)
            m_wStartEstimate = static_cast<quint16>(static_cast<quint16>(2 * i) / 3);
    }
    m_baStored.truncate(ulWritten);
    // The cast loses nothing, since longer values have thrown above.
    m_wBlockSize = static_cast<quint16>(ulLongest);
}

// Stores each distinct value once and one byte per record with its number. "A", "BC", "A" give the
// table 00 01 00 and a dictionary of the offsets 0 and 1 followed by "ABC", 7 bytes in all.
bool CSDBField::fTryByteTable()
{
    std::array<QList<int>, 256> clAryBuckets;
    QList<int> clAryDistinct; // record index of each distinct value's first occurrence
    quint32 ulDictionary = 0;
    const qsizetype iCount = m_clAryLengths.size();
    QByteArray baTable(iCount, '\0');
    for (qsizetype i = 0; i < iCount; ++i) {
        const char* pcValue = pcStored(i);
        const quint32 ulLength = m_clAryLengths.at(i);
        // Values are compared only with earlier ones that share their first byte. The cast to
        // uchar keeps bytes from 80 upwards from becoming negative indexes.
        QList<int>& clBucket = clAryBuckets[static_cast<uchar>(pcValue[0])];
        int iNumber = -1;
        for (const int iDistinct : clBucket) {
            const int iFirst = clAryDistinct.at(iDistinct);
            if (m_clAryLengths.at(iFirst) == ulLength && std::memcmp(pcStored(iFirst), pcValue, ulLength) == 0) {
                iNumber = iDistinct;
                break;
            }
        }
        if (iNumber < 0) {
            iNumber = static_cast<int>(clAryDistinct.size());
            clAryDistinct.append(static_cast<int>(i));
            clBucket.append(iNumber);
            ulDictionary += ulLength + 2;
            // Giving up here, at the 256th distinct value or an oversized dictionary, has changed
            // no member yet, so vPrepareFiles can go on to the block files.
            if (clAryDistinct.size() > s_iSDBFieldMaxDistinct || ulDictionary > s_ulSDBFieldMaxDictionary)
                return false;
        }
        baTable[i] = static_cast<char>(iNumber);
    }
    m_lStorageKind = s_lKindByteTable;
    // For this storage kind the member holds the number of distinct values, not records per block.
    m_wRecordsPerBlock = static_cast<quint16>(clAryDistinct.size());
    QByteArray baDictionary;
    baDictionary.reserve(ulDictionary);
    quint32 ulOffset = 0;
    // Offsets count from the first value byte behind the offset list, not from the start of the
    // file, so the first one is 0.
    for (const int iRecord : clAryDistinct) {
        vAppendSDBWord(baDictionary, static_cast<quint16>(ulOffset));
        ulOffset += m_clAryLengths.at(iRecord);
    }
    for (const int iRecord : clAryDistinct)
        baDictionary.append(pcStored(iRecord), m_clAryLengths.at(iRecord));
    vAddPrepared(cStrGetBaseName() + QStringLiteral("_btb.sdb"), baTable);
    vAddPrepared(cStrGetBaseName() + QStringLiteral(".sdb"), baDictionary);
    return true;
}

// Splits the stored values into files of equally many records, the last one perhaps with fewer,
// and collects the offsets of all records in one further file. It needs the lengths, total and
// estimate from vPrepareValues.
void CSDBField::vPrepareBlockFiles()
{
    m_lStorageKind = s_lKindBlockFiles;
    SSDBBlockSizing clSizing{m_clAryLengths, m_ulTotalLength, m_wBlockSize, m_wStartEstimate};
    m_wRecordsPerBlock = wSDBRecordsPerBlock(clSizing);
    // Besides reporting the misfit, this keeps the loop below from running forever with a step of
    // 0.
    if (m_wRecordsPerBlock == 0)
        THROW_SDB(QStringLiteral("Die Werte des Feldes \"%1\" passen in keine Blockdatei").arg(m_clStrName));
    const QString clStrBase = cStrGetBaseName();
    const qsizetype iCount = m_clAryLengths.size();
    QByteArray baOffsets(2 * iCount, Qt::Uninitialized);
    // The values of a block follow one another in the stored bytes.
    int iBlock = 0;
    // Five records at two per block give the files _0, _1 and _2 with records 0 to 1, 2 to 3 and
    // 4. Offsets start again at 0 in each block: lengths 3 and 4 give 0 and 3. The offset file has
    // two bytes per record, here 10.
    for (qsizetype iFirst = 0; iFirst < iCount; iFirst += m_wRecordsPerBlock) {
        const qsizetype iEnd = std::min<qsizetype>(iFirst + m_wRecordsPerBlock, iCount);
        quint16 wOffset = 0;
        for (qsizetype i = iFirst; i < iEnd; ++i) {
            qToLittleEndian(wOffset, baOffsets.data() + 2 * i);
            wOffset = static_cast<quint16>(wOffset + m_clAryLengths.at(i));
        }
        // A block ends where the next one starts; the last has no successor and ends with the
        // stored bytes.
        const qsizetype iBytes = iEnd < iCount ? m_clAryStarts.at(iEnd) - m_clAryStarts.at(iFirst)
                                               : static_cast<qsizetype>(m_baStored.size()) - m_clAryStarts.at(iFirst);
        vAddPrepared(QStringLiteral("%1_%2.sdb").arg(clStrBase, QString::number(iBlock++)), QByteArray(pcStored(iFirst), iBytes));
    }
    vAddPrepared(clStrBase + QStringLiteral("_off.sdb"), baOffsets);
}

// Only queues the file; the path is fixed now, so a later change of the directory does not reach
// it.
void CSDBField::vAddPrepared(const QString& clStrName, const QByteArray& baPayload)
{
    m_clAryPrepared.append({cStrPath(clStrName), baPayload, std::nullopt});
}

// Emptying the list first keeps a repeated call from queuing files twice. The values must be
// prepared before either storage kind is tried.
void CSDBField::vPrepareFiles()
{
    m_clAryPrepared.clear();
    vPrepareValues();
    if (!fTryByteTable())
        vPrepareBlockFiles();
    // The prepared files hold their own copies of the bytes, so the working data can go before
    // anything is written.
    m_baStored.clear();
    m_clAryStarts.clear();
}

// Needs the workspace to be set. The list is emptied only after the writing has returned, so an
// exception leaves the prepared files in place.
void CSDBField::vWritePreparedFiles()
{
    vWriteSDBDataFiles(m_pclWorkspace, m_clAryPrepared);
    m_clAryPrepared.clear();
}

void CSDBField::vWriteFiles()
{
    vPrepareFiles();
    vWritePreparedFiles();
}

// Works the names out from the storage kind and the counts without looking at the disk. vLoad does
// not read the record count, so it must be set separately.
void CSDBField::vGetFileNames(QStringList& clStrAryNames) const
{
    const QString clStrBase = cStrGetBaseName();
    clStrAryNames.clear();
    if (m_lStorageKind == s_lKindBlockFiles) {
        clStrAryNames.append(clStrBase + QStringLiteral("_off.sdb"));
        // Rounds up so that a partly filled last block counts: 10 records at 4 per block give 13 /
        // 4 = 3 files. With 0 records per block only the offset file is named.
        const int iBlocks =
            m_wRecordsPerBlock == 0 ? 0 : (m_wRecordCount + m_wRecordsPerBlock - 1) / m_wRecordsPerBlock;
        for (int k = 0; k < iBlocks; ++k)
            clStrAryNames.append(QStringLiteral("%1_%2.sdb").arg(clStrBase, QString::number(k)));
    } else if (m_lStorageKind == s_lKindByteTable) {
        clStrAryNames.append(clStrBase + QStringLiteral(".sdb"));
        clStrAryNames.append(clStrBase + QStringLiteral("_btb.sdb"));
    } else {
        THROW_SDB(QStringLiteral("Unbekannter Felddateityp"));
    }
}

// All names are collected before the first deletion, so an unknown storage kind throws with no
// file deleted. The result of fDelete is not used.
void CSDBField::vDeleteFiles() const
{
    QStringList clStrAryNames;
    vGetFileNames(clStrAryNames);
    for (const QString& clStrName : clStrAryNames)
        m_pclWorkspace->fDelete(cStrPath(clStrName));
}
