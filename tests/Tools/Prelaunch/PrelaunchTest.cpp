// The start-up check program's command lines as a table, each run as the
// staged program on a temporary installation with a project that holds a
// resource link to nothing: exit status, protocol file and what changed.
#include "Tools/Prelaunch/CPrelaunchCommandLine.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/DamagedDatabase.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

TEST(CPrelaunchCommandLineTest, SwitchesAreParsedAsThePartsOfTheLineSay)
{
    // Only a value of exactly "0" turns a switch off, so "/S 00" leaves simulation on. Either
    // prefix, either letter case and any number of spaces before the value will do, as "-s0" and
    // "/s   0" show. A path ends at the first space, and neither the rest of "/Pmit Leerzeichen"
    // nor a lone "/" counts as an unknown switch.
    const struct {
        const char* pszLine;
        const char* pszProtocol;
        bool fSimulate, fReferential, fObject;
        int iUnknown;
    } aclCases[] = {
        {"", "", true, true, true, 0},
        {"/S 0 /R 0 /P C:/log.txt", "C:/log.txt", false, false, true, 0},
        {"-s0 -o0", "", false, true, false, 0},
        {"/S 00", "", true, true, true, 0},
        {"/s   0", "", false, true, true, 0},
        {"/X /P a.log", "a.log", true, true, true, 1},
        {"/O 0 /", "", true, true, false, 0},
        {"/Pmit Leerzeichen", "mit", true, true, true, 0},
    };
    for (const auto& c : aclCases) {
        const CPrelaunchCommandLine clLine = CPrelaunchCommandLine::clParse(QString::fromUtf8(c.pszLine));
        EXPECT_EQ(clLine.clStrProtocolPath, QString::fromUtf8(c.pszProtocol)) << c.pszLine;
        EXPECT_EQ(clLine.fSimulate, c.fSimulate) << c.pszLine;
        EXPECT_EQ(clLine.fReferential, c.fReferential) << c.pszLine;
        EXPECT_EQ(clLine.fObject, c.fObject) << c.pszLine;
        EXPECT_EQ(clLine.clStrAryUnknown.size(), c.iUnknown) << c.pszLine;
    }
}

// SetUp builds the installation and its project, iRun starts the program on it as a separate
// process, and lLinks and cStrProtocol read what the run left behind.
class PrelaunchProcessTest : public TempDirFixture {
protected:
    // Tests also call this again midway to rebuild the project. They remove the database first,
    // since otherwise the INSERT would meet the old tables. A link that is still there stays, and
    // the ini file is simply rewritten.
    void SetUp() override
    {
        QDir().mkpath(path(QStringLiteral("SharedDll")));
        QFile::link(QStringLiteral(DBAUDIT_LIBRARY), path(QStringLiteral("SharedDll/libDbaudit.so")));
        QFile clIni(path(QStringLiteral("Applikationen.ini")));
        clIni.open(QIODevice::WriteOnly);
        clIni.write(QStringLiteral("[Kestrum]\r\nDatabaseDirectory=%1\r\n").arg(path(QStringLiteral("Datenbank"))).toUtf8());
        clIni.close();
        QDir().mkpath(path(QStringLiteral("Datenbank")));
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        CProjectDatabase::vOpen(clDatabase, m_clStrDatabase);
        // No resource 4711 is inserted, so this row is the dangling link that the referential pass
        // can find.
        clDatabase.Execute(QStringLiteral("INSERT INTO PRESOURCE (PresentationId, ResourceId) VALUES (7, 4711)"));
        clDatabase.Close();
    }

    // Returns the exit code, or -1 if the process crashed, which keeps a crash apart from the
    // codes 0 and 1 that the tests expect. Previous text in pclStrErrors is replaced, not
    // extended.
    int iRun(const QString& clStrLine, QString* pclStrErrors = nullptr)
    {
        QProcess clProcess;
        QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
        clEnvironment.insert(QStringLiteral("BORVANE_INSTALL_ROOT"), path());
        // Unattended: no display and no platform asked for.
        for (const char* pszName : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            clEnvironment.remove(QString::fromUtf8(pszName));
        clProcess.setProcessEnvironment(clEnvironment);
        // The line is split at spaces, so a path in it must contain none unless it is quoted.
        clProcess.start(QStringLiteral(PRELAUNCH_PATH), QProcess::splitCommand(clStrLine));
        EXPECT_TRUE(clProcess.waitForFinished(-1));
        if (pclStrErrors)
            *pclStrErrors = QString::fromLocal8Bit(clProcess.readAllStandardError());
        return clProcess.exitStatus() == QProcess::NormalExit ? clProcess.exitCode() : -1;
    }

    // Opens the database anew on each call, so the count is what the finished run left in the
    // file: 1 while the dangling link is there, 0 once it is deleted.
    long lLinks()
    {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(m_clStrDatabase);
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM PRESOURCE"));
        return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
    }

    // The protocol is Windows-1252 text, whose letters here are Latin-1's.
    QString cStrProtocol() { return QString::fromLatin1(readFile(m_clStrLog)); }

    // The temporary folder belongs to the base class and so exists before these initialisers ask
    // for its path.
    QString m_clStrDatabase = path(QStringLiteral("Datenbank/Kestrum.mdb"));
    QString m_clStrLog = path(QStringLiteral("pruefung.log"));
};

TEST_F(PrelaunchProcessTest, TheCommandLinesOfThePartRunTheirPassesIntoTheProtocolFile)
{
    // The link disappears only when simulation is off and the referential pass runs, as with "-s
    // 0". "/S 0 /R 0" skips that pass and "/S 00" still simulates, so both keep the one link.
    const struct {
        const char* pszSwitches;
        bool fReferential;
        bool fObject;
        long lLinksAfter;
        bool fUnknownSwitch;
    } aclCases[] = {
        {"/S 0 /R 0", false, true, 1, false},
        {"/S 00", true, true, 1, false},
        {"-s 0", true, true, 0, false},
        {"/X", true, true, 1, true},
    };
    for (const auto& c : aclCases) {
        // A fresh project for each line.
        QFile::remove(m_clStrDatabase);
        SetUp();
        // Earlier text in the file shows that the program appends to the protocol and does not
        // overwrite it.
        writeFile(QStringLiteral("pruefung.log"), "vorher\r\n");
        QString clStrErrors;
        EXPECT_EQ(iRun(QStringLiteral("%1 /P %2").arg(QString::fromUtf8(c.pszSwitches), m_clStrLog), &clStrErrors), 0) << c.pszSwitches;
        const QString clStrProtocol = cStrProtocol();
        EXPECT_TRUE(clStrProtocol.startsWith(QStringLiteral("vorher\r\n"))) << c.pszSwitches;
        EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("*** Protokoll-Start ("))) << c.pszSwitches;
        EXPECT_EQ(clStrProtocol.contains(QStringLiteral("Überprüfe referenzielle Integrität :")), c.fReferential) << c.pszSwitches;
        EXPECT_EQ(clStrProtocol.contains(QStringLiteral("Überprüfe Tabellen :")), c.fObject) << c.pszSwitches;
        EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Konsistenzprüfung abgeschlossen."))) << c.pszSwitches;
        EXPECT_EQ(lLinks(), c.lLinksAfter) << c.pszSwitches;
        // An unknown switch is reported both in the protocol and on standard error, but the run
        // still ends with 0.
        EXPECT_EQ(clStrProtocol.contains(QStringLiteral("Unbekannter Kommandozeilenparameter")), c.fUnknownSwitch) << c.pszSwitches;
        EXPECT_EQ(clStrErrors.contains(QStringLiteral("Unbekannter Kommandozeilenparameter")), c.fUnknownSwitch) << c.pszSwitches;
    }
}

TEST_F(PrelaunchProcessTest, ACheckThatCannotRunSaysWhyInTheProtocolAndEndsNonZero)
{
    QFile::remove(m_clStrDatabase);
    QString clStrErrors;
    EXPECT_EQ(iRun(QStringLiteral("/P %1").arg(m_clStrLog), &clStrErrors), 1);
    const QString clStrDatabaseText = QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden.").arg(m_clStrDatabase);
    EXPECT_TRUE(clStrErrors.contains(clStrDatabaseText)) << clStrErrors.toStdString();
    EXPECT_TRUE(cStrProtocol().contains(clStrDatabaseText));
    EXPECT_FALSE(QFile::exists(m_clStrDatabase)) << "no new database is made";

    // Brings the database back, so that the library is all that is lacking. The library has to be
    // removed afterwards, because SetUp links it again.
    SetUp();
    QFile::remove(path(QStringLiteral("SharedDll/libDbaudit.so")));
    EXPECT_EQ(iRun(QStringLiteral("/P %1").arg(m_clStrLog), &clStrErrors), 1);
    EXPECT_TRUE(clStrErrors.contains(QStringLiteral("Kann \"Dbaudit.dll\" nicht laden."))) << clStrErrors.toStdString();
}

// A damaged project says what can be done about it, in the words the main
// program and the repair program use; the copy of the last compaction is
// named when it lies beside the database.
TEST_F(PrelaunchProcessTest, ADamagedDatabaseIsReportedWithWhatCanBeDone)
{
    struct SCase {
        const char* pszCase;
        qint64 iAt;
        bool fCopy;
    };
    // The first case overwrites the file from its first byte; the second spares the first 100
    // bytes and damages 100 to 4099. Only the second has a compaction copy beside the database.
    const SCase aCases[] = {{"Kopf", 0, false}, {"Schema", 100, true}};
    for (const SCase& c : aCases) {
        SCOPED_TRACE(c.pszCase);
        QFile::remove(m_clStrDatabase);
        QFile::remove(cStrCompactCopyName(m_clStrDatabase));
        SetUp();
        if (c.fCopy) {
            // Copied before the damage is done, so the copy itself stays intact.
            ASSERT_TRUE(QFile::copy(m_clStrDatabase, cStrCompactCopyName(m_clStrDatabase)));
        }
        QFile clFile(m_clStrDatabase);
        // ReadWrite keeps the rest of the file, whereas WriteOnly alone would empty it and leave
        // nothing but the filler.
        ASSERT_TRUE(clFile.open(QIODevice::ReadWrite));
        clFile.seek(c.iAt);
        clFile.write(QByteArray(4000, '\x5A'));
        clFile.close();
        QString clStrErrors;
        EXPECT_EQ(iRun(QStringLiteral("/P %1").arg(m_clStrLog), &clStrErrors), 1);
        // The expected text comes from the shared advice function, asked while the copy is or is
        // not in place. The next check makes sure that it really names the copy in just the one
        // case.
        const QString clStrAdvice = cStrDamagedDatabaseAdvice(m_clStrDatabase);
        EXPECT_TRUE(clStrAdvice.contains(QStringLiteral("\"Kopie von Kestrum.mdb\"")) == c.fCopy);
        EXPECT_TRUE(clStrErrors.contains(clStrAdvice)) << clStrErrors.toStdString();
        EXPECT_TRUE(cStrProtocol().contains(clStrAdvice)) << cStrProtocol().toStdString();
    }
}

} // namespace
