// An independent reader of SDB files for the tests, written from the file
// layout alone: header, zlib payloads, info file, byte tables and blocks.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <zlib.h>

#include <gtest/gtest.h>

namespace SDBTestReader {

inline quint32 ulBigEndian(const QByteArray& ba, int i)
{
    // Each byte goes through uchar first: a plain char of 0x80 or more may be negative, and its
    // sign bits would spill into the higher bytes.
    return (quint32(uchar(ba[i])) << 24) | (quint32(uchar(ba[i + 1])) << 16) | (quint32(uchar(ba[i + 2])) << 8)
           | quint32(uchar(ba[i + 3]));
}

inline quint32 ulLittle(const QByteArray& ba, int i, int iBytes)
{
    quint32 ul = 0;
    // Starts at the highest byte, so the bytes 34 12 give 0x1234. At most 4 bytes fit the result.
    for (int k = iBytes - 1; k >= 0; --k)
        ul = (ul << 8) | uchar(ba[i + k]);
    return ul;
}

// The payload of one file, checked against its header.
inline QByteArray baPayload(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly)) {
        // A missing file fails the test but returns an empty payload, so the caller has to cope
        // with one.
        ADD_FAILURE() << "missing " << clStrPath.toStdString();
        return {};
    }
    const QByteArray ba = clFile.readAll();
    EXPECT_GE(ba.size(), 12);
    const QByteArray baMagic = ba.left(4);
    // Both header lengths are big-endian, unlike the numbers inside the payloads: first the
    // unpacked length, then the bytes stored after the 12-byte header.
    const quint32 ulLength = ulBigEndian(ba, 4);
    const quint32 ulStored = ulBigEndian(ba, 8);
    EXPECT_EQ(quint32(ba.size() - 12), ulStored) << clStrPath.toStdString();
    if (baMagic == "RAW!") {
        EXPECT_EQ(ulLength, ulStored);
        return ba.mid(12);
    }
    EXPECT_EQ(baMagic, QByteArray("ZIP!"));
    // A packed payload has to be strictly smaller than its content; equal lengths are accepted for
    // RAW! alone.
    EXPECT_LT(ulStored, ulLength);
    QByteArray baOut(qsizetype(ulLength), '\0');
    // uncompress takes the buffer's capacity from ulOut and puts the number of bytes written
    // there, which is why it is compared once more below.
    uLongf ulOut = ulLength;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(baOut.data()), &ulOut,
                         reinterpret_cast<const Bytef*>(ba.constData() + 12), ulStored),
              Z_OK);
    EXPECT_EQ(ulOut, ulLength);
    return baOut;
}

struct SField {
    quint32 ulId = 0;
    // The meaning depends on iKind: records per block for 101, number of distinct values for 102.
    quint32 ulPerBlock = 0;
    int iKind = 0;
    int iType = 0;
    QByteArray baName;
    QList<QByteArray> clAryValues;
};

struct STable {
    quint32 ulRecords = 0;
    QList<SField> clAryFields;
};

// Reads every field of data view lId in the folder, values included.
inline STable clRead(const QString& clStrFolder, long lId)
{
    const QDir clDir(clStrFolder);
    const QByteArray baInfo = baPayload(clDir.filePath(QStringLiteral("qkDB%1_inf.sdb").arg(lId)));
    STable clTable;
    // Two 16-bit counts open the info file; with less than that, such as after a failed read, the
    // table stays empty.
    if (baInfo.size() < 4)
        return clTable;
    clTable.ulRecords = ulLittle(baInfo, 0, 2);
    const quint32 ulFields = ulLittle(baInfo, 2, 2);
    int i = 4;
    for (quint32 f = 0; f < ulFields; ++f) {
        SField clField;
        clField.ulId = ulLittle(baInfo, i, 4);
        clField.ulPerBlock = ulLittle(baInfo, i + 4, 2);
        clField.iKind = uchar(baInfo[i + 6]);
        clField.iType = uchar(baInfo[i + 7]);
        const int iNameLength = uchar(baInfo[i + 8]);
        clField.baName = baInfo.mid(i + 9, iNameLength);
        // The fixed part takes 4 + 2 + 1 + 1 + 1 = 9 bytes, so an entry with a name of 4 bytes
        // moves i on by 13.
        i += 9 + iNameLength;
        const QString clStrBase = clDir.filePath(QStringLiteral("qkDB%1_%2").arg(QString::number(lId), QString::number(clField.ulId)));
        if (clField.iKind == 102) {
            const QByteArray baTable = baPayload(clStrBase + "_btb.sdb");
            const QByteArray baDictionary = baPayload(clStrBase + ".sdb");
            const quint32 ulCount = clField.ulPerBlock;
            QList<QByteArray> clAryDistinct;
            for (quint32 k = 0; k < ulCount; ++k) {
                // The dictionary begins with one 16-bit start per value, counted from the end of
                // that start table. For the values "ab" and "c" the starts are 0 and 2, the file
                // has 4 + 3 bytes, and the last value ends at 7 - 4 = 3.
                const quint32 ulStart = ulLittle(baDictionary, int(2 * k), 2);
                const quint32 ulEnd = k + 1 < ulCount ? ulLittle(baDictionary, int(2 * k + 2), 2)
                                                      : quint32(baDictionary.size()) - 2 * ulCount;
                clAryDistinct.append(baDictionary.mid(qsizetype(2 * ulCount + ulStart), qsizetype(ulEnd - ulStart)));
            }
            EXPECT_EQ(quint32(baTable.size()), clTable.ulRecords);
            // One byte per record picks its value; value() gives an empty array for an index
            // beyond the dictionary.
            for (const char c : baTable)
                clField.clAryValues.append(clAryDistinct.value(uchar(c)));
        } else {
            EXPECT_EQ(clField.iKind, 101);
            const QByteArray baOffsets = baPayload(clStrBase + "_off.sdb");
            EXPECT_EQ(quint32(baOffsets.size()), 2 * clTable.ulRecords);
            const quint32 r = clField.ulPerBlock;
            // With r = 0 the loop would neither advance nor be able to divide. With 7 records and
            // r = 3 it reads blocks 0, 1 and 2, the last holding one record.
            for (quint32 ulFirst = 0; r > 0 && ulFirst < clTable.ulRecords; ulFirst += r) {
                const QByteArray baBlock = baPayload(clStrBase + QStringLiteral("_%1.sdb").arg(ulFirst / r));
                const quint32 ulLast = std::min(ulFirst + r, clTable.ulRecords);
                for (quint32 n = ulFirst; n < ulLast; ++n) {
                    const quint32 ulStart = ulLittle(baOffsets, int(2 * n), 2);
                    // The offset table covers the whole field, but its positions count from the
                    // start of each block. The last record of a block therefore ends at the
                    // block's size, not at the next offset.
                    const quint32 ulEnd = n + 1 < ulLast ? ulLittle(baOffsets, int(2 * n + 2), 2) : quint32(baBlock.size());
                    clField.clAryValues.append(baBlock.mid(ulStart, ulEnd - ulStart));
                }
            }
        }
        clTable.clAryFields.append(clField);
    }
    // The field entries have to use up the info file to its last byte.
    EXPECT_EQ(i, baInfo.size());
    return clTable;
}

} // namespace SDBTestReader
