// The state file byte for byte: a file built by hand from the layout is read
// and written back unchanged, and damaged files are refused whole.
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "Exception/CKestrumException.h"
#include "support/TempDirFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Writes the lowest byte first, independent of the machine's own byte order: baLittle(0x1000, 2)
// gives 00 10. Higher bytes beyond iWidth are cut off.
QByteArray baLittle(std::uint32_t ulValue, int iWidth)
{
    QByteArray baOut;
    for (int i = 0; i < iWidth; ++i)
        baOut.append(static_cast<char>((ulValue >> (8 * i)) & 0xFF));
    return baOut;
}

// A record as the layout spells it, with the prefix of the width asked for.
QByteArray baRecord(const QByteArray& baName, std::uint32_t ulSize, std::uint32_t ulModified, std::uint32_t ulPublished)
{
    const auto ulLength = static_cast<std::uint32_t>(baName.size());
    QByteArray baOut;
    // The prefix grows with the length. 254 still fits one byte; 255 is the mark for a longer
    // prefix, so a name of 255 bytes takes FF and two bytes. 0xFFFF in those two bytes marks the
    // four-byte form and 0xFFFE is reserved, so lengths from 0xFFFE upwards use four bytes, as the
    // name of 70,000 bytes does.
    if (ulLength < 255)
        baOut += baLittle(ulLength, 1);
    else if (ulLength < 0xFFFE)
        baOut += QByteArray("\xFF") + baLittle(ulLength, 2);
    else
        baOut += QByteArray("\xFF\xFF\xFF") + baLittle(ulLength, 4);
    return baOut + baName + baLittle(ulSize, 4) + baLittle(ulModified, 4) + baLittle(ulPublished, 4);
}

QString cStrNamed(char c, int iLength)
{
    return QString(iLength, QLatin1Char(c));
}

} // namespace

// The name lengths lie on both sides of the change from a one-byte to a two-byte prefix and inside
// the four-byte range. In the name with umlauts the letters b and e are written as \x62 and \x65
// where they follow an escape, because a hexadecimal escape takes in every hex digit after it.
TEST(CUploadInfoFileTest, HandBuiltFileOfAllPrefixWidthsReadsAndWritesBackByteForByte)
{
    // Names of 0, 254, 255 and 70,000 bytes, and one with umlauts in Windows-1252.
    const QByteArray baUmlauts("\xC4rger-\xFC\x62\x65r-Stra\xDF\x65.htm");
    // The leading count must match the number of records that follow. The time 0xFFFFFFFF checks
    // that the full unsigned range survives.
    const QByteArray baFile = baLittle(5, 4) + baRecord("", 0, 0, 0) + baRecord(QByteArray(254, 'a'), 254, 1000, 2000)
        + baRecord(QByteArray(255, 'b'), 255, 0xFFFFFFFFu, 1) + baRecord(QByteArray(70000, 'c'), 70000, 3, 4)
        + baRecord(baUmlauts, 1234567, 1700000000u, 1700000100u);

    CPubFileList clList;
    QString clStrError;
    ASSERT_TRUE(CUploadInfoFile::fParse(baFile, clList, clStrError)) << clStrError.toStdString();
    ASSERT_EQ(clList.iGetCount(), 5);
    const CPubFile* pclUmlauts = clList.pclFind(QStringLiteral("Ärger-über-Straße.htm"));
    ASSERT_TRUE(pclUmlauts);
    EXPECT_EQ(pclUmlauts->lSize(), 1234567);
    EXPECT_EQ(pclUmlauts->ulModified(), 1700000000u);
    EXPECT_EQ(pclUmlauts->ulPublished(), 1700000100u);
    EXPECT_EQ(pclUmlauts->cStrSize(), QStringLiteral("1.234.567 Bytes"));
    ASSERT_TRUE(clList.pclFind(cStrNamed('b', 255)));
    EXPECT_EQ(clList.pclFind(cStrNamed('b', 255))->ulModified(), 0xFFFFFFFFu);
    ASSERT_TRUE(clList.pclFind(cStrNamed('c', 70000)));
    // An empty name is a valid record in this layout and can be looked up like others.
    ASSERT_TRUE(clList.pclFind(QString()));
    EXPECT_EQ(clList.pclFind(QString())->cStrPublished(), QStringLiteral("-"));

    // Records read go to the front: writing gives the reverse order, and a
    // second read and write gives the file as it was built.
    CPubFileList clReread;
    ASSERT_TRUE(CUploadInfoFile::fParse(CUploadInfoFile::baSerialize(clList), clReread, clStrError));
    EXPECT_EQ(CUploadInfoFile::baSerialize(clReread), baFile);
}

// Reading is all or nothing: whatever breaks, the result is false, an error text and an empty
// list, so that a caller cannot go on with half a state.
TEST(CUploadInfoFileTest, DamagedBytesAreRefusedWholeAndGiveAnEmptyList)
{
    // Two whole records, the base for the last two cases, which take one byte away and add one.
    const QByteArray baGood = baLittle(2, 4) + baRecord("a.htm", 1, 2, 3) + baRecord("b.htm", 4, 5, 6);
    struct Case {
        const char* pszWhat;
        QByteArray baBytes;
    };
    // Lengths and counts from the file must be checked against the bytes that are left before they
    // are used. The one-byte case claims 64 bytes where 24 fewer than 36 would be too many; the
    // two-byte case claims 4,096 with 20 there. 0xFFFFFFF0 lies so near the 32-bit limit that
    // adding an offset to it in 32 bits could wrap round to a small number.
    const Case aclCases[] = {
        {"empty file", QByteArray()},
        {"count cut short", baLittle(1, 2)},
        {"negative count", baLittle(0xFFFFFFFFu, 4)},
        {"count beyond the rest", baLittle(3, 4) + baRecord("a.htm", 1, 2, 3) + baRecord("b.htm", 4, 5, 6)},
        {"huge count", baLittle(0x7FFFFFFF, 4) + baRecord("a.htm", 1, 2, 3)},
        {"one-byte length beyond the rest", baLittle(1, 4) + QByteArray("\x40") + QByteArray(12, 'x')},
        {"two-byte length beyond the rest", baLittle(1, 4) + QByteArray("\xFF") + baLittle(0x1000, 2) + QByteArray(20, 'x')},
        {"four-byte length beyond the rest", baLittle(1, 4) + QByteArray("\xFF\xFF\xFF") + baLittle(0xFFFFFFF0u, 4) + QByteArray(20, 'x')},
        {"four-byte prefix cut short", baLittle(1, 4) + QByteArray("\xFF\xFF\xFF\x01") + QByteArray(12, 'x')},
        {"reserved two-byte length", baLittle(1, 4) + QByteArray("\xFF\xFE\xFF") + QByteArray(20, 'x')},
        {"times cut short", baGood.left(baGood.size() - 1)},
        {"bytes after the last record", baGood + "x"},
    };
    for (const Case& clCase : aclCases) {
        CPubFileList clList;
        // The list starts with an old record, so the count of 0 below proves that a failed read
        // empties the list and does not merely leave it alone.
        clList.vAdd([] { CPubFile clOld; clOld.vSetName(QStringLiteral("alt.htm")); return clOld; }());
        QString clStrError;
        EXPECT_FALSE(CUploadInfoFile::fParse(clCase.baBytes, clList, clStrError)) << clCase.pszWhat;
        EXPECT_FALSE(clStrError.isEmpty()) << clCase.pszWhat;
        EXPECT_EQ(clList.iGetCount(), 0) << clCase.pszWhat;
    }
}

// Adds a temporary folder for the one test that goes through real files; the tests above work on
// bytes in memory.
class CUploadInfoFileOnDiskTest : public TempDirFixture {};

// The steps build on one another through the same path: no file yet, a file saved and read back,
// then that file damaged. The last step saves to a different path.
TEST_F(CUploadInfoFileOnDiskTest, MissingFileIsEmptyDamagedFileIsReportedAndUnwritableFolderThrows)
{
    CPubFileList clList;
    const QString clStrPath = CUploadInfoFile::cStrPath(path(), 7);
    EXPECT_TRUE(clStrPath.endsWith(QStringLiteral("/@UPLOADINFO_7")));
    // A missing file is the normal state before the first publication, so this must not throw.
    CUploadInfoFile::vLoad(clStrPath, clList);
    EXPECT_EQ(clList.iGetCount(), 0);

    CPubFile clFile;
    clFile.vSetName(QStringLiteral("index.htm"));
    clFile.vSetSize(999);
    clList.vAdd(clFile);
    CUploadInfoFile::vSave(clStrPath, clList);
    CPubFileList clRead;
    CUploadInfoFile::vLoad(clStrPath, clRead);
    ASSERT_TRUE(clRead.pclFind(QStringLiteral("index.htm")));
    EXPECT_EQ(clRead.pclFind(QStringLiteral("index.htm"))->cStrSize(), QStringLiteral("999 Bytes"));

    QFile clDamaged(clStrPath);
    // Appending leaves the valid content in place and adds one byte behind the last record, which
    // is enough to make the file refused.
    ASSERT_TRUE(clDamaged.open(QIODevice::Append));
    clDamaged.write("!");
    clDamaged.close();
    try {
        CUploadInfoFile::vLoad(clStrPath, clRead);
        FAIL() << "a damaged file was read";
    } catch (const CKestrumException& e) {
        // The message names the file, so the user can tell which state is damaged.
        EXPECT_TRUE(e.cStrGetMessage().contains(clStrPath)) << e.cStrGetMessage().toStdString();
    }
    // clRead held index.htm from the successful load. It must be empty after the exception too, or
    // the old records would pass for the file's content.
    EXPECT_EQ(clRead.iGetCount(), 0);

    // The folder "fehlt" is not created by the test, and saving must not create it either.
    const QString clStrNoFolder = path(QStringLiteral("fehlt/@UPLOADINFO_7"));
    try {
        CUploadInfoFile::vSave(clStrNoFolder, clList);
        FAIL() << "a file was written into a missing folder";
    } catch (const CKestrumException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler beim Schreiben der Publikationsdaten \"%1\"").arg(clStrNoFolder));
    }
}
