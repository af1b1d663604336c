// The reset's replacement of the live data by the temporary copies, with the
// run stopped after each of its renames: the next start (the staged program
// with "/rendb") finds the live data complete, all old or all new.
#include "Applikationen/Kestrum/Vaultmend/CVaultCompaction.h"
#include "Applikationen/Kestrum/Vaultmend/CVaultReset.h"
#include "Applikationen/Kestrum/Vaultmend/support/VaultTestData.h"
#include "Applikationen/Kestrum/Vaultmend/support/VaultmendProcess.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CPellmoorException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CException.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers the report of a failed step as queued; before a retry it takes the
// step's obstacle away, so that the retry works.
class CObstacleInteraction : public CScriptedInteraction {
public:
    explicit CObstacleInteraction(std::function<void()> fnClear) : m_fnClear(std::move(fnClear)) {}
    int iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle) override
    {
        const int iAnswer = CScriptedInteraction::iReportException(clException, uiType, eTitle);
        if (iAnswer == IDRETRY)
            m_fnClear();
        return iAnswer;
    }

private:
    std::function<void()> m_fnClear;
};

class CVaultResetTest : public TempDirFixture {
protected:
    // An installation whose live data say "alt" and whose backup says "neu".
    void SetUp() override
    {
        m_clPaths = clVaultPathsBelow(path());
        vMakeDatabase(m_clPaths.clStrDatabaseFile, "alt");
        writeFile(QStringLiteral("Ressourcen/bild.gif"), "alt");
        writeFile(QStringLiteral("Vorlagen/haupt.htm"), "alt");
        writeFile(QStringLiteral("Dokumente/Firma/index.htm"), "alt");
        vMakeDatabase(path(QStringLiteral("Datenbank/Backup/Kestrum.mdb")), "neu");
        writeFile(QStringLiteral("Datenbank/Backup/Ressourcen/bild.gif"), "neu");
        writeFile(QStringLiteral("Datenbank/Backup/Vorlagen/haupt.htm"), "neu");
    }

    static void vMakeDatabase(const QString& clStrPath, const char* pszState)
    {
        QDir().mkpath(QFileInfo(clStrPath).path());
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Create(clStrPath);
        clDatabase.Execute(QStringLiteral("CREATE TABLE Stand (ID COUNTER, Name TEXT(10))"));
        clDatabase.Execute(QStringLiteral("INSERT INTO Stand (Name) VALUES (\"%1\")").arg(QString::fromUtf8(pszState)));
        clDatabase.Close();
    }

    // The state of each live item: "alt", "neu", or "fehlt".
    QStringList clStrAryLive()
    {
        QStringList clStrAryStates;
        if (QFileInfo::exists(m_clPaths.clStrDatabaseFile)) {
            CDaoWorkspace clWorkspace;
            CDaoDatabase clDatabase(&clWorkspace);
            clDatabase.Open(m_clPaths.clStrDatabaseFile);
            CDaoRecordset clSet(&clDatabase);
            clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM Stand"));
            clStrAryStates << clSet.GetFieldValue(0).cStrGetText();
            clSet.Close();
            clDatabase.Close();
        } else {
            clStrAryStates << QStringLiteral("fehlt");
        }
        for (const char* pszFile : {"Ressourcen/bild.gif", "Vorlagen/haupt.htm"}) {
            const QByteArray baContent = readFile(path(QString::fromUtf8(pszFile)));
            clStrAryStates << (baContent.isEmpty() ? QStringLiteral("fehlt") : QString::fromUtf8(baContent));
        }
        return clStrAryStates;
    }

    // The program as the next start runs it, on this installation.
    int iRunRendb(QString* pclStrErrors = nullptr)
    {
        vWriteVaultmendIni(path(), m_clPaths);
        const SVaultmendRun clRun = clRunVaultmend(path(), {QStringLiteral("/rendb")});
        if (pclStrErrors)
            *pclStrErrors = clRun.clStrErrors;
        return clRun.iExitCode;
    }

    CVaultPaths m_clPaths;
};

TEST_F(CVaultResetTest, AReplacementStoppedAfterAnyRenameEndsAllOldOrAllNewAtTheNextStart)
{
    const QStringList clStrAryItems{m_clPaths.clStrResourceFolder, m_clPaths.clStrTemplateFolder, m_clPaths.clStrDatabaseFile};
    // The replacement's renames in their order: each live item aside, its new one in.
    QList<std::pair<QString, QString>> aclRenames;
    for (const QString& clStrItem : clStrAryItems) {
        aclRenames.append({clStrItem, clStrItem + QStringLiteral(".old")});
        aclRenames.append({clStrItem + QStringLiteral(".tmp"), clStrItem});
    }
    for (qsizetype iDone = 0; iDone <= aclRenames.size(); ++iDone) {
        // A fresh installation for each stopping point.
        QDir(path()).removeRecursively();
        QDir().mkpath(path());
        SetUp();
        const CVaultReset clReset(m_clPaths);
        ASSERT_TRUE(clReset.fDeleteTmpData());
        clReset.vCopyBackupToTmp();
        ASSERT_TRUE(clReset.fTmpDataComplete());
        for (qsizetype i = 0; i < iDone; ++i)
            ASSERT_TRUE(QFile::rename(aclRenames[i].first, aclRenames[i].second)) << i;

        EXPECT_EQ(iRunRendb(), 0) << iDone;
        const QStringList clStrAryLiveNow = clStrAryLive();
        EXPECT_EQ(clStrAryLiveNow, QStringList({"neu", "neu", "neu"})) << iDone;
        for (const QString& clStrItem : clStrAryItems) {
            EXPECT_FALSE(QFileInfo::exists(clStrItem + QStringLiteral(".old"))) << iDone;
            EXPECT_FALSE(QFileInfo::exists(clStrItem + QStringLiteral(".tmp"))) << iDone;
        }
        EXPECT_TRUE(QDir(m_clPaths.clStrDocumentFolder).isEmpty()) << iDone;
    }
}

TEST_F(CVaultResetTest, AStartWithIncompleteTemporaryDataChangesNothing)
{
    const CVaultReset clReset(m_clPaths);
    clReset.vCopyBackupToTmp();
    // A run stopped before the database copy was written.
    QFile::remove(m_clPaths.clStrDatabaseFile + QStringLiteral(".tmp"));
    QString clStrErrors;
    EXPECT_NE(iRunRendb(&clStrErrors), 0);
    EXPECT_TRUE(clStrErrors.contains(QStringLiteral("Die temporären Daten sind unvollständig. Es wurde nichts verändert.")))
        << clStrErrors.toStdString();
    EXPECT_EQ(clStrAryLive(), QStringList({"alt", "alt", "alt"}));
    EXPECT_EQ(readFile(path(QStringLiteral("Dokumente/Firma/index.htm"))), QByteArray("alt"));
}

TEST_F(CVaultResetTest, AStartRemovesNoLiveDataThatHasNoSoundReplacement)
{
    // What a reset can leave on disk without a whole replacement.
    struct Case {
        const char* pszState;
        std::function<void()> fnLeave;
    };
    const Case aCases[] = {
        {"a database copy damaged after it was read back",
         [&] {
             CVaultReset(m_clPaths).vCopyBackupToTmp();
             QFile::remove(m_clPaths.clStrDatabaseFile + QStringLiteral(".tmp"));
             writeFile(QStringLiteral("Datenbank/Kestrum.mdb.tmp"), "kaputt");
         }},
        {"a moving back stopped: the database aside, its new copy removed",
         [&] { ASSERT_TRUE(QFile::rename(m_clPaths.clStrDatabaseFile, m_clPaths.clStrDatabaseFile + QStringLiteral(".old"))); }},
    };
    for (const Case& clCase : aCases) {
        SCOPED_TRACE(clCase.pszState);
        QDir(path()).removeRecursively();
        QDir().mkpath(path());
        SetUp();
        ASSERT_NO_FATAL_FAILURE(clCase.fnLeave());
        QString clStrErrors;
        EXPECT_NE(iRunRendb(&clStrErrors), 0) << clStrErrors.toStdString();
        EXPECT_TRUE(clStrErrors.contains(QStringLiteral("Es wurde nichts verändert."))) << clStrErrors.toStdString();
        EXPECT_EQ(clStrAryLive(), QStringList({"alt", "alt", "alt"}));
        EXPECT_FALSE(QFileInfo::exists(m_clPaths.clStrDatabaseFile + QStringLiteral(".old")));
        EXPECT_EQ(readFile(path(QStringLiteral("Dokumente/Firma/index.htm"))), QByteArray("alt"));
    }
}

TEST_F(CVaultResetTest, TheTemplateFolderEndsUpAsTheBackupHasItAndAMissingBackupIsRefused)
{
    // Templates the user made since the installation go with the other objects.
    writeFile(QStringLiteral("Vorlagen/Startseite.htm"), "eigene");
    writeFile(QStringLiteral("Vorlagen/Kontakt.htm"), "eigene");
    for (const bool fBackupHasTemplates : {true, false}) {
        if (!fBackupHasTemplates)
            QDir(path(QStringLiteral("Datenbank/Backup/Vorlagen"))).removeRecursively();
        const CVaultReset clReset(m_clPaths);
        clReset.vCheckBackup();
        ASSERT_TRUE(clReset.fDeleteTmpData());
        clReset.vCopyBackupToTmp();
        // The old database's log goes with it and never meets the new one.
        writeFile(QStringLiteral("Datenbank/Kestrum.mdb-wal"), "Protokoll der alten Datenbank");
        ASSERT_TRUE(clReset.fRenameTmpData());
        EXPECT_FALSE(QFileInfo::exists(m_clPaths.clStrDatabaseFile + QStringLiteral("-wal")));
        EXPECT_EQ(clStrAryLive(), QStringList({"neu", "neu", fBackupHasTemplates ? "neu" : "fehlt"})) << fBackupHasTemplates;
        EXPECT_EQ(QDir(m_clPaths.clStrTemplateFolder).entryList(QDir::Files),
                  fBackupHasTemplates ? QStringList{QStringLiteral("haupt.htm")} : QStringList())
            << fBackupHasTemplates;
    }

    QFile::remove(path(QStringLiteral("Datenbank/Backup/Kestrum.mdb")));
    writeFile(QStringLiteral("Datenbank/Backup/Kestrum.mdb"), "kaputt");
    EXPECT_THROW(CVaultReset(m_clPaths).vCheckBackup(), CException);
}

TEST_F(CVaultResetTest, CompactionReplacesTheDatabaseAndKeepsTheCopy)
{
    EXPECT_EQ(cStrCompactCopyName(QStringLiteral("/a/b/Kestrum.mdb")), QStringLiteral("/a/b/Kopie von Kestrum.mdb"));
    EXPECT_EQ(cStrCompactCopyName(QStringLiteral("Kestrum.mdb")), QStringLiteral("Kopie von Kestrum.mdb"));
    // A copy left from before gives way.
    writeFile(QStringLiteral("Datenbank/Kopie von Kestrum.mdb"), "alt");
    vRepairAndCompact(m_clPaths.clStrDatabaseFile);
    EXPECT_EQ(readFile(path(QStringLiteral("Datenbank/Kopie von Kestrum.mdb"))), readFile(m_clPaths.clStrDatabaseFile));
    EXPECT_EQ(clStrAryLive().first(), QStringLiteral("alt"));
    // A damaged database fails; it and the good copy stay as they were.
    const QByteArray baGoodCopy = readFile(path(QStringLiteral("Datenbank/Kopie von Kestrum.mdb")));
    writeFile(QStringLiteral("Datenbank/Kestrum.mdb"), "kaputt");
    EXPECT_THROW(vRepairAndCompact(m_clPaths.clStrDatabaseFile), CException);
    EXPECT_EQ(readFile(m_clPaths.clStrDatabaseFile), QByteArray("kaputt"));
    EXPECT_EQ(readFile(path(QStringLiteral("Datenbank/Kopie von Kestrum.mdb"))), baGoodCopy);
}

TEST_F(CVaultResetTest, AFailedCopyAsksForRetryAndGoesOnWhenTheRetryWorks)
{
    // Each step of the copy, made to fail once by something in the way of its target.
    struct Case {
        const char* pszObstacle;   // relative to the temporary folder
        bool fFolder;              // the obstacle is a folder, else a file
        const char* pszReport;      // %1 the obstacle, %2 the source
        const char* pszSource;      // relative to the temporary folder; none for a folder made
        const char* pszCancelled;
    };
    const Case aCases[] = {
        {"Ressourcen.tmp", false, "Fehler beim Erzeugen des temporären Verzeichnis \"%1\"", nullptr,
         "Fehler beim Kopieren des Ressourcenverzeichnis in ein Temporärverzeichnis\r\nDas Zurücksetzen der Datenbank findet nicht statt"},
        {"Vorlagen.tmp/haupt.htm", true, "Fehler beim Kopieren einer Datei :\r\nQuelle\t: \"%2\"\r\nZiel\t: \"%1\"",
         "Datenbank/Backup/Vorlagen/haupt.htm",
         "Fehler beim Kopieren des Vorlagenverzeichnis in ein Temporärverzeichnis\r\nDas Zurücksetzen der Datenbank findet nicht statt"},
        {"Datenbank/Kestrum.mdb.tmp", true, "Fehler beim Kopieren der Datei :\r\nQuelle\t: \"%2\"\r\nZiel\t: \"%1\"", "Datenbank/Backup/Kestrum.mdb",
         "Fehler beim Kopieren der Datenbank\r\nDas Zurücksetzen der Datenbank findet nicht statt"},
    };
    for (int iCase = 0; iCase < 3; ++iCase) {
        const Case& clCase = aCases[iCase];
        for (const int iAnswer : {IDRETRY, IDCANCEL}) {
            QDir(path()).removeRecursively();
            QDir().mkpath(path());
            SetUp();
            const QString clStrObstacle = path(QString::fromUtf8(clCase.pszObstacle));
            if (clCase.fFolder)
                writeFile(QString::fromUtf8(clCase.pszObstacle) + QStringLiteral("/im Weg"), "x");
            else
                writeFile(QString::fromUtf8(clCase.pszObstacle), "x");
            CObstacleInteraction clInteraction([&] {
                if (clCase.fFolder)
                    QDir(clStrObstacle).removeRecursively();
                else
                    QFile::remove(clStrObstacle);
            });
            clInteraction.vQueueAnswer(iAnswer);
            const CVaultReset clReset(m_clPaths);
            QString clStrReport = QString::fromUtf8(clCase.pszReport).arg(clStrObstacle);
            if (clCase.pszSource)
                clStrReport = clStrReport.arg(path(QString::fromUtf8(clCase.pszSource)));
            if (iAnswer == IDRETRY) {
                EXPECT_NO_THROW(clReset.vCopyBackupToTmp()) << iCase;
                EXPECT_TRUE(clReset.fTmpDataComplete()) << iCase;
                EXPECT_EQ(readFile(path(QStringLiteral("Ressourcen.tmp/bild.gif"))), QByteArray("neu")) << iCase;
                EXPECT_EQ(readFile(path(QStringLiteral("Vorlagen.tmp/haupt.htm"))), QByteArray("neu")) << iCase;
            } else {
                try {
                    clReset.vCopyBackupToTmp();
                    ADD_FAILURE() << iCase << ": no error after Abbrechen";
                } catch (const CPellmoorException& clError) {
                    EXPECT_EQ(clError.cStrGetMessage(), QString::fromUtf8(clCase.pszCancelled)) << iCase;
                }
            }
            ASSERT_EQ(clInteraction.m_aclReports.size(), 1) << iCase << " " << iAnswer;
            EXPECT_EQ(clInteraction.m_aclReports[0].uiType & 0xF, unsigned(MB_RETRYCANCEL)) << iCase;
            EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(clStrReport + QStringLiteral("\r\n")))
                << iCase << " " << clInteraction.m_aclReports[0].clStrText.toStdString();
        }
    }
}

} // namespace
