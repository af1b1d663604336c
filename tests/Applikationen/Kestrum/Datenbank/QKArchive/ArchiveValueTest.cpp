/*
 * Pins down the byte layout in which vWriteValue and clReadValue carry one column value: a type
 * word, then a payload whose shape depends on that type. ArchiveBytes spells out the expected
 * bytes, so writing and reading are each held against the layout and not merely against each
 * other. Both directions run through a CArchiveStream on a file in the test's temporary directory.
 * Types outside the supported set and texts over the size limit have to raise a CException.
 */
#include "Applikationen/Kestrum/Datenbank/QKArchive/ArchiveValue.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "ArchiveBytes.h"
#include "Platform/System/CFile.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

namespace {

class ArchiveValueTest : public TempDirFixture {
protected:
    QByteArray written(const COleVariant& clValue)
    {
        const QString clStrPath = path("out.bin");
        CFile clFile(clStrPath, CFile::modeCreate | CFile::modeWrite);
        CArchiveStream clStream(&clFile, CArchiveStream::store);
        vWriteValue(clStream, clValue);
        // The stream is closed while its file is still open, so that what it holds can reach the
        // file; the bytes are read back only after both are closed.
        clStream.Close();
        clFile.Close();
        return readFile(clStrPath);
    }

    COleVariant read(const QByteArray& baBytes)
    {
        CFile clFile(writeFile("in.bin", baBytes), CFile::modeRead);
        CArchiveStream clStream(&clFile, CArchiveStream::load);
        return clReadValue(clStream);
    }
};

} // namespace

TEST_F(ArchiveValueTest, EachColumnValueHasItsTypeAndPayload)
{
    struct Case {
        const char* pszWhat;
        COleVariant clValue;
        QByteArray baBytes;
    };
    // Text is counted in Windows-1252 bytes: "Größe" gives 5, where UTF-8 would need 7. The
    // literal is split before the "e" because a hex escape would otherwise take that letter as
    // another digit.
    const Case aclCases[] = {
        {"null", COleVariant::Null(), ArchiveBytes().word(1)},
        {"long", COleVariant(0x01020304L), ArchiveBytes().word(3).dword(0x01020304)},
        {"negative long", COleVariant(-1L), ArchiveBytes().word(3).dword(0xFFFFFFFF)},
        {"largest long", COleVariant(2147483647L), ArchiveBytes().word(3).dword(0x7FFFFFFF)},
        // 1 January 2024, 12:00
        {"date", COleVariant(45292.5, VT_DATE), ArchiveBytes().word(7).real(45292.5)},
        {"day zero", COleVariant(0.0, VT_DATE), ArchiveBytes().word(7).real(0.0)},
        {"text", COleVariant(QStringLiteral("Größe")), ArchiveBytes().word(8).dword(5).raw("Gr\xf6\xdf" "e")},
        {"empty text", COleVariant(QString()), ArchiveBytes().word(8).dword(0)},
        {"true", COleVariant(true), ArchiveBytes().word(11).word(0xFFFF)},
        {"false", COleVariant(false), ArchiveBytes().word(11).word(0)},
    };
    for (const Case& c : aclCases) {
        EXPECT_EQ(written(c.clValue).toHex(), c.baBytes.toHex()) << c.pszWhat;
        const COleVariant clBack = read(c.baBytes);
        // The type is compared apart from the value, so a failure shows which of the two was read
        // wrongly.
        EXPECT_EQ(clBack.vt, c.clValue.vt) << c.pszWhat;
        EXPECT_TRUE(clBack == c.clValue) << c.pszWhat;
    }
}

TEST_F(ArchiveValueTest, ALongTextIsCountedInFourBytes)
{
    // 70000 does not fit into two bytes, where it would wrap to 4464. The six leading bytes are
    // the type word and the four-byte count, and each ä adds a single byte.
    const QString clStrMemo(70000, u'ä');
    const QByteArray baBytes = written(COleVariant(clStrMemo));
    EXPECT_EQ(baBytes.left(6).toHex(), QByteArray(ArchiveBytes().word(8).dword(70000)).toHex());
    EXPECT_EQ(baBytes.size(), 6 + 70000);
    EXPECT_EQ(read(baBytes).bstrVal, clStrMemo);
}

TEST_F(ArchiveValueTest, AnyNonZeroBooleanPayloadIsTrue)
{
    // Writing produces 0xFFFF for true, but a reader has to accept 1 just as well.
    EXPECT_TRUE(read(ArchiveBytes().word(11).word(1)) == COleVariant(true));
}

TEST_F(ArchiveValueTest, OtherTypesAreRefusedBothWays)
{
    EXPECT_THROW(written(COleVariant(1.5)), CException) << "a double column never travels";
    EXPECT_THROW(written(COleVariant()), CException) << "nor does an empty variant";
    // Eight payload bytes follow each type word, so the refusal stems from the type and not from
    // running out of data. 0x2011 is 17 with the array flag 0x2000 set.
    for (const std::uint16_t wType : {0, 2, 5, 6, 12, 17, 0x2011, 0xFFFF}) {
        try {
            read(ArchiveBytes().word(wType).dword(0).dword(0));
            ADD_FAILURE() << wType;
        } catch (const CException& e) {
            EXPECT_EQ(cStrChainText(e).section("\r\n", 0, 0), QStringLiteral("Unbekannter Werttyp (%1) im Archiv").arg(wType));
        }
    }
}

TEST_F(ArchiveValueTest, ATextBeyondTheArchiveLimitIsNeitherWrittenNorRead)
{
    // The limit itself travels; one byte more is refused on the way out, and
    // on the way in by its count alone, before a byte of it is read.
    EXPECT_EQ(written(COleVariant(QString(s_dwMaxArchiveTextBytes, u'x'))).size(), 6 + qsizetype(s_dwMaxArchiveTextBytes));
    try {
        written(COleVariant(QString(s_dwMaxArchiveTextBytes + 1, u'x')));
        ADD_FAILURE() << "an oversized text was written";
    } catch (const CException& e) {
        EXPECT_TRUE(cStrChainText(e).contains(QStringLiteral("Ein Text von 16777217 Bytes ist zu lang für ein Archiv (höchstens 16777216 Bytes)")))
            << cStrChainText(e).toStdString();
    }
    try {
        read(ArchiveBytes().word(8).dword(0xFFFFFFFF).raw("kurz"));
        ADD_FAILURE() << "an oversized text was read";
    } catch (const CException& e) {
        // Only "kurz" follows the count, yet the length is reported and not an end of file. Byte 6
        // is the position after the type word (2) and the count (4).
        EXPECT_TRUE(cStrChainText(e).contains(QStringLiteral("ist beschädigt: Ein Text von 4294967295 Bytes ist länger als die erlaubten "
                                                             "16777216 Bytes. Der Fehler liegt bei Byte 6 der entpackten Daten.")))
            << cStrChainText(e).toStdString();
    }
}
