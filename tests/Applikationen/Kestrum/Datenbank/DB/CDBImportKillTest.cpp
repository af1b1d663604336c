// An import killed at each step of placing its files, in a process of its
// own: the project opened again holds records and files that agree, no file
// of the user is lost, and nothing of the import's hidden or temporary files
// is left. Before the commit the project is as it was; after it, the import
// is complete.
#include "ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CImportJournal.h"
#include "BasicTools/CPathTools.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "support/ReadOnlyFolder.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class CDBImportKillTest : public ImportFixture {
protected:
    // Bild0 replaces a resource of the target whose file has another
    // content; its file takes the name of the one given up. Bild1 to Bild5
    // are new; Fremd meets a file of the user without a record; Logo gives
    // way to an equal resource of the target.
    QString arrange()
    {
        for (int i = 0; i <= 5; ++i) {
            const QString clStrFile = QStringLiteral("bild%1.gif").arg(i);
            lAdd(DBD_Resource, {{"Name", QStringLiteral("Bild%1").arg(i)}, {"Source", clStrFile}});
            vWriteInto(sourceResources(), clStrFile, QStringLiteral("NEU-%1").arg(i).toLatin1());
        }
        lAdd(DBD_Resource, {{"Name", "Fremd"}, {"Source", "fremd.gif"}});
        vWriteInto(sourceResources(), QStringLiteral("fremd.gif"), "NEU-F");
        lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}});
        vWriteInto(sourceResources(), QStringLiteral("logo.gif"), "LOGO");

        lAdd(DBD_Resource, {{"Name", "Alt-Bild0"}, {"Source", "bild0.gif"}}, &m_clTarget);
        vWriteInto(targetResources(), QStringLiteral("bild0.gif"), "ALT-0");
        lAdd(DBD_Resource, {{"Name", "Alt-Logo"}, {"Source", "logo.gif"}}, &m_clTarget);
        vWriteInto(targetResources(), QStringLiteral("logo.gif"), "LOGO");
        vWriteInto(targetResources(), QStringLiteral("fremd.gif"), "USER");
        return exportTables({DBD_Resource});
    }

    // Imports in a child process that the step ends; answers whether it
    // ended there (killed) rather than on its own.
    bool killedAt(const QString& clStrArchive, const char* pszStep)
    {
        m_clTarget.Close();
        QProcess clChild;
        QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
        clEnvironment.insert(QStringLiteral("BORVANE_IMPORT_KILL_AT"), QString::fromLatin1(pszStep));
        clChild.setProcessEnvironment(clEnvironment);
        clChild.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        clChild.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ImportKill"),
                      {path(QStringLiteral("Ziel/Container/Pellmoor")), path(QStringLiteral("Ziel.mdb")), clStrArchive});
        EXPECT_TRUE(clChild.waitForFinished(120000)) << pszStep;
        const bool fKilled = clChild.exitStatus() == QProcess::CrashExit;
        if (!fKilled) {
            EXPECT_EQ(clChild.exitCode(), 0) << pszStep;
        }
        // The open of the project, as the application makes it, finishes or undoes what the child left.
        CProjectDatabase::vOpen(m_clTarget, path(QStringLiteral("Ziel.mdb")), false, false, &m_clTargetPaths);
        return fKilled;
    }

    // Every resource record with the content of its file, and the files of
    // the resource folder without a record.
    QStringList state()
    {
        QStringList clStrAryState;
        QStringList clStrAryFiles = QDir(targetResources()).entryList(QDir::Files | QDir::Hidden);
        CDaoRecordset clSet(&m_clTarget);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, Source FROM RESOURCE ORDER BY Name"));
        for (; !clSet.IsEOF(); clSet.MoveNext()) {
            const QString clStrSource = clSet.GetFieldValue(1).cStrGetText();
            clStrAryFiles.removeAll(clStrSource);
            clStrAryState << QStringLiteral("%1 -> %2 = %3")
                                 .arg(clSet.GetFieldValue(0).cStrGetText(), clStrSource,
                                      QString::fromLatin1(readFile(CPathTools::cStrAppendPath(targetResources(), clStrSource))));
        }
        for (const QString& clStrFile : clStrAryFiles)
            clStrAryState << QStringLiteral("ohne Datensatz: %1 = %2")
                                 .arg(clStrFile, QString::fromLatin1(readFile(CPathTools::cStrAppendPath(targetResources(), clStrFile))));
        return clStrAryState;
    }

    // What the import leaves only while it runs: its journal, hidden
    // staging names and unpacked copies.
    QStringList leftovers()
    {
        QStringList clStrAryFound;
        if (QFileInfo::exists(CImportJournal::cStrJournalPath(path(QStringLiteral("Ziel.mdb")))))
            clStrAryFound << QStringLiteral("journal");
        QDirIterator clIt(path(QStringLiteral("Ziel")), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (clIt.hasNext()) {
            const QString clStrEntry = QDir(path(QStringLiteral("Ziel"))).relativeFilePath(clIt.next());
            // Below FileWorkspaces/<kind>/, beside the owners' locks.
            const qsizetype iWorkspaces = clStrEntry.indexOf(QStringLiteral("FileWorkspaces/"));
            const bool fUnpacked = iWorkspaces >= 0 && clStrEntry.mid(iWorkspaces).count(u'/') >= 2
                                && !clStrEntry.contains(QStringLiteral("/.owners"));
            if (clStrEntry.contains(QStringLiteral(".import-")) || fUnpacked)
                clStrAryFound << clStrEntry;
        }
        return clStrAryFound;
    }
};

TEST_F(CDBImportKillTest, AfterAKillAtAnyStepTheReopenedProjectsRecordsAndFilesAgree)
{
    const QString clStrArchive = arrange();
    const QString clStrDatabase = path(QStringLiteral("Ziel.mdb"));
    // The target as it was, kept to start every run from it.
    m_clTarget.Close();
    const QString clStrSaved = path(QStringLiteral("Gesichert"));
    ASSERT_TRUE(QFile::copy(clStrDatabase, clStrSaved + QStringLiteral(".mdb")));
    const QStringList clStrAryFiles = QDir(targetResources()).entryList(QDir::Files);
    CProjectDatabase::vOpen(m_clTarget, clStrDatabase);
    const QStringList clStrAryBefore = state();

    const QStringList clStrAryAfter{
        QStringLiteral("Alt-Logo -> logo.gif = LOGO"),   QStringLiteral("Bild0 -> bild0.gif = NEU-0"),
        QStringLiteral("Bild1 -> bild1.gif = NEU-1"),    QStringLiteral("Bild2 -> bild2.gif = NEU-2"),
        QStringLiteral("Bild3 -> bild3.gif = NEU-3"),    QStringLiteral("Bild4 -> bild4.gif = NEU-4"),
        QStringLiteral("Bild5 -> bild5.gif = NEU-5"),    QStringLiteral("Fremd -> fremd2.gif = NEU-F"),
        QStringLiteral("ohne Datensatz: fremd.gif = USER"),
    };
    ASSERT_EQ(clStrAryBefore, (QStringList{QStringLiteral("Alt-Bild0 -> bild0.gif = ALT-0"), QStringLiteral("Alt-Logo -> logo.gif = LOGO"),
                                           QStringLiteral("ohne Datensatz: fremd.gif = USER")}));
    const struct {
        const char* pszStep;
        bool fCommitted;
    } aclSteps[] = {
        {"staged", false},      {"planned", false}, {"committed", true}, {"given-up", true},
        {"half-placed", true},  {"placed", true},   {"cleaned", true},   {"journal-deleted", true},
        {"", true},
    };
    for (const auto& c : aclSteps) {
        // Back to the target as it was.
        m_clTarget.Close();
        QFile::remove(clStrDatabase);
        QFile::remove(clStrDatabase + QStringLiteral("-wal"));
        QFile::remove(clStrDatabase + QStringLiteral("-shm"));
        ASSERT_TRUE(QFile::copy(clStrSaved + QStringLiteral(".mdb"), clStrDatabase));
        QDir(targetResources()).removeRecursively();
        vWriteInto(targetResources(), QStringLiteral("bild0.gif"), "ALT-0");
        vWriteInto(targetResources(), QStringLiteral("logo.gif"), "LOGO");
        vWriteInto(targetResources(), QStringLiteral("fremd.gif"), "USER");
        CProjectDatabase::vOpen(m_clTarget, clStrDatabase);
        ASSERT_EQ(state(), clStrAryBefore);

        EXPECT_EQ(killedAt(clStrArchive, c.pszStep), *c.pszStep != '\0') << c.pszStep;
        EXPECT_EQ(state(), c.fCommitted ? clStrAryAfter : clStrAryBefore) << c.pszStep;
        EXPECT_EQ(leftovers(), QStringList()) << c.pszStep;
    }
    EXPECT_EQ(clStrAryFiles, (QStringList{QStringLiteral("bild0.gif"), QStringLiteral("fremd.gif"), QStringLiteral("logo.gif")}));
}

TEST_F(CDBImportKillTest, AnImportWhereNoFileCanBeMadeBesideTheDatabaseSaysSoOnce)
{
    const QString clStrArchive = arrange();
    const QString clStrDatabase = path(QStringLiteral("Ziel.mdb"));
    const QStringList clStrAryBefore = state();
    // The project stays open here, as in the running program: its log files are there.
    ASSERT_TRUE(QFileInfo::exists(clStrDatabase + QStringLiteral("-shm")));
    QProcess clChild;
    {
        const CReadOnlyFolder clReadOnly(path(), {clStrDatabase, clStrDatabase + QStringLiteral("-wal"), clStrDatabase + QStringLiteral("-shm")});
        if (!clReadOnly.fAvailable())
            GTEST_SKIP() << "no folder can be made read-only here";
        QStringList clStrAryCommand = clReadOnly.clStrAryLauncher()
                                   << QCoreApplication::applicationDirPath() + QStringLiteral("/ImportKill")
                                   << path(QStringLiteral("Ziel/Container/Pellmoor")) << clStrDatabase << clStrArchive;
        clChild.start(clStrAryCommand.takeFirst(), clStrAryCommand);
        ASSERT_TRUE(clChild.waitForFinished(120000));
    }
    const QString clStrErrors = QString::fromLocal8Bit(clChild.readAllStandardError());
    EXPECT_EQ(clChild.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clChild.exitCode(), 1) << clStrErrors.toStdString();
    const QString clStrSaid = QStringLiteral("Die Sperrdatei \"%1.lock\" des Imports kann nicht angelegt werden: das Verzeichnis der Datenbank ist "
                                             "schreibgeschützt")
                                  .arg(CImportJournal::cStrJournalPath(clStrDatabase));
    EXPECT_EQ(clStrErrors.count(clStrSaid), 1) << clStrErrors.toStdString();
    EXPECT_FALSE(clStrErrors.contains(QStringLiteral("anderes Archiv"))) << clStrErrors.toStdString();
    EXPECT_EQ(state(), clStrAryBefore);
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(CDBImportKillTest, ADiskThatIsFullAtTheCommitIsReportedOnceAndLeavesNoTrace)
{
    const QString clStrArchive = arrange();
    const QString clStrDatabase = path(QStringLiteral("Ziel.mdb"));
    const QStringList clStrAryBefore = state();
    m_clTarget.Close();
    // Every page the engine writes into the log finds the disk full: the first are the commit's.
    QProcess clChild;
    clChild.start(QStringLiteral("strace"), {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                             QStringLiteral("-P"), clStrDatabase + QStringLiteral("-wal"),
                                             QStringLiteral("-e"), QStringLiteral("trace=pwrite64"), QStringLiteral("-e"),
                                             QStringLiteral("inject=pwrite64:error=ENOSPC"),
                                             QCoreApplication::applicationDirPath() + QStringLiteral("/ImportKill"),
                                             path(QStringLiteral("Ziel/Container/Pellmoor")), clStrDatabase, clStrArchive});
    if (!clChild.waitForStarted(30000))
        GTEST_SKIP() << "strace cannot trace programs here";
    ASSERT_TRUE(clChild.waitForFinished(120000));
    const QString clStrErrors = QString::fromLocal8Bit(clChild.readAllStandardError());
    EXPECT_EQ(clChild.exitStatus(), QProcess::NormalExit) << clStrErrors.toStdString();
    EXPECT_EQ(clChild.exitCode(), 1) << clStrErrors.toStdString();
    EXPECT_EQ(clStrErrors.count(QStringLiteral("Fehler während des Imports")), 1) << clStrErrors.toStdString();
    EXPECT_TRUE(clStrErrors.contains(QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden."))) << clStrErrors.toStdString();
    EXPECT_FALSE(clStrErrors.contains(QStringLiteral("Verwerfen"))) << clStrErrors.toStdString();
    EXPECT_FALSE(clStrErrors.contains(QStringLiteral("Kein aktueller Datensatz"))) << clStrErrors.toStdString();
    CProjectDatabase::vOpen(m_clTarget, clStrDatabase, false, false, &m_clTargetPaths);
    EXPECT_EQ(state(), clStrAryBefore);
    EXPECT_EQ(leftovers(), QStringList());
}

} // namespace
