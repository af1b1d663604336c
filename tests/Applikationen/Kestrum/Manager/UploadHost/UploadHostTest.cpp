// The manager Upload staged into the plug-in folder and loaded by the real
// manager host: a presentation entry shows the tab "Publikation" with the
// presentation's files, and the refresh button reads them again.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QDir>
#include <QFile>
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
