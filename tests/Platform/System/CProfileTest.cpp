/*
 * Exercises CProfile, which keeps keys and values in the sections of an INI text file, and
 * compares both the values it returns and the exact bytes it leaves on disk. Reads fall back to a
 * default, writes start from the current file and touch just the line concerned, and failures
 * arrive as a CProfileException whose text clStrErrorOf hands back. Two of the tests form a pair:
 * one starts this program again to run the other as a child, so that two processes write to one
 * file at the same time.
 */
#include "Platform/System/CProfile.h"
#include "Platform/System/CProfileException.h"
#include "support/TempDirFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <climits>
#include <gtest/gtest.h>

namespace {

class CProfileTest : public TempDirFixture {
protected:
    // Just names the path; the file exists once a test or a write has created it.
    QString ini() const { return path(QStringLiteral("Applikationen.ini")); }
    QByteArray content() const { return readFile(ini()); }
};

// The message of the profile error the call throws, or "no error".
template <typename Call>
QString clStrErrorOf(Call call)
{
    // Just profile errors are caught; an exception of another type passes through and fails the
    // test.
    try {
        call();
    } catch (const CProfileException& e) {
        return e.cStrGetErrorMessage();
    }
    return QStringLiteral("no error");
}

} // namespace

TEST_F(CProfileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    CProfile clMissing(ini());
    EXPECT_EQ(clMissing.GetString("Kestrum", "DatabaseDirectory", "/std"), "/std");
    EXPECT_EQ(clMissing.GetInt("Kestrum", "Anzahl", 7), 7);
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(ini()));

    writeFile("Applikationen.ini", "[Kestrum]\r\nA=1\r\n");
    CProfile clProfile(ini());
    EXPECT_EQ(clProfile.GetString("Andere", "A", "std"), "std");
    EXPECT_EQ(clProfile.GetString("Kestrum", "B", "std"), "std");
    EXPECT_EQ(clProfile.GetInt("Kestrum", "B", -4), -4);
}

TEST_F(CProfileTest, NamesAreFoundWithoutCaseAndWithoutSurroundingBlanks)
{
    writeFile("Applikationen.ini",
              "  [ CrystalEdit\\Font ]  \r\n FontFace =  Courier New \r\n[Kestrum]\r\nURL_FAQ=http://x/?a=b\r\n");
    CProfile clProfile(ini());
    // Blanks are dropped around the header, inside its brackets, and around key and value; the
    // blank within "Courier New" stays.
    EXPECT_EQ(clProfile.GetString("crystaledit\\font", "FONTFACE"), "Courier New");
    EXPECT_EQ(clProfile.GetString("kestrum", "url_faq"), "http://x/?a=b") << "only the first = separates";
}

TEST_F(CProfileTest, TextIsWindows1252WithCrlfLineEnds)
{
    CProfile clProfile(ini());
    clProfile.WriteString("Größen", "Maß", "Ä € ß");
    // The literal is split after \xDF because the e of "en" is a hex digit and would be taken into
    // the escape.
    EXPECT_EQ(content(), QByteArray("[Gr\xF6\xDF" "en]\r\nMa\xDF=\xC4 \x80 \xDF\r\n"));
    EXPECT_EQ(clProfile.GetString("GRÖßEN", "MAß"), "Ä € ß") << "umlauts compare without case too";
    // Ignoring case does not turn ß into SS, so MASS is a different key from Maß.
    EXPECT_EQ(clProfile.GetString("größen", "MASS", "fehlt"), "fehlt");
}

TEST_F(CProfileTest, WritesChangeOnlyTheirLine)
{
    writeFile("Applikationen.ini",
              "; Kommentar\r\n[Kestrum]\r\nA=1\r\n\r\n[Syntax]\r\nX=9\r\n");
    CProfile clProfile(ini());
    clProfile.WriteString("KESTRUM", "a", "2");       // existing key keeps its spelling
    clProfile.WriteString("Kestrum", "B", "3");       // new key after the last entry of the section
    clProfile.WriteString("Neu", "C\\D", "4");        // new section at the end
    // B lands ahead of the blank line that ends the section, so the gap before [Syntax] is kept,
    // as is the comment at the top.
    EXPECT_EQ(content(), QByteArray("; Kommentar\r\n[Kestrum]\r\nA=2\r\nB=3\r\n\r\n[Syntax]\r\nX=9\r\n[Neu]\r\nC\\D=4\r\n"));

    // A null value deletes the entry, and deleting a key that does not exist changes nothing. An
    // empty string, by contrast, is stored as a value.
    clProfile.WriteString("kestrum", "a", nullptr);
    clProfile.WriteString("Kestrum", "Fehlt", nullptr);
    EXPECT_EQ(clProfile.GetString("Kestrum", "A", "weg"), "weg");
    EXPECT_EQ(content(), QByteArray("; Kommentar\r\n[Kestrum]\r\nB=3\r\n\r\n[Syntax]\r\nX=9\r\n[Neu]\r\nC\\D=4\r\n"));

    clProfile.WriteString("Kestrum", "B", "");
    EXPECT_EQ(clProfile.GetString("Kestrum", "B", "std"), "") << "an empty value is a value";
}

TEST_F(CProfileTest, DeletingFromAMissingFileCreatesNothing)
{
    CProfile clProfile(ini());
    clProfile.WriteString("Kestrum", "A", nullptr);
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(CProfileTest, TheFirstOfRepeatedNamesCounts)
{
    writeFile("Applikationen.ini", "[K]\r\nA=1\r\nA=2\r\n[k]\r\nB=3\r\nA=4\r\n");
    CProfile clProfile(ini());
    EXPECT_EQ(clProfile.GetString("K", "A"), "1");
    EXPECT_EQ(clProfile.GetString("K", "B"), "3") << "a repeated section is searched too";
    // B exists in the repeated section and is changed there. C is new and goes to the end of the
    // first [K], not the last one.
    clProfile.WriteString("K", "B", "5");
    clProfile.WriteString("K", "C", "6");
    EXPECT_EQ(content(), QByteArray("[K]\r\nA=1\r\nA=2\r\nC=6\r\n[k]\r\nB=5\r\nA=4\r\n"));
}

TEST_F(CProfileTest, DamagedLinesSurviveAWrite)
{
    // A truncated file: no line end after the last line, a section header cut
    // off, lines that are no entries, bare LF line ends and control bytes.
    const QByteArray baDamaged("[Kestrum]\nDatabaseDirectory=/db\nnur Text ohne Gleichheitszeichen\n=ohne Schl\xFCssel\n"
                               "\x01\x02\xFF\x00m\xFCll\n[Upda", 89);
    writeFile("Applikationen.ini", baDamaged);
    CProfile clProfile(ini());
    EXPECT_EQ(clProfile.GetString("Kestrum", "DatabaseDirectory"), "/db");
    EXPECT_EQ(clProfile.GetString("Upda", "x", "std"), "std");

    clProfile.WriteString("Kestrum", "ResourceDirectory", "/res");
    // The expected file differs from the damaged one in three ways: LF becomes CRLF throughout,
    // the new key follows the last real entry and so stands before the line without an equals
    // sign, and the last line gets a line end.
    QByteArray baExpected = baDamaged;
    baExpected.replace("\n", "\r\n");
    baExpected.insert(baExpected.indexOf("nur Text"), "ResourceDirectory=/res\r\n");
    baExpected.append("\r\n");
    EXPECT_EQ(content(), baExpected);
}

TEST_F(CProfileTest, NumbersAreReadAsDecimals)
{
    struct Case { const char* pszValue; int iExpected; };
    // Reading takes an optional sign and the digits up to the first other character, so 12abc
    // gives 12 and 0x1F gives 0. Values out of range stop at INT_MAX or INT_MIN. An existing value
    // without digits gives 0, not the default of 55, which is for missing keys.
    const Case aCases[] = {
        {"12", 12}, {" -7 ", -7}, {"+3", 3}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"0x1F", 0},
        {"2147483647", INT_MAX}, {"99999999999", INT_MAX}, {"-2147483648", INT_MIN}, {"-99999999999", INT_MIN},
    };
    CProfile clProfile(ini());
    for (const Case& c : aCases) {
        clProfile.WriteString("N", "Wert", QString::fromLatin1(c.pszValue));
        EXPECT_EQ(clProfile.GetInt("N", "Wert", 55), c.iExpected) << c.pszValue;
    }
}

TEST_F(CProfileTest, AnUnreadableFileIsAnErrorAndStaysAsItWas)
{
    // Creates a folder under the file's own name, so the path exists but cannot be read as a file.
    // This must be an error, unlike a missing file, which gives defaults.
    QDir().mkpath(ini());   // a folder where the file should be
    CProfile clProfile(ini());
    EXPECT_EQ(clStrErrorOf([&] { clProfile.GetString("Kestrum", "A"); }),
              QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden.\r\n%1 enthält einen ungültigen Pfad.").arg(ini()));
    EXPECT_TRUE(clStrErrorOf([&] { clProfile.WriteString("Kestrum", "A", "1"); }).startsWith("Die Einstellungsdatei"));
    EXPECT_TRUE(QFileInfo(ini()).isDir());
    // The lock file has to go after a failed write too.
    EXPECT_FALSE(QFile::exists(ini() + ".lock"));
}

TEST_F(CProfileTest, AFileThatCannotBeWrittenIsAnError)
{
    CProfile clProfile(path("fehlt/Applikationen.ini"));
    const QString clStrError = clStrErrorOf([&] { clProfile.WriteString("Kestrum", "A", "1"); });
    // Just the beginning is compared, since the cause that follows it is not fixed here.
    EXPECT_TRUE(clStrError.startsWith(QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden.\r\n")
                                          .arg(path("fehlt/Applikationen.ini"))))
        << clStrError.toStdString();
}

TEST_F(CProfileTest, EntriesThatWouldNotReadBackAreRefused)
{
    writeFile("Applikationen.ini", "[K]\r\nA=1\r\n");
    struct Case { const char* pszSection; const char* pszKey; const char* pszValue; };
    // Stored as they are, these would be read as something else: a line break in a value starts a
    // new line that can pass for a header or an entry, an equals sign in a key moves the split,
    // and a key in brackets looks like a section.
    const Case aCases[] = {
        {"K", "A", "1\r\n[Andere]"}, {"K", "A", "1\nB=2"}, {"K", "B=C", "1"}, {"K", "", "1"}, {"K", "  ", "1"},
        {"K", "[X]", "1"}, {"K]", "A", "1"}, {"K\n", "A", "1"},
    };
    CProfile clProfile(ini());
    for (const Case& c : aCases) {
        const QString clStrError = clStrErrorOf([&] { clProfile.WriteString(c.pszSection, c.pszKey, c.pszValue); });
        EXPECT_TRUE(clStrError.contains("kann nicht in der Einstellungsdatei")) << c.pszKey << " " << clStrError.toStdString();
    }
    EXPECT_EQ(content(), QByteArray("[K]\r\nA=1\r\n"));
}

TEST_F(CProfileTest, EachWriteStartsFromTheFileOnDisk)
{
    CProfile clProfile(ini());
    clProfile.WriteString("K", "A", "1");
    // Written after clProfile was created and first used, so clProfile would lose B if it wrote
    // from what it had seen earlier.
    CProfile(ini()).WriteString("K", "B", "2");   // another program's write
    clProfile.WriteString("K", "C", "3");
    EXPECT_EQ(content(), QByteArray("[K]\r\nA=1\r\nB=2\r\nC=3\r\n"));
}

// Writes 100 keys one by one and finds every one afterwards. Run on its own it
// uses a file of its own; the two-process test runs it as a second program on
// a shared file (BORVANE_PROFILE_FILE) with its own key prefix.
TEST_F(CProfileTest, ManyWritesKeepEveryKey)
{
    const QString clStrFile = qEnvironmentVariableIsSet("BORVANE_PROFILE_FILE") ? qEnvironmentVariable("BORVANE_PROFILE_FILE") : ini();
    const QString clStrPrefix = qEnvironmentVariable("BORVANE_PROFILE_PREFIX", QStringLiteral("A"));
    CProfile clProfile(clStrFile);
    // Each call is a full read, change and write of the file, which gives a second process a
    // hundred chances to come in between.
    for (int i = 0; i < 100; ++i)
        clProfile.WriteString("Gemeinsam", clStrPrefix + QString::number(i), QString::number(i));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(clProfile.GetInt("Gemeinsam", clStrPrefix + QString::number(i), -1), i) << i;
}

TEST_F(CProfileTest, TwoProgramsWritingAtTheSameTimeLoseNothing)
{
    QProcess clChild;
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert("BORVANE_PROFILE_FILE", ini());
    clEnvironment.insert("BORVANE_PROFILE_PREFIX", "Kind");
    clChild.setProcessEnvironment(clEnvironment);
    // The filter limits the child to the one test that reads the two environment variables, so the
    // child does not start children of its own.
    clChild.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CProfileTest.ManyWritesKeepEveryKey"});
    ASSERT_TRUE(clChild.waitForStarted());
    // Start writing once the child is writing, so that the two really overlap.
    QElapsedTimer clTimer;
    clTimer.start();
    // Ends at the child's first key, but also when the child exits or after 60 seconds, so a child
    // that fails cannot block the test; the checks below then report it.
    while (!content().contains("Kind") && clChild.state() == QProcess::Running && clTimer.elapsed() < 60000)
        QThread::msleep(1);

    CProfile clProfile(ini());
    // The prefixes differ, so neither process overwrites the other's keys, and a missing key means
    // a lost update.
    for (int i = 0; i < 100; ++i)
        clProfile.WriteString("Gemeinsam", "Eltern" + QString::number(i), QString::number(i));

    ASSERT_TRUE(clChild.waitForFinished(120000));
    // The child checks its own 100 keys, so exit code 0 means that it found them all.
    EXPECT_EQ(clChild.exitCode(), 0) << clChild.readAll().toStdString();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(clProfile.GetInt("Gemeinsam", "Eltern" + QString::number(i), -1), i);
        EXPECT_EQ(clProfile.GetInt("Gemeinsam", "Kind" + QString::number(i), -1), i);
    }
    EXPECT_FALSE(QFile::exists(ini() + ".lock"));
}

TEST_F(CProfileTest, BatchWritesAndSnapshotReadsEqualSingleOnes)
{
    // Chosen for order and spelling: C comes twice, so the later 7 must win over 6, section names
    // vary in case, one value has blanks around it and one is empty.
    const QList<CProfile::SEntry> aclEntries = {
        {"K", "B", "5"}, {"k", "C", "6"}, {"Neu", "X", "1"}, {"K", "C", "7"}, {"neu", "Y", " 2 "}, {"Other", "A", ""},
    };
    const QByteArray aFixtures[] = {
        "",
        "[K]\r\nA=1\r\nA=2\r\n[k]\r\nB=3\r\nA=4\r\n",
        "Kopf\r\n[K]\r\n; Kommentar\r\n\r\n[Other]\r\nA=alt\r\n[Upda",
    };
    for (const QByteArray& baFixture : aFixtures) {
        // Both files start from the same bytes; one gets the entries singly, the other as a batch,
        // and the results must be identical to the byte.
        writeFile("Einzeln.ini", baFixture);
        writeFile("Stapel.ini", baFixture);
        CProfile clSingle(path("Einzeln.ini"));
        for (const CProfile::SEntry& clEntry : aclEntries)
            clSingle.WriteString(clEntry.clStrSection, clEntry.clStrKey, clEntry.clStrValue);
        CProfile clBatch(path("Stapel.ini"));
        clBatch.WriteStrings(aclEntries);
        EXPECT_EQ(readFile(path("Stapel.ini")), readFile(path("Einzeln.ini"))) << baFixture.constData();

        // The snapshot is compared with direct reads, also for pairs that do not exist, such as
        // key Z. The default "-" tells a missing entry from the empty value of A in Other.
        const CProfile::CSnapshot clSnapshot = clBatch.clReadSnapshot();
        for (const char* pszKey : {"A", "B", "C", "X", "Y", "Z"})
            for (const char* pszSection : {"K", "NEU", "Other", "Upda"})
                EXPECT_EQ(clSnapshot.GetString(pszSection, pszKey, "-"), clBatch.GetString(pszSection, pszKey, "-"))
                    << pszSection << " " << pszKey;
    }
    // The first entry is valid and the second has a line break. As the file did not exist before,
    // its absence afterwards shows that the valid entry was not written either.
    EXPECT_NE(clStrErrorOf([&] { CProfile(ini()).WriteStrings({{"K", "A", "1"}, {"K", "B", "x\r\ny"}}); }),
              QStringLiteral("no error"));
    EXPECT_FALSE(QFile::exists(ini())) << "nothing is written when one entry cannot be stored";
}
