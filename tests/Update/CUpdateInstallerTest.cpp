// An update from the loopback server over a copy of the staged installation,
// and its rollback; the refusals, each leaving the installation as it was.
#include "UpdateFixture.h"

#include "../Controls/Shuttler/GzipTestData.h"

#include "BasicTools/CFileInfoList.h"
#include "BasicTools/CScriptedInteraction.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Runs whole updates and rollbacks against a published server folder and compares files, database
// rows and recorded hook calls with the state before. clTree() and clDatabaseRows() give the
// pictures to compare. m_clHooks takes the place of the hooks library: it records the calls, runs
// m_fnOnCall during them and fails the hook named in m_clStrFailing. A test publishes first, may
// then alter the server folder or the hooks, and runs the update last; an empty text from
// cStrRunUpdate() means success. vExecute() changes the database from inside a hook, as a
// conversion would.
void vExecute(const QString& clStrDatabase, const char* pszSql)
{
    sqlite3* pDatabase = nullptr;
    // sqlite3_open takes the file name as UTF-8. A failed ASSERT leaves this helper but not the
    // test that called it.
    ASSERT_EQ(sqlite3_open(clStrDatabase.toUtf8().constData(), &pDatabase), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(pDatabase, pszSql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(pDatabase);
}

} // namespace

using CUpdateInstallerTest = UpdateFixture;

TEST_F(CUpdateInstallerTest, AnUpdateInstallsTheCheckedFilesAndTheRollbackBringsTheTreeBackByteForByte)
{
    const QMap<QString, QByteArray> clBefore = clTree();
    const QList<SServedFile> aclFiles = clStandardUpdate();
    vPublish(aclFiles);
    // The signed checksum list is one that sha256sum checks.
    QProcess clSha256sum;
    // The names in the checksum list are relative, so sha256sum has to run in the folder that
    // holds the files.
    clSha256sum.setWorkingDirectory(cStrUpdateFolder());
    clSha256sum.start(QStringLiteral("sha256sum"), {QStringLiteral("-c"), QStringLiteral("--quiet"), QStringLiteral("_update.sha256")});
    ASSERT_TRUE(clSha256sum.waitForFinished());
    EXPECT_EQ(clSha256sum.exitCode(), 0) << clSha256sum.readAll().toStdString();
    // The hooks library comes first, before the conversion; the conversion changes the database.
    m_clHooks.m_fnOnCall = [this](const QString& clStrHook) {
        if (clStrHook == QLatin1String("fPreUpdate")) {
            EXPECT_EQ(readFile(cStrRoot() + "/SharedDll/Patchaid.so"), "neues Patchaid");
            EXPECT_EQ(readFile(cStrRoot() + "/Hilfe/index.htm"), "<p>alt</p>");
            // This second row shows later that the converted database is the one that stays in
            // use.
            vExecute(cStrDatabase(), "INSERT INTO Probe VALUES ('konvertiert')");
        }
    };
    // Starts at another value than the expected one, so that eInstalled has to come from the run.
    CUpdateInstaller::EResult eResult = CUpdateInstaller::EResult::eNothing;
    ASSERT_EQ(cStrRunUpdate(&eResult), QString());
    EXPECT_EQ(eResult, CUpdateInstaller::EResult::eInstalled);
    // Compares the whole list, so a missing, additional or reordered hook call fails here.
    EXPECT_EQ(m_clHooks.m_clStrAryCalls, QStringList({"fPreUpdate", "fPostUpdate", "fSetUpdateVersion", "fSetUpdateDate"}));
    for (const SServedFile& clFile : aclFiles) {
        // Listed paths start one folder below the root and use backslashes: "..\SharedDll" becomes
        // "SharedDll" under the root. The replacing is done on a copy because replace() changes
        // the string it is called on.
        const QString clStrFolder = QString(clFile.clStrPfad).replace("..\\", "").replace('\\', '/');
        EXPECT_EQ(readFile(cStrRoot() + '/' + clStrFolder + '/' + clFile.clStrName), clFile.baContent) << clFile.clStrName.toStdString();
    }
    EXPECT_EQ(clDatabaseRows(), QStringList({"vorher", "konvertiert"}));
    // The database copy carries the database's name with an underscore added; it must be gone once
    // the update is through.
    EXPECT_FALSE(QFile::exists(cStrDatabase() + '_'));
    const QString clStrUpdate = cStrRoot() + "/Temp/Update";
    EXPECT_FALSE(QFile::exists(clStrUpdate + "/Rollback_New"));
    EXPECT_FALSE(QFile::exists(clStrUpdate + "/Download"));
    EXPECT_FALSE(QFile::exists(clStrUpdate + "/_journal.json"));
    // The rollback list holds the replaced files in their old state and returns to update 6.
    CFileInfoList clRollback;
    QString clStrError;
    ASSERT_TRUE(clRollback.fReadInf(clStrUpdate + "/Rollback/_rollback.inf", clStrError)) << clStrError.toStdString();
    EXPECT_EQ(clRollback.iGetListVersion(), 6u);
    EXPECT_EQ(clRollback.cStrGetListDate(), "20250304050607");
    // The staged hooks library was replaced first: a rollback puts it back last.
    ASSERT_EQ(clRollback.iGetCount(), 3);
    EXPECT_EQ(clRollback.cStrGetName(0), "Patchaid.so");
    // Asks for presence alone; the position of this file in the list is left open, unlike that of
    // the hooks library.
    EXPECT_GE(clRollback.iFindName("libTintkit.so"), 0);
    EXPECT_EQ(readFile(clStrUpdate + "/Rollback/index.htm"), "<p>alt</p>");

    // Drops the four calls of the update, so that the list compared below holds those of the
    // rollback alone.
    m_clHooks.m_clStrAryCalls.clear();
    m_clHooks.m_fnOnCall = [this](const QString& clStrHook) {
        if (clStrHook == QLatin1String("fPostRollback")) {
            EXPECT_EQ(readFile(cStrRoot() + "/SharedDll/Patchaid.so"), "neues Patchaid") << "the newer hooks run both rollback hooks";
        }
    };
    // A new installer object, so the rollback has to find what it needs in the files on disk.
    CUpdateInstaller clInstaller(SUpdateLayout(cStrRoot()), m_clHooks, nullptr);
    ASSERT_NO_THROW(clInstaller.vRunRollback(cStrDatabase(), 7));
    EXPECT_EQ(m_clHooks.m_clStrAryCalls, QStringList({"fPreRollback", "fPostRollback", "fSetUpdateVersion", "fSetUpdateDate"}));
    // The old hooks library must be back by now, although the new one was still in place during
    // fPostRollback.
    EXPECT_EQ(clTree(), clBefore);
    EXPECT_FALSE(QFile::exists(clStrUpdate + "/Rollback"));
}

TEST_F(CUpdateInstallerTest, EachRefusalLeavesTheInstallationAsItWas)
{
    // fnPrepare publishes an update and spoils one thing about it; pszText is a part of the
    // message that the refusal must show.
    struct Case {
        const char* pszName;
        std::function<void()> fnPrepare;
        const char* pszText;
    };
    const auto vTamper = [this](const char* pszFile, const QByteArray& baContent) {
        // The returned function runs long after vTamper has ended, so it captures the file name
        // and content by value; references to the parameters would dangle.
        return [=, this]() {
            vPublish(clStandardUpdate());
            QFile clFile(cStrUpdateFolder() + '/' + pszFile);
            ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
            clFile.write(baContent);
        };
    };
    const auto vServe = [this](QList<SServedFile> (*fnFiles)(QList<SServedFile>)) {
        // Publishes the changed file list as a regular, signed update, so that the list's content
        // is the reason for the refusal and not its checksum.
        return [=, this]() { vPublish(fnFiles(clStandardUpdate())); };
    };
    // Of the listed size, so that only its checksum tells it from the signed one.
    const auto vFlipLastByte = [this](const char* pszFile) {
        return [=, this]() {
            vPublish(clStandardUpdate());
            QByteArray baServed = readFile(cStrUpdateFolder() + '/' + pszFile);
            // Flipping the lowest bit always changes the byte and keeps the length.
            baServed.back() = char(baServed.back() ^ 0x01);
            writeFile(QStringLiteral("server/Telluvo/upd7/") + pszFile, baServed);
        };
    };
    // The checks form a chain: the key vouches for the signature, the signature for the checksum
    // list, and that list for _update.inf and the packed files. Each message names the link that
    // broke. Cases that mean to get past the chain and reach the list's reader call vSign() after
    // their change.
    const Case aCases[] = {
        {"a file that is not the signed one", vFlipLastByte("index.htm.gz"),
         "Die Prüfung der Update-Dateien ist fehlgeschlagen: \"index.htm.gz\""},
        {"a checksum list that is not the signed one", vTamper("_update.sha256", "0000  _update.inf\n"),
         "Die Prüfung der Update-Dateien ist fehlgeschlagen: \"_update.sha256.sig\""},
        {"a signature made with another key",
         [this]() {
             // Here the installation's key is changed and the server stays as published, so the
             // signature no longer matches and is named in the message.
             vPublish(clStandardUpdate());
             writeFile("install/Container/UpdateKey.pub", QByteArray(64, 'a'));
         },
         "Die Prüfung der Update-Dateien ist fehlgeschlagen: \"_update.sha256.sig\""},
        {"an update list changed after signing", vTamper("_update.inf", "[UpdateInfo]\r\nVersion=7\r\nDateiAnzahl=0\r\nDatum=20261201120000\r\n"),
         "Die Prüfung der Update-Dateien ist fehlgeschlagen: \"_update.inf\""},
        {"no signature",
         [this]() {
             // A missing signature has a message of its own, apart from the one for a signature
             // that does not match.
             vPublish(clStandardUpdate());
             QFile::remove(cStrUpdateFolder() + "/_update.sha256.sig");
         },
         "Das Online-Update ist nicht signiert und wird abgelehnt."},
        {"no update list",
         [this]() {
             vPublish(clStandardUpdate());
             QFile::remove(cStrUpdateFolder() + "/_update.inf");
         },
         "_update.inf"},
        // The server ends both transfers as complete; the signed list's size tells.
        {"a download cut short", vTamper("libTintkit.so.gz", QByteArray("\x1f\x8b\x08\x00", 4)),
         "Die Prüfung der Update-Dateien ist fehlgeschlagen: \"libTintkit.so.gz\""},
        {"a download longer than listed", vTamper("index.htm.gz", baGzip("<p>untergeschoben und länger</p>")),
         "Die Prüfung der Update-Dateien ist fehlgeschlagen: \"index.htm.gz\""},
        {"a path leaving the root",
         vServe([](QList<SServedFile> a) {
             // One step up is normal in a list, as in "..\SharedDll"; four steps lead out of the
             // root. The message shows path and name joined by a backslash.
             a.append({"..\\..\\..\\..\\tmp", "boese.so", "x"});
             return a;
         }),
         "Die Update-Liste enthält einen ungültigen Pfad: \"..\\..\\..\\..\\tmp\\boese.so\""},
        {"an absolute path",
         vServe([](QList<SServedFile> a) {
             a.append({"/etc", "boese.so", "x"});
             return a;
         }),
         "Die Update-Liste enthält einen ungültigen Pfad: \"/etc\\boese.so\""},
        {"a folder name with a line break",
         [this]() {
             vPublish(clStandardUpdate());
             // The line break is not trimmed but makes the name invalid, and the message shows it
             // escaped as \x0D\x0A.
             writeFile("server/Telluvo/current_update.txt", "upd7\r\n");
         },
         "Die Verweisdatei \"current_update.txt\" nennt keinen gültigen Ordner: \"upd7\\x0D\\x0A\""},
        {"a folder name leaving the server folder",
         [this]() {
             vPublish(clStandardUpdate());
             writeFile("server/Telluvo/current_update.txt", "../upd7");
         },
         "Die Verweisdatei \"current_update.txt\" nennt keinen gültigen Ordner: \"../upd7\""},
        {"a list entry without its size",
         [this]() {
             vPublish(clStandardUpdate());
             QByteArray baList = readFile(cStrUpdateFolder() + "/_update.inf");
             // Groesse is the unpacked size: "neues Patchaid" has 14 characters, and its entry is
             // the first, hence FileInfo0 in the message.
             baList.replace("Groesse=14\r\n", "");
             writeFile("server/Telluvo/upd7/_update.inf", baList);
             // Without signing again, the changed list would already fail its checksum and the
             // missing key would not be reached.
             vSign();
         },
         "Fehler beim Lesen eines Schlüssels aus einer .INF-Datei :\r\nSektion : \t\"FileInfo0\"\r\nSchlüssel :\t\"Groesse\""},
        // The count is checked against the entries there, not looped to.
        {"a count far above the entries",
         [this]() {
             vPublish(clStandardUpdate());
             QByteArray baList = readFile(cStrUpdateFolder() + "/_update.inf");
             // The entries run from FileInfo0 to FileInfo3, so reading stops at FileInfo4, the
             // first one missing, however large the count is.
             baList.replace("DateiAnzahl=4\r\n", "DateiAnzahl=2147483647\r\n");
             writeFile("server/Telluvo/upd7/_update.inf", baList);
             vSign();
         },
         "Fehler beim Lesen eines Schlüssels aus einer .INF-Datei :\r\nSektion : \t\"FileInfo4\""},
        {"a file that unpacks larger than listed",
         [this]() {
             vPublish(clStandardUpdate());
             QByteArray baList = readFile(cStrUpdateFolder() + "/_update.inf");
             // "<p>neu</p>" has 10 characters, one more than the list now allows. The packed file
             // is unchanged and passes its checksum, so the difference shows on unpacking.
             baList.replace("Groesse=10\r\n", "Groesse=9\r\n");   // index.htm
             writeFile("server/Telluvo/upd7/_update.inf", baList);
             vSign();
         },
         "index.htm\" hat entpackt nicht die Größe"},
        {"a conversion that fails",
         [this]() {
             vPublish(clStandardUpdate());
             m_clHooks.m_clStrFailing = "fPreUpdate";
         },
         "Fehler während des PreUpdate-Helperaufrufs"},
        {"a post-update step that fails",
         [this]() {
             vPublish(clStandardUpdate());
             // By this hook the conversion has already added its row, so the refusal has to undo
             // the database as well: the loop below expects "vorher" alone.
             m_clHooks.m_clStrFailing = "fPostUpdate";
             m_clHooks.m_fnOnCall = [this](const QString& clStrHook) {
                 if (clStrHook == QLatin1String("fPreUpdate"))
                     vExecute(cStrDatabase(), "INSERT INTO Probe VALUES ('konvertiert')");
             };
         },
         "Fehler während des PostUpdate-Helperaufrufs"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // googletest calls SetUp() once per test, so each case rebuilds the fixture by hand. The
        // server goes before the folder it serves is deleted.
        m_pclServer.reset();
        QDir(path()).removeRecursively();
        QDir().mkpath(path());
        // New hooks, so that the failing hook and the callback of one case do not reach the next.
        m_clHooks = CRecordingHooks();
        SetUp();
        c.fnPrepare();
        // Taken after fnPrepare, because a case may change the installation itself, as the one
        // with another key does.
        const QMap<QString, QByteArray> clBefore = clTree();
        const QString clStrError = cStrRunUpdate();
        EXPECT_TRUE(clStrError.contains(QString::fromUtf8(c.pszText))) << clStrError.toStdString();
        EXPECT_EQ(clTree(), clBefore);
        EXPECT_EQ(clDatabaseRows(), QStringList{"vorher"});
        // A refused update must leave nothing behind that could be rolled back or resumed.
        EXPECT_FALSE(QFile::exists(cStrRoot() + "/Temp/Update/Rollback"));
        EXPECT_FALSE(QFile::exists(cStrRoot() + "/Temp/Update/_journal.json"));
        EXPECT_FALSE(QFile::exists(cStrDatabase() + '_'));
    }
}

TEST_F(CUpdateInstallerTest, AListWithTheUpdateProgramFetchesOnlyTheProgramFilesIntoTheUpdateFolder)
{
    const QMap<QString, QByteArray> clBefore = clTree();
    QList<SServedFile> aclFiles = clStandardUpdate();
    // These two entries turn the run into a self-update: the program files are fetched and the
    // rest of the list has to wait.
    aclFiles.append({".\\", "Update", "neues Update-Programm"});
    aclFiles.append({"..\\SharedDll", "libShuttler.so", "neuer Kopierer"});
    vPublish(aclFiles);
    CUpdateInstaller::EResult eResult = CUpdateInstaller::EResult::eNothing;
    ASSERT_EQ(cStrRunUpdate(&eResult), QString());
    EXPECT_EQ(eResult, CUpdateInstaller::EResult::eSelfUpdate);
    // Nothing is installed in this run, so no hook may be called, not even the one for the
    // conversion.
    EXPECT_TRUE(m_clHooks.m_clStrAryCalls.isEmpty()) << m_clHooks.m_clStrAryCalls.join(',').toStdString();
    // The tree has to compare equal although the fetched files lie in Temp/Update, so clTree()
    // must leave them out.
    EXPECT_EQ(clTree(), clBefore);
    EXPECT_EQ(readFile(cStrRoot() + "/Temp/Update/Update"), "neues Update-Programm");
    EXPECT_EQ(readFile(cStrRoot() + "/Temp/Update/libShuttler.so"), "neuer Kopierer");
    EXPECT_FALSE(QFile::exists(cStrRoot() + "/Temp/Update/index.htm"));
    EXPECT_FALSE(QFile::exists(cStrRoot() + "/Temp/Update/Rollback"));
}

// A step after the files are in place fails: the update says it is installed
// but unfinished, and the rollback folder of this update is complete, so the
// update can still be undone. An earlier rollback folder was replaced whole.
TEST_F(CUpdateInstallerTest, AFailureAfterTheFilesAreInPlaceSaysInstalledAndLeavesACompleteRollback)
{
    const QMap<QString, QByteArray> clBefore = clTree();
    // A rollback folder of an earlier update, written after the snapshot. alt.htm belongs to no
    // file of the new update, so it would survive if the folders were merged.
    writeFile(QStringLiteral("install/Temp/Update/Rollback/_rollback.inf"), "[UpdateInfo]\r\nVersion=5\r\n");
    writeFile(QStringLiteral("install/Temp/Update/Rollback/alt.htm"), "vom vorigen Update");
    vPublish(clStandardUpdate());
    // This hook is called after fPostUpdate, when the new files and the converted database are in
    // place.
    m_clHooks.m_clStrFailing = QStringLiteral("fSetUpdateVersion");
    const QString clStrError = cStrRunUpdate();
    EXPECT_TRUE(clStrError.contains(QStringLiteral("installiert, konnte aber nicht abgeschlossen werden"))) << clStrError.toStdString();
    // The wording for an update that does not take place would be wrong here, as the new files
    // stay.
    EXPECT_FALSE(clStrError.contains(QStringLiteral("findet nicht statt"))) << clStrError.toStdString();
    EXPECT_EQ(readFile(cStrRoot() + "/Hilfe/index.htm"), "<p>neu</p>");

    const QString clStrUpdate = cStrRoot() + "/Temp/Update";
    EXPECT_FALSE(QFile::exists(clStrUpdate + "/Rollback/alt.htm"));
    // Neither the folder set aside nor the one being built may remain after the exchange.
    EXPECT_FALSE(QFile::exists(clStrUpdate + "/Rollback_Alt"));
    EXPECT_FALSE(QFile::exists(clStrUpdate + "/Rollback_New"));
    // The rollback calls fSetUpdateVersion too and would fail on it if the name stayed set.
    m_clHooks.m_clStrFailing.clear();
    CUpdateInstaller clInstaller(SUpdateLayout(cStrRoot()), m_clHooks, nullptr);
    ASSERT_NO_THROW(clInstaller.vRunRollback(cStrDatabase(), 7));
    EXPECT_EQ(clTree(), clBefore);
}

// A server without a version history: the check says so and goes on with the default text.
TEST_F(CUpdateInstallerTest, AMissingHistoryIsReportedAndTheCheckGoesOn)
{
    vPublish(clStandardUpdate());
    // The ASSERT makes sure that there was a history to remove, so the test cannot pass on a wrong
    // path.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("server/Telluvo/Update_History.txt"))));
    // It is not handed to the installer: it has to exist before the check starts, and it collects
    // the reports made while it lives.
    CScriptedInteraction clInteraction;
    CUpdateInstaller clInstaller(SUpdateLayout(cStrRoot()), m_clHooks, nullptr);
    auto pclConnection = pclConnect();
    ASSERT_NO_THROW(clInstaller.vCheck(*pclConnection, QStringLiteral("/Telluvo/"), 6));
    EXPECT_EQ(clInstaller.cStrGetHistory(), QStringLiteral("Die Versionsgeschichte konnte nicht ermittelt werden."));
    // A filled list shows that the check went on to read the update after the history failed.
    EXPECT_GT(clInstaller.clGetList().iGetCount(), 0);
    // Exactly one report, and an ASSERT because the next line reads entry 0.
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Fehler beim Ermitteln der Versionsgeschichte")))
        << clInteraction.m_aclReports[0].clStrText.toStdString();
}

// The update as a whole counts first: a list whose version is installed
// already offers nothing, even with files newer than the installed ones.
TEST_F(CUpdateInstallerTest, AnUpdateThatIsInstalledAlreadyIsNotOfferedAgain)
{
    struct Case {
        int iListVersion;
        bool fOffered;
    };
    // With version 6 installed, list version 5 is older and 6 is the same, so both offer nothing;
    // 7 is newer and is offered.
    for (const Case& clCase : {Case{5, false}, Case{6, false}, Case{7, true}}) {
        // Publishes the same files each time, so the list's version is all that differs between
        // the cases.
        vPublish(clStandardUpdate(), clCase.iListVersion);
        // A new installer for each case, so that no list is left over from the one before.
        CUpdateInstaller clInstaller(SUpdateLayout(cStrRoot()), m_clHooks, nullptr);
        auto pclConnection = pclConnect();
        ASSERT_NO_THROW(clInstaller.vCheck(*pclConnection, QStringLiteral("/Telluvo/"), 6)) << clCase.iListVersion;
        // An empty list is how the check says that there is nothing to install; it does not throw.
        EXPECT_EQ(clInstaller.clGetList().iGetCount() > 0, clCase.fOffered) << clCase.iListVersion;
    }
}
