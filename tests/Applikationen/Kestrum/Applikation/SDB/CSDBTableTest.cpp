/*
 * Stores fields through CSDBTable and a file workspace and checks the committed files, either byte
 * for byte or through SDBTestReader, which decodes them without the table class. A test opens a
 * table under a view number, adds, updates or removes fields, writes the info file and then
 * commits; the number and the field id go into the file names. A field is kept either as a byte
 * table (kind 102: a dictionary plus one index byte per record) or in blocks with an offset file
 * (kind 101), depending on the number and length of its distinct values. Changes to a committed
 * table use a new workspace and a new table object on the same directory.
 */
#include "Applikationen/Kestrum/Applikation/SDB/CSDBTable.h"

#include "Applikationen/Kestrum/Applikation/SDB/CSDBException.h"
#include "Applikationen/Kestrum/Applikation/SDB/CSDBField.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"
#include "support/TempDirFixture.h"
#include "SDBTestReader.h"

#include <QDir>
#include <QFile>

#include <zlib.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Lets letters and numbers be mixed in one list. Each entry is cut to its low byte, so 0x9C can be
// written as it stands, but a value above 255 would lose its upper part.
QByteArray baSDBBytes(std::initializer_list<int> clBytes)
{
    QByteArray ba;
    for (const int i : clBytes)
        ba.append(static_cast<char>(i));
    return ba;
}

// Supplies the target directory, the current workspace and short ways to build fields and list the
// files written.
class CSDBTableTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        QDir().mkpath(sdb());
        vNewWorkspace();
    }

    QString sdb() const { return path("Sdb"); }
    QString sdbFile(const QString& clStrName) const { return QDir(sdb()).filePath(clStrName); }
    // Replacing the pointer destroys the previous workspace, so a table opened on that one must
    // not be used any more. The tests open a new CSDBTable after each call.
    void vNewWorkspace() { m_pclWorkspace = std::make_unique<CFileWorkspace>(path("Temp")); }
    // Commits without a callback and expects 0 for success. A failed assertion ends this helper
    // while the calling test goes on.
    void vCommit() { ASSERT_EQ(m_pclWorkspace->iCommit(nullptr, false), 0); }

    // Builds a field with one value per record. The table methods take fields by non-const
    // reference and may empty them, so the tests keep each field in a variable and do not count on
    // its values afterwards.
    static CSDBField clField(long lId, const QString& clStrName, int iType, const QStringList& clStrAryValues)
    {
        CSDBField clField(lId);
        clField.vSetName(clStrName);
        clField.vSetType(iType);
        for (const QString& clStrValue : clStrAryValues)
            clField.clGetValues().vAppend(clStrValue);
        return clField;
    }

    // Gives iCount different values, "0" up to iCount - 1, which sets the number of distinct
    // values exactly.
    static QStringList clStrAryNumbers(int iCount, const QString& clStrPrefix = QString())
    {
        QStringList clStrAry;
        for (int i = 0; i < iCount; ++i)
            clStrAry.append(clStrPrefix + QString::number(i));
        return clStrAry;
    }

    QStringList clStrAryFiles() const
    {
        // Hidden files are listed too, so a leftover under a hidden name would break the
        // comparison. Sorting by name keeps the result independent of the file system.
        return QDir(sdb()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<CFileWorkspace> m_pclWorkspace;
};

TEST_F(CSDBTableTest, ByteTableFieldAndInfoFileByteForByte)
{
    CSDBTable clTable(sdb());
    clTable.vOpen(7, m_pclWorkspace.get());
    // The values are trimmed before they are compared, so " a", "b<tab>" and "a" become a, b, a:
    // two dictionary entries and the indexes 0, 1, 0.
    CSDBField clPreis = clField(12, "Preis", 3, {" a", "b\t", "a"});
    clTable.vAddField(clPreis);
    clTable.vWriteInfoFile();
    vCommit();

    // Twelve bytes of header come first: the mark and the payload length twice, highest byte
    // first. The payload is one index per record.
    EXPECT_EQ(readFile(sdbFile("qkDB7_12_btb.sdb")),
              baSDBBytes({'R', 'A', 'W', '!', 0, 0, 0, 3, 0, 0, 0, 3, 0, 1, 0}));
    // The dictionary holds a two-byte offset per entry, 0 and 1, followed by the joined texts
    // "ab": 2 * 2 + 2 = 6 bytes.
    EXPECT_EQ(readFile(sdbFile("qkDB7_12.sdb")),
              baSDBBytes({'R', 'A', 'W', '!', 0, 0, 0, 6, 0, 0, 0, 6, 0, 0, 1, 0, 'a', 'b'}));
    // Unlike the header, the payload has its numbers lowest byte first: 3 records, 1 field, then
    // for the field id 12, 2 dictionary entries, kind 102, type 3 and the name with its length in
    // front. That makes 2 + 2 + 4 + 2 + 1 + 1 + 1 + 5 = 18 bytes.
    EXPECT_EQ(readFile(sdbFile("qkDB7_inf.sdb")),
              baSDBBytes({'R', 'A', 'W', '!', 0, 0, 0, 18, 0, 0, 0, 18, 3, 0, 1, 0, 12, 0, 0, 0, 2, 0, 102, 3, 5, 'P',
                          'r', 'e', 'i', 's'}));
    EXPECT_EQ(clStrAryFiles(), QStringList({"qkDB7_12.sdb", "qkDB7_12_btb.sdb", "qkDB7_inf.sdb"}));
}

TEST_F(CSDBTableTest, BlockFilesOfLongValuesByteForByte)
{
    // Two distinct values of 40000 bytes overflow a dictionary, and the first
    // alone is over the block size: a start estimate of 0.
    CSDBTable clTable(sdb());
    clTable.vOpen(3, m_pclWorkspace.get());
    const QString clStrX(40000, 'x');
    const QString clStrY(40000, 'y');
    CSDBField clLong = clField(5, "Text", 1, {clStrX, clStrY});
    clTable.vAddField(clLong);
    clTable.vWriteInfoFile();
    vCommit();

    // Each of the two values begins a block of its own, so the offsets are 0.
    EXPECT_EQ(readFile(sdbFile("qkDB3_5_off.sdb")),
              baSDBBytes({'R', 'A', 'W', '!', 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0}));
    const QByteArray baPayload = clStrX.toLatin1();
    QByteArray baCompressed(compressBound(baPayload.size()), '\0');
    uLongf ulCompressed = baCompressed.size();
    // The expected block is compressed here with the same zlib at level 9 instead of being written
    // out, since the exact bytes depend on the library in use.
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(baCompressed.data()), &ulCompressed,
                        reinterpret_cast<const Bytef*>(baPayload.constData()), baPayload.size(), 9),
              Z_OK);
    // compressBound gave room for the worst case; ulCompressed now holds the length really used.
    baCompressed.truncate(ulCompressed);
    const QByteArray baBlock = readFile(sdbFile("qkDB3_5_0.sdb"));
    // The uncompressed length 40000 is 0x9C40, highest byte first. The compressed length is given
    // as a single byte, which works because a run of one letter shrinks to less than 256 bytes.
    EXPECT_EQ(baBlock.left(12), baSDBBytes({'Z', 'I', 'P', '!', 0, 0, 0x9C, 0x40, 0, 0, 0, int(ulCompressed)}));
    EXPECT_EQ(baBlock.mid(12), baCompressed);
    // Kind 101 with one record per block.
    EXPECT_EQ(readFile(sdbFile("qkDB3_inf.sdb")).mid(12),
              baSDBBytes({2, 0, 1, 0, 5, 0, 0, 0, 1, 0, 101, 1, 4, 'T', 'e', 'x', 't'}));
    const SDBTestReader::STable clRead = SDBTestReader::clRead(sdb(), 3);
    ASSERT_EQ(clRead.clAryFields.size(), 1);
    EXPECT_EQ(clRead.clAryFields[0].clAryValues, QList<QByteArray>({clStrX.toLatin1(), clStrY.toLatin1()}));
}

// A field without records still gets both files of a byte table, each just a header with the
// lengths 0.
TEST_F(CSDBTableTest, EmptyDataViewGivesEmptyByteTables)
{
    CSDBTable clTable(sdb());
    clTable.vOpen(4, m_pclWorkspace.get());
    CSDBField clEmpty = clField(1, "Leer", 1, {});
    clTable.vAddField(clEmpty);
    clTable.vWriteInfoFile();
    vCommit();
    const QByteArray baEmpty = baSDBBytes({'R', 'A', 'W', '!', 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(readFile(sdbFile("qkDB4_1_btb.sdb")), baEmpty);
    EXPECT_EQ(readFile(sdbFile("qkDB4_1.sdb")), baEmpty);
}

// Tries both limits of the byte table from either side: 255 distinct values fit and 256 do not,
// one value of 65534 bytes fits and one of 65535 does not.
TEST_F(CSDBTableTest, StorageKindFollowsTheDistinctValues)
{
    struct SKindCase {
        const char* pszName;
        QStringList clStrAryValues;
        int iKind;
        // Means two things: the number of dictionary entries for kind 102, and the records per
        // block for kind 101. The 256 short values share one block, hence 256.
        quint32 ulPerBlock;
    };
    const SKindCase aclCases[] = {
        {"one record", {"allein"}, 102, 1},
        {"255 distinct values", clStrAryNumbers(255), 102, 255},
        {"a 256th distinct value", clStrAryNumbers(256), 101, 256},
        {"one value of 65534 bytes still fits a dictionary", {QString(65534, 'q')}, 102, 1},
        {"one value of 65535 bytes is one block", {QString(65535, 'q')}, 101, 1},
    };
    // Each case gets a view number of its own, so its files do not mix with those of the case
    // before. The number moves on when the table is read back.
    long lView = 20;
    for (const SKindCase& clCase : aclCases) {
        CSDBTable clTable(sdb());
        clTable.vOpen(lView, m_pclWorkspace.get());
        CSDBField clValues = clField(1, "F", 1, clCase.clStrAryValues);
        clTable.vAddField(clValues);
        clTable.vWriteInfoFile();
        vCommit();
        const SDBTestReader::STable clRead = SDBTestReader::clRead(sdb(), lView++);
        ASSERT_EQ(clRead.clAryFields.size(), 1) << clCase.pszName;
        EXPECT_EQ(clRead.clAryFields[0].iKind, clCase.iKind) << clCase.pszName;
        EXPECT_EQ(clRead.clAryFields[0].ulPerBlock, clCase.ulPerBlock) << clCase.pszName;
        QList<QByteArray> clAryExpected;
        for (const QString& clStrValue : clCase.clStrAryValues)
            clAryExpected.append(clStrValue.toLatin1());
        EXPECT_EQ(clRead.clAryFields[0].clAryValues, clAryExpected) << clCase.pszName;
    }
}

TEST_F(CSDBTableTest, RoundTripThroughAnIndependentReader)
{
    QStringList clStrAryCities;
    QStringList clStrAryNames;
    // The cities repeat three values and so become a byte table with 3 entries; the names are 700
    // different ones and go into blocks.
    for (int i = 0; i < 700; ++i) {
        clStrAryCities.append(i % 3 == 0 ? QStringLiteral("  München ") : i % 3 == 1 ? QStringLiteral("Köln") : QString());
        clStrAryNames.append(QStringLiteral("Kunde Nr. %1 \u00A0Straße\r\n").arg(i));
    }
    CSDBTable clTable(sdb());
    clTable.vOpen(9, m_pclWorkspace.get());
    CSDBField clCities = clField(31, "Ort", 1, clStrAryCities);
    CSDBField clNames = clField(32, "Name", 6, clStrAryNames);
    // A name takes about 20 bytes, so 700 of them cannot share a block of 512. That is why the
    // records per block are expected strictly between 1 and 700.
    clNames.vSetBlockSize(512);
    clTable.vAddField(clCities);
    clTable.vAddField(clNames);
    clTable.vWriteInfoFile();
    vCommit();

    const SDBTestReader::STable clRead = SDBTestReader::clRead(sdb(), 9);
    EXPECT_EQ(clRead.ulRecords, 700u);
    ASSERT_EQ(clRead.clAryFields.size(), 2);
    const SDBTestReader::SField& clReadCities = clRead.clAryFields[0];
    const SDBTestReader::SField& clReadNames = clRead.clAryFields[1];
    EXPECT_EQ(clReadCities.ulId, 31u);
    EXPECT_EQ(clReadCities.iKind, 102);
    EXPECT_EQ(clReadCities.ulPerBlock, 3u);
    EXPECT_EQ(clReadCities.baName, QByteArray("Ort"));
    EXPECT_EQ(clReadNames.iKind, 101);
    EXPECT_EQ(clReadNames.iType, 6);
    EXPECT_GT(clReadNames.ulPerBlock, 1u);
    EXPECT_LT(clReadNames.ulPerBlock, 700u);
    for (int i = 0; i < 700; ++i) {
        // Trimmed Windows-1252 bytes; an empty value is one blank; the no-break space stays.
        const QByteArray baCity = i % 3 == 0 ? QByteArray("M\xFCnchen") : i % 3 == 1 ? QByteArray("K\xF6ln") : " ";
        EXPECT_EQ(clReadCities.clAryValues.value(i), baCity) << i;
        // The literal is split after \xDF because the following e is a hex digit and would be read
        // as part of the escape.
        EXPECT_EQ(clReadNames.clAryValues.value(i), QByteArray("Kunde Nr. ") + QByteArray::number(i) + " \xA0Stra\xDF" "e")
            << i;
    }
    // Opening the committed table reads its field list back.
    vNewWorkspace();
    CSDBTable clReopened(sdb());
    clReopened.vOpen(9, m_pclWorkspace.get());
    EXPECT_EQ(clReopened.wGetRecordCount(), 700);
    EXPECT_EQ(clReopened.wGetFieldCount(), 2);
    // Fields keep the order in which they were added: id 31 has index 0 and id 32 has index 1.
    EXPECT_EQ(clReopened.lGetFieldBindingId(1), 32);
    EXPECT_EQ(clReopened.bFieldBindingId2Index(31), 0);
}

// Field ids run from 1 to 300 and indexes from 0 to 299, so an id is its index plus one on both
// sides of the 8-bit limit.
TEST_F(CSDBTableTest, MoreThan255FieldsLoadSaveAndIndex)
{
    CSDBTable clTable(sdb());
    clTable.vOpen(11, m_pclWorkspace.get());
    for (long lId = 1; lId <= 300; ++lId) {
        CSDBField clOne = clField(lId, QStringLiteral("F%1").arg(lId), 2, {QString::number(lId)});
        clTable.vAddField(clOne);
    }
    clTable.vWriteInfoFile();
    vCommit();
    vNewWorkspace();
    CSDBTable clReopened(sdb());
    clReopened.vOpen(11, m_pclWorkspace.get());
    ASSERT_EQ(clReopened.wGetFieldCount(), 300);
    // An index cut to one byte would come back as 299 - 256 = 43.
    EXPECT_EQ(clReopened.bFieldBindingId2Index(300), 299);
    EXPECT_EQ(clReopened.lGetFieldBindingId(256), 257);
    EXPECT_EQ(SDBTestReader::clRead(sdb(), 11).clAryFields.size(), 300);
}

TEST_F(CSDBTableTest, RemovingABlockFieldDeletesAllItsFiles)
{
    CSDBTable clTable(sdb());
    clTable.vOpen(5, m_pclWorkspace.get());
    // 300 distinct values of 100 bytes in blocks of 15,000 bytes: the start
    // estimate of 100 records per block fits, so there are three blocks.
    QStringList clStrAryValues;
    // The number is padded with zeros to 100 digits, which makes the values distinct and equally
    // long.
    for (int i = 0; i < 300; ++i)
        clStrAryValues.append(QStringLiteral("%1").arg(i, 100, 10, QLatin1Char('0')));
    CSDBField clBlocks = clField(2, "B", 1, clStrAryValues);
    clBlocks.vSetBlockSize(15000);
    clTable.vAddField(clBlocks);
    // Holds 300 records as well, because the fields of a table must agree in their record count.
    CSDBField clKept = clField(3, "K", 1, QStringList(300, "x"));
    clTable.vAddField(clKept);
    clTable.vWriteInfoFile();
    vCommit();
    ASSERT_EQ(SDBTestReader::clRead(sdb(), 5).clAryFields.value(0).ulPerBlock, 100u);
    // Blocks are numbered from 0, so three blocks end at _2 and a file _3 must not exist.
    EXPECT_TRUE(QFile::exists(sdbFile("qkDB5_2_2.sdb")));
    EXPECT_FALSE(QFile::exists(sdbFile("qkDB5_2_3.sdb")));

    vNewWorkspace();
    CSDBTable clReopened(sdb());
    clReopened.vOpen(5, m_pclWorkspace.get());
    clReopened.vRemoveField(2);
    clReopened.vWriteInfoFile();
    vCommit();
    // The offset file and the three blocks of field 2 are gone; the files of field 3 stay
    // untouched.
    EXPECT_EQ(clStrAryFiles(), QStringList({"qkDB5_3.sdb", "qkDB5_3_btb.sdb", "qkDB5_inf.sdb"}));

    vNewWorkspace();
    CSDBTable clLast(sdb());
    clLast.vOpen(5, m_pclWorkspace.get());
    clLast.vRemoveAllFields();
    EXPECT_EQ(clLast.wGetRecordCount(), 0);
    // With no field left, writing the info file leads to its removal: the directory is empty after
    // the commit.
    clLast.vWriteInfoFile();
    vCommit();
    EXPECT_TRUE(clStrAryFiles().isEmpty());
}

TEST_F(CSDBTableTest, UpdatingAFieldReplacesItsFiles)
{
    CSDBTable clTable(sdb());
    clTable.vOpen(6, m_pclWorkspace.get());
    // 300 distinct values are too many for a byte table, so the first version leaves an offset
    // file and blocks behind.
    CSDBField clNumbers = clField(8, "Alt", 1, clStrAryNumbers(300));
    clTable.vAddField(clNumbers);
    clTable.vWriteInfoFile();
    vCommit();

    vNewWorkspace();
    CSDBTable clReopened(sdb());
    clReopened.vOpen(6, m_pclWorkspace.get());
    CSDBField clUpdate = clField(8, "Neu", 2, QStringList(300, "gleich"));
    clReopened.vUpdateField(clUpdate);
    // vUpdateField empties the field it is given, so the caller cannot use its values again.
    EXPECT_EQ(clUpdate.clGetValues().iSize(), 0);
    clReopened.vWriteInfoFile();
    vCommit();
    // The new values are equal and make a byte table. The old block files carry the same id and
    // would show up here if the update had left them.
    EXPECT_EQ(clStrAryFiles(), QStringList({"qkDB6_8.sdb", "qkDB6_8_btb.sdb", "qkDB6_inf.sdb"}));
    const SDBTestReader::STable clRead = SDBTestReader::clRead(sdb(), 6);
    EXPECT_EQ(clRead.clAryFields.value(0).baName, QByteArray("Neu"));
    EXPECT_EQ(clRead.clAryFields.value(0).iType, 2);
}

// The fields of one generation run as two runs put them: one field at a
// time, or all at once with their files prepared side by side.
TEST_F(CSDBTableTest, PuttingFieldsAtOnceWritesWhatAddingAndUpdatingWrite)
{
    // Long values make block files that compress; few distinct ones a byte table.
    QStringList clStrAryLong;
    // 977 and 40 have no common factor, so the pair of remainders does not repeat within 3000
    // records: the texts are distinct and go into blocks.
    for (int i = 0; i < 3000; ++i)
        clStrAryLong.append(QStringLiteral("  Hinweis \"%1\" für Kunden ").arg(i % 977) + QString(i % 40, u'x'));
    const QStringList clStrAryFew = QStringList(1500, "Köln") + QStringList(1500, "Lübeck");
    QStringList clStrAryChanged = clStrAryLong;
    clStrAryChanged[7] = QStringLiteral("geändert");
    // Writes the same two runs into the given folder, one field at a time or with vPutFields.
    // fAtOnce is the one difference, so the two folders must come out equal.
    auto vRun = [&](const QString& clStrFolder, bool fAtOnce) {
        QDir().mkpath(clStrFolder);
        // The first run adds fields 1 and 2. The second updates field 1, which differs in one
        // record, and adds field 3, while field 2 is not mentioned and has to survive.
        const std::vector<std::vector<std::pair<long, QStringList>>> aclRuns = {
            {{1, clStrAryLong}, {2, clStrAryFew}},
            {{1, clStrAryChanged}, {3, clStrAryNumbers(3000, "Nr ")}},
        };
        for (const auto& aclRun : aclRuns) {
            // Each run has its own workspace and table, so the second one starts from the
            // committed files of the first.
            CFileWorkspace clWorkspace(path("Temp"));
            CSDBTable clTable(clStrFolder);
            clTable.vOpen(4, &clWorkspace);
            std::vector<CSDBField> clAryFields;
            clAryFields.reserve(aclRun.size());
            for (const auto& [lId, clStrAryValues] : aclRun) {
                clAryFields.push_back(clField(lId, QStringLiteral("F%1").arg(lId), 1, clStrAryValues));
                clAryFields.back().vSetBlockSize(4096);
            }
            if (fAtOnce) {
                clTable.vPutFields(clAryFields);
            } else {
                for (CSDBField& clOne : clAryFields) {
                    // Chooses by hand between update and add, the choice that vPutFields has to
                    // make by itself.
                    if (clTable.fHasField(clOne.lGetFieldBindingId()))
                        clTable.vUpdateField(clOne);
                    else
                        clTable.vAddField(clOne);
                }
            }
            clTable.vWriteInfoFile();
            ASSERT_EQ(clWorkspace.iCommit(nullptr, false), 0);
        }
    };
    vRun(path("EinzelnSdb"), false);
    vRun(path("ZugleichSdb"), true);
    const QStringList clStrAryNames = QDir(path("EinzelnSdb")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(QDir(path("ZugleichSdb")).entryList(QDir::Files, QDir::Name), clStrAryNames);
    // Makes sure that at least one compared file is compressed; otherwise equal folders would say
    // nothing about the compression.
    bool fCompressed = false;
    for (const QString& clStrName : clStrAryNames) {
        QFile clOne(QDir(path("EinzelnSdb")).filePath(clStrName));
        QFile clAtOnce(QDir(path("ZugleichSdb")).filePath(clStrName));
        ASSERT_TRUE(clOne.open(QIODevice::ReadOnly) && clAtOnce.open(QIODevice::ReadOnly));
        const QByteArray baOne = clOne.readAll();
        EXPECT_EQ(baOne, clAtOnce.readAll()) << clStrName.toStdString();
        fCompressed = fCompressed || baOne.startsWith("ZIP!");
    }
    EXPECT_TRUE(fCompressed);
    EXPECT_TRUE(clStrAryNames.contains("qkDB4_1_off.sdb"));
    EXPECT_TRUE(clStrAryNames.contains("qkDB4_2_btb.sdb"));
}

// Fields B and C both hold a value of 70000 bytes, B in its second row and C in its first. The
// error must name B, the earlier field, whichever is found first while the files are prepared.
TEST_F(CSDBTableTest, PuttingFieldsAtOnceRaisesTheFirstFailureInFieldOrder)
{
    CSDBTable clTable(sdb());
    clTable.vOpen(8, m_pclWorkspace.get());
    std::vector<CSDBField> clAryFields;
    clAryFields.reserve(3);
    clAryFields.push_back(clField(1, "A", 1, {"1", "2"}));
    clAryFields.push_back(clField(2, "B", 1, {"x", QString(70000, 'l')}));
    clAryFields.push_back(clField(3, "C", 1, {QString(70000, 'l'), "y"}));
    try {
        clTable.vPutFields(clAryFields);
        ADD_FAILURE() << "no refusal";
    } catch (const CSDBException& clError) {
        EXPECT_EQ(clError.cStrGetMessage(), "SDB-Creator : \r\nDer Wert in Zeile 2 des Feldes \"B\" ist länger als 65535 Bytes");
    }
    std::vector<CSDBField> clAryOtherCount;
    clAryOtherCount.push_back(clField(4, "D", 1, {"1"}));
    try {
        CSDBTable clFresh(sdb());
        clFresh.vOpen(9, m_pclWorkspace.get());
        clFresh.vAddField(clAryFields[0]);
        // Field D brings one record, which does not match the count set by the field added before
        // it.
        clFresh.vPutFields(clAryOtherCount);
        ADD_FAILURE() << "no refusal of the record count";
    } catch (const CSDBException& clError) {
        EXPECT_TRUE(clError.cStrGetMessage().contains("Die Anzahl der Datensätze des Feldes stimmt nicht"));
    }
}

// The same id appears twice in one call. The entries take effect in order: the first goes into
// blocks, the second replaces it with a byte table, and no block file remains.
TEST_F(CSDBTableTest, PuttingAFieldTwiceAddsItThenUpdatesIt)
{
    CSDBTable clTable(sdb());
    clTable.vOpen(5, m_pclWorkspace.get());
    std::vector<CSDBField> clAryFields;
    clAryFields.reserve(2);
    clAryFields.push_back(clField(1, "Erst", 1, clStrAryNumbers(400)));
    clAryFields.push_back(clField(1, "Dann", 2, QStringList(400, "gleich")));
    clTable.vPutFields(clAryFields);
    clTable.vWriteInfoFile();
    vCommit();
    EXPECT_EQ(clStrAryFiles(), QStringList({"qkDB5_1.sdb", "qkDB5_1_btb.sdb", "qkDB5_inf.sdb"}));
    EXPECT_EQ(SDBTestReader::clRead(sdb(), 5).clAryFields.value(0).baName, QByteArray("Dann"));
}

TEST_F(CSDBTableTest, RefusalsNameTheirCause)
{
    CSDBTable clTable(sdb());
    clTable.vOpen(8, m_pclWorkspace.get());
    // The first field fixes the record count of the table at 2, against which the fields below are
    // measured.
    CSDBField clFirst = clField(1, "A", 1, {"1", "2"});
    clTable.vAddField(clFirst);
    struct SRefusal {
        const char* pszName;
        std::function<void()> fnCall;
        QString clStrText;
    };
    CSDBField clSameId = clField(1, "A", 1, {"1", "2"});
    // Each of these fields is wrong in one respect: this one has a single record, the others have
    // two, so a wrong count cannot hide the refusal that is meant.
    CSDBField clOtherCount = clField(2, "B", 1, {"1"});
    CSDBField clMissing = clField(9, "C", 1, {"1", "2"});
    CSDBField clTooLong = clField(3, "D", 1, {QString(70000, 'l'), "x"});
    const SRefusal aclRefusals[] = {
        {"same id", [&] { clTable.vAddField(clSameId); }, "vAddField(): FieldBindingId bereits vorhanden"},
        {"other record count", [&] { clTable.vAddField(clOtherCount); },
         "Die Anzahl der Datensätze des Feldes stimmt nicht\r\nmit dem Wert überein, der für die Tabelle angegeben wurde"},
        {"update of a missing id", [&] { clTable.vUpdateField(clMissing); },
         "vUpdateField(): FieldBindingId ist nicht vorhanden"},
        {"index of a missing id", [&] { clTable.bFieldBindingId2Index(9); },
         "bFieldBindingId2Index(long lFieldBindingId): FieldBindingId nicht gefunden"},
        {"a value over 65535 bytes", [&] { clTable.vAddField(clTooLong); },
         "Der Wert in Zeile 1 des Feldes \"D\" ist länger als 65535 Bytes"},
    };
    for (const SRefusal& clRefusal : aclRefusals) {
        try {
            clRefusal.fnCall();
            // Reached when the call did not throw, which is a failure for each row of the table.
            ADD_FAILURE() << clRefusal.pszName;
        } catch (const CSDBException& clError) {
            EXPECT_EQ(clError.cStrGetMessage(), "SDB-Creator : \r\n" + clRefusal.clStrText) << clRefusal.pszName;
        }
    }
    // The refused calls must leave nothing behind: the table still has just its first field.
    EXPECT_EQ(clTable.wGetFieldCount(), 1);
}

TEST_F(CSDBTableTest, InfoFileCutShortNamesWhereItEnded)
{
    const QByteArray baFull = baSDBBytes({'R', 'A', 'W', '!', 0, 0, 0, 13, 0, 0, 0, 13, 1, 0, 1, 0, 4, 0, 0, 0, 1,
                                          0, 102, 1, 1, 'N'});
    struct SCut {
        int iLength;
        bool fInField;
    };
    // The header ends at byte 12 and the two counts at 16, where the field begins. A cut at 13
    // falls into the record count, one at 20 comes right after the field's id, and one at 24 just
    // before the length of its name.
    for (const SCut& clCut : {SCut{13, false}, SCut{20, true}, SCut{24, true}}) {
        writeFile("Sdb/qkDB2_inf.sdb", baFull.left(clCut.iLength));
        CSDBTable clTable(sdb());
        try {
            clTable.vOpen(2, m_pclWorkspace.get());
            ADD_FAILURE() << clCut.iLength;
        } catch (const CSDBException& clError) {
            EXPECT_EQ(clError.cStrGetMessage(), "SDB-Creator : \r\nFehler in CSDBTable::vLoad(CSafeFile* , CFileWorkspace*)");
            // The message names the outermost step, while the full text also holds the causes
            // below it. The line from CSDBField::vLoad may appear only if the field had been
            // started.
            const QString clStrText = clError.cStrGetFullText();
            EXPECT_TRUE(clStrText.contains("Unerwartetes Ende der Datei")) << clCut.iLength;
            EXPECT_EQ(clStrText.contains("Fehler in CSDBField::vLoad(CSafeFile*, CFileWorkspace*)"), clCut.fInField)
                << clCut.iLength;
        }
    }
    // The uncut bytes load without an error, which shows that the refusals above come from the cut
    // alone.
    writeFile("Sdb/qkDB2_inf.sdb", baFull);
    CSDBTable clWhole(sdb());
    clWhole.vOpen(2, m_pclWorkspace.get());
    EXPECT_EQ(clWhole.lGetFieldBindingId(0), 4);
}

} // namespace
