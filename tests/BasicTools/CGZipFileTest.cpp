// The gzip file: written as standard gzip, read in one pass, and damage or
// cuts anywhere raised before the last byte is delivered.
#include "BasicTools/CGZipFile.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CPellmoorException.h"
#include "support/TempDirFixture.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <QList>

#include <functional>
#include <stdexcept>

namespace {

// Supplies the test data, one way through the class in each direction, and the capture of file
// errors. Data that packs well and data that hardly packs are both needed, because they take
// different ways through the reader.
class CGZipFileTest : public TempDirFixture {
protected:
    static QByteArray sampleData()
    {
        QByteArray baData;
        // A line has 22 characters plus the digits of its number, which makes 528,890 bytes in
        // all. The repeated words pack far below a quarter of that, as the size check of the first
        // test requires.
        for (int i = 0; i < 20000; ++i)
            baData += "Zeile " + QByteArray::number(i) + " mit etwas Text\n";
        return baData;
    }

    // Compresses to more than the reader's input buffer, so that its thread inflates ahead.
    static QByteArray noiseData()
    {
        QByteArray baData(400 * 1024, '\0');
        // The fixed seed gives the same noise in every run. It is filled in units of four bytes,
        // so the size has to stay a multiple of four or the tail would remain zero.
        QRandomGenerator clRandom(17);
        clRandom.fillRange(reinterpret_cast<quint32*>(baData.data()), baData.size() / 4);
        return baData;
    }

    // Writes the bytes through CGZipFile in pieces of different sizes.
    static void vWriteCompressed(const QString& clStrPath, const QByteArray& baData)
    {
        CGZipFile clFile(clStrPath, CFile::modeWrite | CFile::modeCreate);
        // A write of no bytes must neither fail nor disturb the stream that follows.
        clFile.Write(baData.constData(), 0);
        // The pieces run 1, 4, 13, 40, 121, 364, 1093, 3280, 1647 and so on, never above 4097. The
        // added 1 keeps a piece from becoming 0, which would stop the loop from advancing. The
        // minimum cuts the last piece to what is left.
        for (qsizetype i = 0, iPiece = 1; i < baData.size(); i += iPiece, iPiece = iPiece * 3 % 4097 + 1)
            clFile.Write(baData.constData() + i, static_cast<unsigned>(std::min(iPiece, baData.size() - i)));
        clFile.Close();
    }

    // Reads the whole file in pieces of 1000 bytes.
    static QByteArray readCompressed(const QString& clStrPath)
    {
        CGZipFile clFile(clStrPath, CFile::modeRead);
        QByteArray baData;
        char acBuffer[1000];
        // A count of 0 means the end of the data; damage comes as an exception instead and leaves
        // this function through the loop.
        while (const unsigned uRead = clFile.Read(acBuffer, sizeof acBuffer))
            baData.append(acBuffer, uRead);
        // Asking again after the end has to give 0 once more and not raise.
        EXPECT_EQ(clFile.Read(acBuffer, sizeof acBuffer), 0u);
        clFile.Close();
        return baData;
    }

    // Runs the call and returns the text of the CFileException it must raise. That text stands in
    // m_strFileName and is a whole message with path and cause, not just a name. If nothing is
    // raised, the test is marked as failed and the result is empty; exceptions of other types pass
    // through to the test.
    static QString fileExceptionText(const std::function<void()>& fnCall)
    {
        try {
            fnCall();
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::genericException);
            return e.m_strFileName;
        }
        ADD_FAILURE() << "no CFileException";
        return QString();
    }

    // Takes the questions meant for the user, keeps them in m_aclReports and replies with the
    // answers queued by a test. As a member of the fixture it is in place before the test body
    // opens its first file.
    CScriptedInteraction m_clInteraction;
};

TEST_F(CGZipFileTest, AWrittenFileIsAStandardGzipFileAtTheHighestLevel)
{
    const QByteArray baData = sampleData();
    const QString clStrPath = path(QStringLiteral("Archiv.qka"));
    vWriteCompressed(clStrPath, baData);

    const QByteArray baFile = readFile(clStrPath);
    // The bytes up to index 8 are looked at next, so a shorter file has to end the test here.
    ASSERT_GT(baFile.size(), 10);
    // The first two bytes mark a gzip file, the third names deflate as the method.
    EXPECT_EQ(baFile.left(3), QByteArray("\x1f\x8b\x08"));
    EXPECT_EQ(baFile[8], '\x02') << "the header marks the slowest, strongest compression";
    EXPECT_LT(baFile.size(), baData.size() / 4);

    // The gzip tool serves as an independent judge: a mistake made alike in writing and reading
    // would not show in the round trip below. It has to be installed where the tests run.
    QProcess clGzip;
    clGzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), clStrPath});
    ASSERT_TRUE(clGzip.waitForFinished(30000));
    EXPECT_EQ(clGzip.exitCode(), 0);
    EXPECT_EQ(clGzip.readAllStandardOutput(), baData);

    EXPECT_EQ(readCompressed(clStrPath), baData);
}

TEST_F(CGZipFileTest, AFileThatIsNotCompressedReadsAsItIs)
{
    // The length is 31 characters of text plus three single bytes, and has to be counted again
    // when the text changes.
    const QByteArray baData("schlichter Text, nicht gepackt\n\x01\x02\xff", 34);
    EXPECT_EQ(readCompressed(writeFile(QStringLiteral("plain.txt"), baData)), baData);
    // An empty file is no damage; it reads as no data.
    EXPECT_EQ(readCompressed(writeFile(QStringLiteral("empty.txt"), QByteArray())), QByteArray());
    // One byte cannot be a gzip header, even the first byte of one.
    EXPECT_EQ(readCompressed(writeFile(QStringLiteral("one.txt"), "\x1f")), QByteArray("\x1f"));
    // Larger than the reader's buffers, so that most of it comes straight from the file.
    const QByteArray baLarge = sampleData();
    EXPECT_EQ(readCompressed(writeFile(QStringLiteral("large.txt"), baLarge)), baLarge);
}

TEST_F(CGZipFileTest, MembersOneAfterTheOtherReadAsOneStream)
{
    const QByteArray baFirst = sampleData();
    const QString clStrFirst = path(QStringLiteral("first.gz"));
    vWriteCompressed(clStrFirst, baFirst);
    // The gzip tool's member carries the file name in its header.
    const QString clStrSecond = writeFile(QStringLiteral("second.txt"), "zweites Stück\n");
    // The tool replaces second.txt by second.txt.gz, so only the packed file can be read
    // afterwards.
    ASSERT_EQ(QProcess::execute(QStringLiteral("gzip"), {QStringLiteral("-9"), clStrSecond}), 0);
    const QByteArray baBoth = readFile(clStrFirst) + readFile(clStrSecond + QStringLiteral(".gz"));
    // The data of the two members has to join without a gap, although the first ends with its own
    // check sum and length.
    EXPECT_EQ(readCompressed(writeFile(QStringLiteral("both.gz"), baBoth)), baFirst + "zweites Stück\n");
}

TEST_F(CGZipFileTest, DamagedOrCutOffDataRaisesOnRead)
{
    // Text inflates within the reads, noise on the reader's thread.
    for (const QByteArray& baData : {sampleData(), noiseData()}) {
        SCOPED_TRACE(baData.size());
        const QString clStrGood = path(QStringLiteral("good.gz"));
        vWriteCompressed(clStrGood, baData);
        const QByteArray baGood = readFile(clStrGood);
        const qsizetype iSize = baGood.size();
        // Proves the undamaged file first, so that the errors below come from the damage alone.
        ASSERT_EQ(readCompressed(clStrGood), baData);

        struct Case {
            const char* pszWhat;
            QByteArray baFile;
            // The data is read in one pass: what comes before a cut is delivered
            // (and is right); after other damage it may be wrong.
            bool fPrefixDelivered;
            // What the file would hold without the damage.
            QByteArray baWhole;
        };
        // Works on a copy, so the cases do not add up. XOR with 0x55 turns over four bits, which
        // changes a byte whatever its value was.
        auto baFlipped = [&](qsizetype iAt) {
            QByteArray ba = baGood;
            ba[iAt] = static_cast<char>(ba[iAt] ^ 0x55);
            return ba;
        };
        // A gzip member ends with eight bytes: four of check sum, then four of length. So iSize -
        // 6 lies in the check sum, iSize - 2 in the length, and cutting four bytes removes exactly
        // the length. Index 3 is the flag byte of the header. Zeros after the end count as stray
        // bytes like any others. In the last case the first member is sound, so only the end of
        // the second may be missing.
        const Case aCases[] = {
            {"cut inside the header", baGood.left(5), true, baData},
            {"cut after the header", baGood.left(10), true, baData},
            {"cut in the middle", baGood.left(iSize / 2), true, baData},
            {"cut before the length", baGood.left(iSize - 4), true, baData},
            {"cut by one byte", baGood.left(iSize - 1), true, baData},
            {"a damaged compressed byte", baFlipped(iSize / 3), false, baData},
            {"a damaged check sum", baFlipped(iSize - 6), true, baData},
            {"a damaged length", baFlipped(iSize - 2), true, baData},
            {"a damaged header flag", baFlipped(3), false, baData},
            {"a stray byte after the end", baGood + "x", true, baData},
            {"zeros after the end", baGood + QByteArray(512, '\0'), true, baData},
            {"another member that is only begun", baGood + "\x1f\x8b", true, baData},
            {"another member that is damaged", baGood + baFlipped(iSize - 6), true, baData + baData},
        };
        for (const Case& c : aCases) {
            const QString clStrPath = writeFile(QStringLiteral("damaged.gz"), c.baFile);
            QByteArray baRead;
            // baRead lives outside the call and so keeps what was delivered before the exception.
            // Opening is inside it, because damage in the header may be raised there already.
            const QString clStrText = fileExceptionText([&] {
                CGZipFile clFile(clStrPath, CFile::modeRead);
                char acBuffer[4096];
                while (const unsigned uRead = clFile.Read(acBuffer, sizeof acBuffer))
                    baRead.append(acBuffer, uRead);
            });
            // Just the start of the message is compared, since the cause differs with the kind of
            // damage.
            EXPECT_TRUE(clStrText.startsWith(QStringLiteral("Dateiname : %1 (Error : ").arg(clStrPath))) << c.pszWhat;
            EXPECT_LT(baRead.size(), c.baWhole.size()) << c.pszWhat << ": the last byte waits for the check of the end";
            if (c.fPrefixDelivered) {
                // However much was delivered, it has to be the beginning of the right data.
                EXPECT_EQ(baRead, c.baWhole.left(baRead.size())) << c.pszWhat;
            }
        }
    }
}

TEST_F(CGZipFileTest, ACutAndBytesAfterTheEndAreNamedInTheMessage)
{
    const QString clStrGood = path(QStringLiteral("good.gz"));
    vWriteCompressed(clStrGood, sampleData());
    const QByteArray baGood = readFile(clStrGood);
    struct Case {
        const char* pszWhat;
        QByteArray baFile;
        const char* pszCause;
    };
    // The two causes are worded differently, so a user can tell an incomplete file from one with
    // something appended.
    const Case aCases[] = {
        {"a cut", baGood.left(baGood.size() / 2), "unerwartetes Dateiende"},
        {"a stray byte after the end", baGood + "x", "Daten nach dem Ende der komprimierten Daten"},
    };
    for (const Case& c : aCases) {
        const QString clStrPath = writeFile(QStringLiteral("damaged.gz"), c.baFile);
        const QString clStrText = fileExceptionText([&] {
            CGZipFile clFile(clStrPath, CFile::modeRead);
            char acBuffer[4096];
            // The bytes are thrown away. The loop has to go on until Read raises, since the data
            // before the damage is delivered first.
            while (clFile.Read(acBuffer, sizeof acBuffer) != 0) {
            }
        });
        // Both texts go into one arg call, which fills %1 and %2 together; a percent sign in the
        // path cannot take the place of the cause.
        EXPECT_EQ(clStrText, QStringLiteral("Dateiname : %1 (Error : %2)").arg(clStrPath, QString::fromUtf8(c.pszCause))) << c.pszWhat;
    }
}

TEST_F(CGZipFileTest, ACutAnywhereRaisesAndDeliversOnlyTheDataBeforeIt)
{
    const QByteArray baData = sampleData();
    const QString clStrGood = path(QStringLiteral("good.gz"));
    vWriteCompressed(clStrGood, baData);
    const QByteArray baGood = readFile(clStrGood);
    // The cuts lie close together at both ends and in sixteenths between them. The first 24
    // positions cover the ten bytes of a plain header and the start of the data. At the other end
    // 1 to 24 bytes are missing: i = 3 removes the length, i = 7 the check sum as well, and more
    // cuts into the packed data.
    QList<qsizetype> aiCuts;
    for (qsizetype i = 0; i < 24; ++i)
        aiCuts << i << baGood.size() - 1 - i;
    for (qsizetype i = 1; i < 16; ++i)
        aiCuts << baGood.size() * i / 16;
    // A cut at 0 leaves an empty file, which reads as no data without an error.
    aiCuts.removeAll(0);
    aiCuts.removeAll(1);  // one byte of a file is a plain file
    for (const qsizetype iCut : aiCuts) {
        const QString clStrPath = writeFile(QStringLiteral("cut.gz"), baGood.left(iCut));
        QByteArray baRead;
        bool fRaised = false;
        try {
            CGZipFile clFile(clStrPath, CFile::modeRead);
            char acBuffer[16384];
            while (const unsigned uRead = clFile.Read(acBuffer, sizeof acBuffer))
                baRead.append(acBuffer, uRead);
        } catch (const CFileException&) {
            // Set for a CFileException alone; another type would end the test as a failure.
            fRaised = true;
        }
        EXPECT_TRUE(fRaised) << "cut at " << iCut;
        EXPECT_LT(baRead.size(), baData.size()) << "cut at " << iCut;
        EXPECT_EQ(baRead, baData.left(baRead.size())) << "cut at " << iCut;
        // One pass: the data before a late cut is handed out before the cut is found.
        if (iCut >= baGood.size() / 2) {
            // Early cuts are left out of this check, as they may not leave enough packed data to
            // yield a single byte.
            EXPECT_GT(baRead.size(), 0) << "cut at " << iCut;
        }
    }
}

TEST_F(CGZipFileTest, AReaderThatStopsAtTheLastByteStillLearnsOfDamageAtTheEnd)
{
    // An archive reader asks for exactly the bytes it expects and stops at its
    // end mark, never asking whether more follows.
    const QByteArray baData = sampleData();
    const QString clStrGood = path(QStringLiteral("good.gz"));
    vWriteCompressed(clStrGood, baData);
    const QByteArray baGood = readFile(clStrGood);
    QByteArray baBadSum = baGood;
    // The eighth byte from the end is the first of the check sum. One changed bit has to be
    // enough.
    baBadSum[baGood.size() - 8] = static_cast<char>(baBadSum[baGood.size() - 8] ^ 1);
    struct Case {
        const char* pszWhat;
        QByteArray baFile;
        bool fGood;
    };
    const Case aCases[] = {
        {"intact", baGood, true},
        {"a damaged check sum", baBadSum, false},
        {"no length", baGood.left(baGood.size() - 4), false},
        {"a stray byte after the end", baGood + "\n", false},
    };
    for (const Case& c : aCases) {
        const QString clStrPath = writeFile(QStringLiteral("end.gz"), c.baFile);
        // The buffer has its full size from the start, so both reads can write straight into it at
        // fixed places.
        QByteArray baRead(baData.size(), '\0');
        try {
            CGZipFile clFile(clStrPath, CFile::modeRead);
            // Read has to fill the whole request of 528,889 bytes in one call; a short count at
            // the end of some inner buffer would fail the check.
            char* pcAt = baRead.data();
            // Two pieces: all but the last byte, then the last byte alone.
            EXPECT_EQ(clFile.Read(pcAt, static_cast<unsigned>(baData.size() - 1)), static_cast<unsigned>(baData.size() - 1));
            EXPECT_EQ(clFile.Read(pcAt + baData.size() - 1, 1), 1u);
            // Reached only if both reads went through, so a damaged file that gets here has handed
            // out its last byte without an error.
            EXPECT_TRUE(c.fGood) << c.pszWhat << ": no error";
            EXPECT_EQ(baRead, baData) << c.pszWhat;
        } catch (const CFileException& e) {
            // The error may come from opening or from either read; what counts is that the intact
            // file raises none.
            EXPECT_FALSE(c.fGood) << c.pszWhat << ": " << e.m_strFileName.toStdString();
        }
    }
}

TEST_F(CGZipFileTest, AMissingFileCannotBeOpenedForReading)
{
    const QString clStrPath = path(QStringLiteral("fehlt.qka"));
    EXPECT_EQ(fileExceptionText([&] { CGZipFile clFile(clStrPath, CFile::modeRead); }),
              QStringLiteral("Dateiname : %1 (Error : stream error)").arg(clStrPath));

    CGZipFile clFile;
    CFileException clError;
    // Open reports the failure by its result and fills clError, where the constructor above
    // throws. The text is the same in both.
    EXPECT_FALSE(clFile.Open(clStrPath, CFile::modeRead, &clError));
    EXPECT_EQ(clError.m_strFileName, QStringLiteral("Dateiname : %1 (Error : stream error)").arg(clStrPath));
    EXPECT_TRUE(clError.cStrGetErrorMessage().contains(clStrPath));
    // Closing an object whose Open failed does nothing, and neither does closing it again.
    clFile.Close();
    clFile.Close();

    // A file the system cannot make is told by the system's cause.
    const QString clStrNoFolder = path(QStringLiteral("kein/Ordner.qka"));
    try {
        // The failure has to come while opening, before a caller has produced any data.
        // fileExceptionText does not fit here, since it expects genericException as the cause.
        CGZipFile clOut(clStrNoFolder, CFile::modeWrite);
        ADD_FAILURE() << "written into a missing folder";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.cStrGetErrorMessage(), QStringLiteral("%1 wurde nicht gefunden.").arg(clStrNoFolder));
    }
}

TEST_F(CGZipFileTest, OverwritingAReadOnlyFileAsksFirst)
{
    const QString clStrPath = writeFile(QStringLiteral("fest.qka"), "alter Inhalt");
    ASSERT_TRUE(QFile::setPermissions(clStrPath, QFile::ReadOwner | QFile::ReadGroup));

    // No (also the answer when nobody is asked) leaves the file as it was.
    try {
        // No answer is queued, so the question counts as answered with no and the constructor
        // throws.
        CGZipFile clFile(clStrPath, CFile::modeWrite | CFile::modeCreate);
        FAIL() << "no refusal";
    } catch (const CFileException&) {
        // Caught ahead of the other type, so a refusal reported as a file error cannot pass for
        // the expected exception.
        FAIL() << "the refusal is no file error";
    } catch (const CPellmoorException& e) {
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Der Schreibvorgang wurde vom Benutzer abbgebrochen"));
        EXPECT_EQ(e.pclGetCause(), nullptr);
    }
    // Exactly one question, and it must exist before its text is read.
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclReports[0].clStrText,
              QStringLiteral("Die Zieldatei:\r\n<%1>\r\nist schreibgeschützt.\r\nSind Sie sicher das Sie die Datei überschreiben wollen?")
                  .arg(clStrPath));
    // The mask leaves the set of buttons and drops icon and other flags.
    EXPECT_EQ(m_clInteraction.m_aclReports[0].uiType & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(readFile(clStrPath), QByteArray("alter Inhalt"));

    // The answer has to be queued before the write, because opening the file asks the question.
    m_clInteraction.vQueueAnswer(IDYES);
    vWriteCompressed(clStrPath, "neuer Inhalt");
    EXPECT_EQ(readCompressed(clStrPath), QByteArray("neuer Inhalt"));
    // The write protection does not carry over to the new content.
    EXPECT_TRUE(QFileInfo(clStrPath).permissions() & QFile::WriteOwner);
}

TEST_F(CGZipFileTest, AnExportInterruptedByAnErrorKeepsThePreviousFile)
{
    const QString clStrPath = path(QStringLiteral("Export.qka"));
    vWriteCompressed(clStrPath, "erste Fassung");
    try {
        CGZipFile clFile(clStrPath, CFile::modeWrite);
        clFile.Write("halbe zweite", 12);
        // The exception leaves the block while clFile is still open. Its destructor then has to
        // drop the twelve bytes written and leave the old file in place.
        throw std::runtime_error("Fehler beim Export");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readCompressed(clStrPath), QByteArray("erste Fassung"));

    // Without an error the file is complete when the object goes, closed or not.
    {
        CGZipFile clFile(clStrPath, CFile::modeWrite);
        // No Close follows: leaving the block without an exception has to complete the file.
        clFile.Write("dritte Fassung", 14);
    }
    EXPECT_EQ(readCompressed(clStrPath), QByteArray("dritte Fassung"));
    EXPECT_EQ(QDir(path()).entryList(QDir::Files), QStringList{QStringLiteral("Export.qka")}) << "no temporary file is left";
}

TEST_F(CGZipFileTest, FileFactsAndTheOperationsThatDoNothing)
{
    const QString clStrPath = path(QStringLiteral("Daten.Archiv.qka"));
    vWriteCompressed(clStrPath, sampleData());
    CGZipFile clFile(clStrPath, CFile::modeRead);
    EXPECT_EQ(clFile.GetFilePath(), clStrPath);
    EXPECT_EQ(clFile.GetFileName(), QStringLiteral("Daten.Archiv.qka"));
    // The title loses only the last extension, so the dot inside the name stays.
    EXPECT_EQ(clFile.GetFileTitle(), QStringLiteral("Daten.Archiv"));
    // The length is that of the packed file on disk, not of the data that Read delivers.
    EXPECT_EQ(clFile.GetLength(), static_cast<quint64>(QFileInfo(clStrPath).size()));
    // Seek returns the position asked for but does not move. The read below still delivers Zeile,
    // the first five bytes, and SetLength has not cut anything either.
    EXPECT_EQ(clFile.Seek(1234, CFile::begin), 1234u);
    clFile.SetLength(5);
    char acBuffer[5];
    ASSERT_EQ(clFile.Read(acBuffer, 5), 5u);
    EXPECT_EQ(QByteArray(acBuffer, 5), QByteArray("Zeile"));
    // A request for 0 bytes gives 0 in the middle of the data too, so there it does not mean the
    // end.
    EXPECT_EQ(clFile.Read(acBuffer, 0), 0u);
    // A file opened for reading refuses a write with an exception and does not ignore it.
    EXPECT_TRUE(fileExceptionText([&] { clFile.Write("x", 1); }).startsWith(QStringLiteral("Dateiname : ")));
    // GetFileName follows the path set here, no longer the one that was opened.
    clFile.SetFilePath(QStringLiteral("/anders/Name.qkt"));
    EXPECT_EQ(clFile.GetFileName(), QStringLiteral("Name.qkt"));
}

} // namespace
