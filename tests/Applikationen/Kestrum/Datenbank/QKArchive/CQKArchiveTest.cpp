/*
 * Tests the frame of an archive file: magic and version at the start, table heads in the body, and
 * a zero table id followed by the magic again as end mark. Exports run through CGZipFile and are
 * unpacked with zlib directly, so the check does not depend on the class that wrote them. Imports
 * are built from ArchiveBytes, plain or compressed, and opened as a CQKArchive. Error cases
 * compare the first line of the exception chain.
 */
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"

#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveTableHead.h"
#include "ArchiveBytes.h"
#include "BasicTools/CGZipFile.h"
#include "Exception/CKestrumException.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

namespace {

class CQKArchiveTest : public TempDirFixture {
protected:
    // Writes an archive through the gzip file as the export does and
    // returns the file's bytes.
    QByteArray exported(const std::function<void(CQKArchive&)>& fnBody)
    {
        // The inner block ends the lives of archive and file before the bytes are read back.
        const QString clStrPath = path("Export.qkm");
        {
            CGZipFile clFile(clStrPath, CFile::modeCreate | CFile::modeWrite);
            CQKArchive clArchive(&clFile, false);
            fnBody(clArchive);
            // The order matters: the end mark has to go in while the archive is open, and the
            // archive has to be closed before the gzip file beneath it.
            clArchive.vWriteEndMark();
            clArchive.clGetArchive().Close();
            clFile.Close();
        }
        return readFile(clStrPath);
    }

    // Unpacks a complete gzip stream in a single call. Adding 16 to MAX_WBITS makes zlib expect
    // the gzip wrapper instead of its own.
    static QByteArray gunzip(const QByteArray& baCompressed)
    {
        z_stream clStream{};
        EXPECT_EQ(inflateInit2(&clStream, 16 + MAX_WBITS), Z_OK);
        // The output has to fit into this 1 MiB, because inflate is called just once with
        // Z_FINISH; a larger result would not reach Z_STREAM_END and the expectation below would
        // fail.
        QByteArray baOut(1 << 20, '\0');
        clStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(baCompressed.constData()));
        clStream.avail_in = static_cast<uInt>(baCompressed.size());
        clStream.next_out = reinterpret_cast<Bytef*>(baOut.data());
        clStream.avail_out = static_cast<uInt>(baOut.size());
        EXPECT_EQ(inflate(&clStream, Z_FINISH), Z_STREAM_END);
        baOut.truncate(static_cast<qsizetype>(clStream.total_out));
        inflateEnd(&clStream);
        return baOut;
    }

    // Counterpart of gunzip for building compressed input without CGZipFile; here the 16 makes
    // zlib write a gzip header and trailer.
    static QByteArray gzip(const QByteArray& baPlain)
    {
        z_stream clStream{};
        EXPECT_EQ(deflateInit2(&clStream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
        // deflateBound gives the upper limit for compressing in one call, so the single deflate
        // with Z_FINISH can complete. The surplus is cut off by total_out afterwards.
        QByteArray baOut(static_cast<qsizetype>(deflateBound(&clStream, static_cast<uLong>(baPlain.size()))) + 64, '\0');
        clStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(baPlain.constData()));
        clStream.avail_in = static_cast<uInt>(baPlain.size());
        clStream.next_out = reinterpret_cast<Bytef*>(baOut.data());
        clStream.avail_out = static_cast<uInt>(baOut.size());
        EXPECT_EQ(deflate(&clStream, Z_FINISH), Z_STREAM_END);
        baOut.truncate(static_cast<qsizetype>(clStream.total_out));
        deflateEnd(&clStream);
        return baOut;
    }

    // Opens the bytes as an archive file and runs the steps on it; the text
    // of whatever is raised, empty when nothing is.
    QString importing(const QByteArray& baFile, const std::function<void(CQKArchive&)>& fnSteps = {})
    {
        // The name Import.qkp turns up in the expected error texts, so changing it here means
        // changing them too.
        CGZipFile clFile(writeFile("Import.qkp", baFile), CFile::modeRead);
        try {
            // The archive is constructed inside the try, so errors raised on opening are returned
            // in the same way as those of the steps.
            CQKArchive clArchive(&clFile, true);
            // Calling an empty std::function would throw std::bad_function_call, so the default
            // argument has to be skipped.
            if (fnSteps)
                fnSteps(clArchive);
        } catch (const CException& e) {
            return cStrChainText(e);
        }
        return QString();
    }
};

} // namespace

TEST_F(CQKArchiveTest, AnArchiveWithoutTablesIsHeaderAndEndMarkInAGzipStreamOfTheHighestLevel)
{
    const QByteArray baFile = exported([](CQKArchive&) {});
    // A gzip header has 10 bytes, so the indices used below exist.
    ASSERT_GT(baFile.size(), 10);
    EXPECT_EQ(baFile.left(3), QByteArray("\x1f\x8b\x08"));
    // Byte 8 of the gzip header holds the extra flags, in which 2 stands for the slowest and
    // strongest deflate setting.
    EXPECT_EQ(baFile[8], '\x02') << "level 9 marks the strongest compression";
    const QByteArray baPlain = gunzip(baFile);
    // Four bytes of magic, the version 1, the table id 0 and the magic once more make 12 bytes,
    // all of them little-endian.
    EXPECT_EQ(baPlain.toHex(), QByteArray::fromHex("5eba7ada" "0100" "0000" "5eba7ada").toHex());
    EXPECT_EQ(baPlain.size(), 12);
}

TEST_F(CQKArchiveTest, TheHeaderIsCheckedWhetherTheStreamIsCompressedOrNot)
{
    struct Case {
        const char* pszWhat;
        QByteArray baPlain;
        QString clStrError;    // the first line of the chain; empty when accepted
    };
    const QString clStrForeign = QStringLiteral("Datei \"Import.qkp\" ist keine Telluvo!-Importdatei");
    // Versions 0 and 1 are accepted, anything above is refused as newer. Fewer than four bytes, or
    // four that differ from the magic, count as a foreign file. Once the magic is complete, a
    // missing version is an unexpected end of file instead.
    const Case aclCases[] = {
        {"version 1", ArchiveBytes().header(1).end(), QString()},
        {"version 0", ArchiveBytes().header(0).end(), QString()},
        {"version 2", ArchiveBytes().header(2).end(), QStringLiteral("Neuere Archivversion (2) nicht lesbar")},
        {"version 65535", ArchiveBytes().header(0xFFFF).end(), QStringLiteral("Neuere Archivversion (65535) nicht lesbar")},
        {"foreign text", QByteArray("<html><body>Hallo</body></html>"), clStrForeign},
        {"empty file", QByteArray(), clStrForeign},
        {"three bytes of the magic", ArchiveBytes().dword(0xDA7ABA5E).bytes().left(3), clStrForeign},
        {"magic in the wrong byte order", ArchiveBytes().dword(0x5EBA7ADA).word(1).end(), clStrForeign},
        {"magic without version", ArchiveBytes().dword(0xDA7ABA5E),
         QStringLiteral("Unerwartetes Dateiende beim Lesen von ") + path("Import.qkp") + "."},
    };
    for (const Case& c : aclCases) {
        // Each case has to give the same outcome for plain and for gzip input.
        for (const bool fCompressed : {false, true}) {
            const QString clStrText = importing(fCompressed ? gzip(c.baPlain) : c.baPlain,
                                                [](CQKArchive& a) { EXPECT_EQ(a.wReadNextTableId(), 0); });
            EXPECT_EQ(clStrText.section("\r\n", 0, 0), c.clStrError) << c.pszWhat << (fCompressed ? " (gzip)" : "");
        }
    }
}

TEST_F(CQKArchiveTest, ALoadedArchiveStartsItsReplacementReport)
{
    importing(ArchiveBytes().header().end(), [](CQKArchive& a) {
        // The heading is there before any replacement has been recorded.
        EXPECT_EQ(a.cStrGetReplacementReport(), QStringLiteral("Folgende Objektersetzungen fanden während des Imports statt:\r\n\r\n"));
    });
}

TEST_F(CQKArchiveTest, TheBodyEndsOnlyAtTheEndMark)
{
    struct Case {
        const char* pszWhat;
        QByteArray baBody;
        QString clStrError;
    };
    // A zero table id alone does not end the body; the magic has to follow it. 0xBA5E is the low
    // half of that magic, so the cut-off case starts correctly and fails for want of two bytes,
    // not for a wrong value.
    const Case aclCases[] = {
        {"end mark", ArchiveBytes().end(), QString()},
        {"wrong closing magic", ArchiveBytes().word(0).dword(0x12345678), QStringLiteral("Unerwartetes Ende des Archivs")},
        {"closing magic cut off", ArchiveBytes().word(0).word(0xBA5E),
         QStringLiteral("Unerwartetes Dateiende beim Lesen von ") + path("Import.qkp") + "."},
        {"no end mark at all", QByteArray(), QStringLiteral("Unerwartetes Dateiende beim Lesen von ") + path("Import.qkp") + "."},
        {"table id 30", ArchiveBytes().word(30).end(), QStringLiteral("Unbekannte Tabellenkennung (30) im Archiv")},
        {"table id 0xFFFF", ArchiveBytes().word(0xFFFF).end(), QStringLiteral("Unbekannte Tabellenkennung (65535) im Archiv")},
    };
    for (const Case& c : aclCases) {
        const QString clStrText = importing(ArchiveBytes().header().raw(c.baBody), [](CQKArchive& a) { a.wReadNextTableId(); });
        EXPECT_EQ(clStrText.section("\r\n", 0, 0), c.clStrError) << c.pszWhat;
    }
    // 1 and 29 are accepted as table ids, while 30 is refused above.
    importing(ArchiveBytes().header().word(1).word(29).end(), [](CQKArchive& a) {
        EXPECT_EQ(a.wReadNextTableId(), 1);
        EXPECT_EQ(a.wReadNextTableId(), 29);
        EXPECT_EQ(a.wReadNextTableId(), 0);
    });
}

TEST_F(CQKArchiveTest, ATableHeadIsWrittenAndReadByTheLayout)
{
    CArchiveTableHead clHead;
    clHead.wTableId = 22;
    clHead.aclColumns = {{QStringLiteral("ID"), 4}, {QStringLiteral("Name"), 10}, {QStringLiteral("Geändert"), 8}};
    clHead.dwRecordCount = 2;
    clHead.fFiles = true;
    // The layout is table id, column count, then name and type word per column, and finally the
    // record count and the file flag as four bytes each.
    const QByteArray baExpected = ArchiveBytes()
                                      .header()
                                      .word(22)
                                      .word(3)
                                      .text("ID").word(4)
                                      .text("Name").word(10)
                                      .text("Ge\xe4ndert").word(8)
                                      .dword(2)
                                      .dword(1)
                                      .end();
    // vWrite puts out the table id itself, whereas clRead below is handed the id that
    // wReadNextTableId has already consumed.
    EXPECT_EQ(gunzip(exported([&](CQKArchive& a) { clHead.vWrite(a.clGetArchive()); })).toHex(), baExpected.toHex());

    // Same head as above except for the flag, which is 7 here instead of 1.
    const QString clStrError = importing(ArchiveBytes().header().word(22).word(3).text("ID").word(4).text("Name").word(10)
                                             .text("Ge\xe4ndert").word(8).dword(2).dword(7).end(),
                                         [](CQKArchive& a) {
        const std::uint16_t wId = a.wReadNextTableId();
        const CArchiveTableHead clRead = CArchiveTableHead::clRead(a.clGetArchive(), wId);
        EXPECT_EQ(clRead.wTableId, 22);
        ASSERT_EQ(clRead.aclColumns.size(), 3);
        EXPECT_EQ(clRead.aclColumns[2].clStrName, QStringLiteral("Geändert"));
        EXPECT_EQ(clRead.aclColumns[2].wDaoType, 8);
        EXPECT_EQ(clRead.dwRecordCount, 2u);
        EXPECT_TRUE(clRead.fFiles) << "any non-zero flag announces file blocks";
        // Finding the end mark here proves that clRead consumed exactly the head and nothing
        // beyond it.
        EXPECT_EQ(a.wReadNextTableId(), 0);
    });
    EXPECT_EQ(clStrError, QString());
}

TEST_F(CQKArchiveTest, OnlyTheFiveColumnTypesTravel)
{
    // In DAO numbering the accepted types are Boolean (1), Long (4), Date (8), Text (10) and Memo
    // (12). Their neighbours up to 16 have to be refused, among them Double (7).
    for (int iType = 0; iType <= 16; ++iType)
        EXPECT_EQ(CArchiveTableHead::fIsArchivedType(iType), iType == 1 || iType == 4 || iType == 8 || iType == 10 || iType == 12)
            << iType;
}

TEST_F(CQKArchiveTest, TheKeyColumnIsFoundWithoutCase)
{
    CArchiveTableHead clHead;
    clHead.aclColumns = {{QStringLiteral("Name"), 10}, {QStringLiteral("id"), 4}};
    // The result is the position in aclColumns, so "id" in second place gives 1.
    EXPECT_EQ(clHead.iGetKeyColumn(), 1);
    // "IDX" only begins like the key name; the whole name has to match, and a missing key column
    // raises an error instead of returning an index.
    clHead.aclColumns = {{QStringLiteral("Name"), 10}, {QStringLiteral("IDX"), 4}};
    try {
        clHead.iGetKeyColumn();
        ADD_FAILURE() << "no error";
    } catch (const CException& e) {
        EXPECT_EQ(cStrChainText(e).section("\r\n", 0, 0), QStringLiteral("Feld \"ID\" nicht gefunden"));
    }
}
