// The manager Upload staged into the plug-in folder and loaded by the real
// manager host: a presentation entry shows the tab "Publikation" with the
// presentation's files, the refresh button reads them again, and a document
// made with the presentation's "Neues Dokument..." is listed at once.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CChangeDelivery.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"
#include "UiTools/CWindowInteraction.h"
#include "support/NextModalDialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include "Platform/System/CSharedLibrary.h"
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class UploadHostTest : public ManagerHostFixture {
protected:
    void SetUp() override
    {
        ManagerHostFixture::SetUp();
        // The test installation has no SharedDll folder: the internet layer the
        // plug-in needs comes from the build, as the program brings it.
        m_clInternet.vSetFileName(QStringLiteral(INTERNET_LIBRARY));
        ASSERT_TRUE(m_clInternet.fLoad()) << qPrintable(m_clInternet.cStrErrorString());
        vStageManagerPlugin(QStringLiteral(UPLOAD_PLUGIN), QStringLiteral("Upload.so"));
        // One Manager row per type, as the shipped table lists it: this one for type 2.
        m_lUpload = m_clTables.lAddManager(QStringLiteral("Upload"), QStringLiteral("Publikation"), 2, 40);
        m_lOther = lAddManager(QStringLiteral("Eigenschaften"), QStringLiteral("Eigenschaften"), 90);
        // The build-on-demand service, bound as the application binds it at start-up.
        CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clApplication);
        m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (ID, Name, Destination, PublicationId) VALUES (5, 'Demo', 'demo', 0)"));
    }

    void TearDown() override
    {
        m_pclPane.reset();
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
        ManagerHostFixture::TearDown();
    }

    void vWritePage(const QString& clStrName)
    {
        const QString clStrFolder = QDir(m_clPaths.cStrGetDocumentDirectory()).filePath(QStringLiteral("demo"));
        QDir().mkpath(clStrFolder);
        QFile clFile(QDir(clStrFolder).filePath(clStrName));
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write("<html></html>");
    }

    QStringList clStrAryListed() const
    {
        QStringList clStrAryNames;
        auto* pclList = pclView(QStringLiteral("Upload"))->findChild<QTreeWidget*>(QStringLiteral("1057"));
        for (int i = 0; pclList && i < pclList->topLevelItemCount(); ++i)
            clStrAryNames.append(pclList->topLevelItem(i)->text(0));
        return clStrAryNames;
    }

    // The navigation's delivery with an entry selected: its managers hear of
    // the queued changes, or are told of the entry again when it changed.
    class CEntrySelected : public CChangeDeliveryTargets {
    public:
        CEntrySelected(CManagerContainer& clHost, CTreeViewEntry& clEntry) : m_clHost(clHost), m_clEntry(clEntry) {}
        bool fGetSelectedIds(long& lTableId, long& lRecordId) override
        {
            lTableId = m_clEntry.m_lTableId;
            lRecordId = m_clEntry.m_lRecordId;
            return true;
        }
        void vRequeryCollections() override {}
        void vBeginDelivery(long, long) override {}
        void vSendToNodeHandlers() override {}
        bool fSelectPendingItem() override { return false; }
        void vNotifySelection() override { m_clHost.vSelectEntry(&m_clEntry, 0); }
        void vSendToActiveManagers() override { m_clHost.vSendToActiveManagers(); }
        void vEndDelivery() override {}

    private:
        CManagerContainer& m_clHost;
        CTreeViewEntry& m_clEntry;
    };

    CSharedLibrary m_clInternet;
    CKestrumPathHandler m_clPaths;
    long m_lUpload = 0;
    long m_lOther = 0;
};

} // namespace

TEST_F(UploadHostTest, PresentationEntryShowsItsFilesAndRefreshReadsThemAgain)
{
    vWritePage(QStringLiteral("index.htm"));
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(DBD_Presentation, 5, {{m_lUpload, {2}}, {m_lOther, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    ASSERT_TRUE(clTabTexts().contains(QStringLiteral("Publikation"))) << qPrintable(clTabTexts().join(u','));
    ASSERT_TRUE(pclView(QStringLiteral("Upload"))) << qPrintable(m_clInteraction.m_aclReports.value(0).clStrText);
    EXPECT_EQ(clStrAryListed(), QStringList{QStringLiteral("index.htm")});
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << qPrintable(m_clInteraction.m_aclReports.value(0).clStrText);

    vWritePage(QStringLiteral("neu.htm"));
    CManagerCommand clRefresh;
    clRefresh.iCommand = CMD_TOOLBAR;
    clRefresh.clVDAryAllPara.iAddInt(TOOLBAR_REFRESH);
    dynamic_cast<CManagerInterface*>(pclView(QStringLiteral("Upload")))->HR_ManagerCommand(&clRefresh);
    EXPECT_EQ(clStrAryListed(), QStringList({"index.htm", "neu.htm"}));
}

// "Neues Dokument..." of the presentation, the command its menu and the
// tree's context menu carry, while "Publikation" shows it: the new page is
// listed as soon as the dialog closes. The new document also changes the
// data view "Dokumente" every project has, whose update comes first.
TEST_F(UploadHostTest, ADocumentMadeWithTheNewDocumentCommandIsListedAtOnce)
{
    QDir().mkpath(m_clPaths.cStrGetTemplateDirectory());
    QFile clTemplate(QDir(m_clPaths.cStrGetTemplateDirectory()).filePath(QStringLiteral("seite.htm")));
    ASSERT_TRUE(clTemplate.open(QIODevice::WriteOnly));
    clTemplate.write("<html><body>Seite</body></html>");
    clTemplate.close();
    m_clDatabase.Execute(QStringLiteral("INSERT INTO TEMPLATE (Name, Source, TemplateGroupId) "
                                        "SELECT 'Seite', 'seite.htm', MIN(ID) FROM TEMPLATEGROUP"));
    CDaoRecordset clDocumentsView(&m_clDatabase);
    clDocumentsView.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM SOURCETABLE WHERE Name='Dokumente'"));
    ASSERT_FALSE(clDocumentsView.IsEOF());
    clDocumentsView.Close();
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(DBD_Presentation, 5, {{m_lUpload, {2}}, {m_lOther, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    ASSERT_TRUE(pclView(QStringLiteral("Upload"))) << qPrintable(m_clInteraction.m_aclReports.value(0).clStrText);
    ASSERT_FALSE(clStrAryListed().contains(QStringLiteral("Preise.htm")));

    CChangeDelivery clDelivery;
    CEntrySelected clTargets(*m_pclHost, clPresentation);
    // Whether the new page was listed after each delivery of reports.
    QList<bool> afListedAtEachDelivery;
    m_clApplication.m_fnSendChanges = [&] {
        if (m_clApplication.m_clAryChangeId.isEmpty())
            return;
        clDelivery.vDeliver(m_clApplication, clTargets);
        afListedAtEachDelivery.append(clStrAryListed().contains(QStringLiteral("Preise.htm")));
    };
    vInNextDialog([](QDialog& clDialog) {
        clDialog.findChild<QLineEdit*>(QStringLiteral("1017"))->setText(QStringLiteral("Preise"));
        auto* pclTemplates = clDialog.findChild<QListWidget*>(QStringLiteral("1019"));
        pclTemplates->setCurrentItem(pclTemplates->findItems(QStringLiteral("Seite"), Qt::MatchExactly).value(0));
        clDialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    CWindowInteraction clWindows;
    CInteraction* pclScripted = CInteraction::pclInstall(&clWindows);
    CDBPresentation clRecord(&m_clDatabase);
    clRecord.vInit(&m_clDatabase, &m_clApplication);
    clRecord.vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE ID=5"));
    clRecord.DoContextMenuFunction(DB_PopUpId_SubChild_New, nullptr);
    CInteraction::pclInstall(pclScripted);

    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << qPrintable(m_clInteraction.m_aclReports.value(0).clStrText);
    EXPECT_TRUE(QFile::exists(QDir(m_clPaths.cStrGetDocumentDirectory()).filePath(QStringLiteral("demo/Preise.htm"))));
    // Heard of once, when the page is there.
    EXPECT_EQ(afListedAtEachDelivery, QList<bool>{true});
    EXPECT_TRUE(clStrAryListed().contains(QStringLiteral("Preise.htm"))) << qPrintable(clStrAryListed().join(u','));
}
