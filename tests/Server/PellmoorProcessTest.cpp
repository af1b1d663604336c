// The staged container program as a real process on a temporary installation:
// with the real application library it creates the project database, shows
// its window, registers it on the message channel and ends on Q or when it is
// closed; with the fake ones and damaged installations it reports and ends
// with the right status.
#include "Server/support/ContainerInstallation.h"
#include "Server/support/DatabaseRows.h"
#include "support/RegistryDirFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CRegistry.h"
#include "Platform/System/CMessageChannel.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Server/RegisterDatenbank/WINDOWSETTINGS.h"
#include "UiTools/WindowTools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include <csignal>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Runs the container as a child process on a temporary installation and judges it from outside: by
// exit status, standard error, database tables, stored window settings, the windows on the message
// channel and /proc. The fixture holds the installation and offers a start-and-close cycle. It
// adds no application library, so each test chooses one before its start: the real one for
// database and window behaviour, or a fake one that is steered by BORVANE_FAKE_APPLICATION and
// reports on standard error what reaches it.
QStringList clStrAryTablesOf(const QString& clStrDatabase)
{
    QStringList clStrAryTables;
    sqlite3* pDatabase = nullptr;
    // Opening read-only does not create a missing file, so a database that was never made gives an
    // empty list. SQLite can hand out a handle even when opening fails, which is why the close
    // stands outside this block.
    if (sqlite3_open_v2(clStrDatabase.toUtf8().constData(), &pDatabase, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* pStatement = nullptr;
        sqlite3_prepare_v2(pDatabase, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &pStatement, nullptr);
        // A failed prepare leaves the statement null; the loop is then skipped, and finalizing
        // null does nothing.
        while (pStatement && sqlite3_step(pStatement) == SQLITE_ROW)
            clStrAryTables.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pStatement, 0))));
        sqlite3_finalize(pStatement);
    }
    sqlite3_close(pDatabase);
    return clStrAryTables;
}

// The main window's endpoint, once the program has registered it; 0 after the wait.
quint32 hWaitForMainWindow()
{
    return ContainerInstallation::hWaitForWindowContaining(QStringLiteral("BORVANE Telluvo!"));
}

} // namespace

// The installation is held by pointer so that a test can replace it with a new one between starts,
// as the table of failures does for each of its cases.
class PellmoorProcessTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        m_pclInstallation = std::make_unique<ContainerInstallation>(path(QStringLiteral("Run")));
        // The store this test process reads is the program's.
        qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(m_pclInstallation->cStrGetRegistryDir()));
    }
    WINDOWSETTINGS clStoredWindowSettings() const
    {
        CRegistry clRegistry(HKEY_CURRENT_USER);
        clRegistry.REG_vSetKey(QStringLiteral("SOFTWARE\\BORVANE\\Pellmoor\\1.0"));
        QByteArray baRecord(WINDOWSETTINGS::s_iSize, '\0');
        // Gives the size of the buffer to the query and afterwards serves as the length of the
        // stored record, so a shorter record reaches clFromBytes shortened and not padded with
        // zeros.
        unsigned long ulSize = WINDOWSETTINGS::s_iSize;
        clRegistry.REG_vQueryBinary(QStringLiteral("WindowSettings"), baRecord.data(), ulSize);
        return WINDOWSETTINGS::clFromBytes(baRecord.left(int(ulSize)));
    }
    // Starts the program, waits for its window and closes it; true when it then ended.
    bool fStartAndClose(const QStringList& clStrAryArguments, const QStringList& clStrAryEnvironment = {})
    {
        m_pclInstallation->vStart(clStrAryArguments, clStrAryEnvironment);
        const quint32 hWnd = hWaitForMainWindow();
        EXPECT_NE(hWnd, 0u) << m_pclInstallation->baGetStandardError().constData();
        // The steps are chained: without a window nothing is closed, and without a delivered close
        // there is no wait for an exit that would not come.
        const bool fEnded = hWnd != 0 && ContainerInstallation::fCloseWindow(hWnd) && m_pclInstallation->fWaitForExit();
        EXPECT_TRUE(fEnded) << m_pclInstallation->baGetStandardError().constData();
        // A crash or a non-zero status is recorded as a failure here but does not change the
        // result, which tells only whether the program ended. EXPECT is used throughout because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_FALSE(m_pclInstallation->fCrashed() || m_pclInstallation->iExitCode() != 0) << m_pclInstallation->baGetStandardError().constData();
        return fEnded;
    }

    std::unique_ptr<ContainerInstallation> m_pclInstallation;
};

TEST_F(PellmoorProcessTest, QuitOnRequestEndsWithStatusZeroAfterMakingTheProjectDatabaseWithEveryDeclaredTable)
{
    m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    ASSERT_TRUE(m_pclInstallation->fRun({QStringLiteral("Q")}));
    EXPECT_FALSE(m_pclInstallation->fCrashed());
    EXPECT_EQ(m_pclInstallation->iExitCode(), 0) << m_pclInstallation->baGetStandardError().constData();

    CDaoDatabase clReference;
    // The expected tables come from the program's own creation code, so this test needs no list of
    // its own that would have to follow each new table.
    CProjectDatabase::vCreate(clReference, path(QStringLiteral("Referenz.mdb")));
    clReference.Close();
    const QStringList clStrAryDeclared = clStrAryTablesOf(path(QStringLiteral("Referenz.mdb")));
    // Guards the comparison below: clStrAryTablesOf gives an empty list on failure, and two empty
    // lists would count as equal.
    ASSERT_THAT(clStrAryDeclared, ::testing::Contains(QStringLiteral("MainKnotenHandler")));
    EXPECT_EQ(clStrAryTablesOf(m_pclInstallation->cStrGetDatabaseFile()), clStrAryDeclared);
}

TEST_F(PellmoorProcessTest, ASecondStartFindsTheDatabaseAndTheWindowSettingsTheFirstMade)
{
    m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    ASSERT_TRUE(fStartAndClose({QStringLiteral("S")}));
    EXPECT_EQ(m_pclInstallation->iExitCode(), 0) << m_pclInstallation->baGetStandardError().constData();
    const WINDOWSETTINGS clFirst = clStoredWindowSettings();
    EXPECT_EQ(clFirst.iLength, 56);
    EXPECT_EQ(clFirst.iPlacementLength, 44);
    // 156 pixels of the platform's dialog font.
    EXPECT_EQ(clFirst.iNavigationExtent, iWidthInApplicationFont(156));
    EXPECT_EQ(clFirst.iNavigationState, WINDOWSETTINGS::NavAuf);
    EXPECT_EQ(clFirst.clGetNormalRect().size(), QSize(800, 600));

    // A table the program does not know marks this very file. If the second start made the
    // database anew instead of opening it, the mark would be missing below.
    ASSERT_TRUE(fExecuteSql(m_pclInstallation->cStrGetDatabaseFile(), "CREATE TABLE ErsterStart (Wert INTEGER)"));
    ASSERT_TRUE(fStartAndClose({}));
    EXPECT_EQ(m_pclInstallation->iExitCode(), 0);
    const QByteArray baLog = m_pclInstallation->baGetStandardError();
    // Neither complaint about stored window data may appear, so the second start accepted the
    // record that the first one wrote.
    EXPECT_THAT(baLog.toStdString(), Not(HasSubstr("Fensterpositionsdaten")));
    EXPECT_THAT(baLog.toStdString(), Not(HasSubstr("Fenstereinstellungen")));
    EXPECT_THAT(clStrAryTablesOf(m_pclInstallation->cStrGetDatabaseFile()), ::testing::Contains(QStringLiteral("ErsterStart")));
    // Compared byte for byte: reading the settings, showing the window and storing them again must
    // not shift any value, or the window would drift from start to start.
    EXPECT_EQ(clStoredWindowSettings().baToBytes(), clFirst.baToBytes());
}

TEST_F(PellmoorProcessTest, ASecondStartLeavesTheRunningContainerAloneAndEnds)
{
    m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    m_pclInstallation->vStart({QStringLiteral("S")});
    const quint32 hWnd = hWaitForMainWindow();
    ASSERT_NE(hWnd, 0u) << m_pclInstallation->baGetStandardError().constData();

    // Another installation of the same user, too: one main window edits the user's projects.
    ContainerInstallation clSecond(path(QStringLiteral("Zweiter")));
    clSecond.vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    // No Q is passed, so the second program has to end of its own accord, and with status 0:
    // meeting a running container is not an error.
    ASSERT_TRUE(clSecond.fRun({QStringLiteral("S")}));
    EXPECT_EQ(clSecond.iExitCode(), 0) << clSecond.baGetStandardError().constData();
    // Without a database file in its installation, the second start must have given up before
    // setting up its project.
    EXPECT_FALSE(QFile::exists(clSecond.cStrGetDatabaseFile()));
    int iMainWindows = 0;
    // Adds 1 for each title that begins with the program's name; whatever follows the name in the
    // title does not matter.
    for (const CChannelWindow& clWindow : CMessageChannel::clEnumWindows())
        iMainWindows += clWindow.clStrTitle.startsWith(QStringLiteral("BORVANE Telluvo!"));
    EXPECT_EQ(iMainWindows, 1);
    // The count alone would also hold if the second window had taken the place of the first, so
    // the first handle is checked as well.
    EXPECT_TRUE(CMessageChannel::fIsWindow(hWnd));

    ASSERT_TRUE(ContainerInstallation::fCloseWindow(hWnd) && m_pclInstallation->fWaitForExit());
    // Once it has ended, the next start runs; so does one after a container that was killed.
    m_pclInstallation->vStart({QStringLiteral("S")});
    const quint32 hAgain = hWaitForMainWindow();
    ASSERT_NE(hAgain, 0u) << m_pclInstallation->baGetStandardError().constData();
    ::kill(pid_t(m_pclInstallation->iProcessId()), SIGKILL);
    // Waits until the killed process is gone, so that the start after it does not meet it still
    // running.
    m_pclInstallation->fWaitForExit();
    ASSERT_TRUE(fStartAndClose({QStringLiteral("S")}));
}

TEST_F(PellmoorProcessTest, TheWebEngineIsNotLoadedOnTheWayToTheShownWindow)
{
    m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    m_pclInstallation->vStart({});
    const quint32 hWnd = hWaitForMainWindow();
    ASSERT_NE(hWnd, 0u) << m_pclInstallation->baGetStandardError().constData();
    // The program's mappings, looked at until it ends; the close it is sent
    // once the application library is in waits until the window has shown.
    // The browser library comes with the first window that shows a page.
    QFile clMaps(QStringLiteral("/proc/%1/maps").arg(m_pclInstallation->iProcessId()));
    bool fApplicationLoaded = false;
    bool fCloseSent = false;
    bool fWebEngineSeen = false;
    const QDeadlineTimer clDeadline(60000);
    // Ends at the deadline, or when the maps can no longer be opened because the process is gone.
    while (!clDeadline.hasExpired() && clMaps.open(QIODevice::ReadOnly)) {
        const QByteArray baMaps = clMaps.readAll();
        clMaps.close();
        // A process that has ended but has not been reaped can still have a maps file, which then
        // reads as empty.
        if (baMaps.isEmpty())
            break;
        // Both flags keep their value once set, so a library seen in one reading counts even if a
        // later reading lacks it.
        fWebEngineSeen = fWebEngineSeen || baMaps.contains("libWeb.so") || baMaps.contains("WebEngine");
        fApplicationLoaded = fApplicationLoaded || baMaps.contains("Kestrum.so");
        // Tried again in each pass until the close is delivered, and not sent a second time after
        // that.
        if (fApplicationLoaded && !fCloseSent)
            fCloseSent = ContainerInstallation::fCloseWindow(hWnd);
        QThread::msleep(2);
    }
    // Also proves that the application library was seen, since the close is sent only then.
    // Without this, a program that ended early would pass the check for the browser library
    // without having loaded anything.
    EXPECT_TRUE(fCloseSent);
    EXPECT_FALSE(fWebEngineSeen);
    ASSERT_TRUE(m_pclInstallation->fWaitForExit());
    EXPECT_EQ(m_pclInstallation->iExitCode(), 0) << m_pclInstallation->baGetStandardError().constData();
}

TEST_F(PellmoorProcessTest, WindowSettingsOfAnUnknownFormAreReportedAndReplacedByTheDefaults)
{
    m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    WINDOWSETTINGS clOld = WINDOWSETTINGS::clGetDefault(QSize(1024, 768));
    // Everything but the length field stays valid, and the record keeps its full size, so the
    // length alone must make the program reject it. The records it writes itself carry 56 here.
    clOld.iLength = 40;
    CRegistry clRegistry(HKEY_CURRENT_USER);
    clRegistry.REG_vSetKey(QStringLiteral("SOFTWARE\\BORVANE\\Pellmoor\\1.0"));
    const QByteArray baOld = clOld.baToBytes();
    clRegistry.REG_vSetBinary(QStringLiteral("WindowSettings"), baOld.constData(), WINDOWSETTINGS::s_iSize);

    ASSERT_TRUE(fStartAndClose({QStringLiteral("-s")}));
    EXPECT_EQ(m_pclInstallation->iExitCode(), 0);
    EXPECT_THAT(m_pclInstallation->baGetStandardError().toStdString(),
                HasSubstr("Die gespeicherten Daten für die letzten Fenstereinstellungen können nicht verwendet werden"));
    // The program stored a record of its own form on closing, so the rejected one is not met again
    // at the next start.
    EXPECT_EQ(clStoredWindowSettings().iLength, 56);
}

TEST_F(PellmoorProcessTest, AnAcceptingApplicationGetsItsMenuBackAndIsAskedBeforeTheWindowCloses)
{
    m_pclInstallation->vAddApplication(QStringLiteral(FAKE_APPLICATION));
    ASSERT_TRUE(fStartAndClose({QStringLiteral("S")}, {QStringLiteral("BORVANE_FAKE_APPLICATION=accept")}));
    EXPECT_EQ(m_pclInstallation->iExitCode(), 0);
    // Checks the order of the four numbers and not the whole log: the groups between them let any
    // number of other lines through.
    EXPECT_THAT(m_pclInstallation->baGetStandardError().toStdString(),
                ::testing::ContainsRegex("fake: 1\n(.*\n)*fake: 4\n(.*\n)*fake: 9\n(.*\n)*fake: 19\n"));
}

TEST_F(PellmoorProcessTest, TheCommandLineReachesTheApplicationAsTypedValues)
{
    m_pclInstallation->vAddApplication(QStringLiteral(FAKE_APPLICATION));
    // With refuse the fake turns down the first command and the program ends by itself, so neither
    // Q nor closing a window is needed.
    ASSERT_TRUE(m_pclInstallation->fRun({"/s", "-w", "k", "open", "kx"}, {QStringLiteral("BORVANE_FAKE_APPLICATION=refuse")}));
    EXPECT_EQ(m_pclInstallation->iExitCode(), 0);
    // Five arguments give six parameters: /s and -w lose their prefix and keep their case, the
    // bare k arrives both as K and as k, and open and kx arrive in capitals.
    EXPECT_THAT(m_pclInstallation->baGetStandardError().toStdString(),
                HasSubstr("fake: parameter s\nfake: parameter w\nfake: parameter K\nfake: parameter k\n"
                          "fake: parameter OPEN\nfake: parameter KX\n"));
}

TEST_F(PellmoorProcessTest, EachFailureIsReportedWithItsStatus)
{
    // Returns the preparation instead of carrying it out, because the table is built before the
    // loop makes each case's installation. Capturing this and not the installation lets the call
    // reach whichever one is current.
    const auto vAdd = [this](const char* pszLibrary, const char* pszName = "Kestrum.so") {
        return [this, pszLibrary, pszName] { m_pclInstallation->vAddApplication(QString::fromUtf8(pszLibrary), QString::fromUtf8(pszName)); };
    };
    // Can be copied into the preparations once, since each case builds its installation at the
    // same path.
    const QString clStrRoot = m_pclInstallation->cStrGetInstallRoot();
    const struct {
        const char* pszCase;
        std::function<void()> fnPrepare;
        QStringList clStrAryEnvironment;
        const char* pszMessage;
        bool fSuccess;
    } aCases[] = {
        {"no application library", [] {}, {}, "Es ist keine Applikation vorhanden.\r\nDas Programm wird beendet.", false},
        {"a library without the export", vAdd(FAKE_APPLICATION_WITHOUT_EXPORT), {}, "pclGetApplicationInterfaceForContainer",
         false},
        {"a file that is no library",
         [clStrRoot] {
             // The file object goes out of scope with the preparation, which writes out and closes
             // the file before the program starts. A failed ASSERT in here leaves only the
             // preparation; the loop still starts the program.
             QFile clFile(clStrRoot + "/Applikationen/Kestrum.so");
             ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
             clFile.write("kein ELF");
         },
         {}, "ist beschädigt, liegt in der falschen Version vor", false},
        {"an application that cannot start", vAdd(FAKE_APPLICATION), {"BORVANE_FAKE_APPLICATION=null"}, "", false},
        {"an application that refuses command 1", vAdd(FAKE_APPLICATION), {"BORVANE_FAKE_APPLICATION=refuse"}, "fake: 1", true},
        {"an unknown container command", vAdd(FAKE_APPLICATION), {"BORVANE_FAKE_APPLICATION=unknown"},
         "Pellmoor hat ein unbekanntes Kommando mit dem Wert 40 von einer Applikation erhalten", true},
        {"a library found without case", vAdd(FAKE_APPLICATION, "Fake.SO"), {"BORVANE_FAKE_APPLICATION=refuse"}, "fake: 1", true},
        {"a library outside the applications folder", vAdd(FAKE_APPLICATION, "Manager/Fake.so"), {"BORVANE_FAKE_APPLICATION=refuse"},
         "Es ist keine Applikation vorhanden.", false},
        {"two libraries",
         [this] {
             m_pclInstallation->vAddApplication(QStringLiteral(FAKE_APPLICATION), QStringLiteral("Erste.so"));
             m_pclInstallation->vAddApplication(QStringLiteral(FAKE_APPLICATION), QStringLiteral("Zweite.so"));
         },
         {"BORVANE_FAKE_APPLICATION=refuse"}, "Mehrere Applikationen werden von dieser Version noch nicht unterstützt\nfake: 1\n", true},
        {"a damaged Applikationen.ini",
         [this, clStrRoot] {
             // A folder in place of the file makes reading fail even for a user whom file
             // permissions would not stop.
             QDir().mkpath(clStrRoot + "/Applikationen.ini");
             m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
         },
         {}, "Applikationen.ini kann nicht gelesen werden", false},
        {"a project database that is not a database",
         [this] {
             const QString clStrDatabase = m_pclInstallation->cStrGetDatabaseFile();
             // The installation is new and no start has made the database's folder yet.
             QDir().mkpath(QFileInfo(clStrDatabase).path());
             QFile clFile(clStrDatabase);
             ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
             // Lacks the signature at the start of every SQLite file, so the file is refused as a
             // whole, unlike the damaged database in the next case.
             clFile.write(QByteArray(4096, 'x'));
             m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
         },
         {}, "Fehler bei der Initialisierung der Datenbank", false},
        // What can be done about it, in the words of the start-up check and the repair program.
        {"a damaged project database",
         [this] {
             const QString clStrDatabase = m_pclInstallation->cStrGetDatabaseFile();
             {
                 // The database is closed and its objects are gone before the bytes are
                 // overwritten, so nothing is written to the file after the damage.
                 CDaoWorkspace clWorkspace;
                 CDaoDatabase clDatabase(&clWorkspace);
                 QDir().mkpath(QFileInfo(clStrDatabase).path());
                 clDatabase.Create(clStrDatabase);
                 clDatabase.Execute(QStringLiteral("CREATE TABLE Probe (ID COUNTER, Text MEMO)"));
                 clDatabase.Close();
             }
             QFile clFile(clStrDatabase);
             ASSERT_TRUE(clFile.open(QIODevice::ReadWrite));
             // The SQLite header takes up the first 100 bytes and stays intact, so the file still
             // looks like a database. Bytes 100 to 4099 are overwritten, and with them the start
             // of the schema, which begins right after the header.
             clFile.seek(100);
             clFile.write(QByteArray(4000, 'Z'));
             m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
         },
         {}, "So können Sie fortfahren, wenn Telluvo! beendet ist:", false},
        {"no display and no platform", [] {}, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, "es ist keine Anzeige vorhanden", false},
    };
    for (const auto& clCase : aCases) {
        SCOPED_TRACE(clCase.pszCase);
        // Removes what the case before left behind; otherwise its library would still be found,
        // and a case that expects none or just one would go wrong.
        QDir(m_pclInstallation->cStrGetInstallRoot()).removeRecursively();
        m_pclInstallation = std::make_unique<ContainerInstallation>(path(QStringLiteral("Run")));
        // Must come after the replacement above, since the preparations work on m_pclInstallation.
        clCase.fnPrepare();
        ASSERT_TRUE(m_pclInstallation->fRun({QStringLiteral("S")}, clCase.clStrAryEnvironment));
        const std::string clStrLog = m_pclInstallation->baGetStandardError().toStdString();
        // Checked apart from the status, because a crash could also give a non-zero status and
        // pass for the expected failure.
        EXPECT_FALSE(m_pclInstallation->fCrashed()) << clStrLog;
        if (clCase.fSuccess)
            EXPECT_EQ(m_pclInstallation->iExitCode(), 0) << clStrLog;
        else
            EXPECT_NE(m_pclInstallation->iExitCode(), 0) << clStrLog;
        EXPECT_THAT(clStrLog, HasSubstr(clCase.pszMessage));
        // The accepting fake reports 4 after 1 in the test above; no case here may get that far,
        // not even those that end with status 0.
        EXPECT_THAT(clStrLog, Not(HasSubstr("fake: 4")));
    }
}

TEST_F(PellmoorProcessTest, AWindowClosedWhileThePreviewServerStartsEndsWithoutWaitingForTheServerAndEndsIt)
{
    m_pclInstallation->vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    // A server that never registers: the link would wait for it until its
    // time-out. It tells its process id, so the test can see it end.
    const QString clStrServer = m_pclInstallation->cStrGetInstallRoot() + QStringLiteral("/Container/Portwarden");
    // The shell creates this file empty before echo fills it, so the wait below looks for a size
    // above zero and not for the file's existence.
    const QString clStrPidFile = path(QStringLiteral("server.pid"));
    QFile::remove(clStrServer);
    QFile clScript(clStrServer);
    ASSERT_TRUE(clScript.open(QIODevice::WriteOnly));
    // exec replaces the shell by sleep under the same process id, so the number written is that of
    // the process the container started. The sleep runs out after 20 seconds, so a failed test
    // leaves no process behind for good.
    clScript.write(QByteArray("#!/bin/sh\necho $$ > '") + QFile::encodeName(clStrPidFile) + "'\nexec sleep 20\n");
    // Closed before the start so that the whole script is on disk; Linux also refuses to run a
    // file that is still open for writing.
    clScript.close();
    clScript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_pclInstallation->vStart({});
    const quint32 hWnd = hWaitForMainWindow();
    ASSERT_NE(hWnd, 0u) << m_pclInstallation->baGetStandardError().constData();
    // Closed once the server runs, while the link still waits for its window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(clStrPidFile).size() > 0; }, 20000));
    ASSERT_TRUE(ContainerInstallation::fCloseWindow(hWnd));
    ASSERT_TRUE(m_pclInstallation->fWaitForExit());
    EXPECT_FALSE(m_pclInstallation->fCrashed());
    EXPECT_EQ(m_pclInstallation->iExitCode(), 0);
    // The start was given up, not failed.
    EXPECT_THAT(m_pclInstallation->baGetStandardError().toStdString(),
                Not(HasSubstr("Fehler beim Starten des Webservers")));

    // The server it started does not outlive it (a process nobody reaps
    // yet counts as ended).
    QFile clPid(clStrPidFile);
    ASSERT_TRUE(clPid.open(QIODevice::ReadOnly));
    // echo ends the number with a line break, which would spoil the /proc path built from it.
    const QByteArray baPid = clPid.readAll().trimmed();
    const auto fEnded = [&] {
        QFile clStat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(baPid)));
        if (!clStat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray baStat = clStat.readAll();
        // The state letter follows the process name in parentheses. The last parenthesis is sought
        // because the name may contain some itself. In "123 (sleep) Z" it is at index 10, so the
        // letter is read at index 12; Z marks a process that has ended but is not reaped.
        return baStat.mid(baStat.lastIndexOf(')') + 2, 1) == "Z";
    };
    // The server may need a moment to go after the container has ended, so its end is awaited for
    // up to ten seconds instead of being checked once.
    EXPECT_TRUE(QTest::qWaitFor(fEnded, 10000)) << baPid.constData();
}
