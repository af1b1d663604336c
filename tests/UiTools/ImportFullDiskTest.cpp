// An archive import through "Import..." into a project whose installation,
// database and folders lie on a small file system that the import fills: a
// presentation with a document, a template and 300 resources, one of whose
// file names is taken. For each room left, from none to enough, the import
// either completes, or its failure shows once in the program's report window
// with the full disk as its cause and leaves the project as it was; a commit
// that the database cannot write is among them.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "UiTools/CPellmoorExceptionDlg.h"
#include "UiTools/CWindowInteraction.h"
#include "support/FileDialogAnswers.h"
#include "support/ShippedDatabaseFiles.h"
#include "support/SmallTmpfs.h"
#include "support/TempDirFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString s_clStrRootVariable = QStringLiteral("BORVANE_IMPORT_FULL_DISK_ROOT");
constexpr int s_iResources = 300;
constexpr qint64 s_llPage = 4096;

// Reads every window the import opens besides the file dialog: a report with
// all its details, then confirmed; any other dialog by its title, then closed.
class CShownWindows {
public:
    CShownWindows()
    {
        QObject::connect(&m_clPoll, &QTimer::timeout, [this] { vReadTheActiveWindow(); });
        m_clPoll.start(10);
    }
    QStringList m_clStrAryReports;
    QStringList m_clStrAryDialogs;

private:
    void vReadTheActiveWindow()
    {
        auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!pclDialog || !pclDialog->isVisible() || pclDialog == m_pclRead || pclDialog->inherits("QFileDialog"))
            return;
        m_pclRead = pclDialog;
        if (auto* pclReport = qobject_cast<CPellmoorExceptionDlg*>(pclDialog)) {
            QPushButton* pclDetails = pclReport->findChild<QPushButton*>(QStringLiteral("7001"));
            while (pclDetails->isEnabled())
                QTest::mouseClick(pclDetails, Qt::LeftButton);
            m_clStrAryReports << pclReport->cStrGetText();
            QTimer::singleShot(0, pclReport, [pclReport] { QTest::mouseClick(pclReport->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton); });
            return;
        }
        m_clStrAryDialogs << pclDialog->windowTitle();
        QTimer::singleShot(0, pclDialog, [pclDialog] { pclDialog->reject(); });
    }

    // A dialog made later may take the address of one read before.
    QPointer<QDialog> m_pclRead;
    QTimer m_clPoll;
};

// What of the import a project holds: its rows and the files of its folders.
struct SProjectState {
    long lResources = 0;
    long lDocuments = 0;
    long lPresentations = 0;
    QStringList clStrAryResourceFiles;
    QStringList clStrAryLeftFiles;   // the import's own files: journal, unpacked copies
    bool operator==(const SProjectState&) const = default;
};

void PrintTo(const SProjectState& clState, std::ostream* pOut)
{
    *pOut << clState.lResources << " resources, " << clState.lDocuments << " documents, " << clState.lPresentations << " presentations, files "
          << clState.clStrAryResourceFiles.size() << " in the resource folder, left: " << clState.clStrAryLeftFiles.join(u' ').toStdString();
}

class ImportFullDiskChild : public TempDirFixture {
protected:
    // The source project's archive: the presentation "Galerie" whose
    // document "Start" uses the template "Seite", and the resources
    // "Bild0" to "Bild299" with a file each, in the group "Bilder".
    QString cStrExportGallery()
    {
        CKestrumPathHandler clPaths;
        clPaths.vSetModulePath(path(QStringLiteral("Quelle/Container/Pellmoor")));
        CApplikationInterface clInterface;
        clInterface.m_pclPathHandler = &clPaths;
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        CProjectDatabase::vOpen(clDatabase, path(QStringLiteral("Quelle.mdb")), false, false, &clPaths);
        clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCEGROUP (Name) VALUES ('Bilder')"));
        QDir().mkpath(clPaths.cStrGetResourceDirectory());
        for (int i = 0; i < s_iResources; ++i) {
            clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (Name, Source, Type, ResourceGroupId, SystemVersion) "
                                              "SELECT 'Bild%1', 'bild%1.gif', 1, ID, 0 FROM RESOURCEGROUP WHERE Name = 'Bilder'")
                                   .arg(i));
            QFile clFile(clPaths.cStrGetResourceDirectory() + QStringLiteral("/bild%1.gif").arg(i));
            EXPECT_TRUE(clFile.open(QIODevice::WriteOnly));
            clFile.write(QByteArray(100, char('a' + i % 26)));
        }
        clDatabase.Execute(QStringLiteral("INSERT INTO TEMPLATE (Name, Source, TemplateGroupId) VALUES ('Seite', 'seite.htm', 1)"));
        QDir().mkpath(clPaths.cStrGetTemplateDirectory());
        QFile clTemplate(clPaths.cStrGetTemplateDirectory() + QStringLiteral("/seite.htm"));
        EXPECT_TRUE(clTemplate.open(QIODevice::WriteOnly));
        clTemplate.write("<html><body><p>Galerie</p></body></html>");
        clTemplate.close();
        clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination) VALUES ('Galerie', 'galerie')"));
        clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (Name, Source, PresentationId, TemplateId) SELECT 'Start', 'start.htm', "
                                          "(SELECT ID FROM PRESENTATION WHERE Name = 'Galerie'), ID FROM TEMPLATE WHERE Name = 'Seite'"));

        // Exported as the archive view exports a selection of all of them;
        // resources find their files in the folders of the bound project.
        const QString clStrArchive = path(QStringLiteral("Galerie.qkm"));
        CDB::pcGetBOD()->vInit(&clDatabase, &clInterface);
        {
            CMixedRecordList clSelection;
            std::vector<std::unique_ptr<CDB>> aclSets;
            for (const auto& [eTableId, pszSql] : {std::pair{DBD_Presentation, "SELECT * FROM PRESENTATION WHERE Name = 'Galerie'"},
                                                   std::pair{DBD_Document, "SELECT * FROM DOCUMENT"},
                                                   std::pair{DBD_Template, "SELECT * FROM TEMPLATE WHERE Name = 'Seite'"},
                                                   std::pair{DBD_ResourceGroup, "SELECT * FROM RESOURCEGROUP WHERE Name = 'Bilder'"},
                                                   std::pair{DBD_Resource, "SELECT * FROM RESOURCE"}}) {
                aclSets.push_back(CDB::GetInstanceFromId(eTableId, &clDatabase, &clInterface));
                aclSets.back()->vOpen(QString::fromLatin1(pszSql));
                clSelection.vAddDBObjects(aclSets.back().get());
            }
            aclSets.front()->vExport(clStrArchive, &clSelection);
        }
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
        clDatabase.Close();
        return clStrArchive;
    }

    static long lCount(CDaoDatabase& clDatabase, const char* pszTable)
    {
        CDaoRecordset clCount(&clDatabase);
        clCount.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(pszTable)));
        return static_cast<long>(clCount.GetFieldValue(0).dGetDouble());
    }

    static SProjectState clState(CDaoDatabase& clDatabase, const CKestrumPathHandler& clPaths)
    {
        SProjectState clState{lCount(clDatabase, "RESOURCE"), lCount(clDatabase, "DOCUMENT"), lCount(clDatabase, "PRESENTATION"),
                              QDir(clPaths.cStrGetResourceDirectory()).entryList(QDir::Files | QDir::Hidden), {}};
        for (const QString& clStrFolder : {clPaths.cStrGetDatabaseDirectory(), clPaths.cStrGetTempDirectory()}) {
            QDirIterator clFiles(clStrFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (clFiles.hasNext()) {
                const QString clStrFile = clFiles.next();
                if (clStrFile.contains(QLatin1String("importjournal")) || clStrFile.contains(QLatin1String("FileWorkspaces")))
                    clState.clStrAryLeftFiles << clStrFile;
            }
        }
        return clState;
    }
};

} // namespace

TEST(ImportFullDisk, EachFailureIsReportedOnceWithItsCauseAndLeavesTheProjectAsItWas)
{
    CSmallTmpfs clTmpfs(4 * 1024 * 1024);
    ASSERT_TRUE(clTmpfs.cStrError().isEmpty()) << clTmpfs.cStrError().toStdString();
    const QString clStrFailure = clTmpfs.cStrRunTestInside(QStringLiteral("ImportFullDiskChild.OnTheSmallFileSystem"), s_clStrRootVariable);
    EXPECT_TRUE(clStrFailure.isEmpty()) << clStrFailure.toStdString();
}

// Started by the test above in the small file system's namespace, where the
// database reaches it too.
TEST_F(ImportFullDiskChild, OnTheSmallFileSystem)
{
    const QString clStrRoot = qEnvironmentVariable(s_clStrRootVariable.toLatin1().constData());
    if (clStrRoot.isEmpty())
        GTEST_SKIP() << "only in the namespace of the small file system";
    // The program's installation, with its project, lies on the small file system.
    qputenv("BORVANE_INSTALL_ROOT", (clStrRoot + QStringLiteral("/Telluvo")).toLocal8Bit());
    const QString clStrArchive = cStrExportGallery();
    CWindowInteraction clWindows;
    CInteraction* pclPrevious = CInteraction::pclInstall(&clWindows);

    bool fCommitFailed = false;
    bool fCompleted = false;
    // The room left besides what the imported files take, in pages.
    for (int iPages = 0; iPages <= 63; iPages += 3) {
        const std::string strCase = std::to_string(iPages) + " pages of room beyond the files";
        vUnfillOn(clStrRoot);
        QDir(clStrRoot + QStringLiteral("/Telluvo")).removeRecursively();
        CKestrumPathHandler clPaths;
        CApplikationInterface clInterface;
        clInterface.m_pclPathHandler = &clPaths;
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        // As a fresh installation holds it.
        ASSERT_TRUE(fCopyShippedDatabaseFiles(QStringLiteral(SHIPPED_DATABASE_FOLDER), clPaths.cStrGetDatabaseDirectory()));
        CProjectDatabase::vOpen(clDatabase, clPaths.cStrGetDatabaseFile(), false, false, &clPaths);
        CDB::pcGetBOD()->vInit(&clDatabase, &clInterface);
        // A file of the user that has the first resource's name.
        ASSERT_TRUE(QDir().mkpath(clPaths.cStrGetResourceDirectory()));
        QFile clUsersFile(clPaths.cStrGetResourceDirectory() + QStringLiteral("/bild0.gif"));
        ASSERT_TRUE(clUsersFile.open(QIODevice::WriteOnly));
        clUsersFile.write("eigen");
        clUsersFile.close();
        const SProjectState clBefore = clState(clDatabase, clPaths);
        ASSERT_TRUE(fLeaveFreeOn(clStrRoot, (s_iResources + 2 + iPages) * s_llPage)) << strCase;

        CShownWindows clShown;
        {
            CFileDialogAnswers clAnswers({clStrArchive});
            std::unique_ptr<CDB> pclResources = CDB::GetInstanceFromId(DBD_Resource, &clDatabase, &clInterface);
            pclResources->Open(dbOpenDynaset);
            pclResources->DoContextMenuFunction(DB_PopUpId_Child_Import, nullptr);
            EXPECT_EQ(clAnswers.iAsked(), 1) << strCase;
        }
        const SProjectState clAfter = clState(clDatabase, clPaths);
        if (clShown.m_clStrAryReports.isEmpty()) {
            fCompleted = true;
            EXPECT_EQ(clShown.m_clStrAryDialogs, QStringList{QStringLiteral("Import abgeschlossen")}) << strCase;
            EXPECT_EQ(clAfter.lResources, s_iResources) << strCase;
            EXPECT_EQ(clAfter.clStrAryResourceFiles.size(), s_iResources + 1) << strCase;
            EXPECT_TRUE(clAfter.clStrAryLeftFiles.isEmpty()) << strCase << ": " << clAfter.clStrAryLeftFiles.join(u' ').toStdString();
        } else {
            ASSERT_EQ(clShown.m_clStrAryReports.size(), 1) << strCase << ": " << clShown.m_clStrAryReports.join(u'\n').toStdString();
            const QString& clStrReport = clShown.m_clStrAryReports.front();
            EXPECT_TRUE(clStrReport.startsWith(QStringLiteral("Fehler während des Imports"))) << strCase << ": " << clStrReport.toStdString();
            EXPECT_TRUE(clStrReport.contains(QStringLiteral("Der Datenträger ist voll"))
                        || clStrReport.contains(QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.")))
                << strCase << ": " << clStrReport.toStdString();
            fCommitFailed = fCommitFailed || clStrReport.contains(QStringLiteral("Anweisung: COMMIT"));
            EXPECT_TRUE(clShown.m_clStrAryDialogs.isEmpty()) << strCase << ": " << clShown.m_clStrAryDialogs.join(u' ').toStdString();
            EXPECT_EQ(clAfter, clBefore) << strCase;
        }
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
        clDatabase.Close();
    }
    EXPECT_TRUE(fCommitFailed) << "no room made the commit fail";
    EXPECT_TRUE(fCompleted) << "no room was enough";
    CInteraction::pclInstall(pclPrevious);
}
