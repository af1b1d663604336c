/*
 * Checks the primitives of CArchiveStream against literal bytes: little-endian numbers,
 * Windows-1252 texts with a length prefix that grows in stages, and raw blocks. Most tests write
 * through a storing stream, compare the file's bytes and feed them to a loading stream. The
 * remaining cases cut the data short and expect the end-of-file error of the underlying file.
 */
#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"

#include "ArchiveBytes.h"
#include "Platform/System/CFile.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The helpers hand the steps a stream that is already tied to a file, in store mode for written()
// and in load mode for reading(). A test therefore holds only the calls whose bytes matter.
class CArchiveStreamTest : public TempDirFixture {
protected:
    // The bytes the steps write through a stream on a plain file.
    QByteArray written(const std::function<void(CArchiveStream&)>& fnSteps)
    {
        const QString clStrPath = path("out.bin");
        CFile clFile(clStrPath, CFile::modeCreate | CFile::modeWrite);
        CArchiveStream clStream(&clFile, CArchiveStream::store);
        fnSteps(clStream);
        // Closing the stream has to come before closing its file, and both before the file is read
        // back.
        clStream.Close();
        clFile.Close();
        return readFile(clStrPath);
    }

    // Runs the steps on a stream that reads the bytes.
    void reading(const QByteArray& baBytes, const std::function<void(CArchiveStream&)>& fnSteps)
    {
        CFile clFile(writeFile("in.bin", baBytes), CFile::modeRead);
        CArchiveStream clStream(&clFile, CArchiveStream::load);
        fnSteps(clStream);
    }

    // The cause of the end-of-file error a reading step raises.
    int endOfFileCause(const QByteArray& baBytes, const std::function<void(CArchiveStream&)>& fnStep)
    {
        // Stays -1 when the step raises nothing, which makes the caller's comparison with
        // endOfFile fail. Exceptions other than CFileException are not caught here and end the
        // test.
        int iCause = -1;
        reading(baBytes, [&](CArchiveStream& clStream) {
            try {
                fnStep(clStream);
            } catch (const CFileException& e) {
                iCause = e.m_cause;
                // The error has to name the file being read, not just carry the right cause.
                EXPECT_TRUE(e.m_strFileName.endsWith("in.bin")) << e.m_strFileName.toStdString();
            }
        });
        return iCause;
    }
};

} // namespace

TEST_F(CArchiveStreamTest, IntegersAndDoublesAreLittleEndianWithoutPadding)
{
    // The double starts at offset 6 and the whole is 2 + 4 + 8 + 4 = 18 bytes, so alignment plays
    // no part. -2 travels as its two's complement 0xFFFFFFFE and is cast back after reading.
    const QByteArray baBytes = written([](CArchiveStream& s) {
        s.vWriteWord(0x1234);
        s.vWriteDword(0xDA7ABA5E);
        s.vWriteDouble(1.5);
        s.vWriteDword(static_cast<std::uint32_t>(-2));
    });
    EXPECT_EQ(baBytes, QByteArray::fromHex("3412" "5eba7ada" "000000000000f83f" "feffffff"));
    reading(baBytes, [](CArchiveStream& s) {
        EXPECT_EQ(s.wReadWord(), 0x1234);
        EXPECT_EQ(s.dwReadDword(), 0xDA7ABA5Eu);
        EXPECT_EQ(s.dReadDouble(), 1.5);
        EXPECT_EQ(static_cast<std::int32_t>(s.dwReadDword()), -2);
    });
}

TEST_F(CArchiveStreamTest, TextLengthPrefixesFollowTheLengthBounds)
{
    struct Case {
        int iLength;
        QByteArray baPrefix;
    };
    // Up to 254 the length is a single byte. From 255 a byte FF announces a word, and from 0xFFFE
    // a word FFFF after it announces a four-byte count, although 0xFFFE itself would still fit
    // into a word. 0x12345 thus becomes ff, ffff, 45230100. The cases sit on both sides of each
    // switch.
    const Case aclCases[] = {
        {0, QByteArray::fromHex("00")},
        {1, QByteArray::fromHex("01")},
        {254, QByteArray::fromHex("fe")},
        {255, QByteArray::fromHex("ffff00")},
        {0xFFFD, QByteArray::fromHex("fffdff")},
        {0xFFFE, QByteArray::fromHex("ffffff" "feff0000")},
        {0x12345, QByteArray::fromHex("ffffff" "45230100")},
    };
    for (const Case& c : aclCases) {
        const QString clStrText(c.iLength, u'x');
        const QByteArray baBytes = written([&](CArchiveStream& s) { s.vWriteText(clStrText); });
        EXPECT_EQ(baBytes.left(c.baPrefix.size()).toHex(), c.baPrefix.toHex()) << c.iLength;
        // Each x takes one byte, so anything beyond prefix plus length would be a stray byte such
        // as a terminator.
        EXPECT_EQ(baBytes.size(), c.baPrefix.size() + c.iLength) << c.iLength;
        reading(baBytes, [&](CArchiveStream& s) { EXPECT_EQ(s.clStrReadText(), clStrText) << c.iLength; });
    }
}

TEST_F(CArchiveStreamTest, TextsAreWindows1252)
{
    const QString clStrText = QStringLiteral("Präsentation „Süd“ 5 €");
    // The quotation marks and the euro sign lie between 0x80 and 0x9F, where Windows-1252 differs
    // from Latin-1. The literal is split after \xfc because the following "d" would count as a hex
    // digit.
    const QByteArray baExpected = ArchiveBytes().text("Pr\xe4sentation \x84S\xfc" "d\x93 5 \x80");
    EXPECT_EQ(written([&](CArchiveStream& s) { s.vWriteText(clStrText); }), baExpected);
    reading(baExpected, [&](CArchiveStream& s) { EXPECT_EQ(s.clStrReadText(), clStrText); });
}

TEST_F(CArchiveStreamTest, LargeWritesCrossTheBufferIntact)
{
    // 49169 bytes, three times 16384 and 17 more. The values repeat only after 256 bytes, so a
    // lost or doubled stretch shows up unless its length is a multiple of that.
    QByteArray baData;
    for (int i = 0; i < 3 * 16384 + 17; ++i)
        baData.append(char(i * 7));
    const QByteArray baBytes = written([&](CArchiveStream& s) {
        // The short first write makes the large one start at offset 100, away from any block
        // boundary. The word behind it shows that the position is still right after the bulk data.
        s.Write(baData.constData(), 100);
        s.Write(baData.constData() + 100, static_cast<unsigned>(baData.size() - 100));
        s.vWriteWord(0xBEEF);
    });
    EXPECT_EQ(baBytes, baData + QByteArray::fromHex("efbe"));
    reading(baBytes, [&](CArchiveStream& s) {
        QByteArray baBack(baData.size(), '\0');
        s.vReadExact(baBack.data(), static_cast<unsigned>(baBack.size()));
        EXPECT_EQ(baBack, baData);
        EXPECT_EQ(s.wReadWord(), 0xBEEF);
        // Read reports the end by returning 0, while the typed reads and vReadExact need their
        // full count.
        char c = 0;
        EXPECT_EQ(s.Read(&c, 1), 0u) << "the end reads as nothing";
    });
}

TEST_F(CArchiveStreamTest, ReadingBeyondTheEndRaisesTheFilesEndOfFileError)
{
    struct Case {
        const char* pszWhat;
        QByteArray baBytes;
        std::function<void(CArchiveStream&)> fnStep;
    };
    // Each input stops before its step is satisfied: one byte of two for the word, three of ten
    // for the text body, one byte of the two-byte count after FF. The huge counts must also end in
    // endOfFile and not in some other error, such as a failed allocation.
    const Case aclCases[] = {
        {"word", QByteArray("\x01", 1), [](CArchiveStream& s) { s.wReadWord(); }},
        {"dword", QByteArray("\x01\x02\x03", 3), [](CArchiveStream& s) { s.dwReadDword(); }},
        {"double", QByteArray(7, '\x01'), [](CArchiveStream& s) { s.dReadDouble(); }},
        {"text body", ArchiveBytes().byte(10).raw("abc"), [](CArchiveStream& s) { s.clStrReadText(); }},
        {"long text prefix", QByteArray("\xff\x10", 2), [](CArchiveStream& s) { s.clStrReadText(); }},
        // A damaged count of four billion bytes ends at the end of the data.
        {"huge text", ArchiveBytes().byte(0xFF).word(0xFFFF).dword(0xFFFFFFF0).raw("abc"),
         [](CArchiveStream& s) { s.clStrReadText(); }},
        {"huge bytes", QByteArray("abc"), [](CArchiveStream& s) { s.baReadBytes(0xFFFFFFFFu); }},
    };
    for (const Case& c : aclCases)
        EXPECT_EQ(endOfFileCause(c.baBytes, c.fnStep), CFileException::endOfFile) << c.pszWhat;
}
