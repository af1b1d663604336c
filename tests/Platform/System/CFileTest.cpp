/*
 * Checks CFile against real files: what the open flags do to existing content, how seeks, reads
 * and writes move the position, and how failures are reported. The bytes on disk are compared
 * through the fixture's readFile after Close, so CFile's own reads are not the sole witness. A
 * failed open shows up either as a false return with a filled CFileException or, from the
 * constructor, as a thrown one.
 */
#include "Platform/System/CFile.h"

#include "support/TempDirFixture.h"

namespace {

class CFileTest : public TempDirFixture {};

TEST_F(CFileTest, WritesReadsAndSeeksAPlainFile)
{
    const QString clStrPath = path(QStringLiteral("Daten.bin.tmp"));
    {
        CFile clFile(clStrPath, CFile::modeWrite | CFile::modeCreate);
        clFile.Write("0123456789", 10);
        clFile.Write("", 0);
        EXPECT_EQ(clFile.GetLength(), 10u);
        EXPECT_EQ(clFile.GetFileName(), QStringLiteral("Daten.bin.tmp"));
        EXPECT_EQ(clFile.GetFileTitle(), QStringLiteral("Daten.bin"));
        EXPECT_EQ(clFile.GetFilePath(), clStrPath);
        clFile.Close();
    }
    CFile clFile(clStrPath, CFile::modeReadWrite);
    // Four bytes before the end of ten is position 6. The eight-byte read then gets just the 4
    // bytes left, and the next one returns 0 instead of throwing.
    EXPECT_EQ(clFile.Seek(-4, CFile::end), 6u);
    char acBuffer[8] = {};
    EXPECT_EQ(clFile.Read(acBuffer, sizeof acBuffer), 4u);
    EXPECT_EQ(QByteArray(acBuffer, 4), QByteArray("6789"));
    EXPECT_EQ(clFile.Read(acBuffer, sizeof acBuffer), 0u);
    EXPECT_EQ(clFile.Seek(2, CFile::begin), 2u);
    EXPECT_EQ(clFile.Seek(1, CFile::current), 3u);
    // The position is 3, so the x replaces the '3'; cutting to 5 bytes then leaves 012x4.
    clFile.Write("x", 1);
    clFile.SetLength(5);
    clFile.Close();
    EXPECT_EQ(readFile(clStrPath), QByteArray("012x4"));
    EXPECT_THROW(clFile.Read(acBuffer, 1), CFileException);
}

TEST_F(CFileTest, TheModeFlagsDecideWhetherTheFileMustExistAndIsEmptied)
{
    const QString clStrPath = writeFile(QStringLiteral("da.txt"), "alter Inhalt");
    struct Case {
        const char* pszWhat;
        unsigned uFlags;
        QByteArray baAfter;
    };
    const Case aCases[] = {
        {"read", CFile::modeRead, "alter Inhalt"},
        {"write without create keeps the rest", CFile::modeWrite, "ALTer Inhalt"},
        {"create without truncation keeps the rest", CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate, "ALTer Inhalt"},
        {"create empties the file", CFile::modeWrite | CFile::modeCreate, "ALT"},
    };
    for (const Case& c : aCases) {
        // The previous case changed the file, so the content is restored before the next open.
        writeFile(QStringLiteral("da.txt"), "alter Inhalt");
        CFile clFile(clStrPath, c.uFlags);
        if (c.uFlags != CFile::modeRead)
            clFile.Write("ALT", 3);
        clFile.Close();
        EXPECT_EQ(readFile(clStrPath), c.baAfter) << c.pszWhat;
    }

    const QString clStrMissing = path(QStringLiteral("fehlt.txt"));
    for (unsigned uFlags : {unsigned(CFile::modeRead), unsigned(CFile::modeWrite), unsigned(CFile::modeReadWrite)}) {
        CFile clFile;
        CFileException clError;
        // Given an exception object, Open fills it and returns false rather than throwing.
        EXPECT_FALSE(clFile.Open(clStrMissing, uFlags, &clError)) << uFlags;
        EXPECT_EQ(clError.m_cause, CFileException::fileNotFound) << uFlags;
        EXPECT_EQ(clError.m_strFileName, clStrMissing);
    }
    try {
        CFile clFile(clStrMissing, CFile::modeRead);
        FAIL() << "no error";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_TRUE(e.cStrGetErrorMessage().contains(clStrMissing));
    }
}

} // namespace
