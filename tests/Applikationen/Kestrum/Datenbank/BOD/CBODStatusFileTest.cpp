/*
 * Checks the file that keeps the pending map between runs, and the marker file beside it. baEncode
 * writes a count and then each key with a length prefix and its value; clDecode reads this back
 * and refuses input that is too short or has bytes left over. vSave and clRestore put the same
 * bytes into BOD.PER in the database folder. The marker is independent of them and is created,
 * tested and deleted by separate calls.
 */
#include "Applikationen/Kestrum/Datenbank/BOD/CBODStatusFile.h"

#include "Platform/System/CException.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class CBODStatusFileTest : public TempDirFixture {};

// Takes int, so that values above 0x7F can be written in the lists without narrowing errors.
QByteArray bytes(std::initializer_list<int> aiBytes)
{
    QByteArray baBytes;
    for (const int i : aiBytes)
        baBytes.append(static_cast<char>(i));
    return baBytes;
}

// Gives the cause of the exception, or -1 when the bytes decode without one. The path handed in
// has to come back in the exception.
int decodeCause(const QByteArray& baBytes)
{
    try {
        CBODStatusFile::clDecode(baBytes, QStringLiteral("/db/BOD.PER"));
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_strFileName, QStringLiteral("/db/BOD.PER"));
        return e.m_cause;
    }
    return -1;
}

} // namespace

TEST_F(CBODStatusFileTest, OneEntryHasTheLayoutByteForByte)
{
    CBODStatusFile::Map clMap;
    clMap.insert(QStringLiteral("/site/ä.htm"), 0x80000007u);
    // Count 1 as four bytes, low byte first; key length 11; the key in one byte per character,
    // with ä as E4; then 0x80000007, again low byte first, as 07 00 00 80.
    const QByteArray baExpected = bytes({1, 0, 0, 0, 11}) + QByteArray("/site/\xE4.htm") + bytes({7, 0, 0, 0x80});
    EXPECT_EQ(CBODStatusFile::baEncode(clMap), baExpected);
    EXPECT_EQ(CBODStatusFile::baEncode({}), bytes({0, 0, 0, 0}));
}

TEST_F(CBODStatusFileTest, KeysOfEveryPrefixLengthComeBack)
{
    // 254 fits the one-byte prefix, 255 and 0xFFFD take the word, 0xFFFE the long form.
    CBODStatusFile::Map clMap;
    // The value is made from the key's length, so a key that comes back with another one's value
    // is noticed.
    for (const int iLength : {0, 1, 254, 255, 0xFFFD, 0xFFFE, 70000})
        clMap.insert(QString(iLength, QLatin1Char('k')), static_cast<std::uint32_t>(iLength) | 0x40000000u);
    const QByteArray baBytes = CBODStatusFile::baEncode(clMap);
    EXPECT_EQ(CBODStatusFile::clDecode(baBytes, QStringLiteral("BOD.PER")), clMap);

    CBODStatusFile::Map clOne;
    clOne.insert(QString(255, QLatin1Char('x')), 1);
    // mid(4) skips the count. 255 no longer fits the short prefix: FF announces a word, which is
    // 00FF and stored as FF 00.
    EXPECT_EQ(CBODStatusFile::baEncode(clOne).mid(4, 3), bytes({0xFF, 0xFF, 0x00}));
    clOne.clear();
    clOne.insert(QString(0xFFFE, QLatin1Char('x')), 1);
    // The long form is FF, then the word FFFF, then the length in four bytes: 0xFFFE becomes FE FF
    // 00 00.
    EXPECT_EQ(CBODStatusFile::baEncode(clOne).mid(4, 7), bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}));
}

TEST_F(CBODStatusFileTest, DamagedFilesRaiseWithTheirPath)
{
    CBODStatusFile::Map clMap;
    clMap.insert(QStringLiteral("a.htm"), 3);
    // 14 bytes: four for the count, one for the length, five for "a.htm" and four for the value.
    const QByteArray baGood = CBODStatusFile::baEncode(clMap);
    struct Case {
        const char* pszWhat;
        QByteArray baBytes;
        int iCause;
    };
    // Input that stops too soon gives endOfFile; a negative count or bytes left over give
    // invalidFile. Seven bytes of baGood end after two of the key's five characters. The huge key
    // claims a length of 0x7FFFFFFF with nothing behind it.
    const Case aclCases[] = {
        {"empty file", QByteArray(), CFileException::endOfFile},
        {"count cut", bytes({1, 0}), CFileException::endOfFile},
        {"value cut", baGood.left(baGood.size() - 1), CFileException::endOfFile},
        {"key cut", baGood.left(7), CFileException::endOfFile},
        {"more entries counted than written", bytes({2, 0, 0, 0}) + baGood.mid(4), CFileException::endOfFile},
        {"huge key length", bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), CFileException::endOfFile},
        {"negative count", bytes({0xFF, 0xFF, 0xFF, 0xFF}), CFileException::invalidFile},
        {"bytes after the last entry", baGood + bytes({0}), CFileException::invalidFile},
        {"fewer entries counted than written", bytes({0, 0, 0, 0}) + baGood.mid(4), CFileException::invalidFile},
    };
    for (const Case& c : aclCases)
        EXPECT_EQ(decodeCause(c.baBytes), c.iCause) << c.pszWhat;
}

TEST_F(CBODStatusFileTest, SaveRestoreAndTheMarkerInTheDatabaseFolder)
{
    const CBODStatusFile clFiles(path());
    EXPECT_EQ(clFiles.cStrGetStatusPath(), path("BOD.PER"));
    EXPECT_EQ(clFiles.cStrGetMarkerPath(), path("BOD.MRK"));
    EXPECT_TRUE(clFiles.clRestore().isEmpty()) << "a missing status file is an empty map";

    CBODStatusFile::Map clMap;
    clMap.insert(QStringLiteral("/site/index.htm"), 12);
    clMap.insert(QStringLiteral("qkDB7_inf.sdb"), 0x80000007u);
    clFiles.vSave(clMap);
    EXPECT_EQ(readFile(path("BOD.PER")), CBODStatusFile::baEncode(clMap));
    EXPECT_EQ(clFiles.clRestore(), clMap);

    EXPECT_FALSE(clFiles.fMarkerExists());
    clFiles.vCreateMarker();
    EXPECT_TRUE(clFiles.fMarkerExists());
    // The marker has no content; its existence alone is the information.
    EXPECT_EQ(QFileInfo(path("BOD.MRK")).size(), 0);
    clFiles.vDeleteMarker();
    EXPECT_FALSE(clFiles.fMarkerExists());
    clFiles.vDeleteMarker();   // a missing marker is no error
}

TEST_F(CBODStatusFileTest, FailuresToWriteRaise)
{
    // A folder in the way of the marker, a database folder that is not there.
    ASSERT_TRUE(QDir(path()).mkdir(QStringLiteral("BOD.MRK")));
    EXPECT_THROW(CBODStatusFile(path()).vCreateMarker(), CFileException);
    const CBODStatusFile clMissing(path(QStringLiteral("fehlt")));
    EXPECT_THROW(clMissing.vSave({}), CFileException);
    EXPECT_THROW(clMissing.vCreateMarker(), CFileException);
    // Neither failed call may have created the database folder on the way.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("fehlt"))));
}
