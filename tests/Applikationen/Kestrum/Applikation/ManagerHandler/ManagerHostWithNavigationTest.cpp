// The manager host behind the real navigation pane: a staged node handler
// fills the tree, staged manager plug-ins are linked to its types, and
// mouse clicks in the tree make the managers follow, with the shown
// manager's consent when it holds unsaved changes; a delivery of queued
// changes lets the managers read them from the queue.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"

#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"
#include "BasicTools/CPathHandler.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ManagerHostWithNavigationTest : public ManagerHostFixture {
protected:
    void SetUp() override
    {
        ManagerHostFixture::SetUp();
        const QDir clFolder(qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Applikationen/KnotenHandler"));
        ASSERT_TRUE(clFolder.mkpath(QStringLiteral(".")));
        const QString clStrTarget = clFolder.filePath(QStringLiteral("TestKnotenHandler.so"));
        if (!QFile::exists(clStrTarget)) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_KNOTENHANDLER_DIR "/TestKnotenHandler.so"), clStrTarget));
        }
        // Presentations offer type 2, documents type 3.
        const long lHandler = m_clTables.lAddKnotenHandler(QStringLiteral("TestKnotenHandler"), QStringLiteral("Test"), 1);
        m_clTables.lRegisterManager(lHandler, QStringLiteral("Vorschau"), QStringLiteral("Vorschau"), 2, 1);
        m_clTables.lRegisterManager(lHandler, QStringLiteral("Eigenschaften"), QStringLiteral("Eigenschaften"), 3, 2);
        m_clTables.lRegisterManager(lHandler, QStringLiteral("Pagepane"), QStringLiteral("Entwurf"), 2, 3);
        vMakePane();

        CNavigationPaneServices clServices;
        clServices.pclApplikationInterface = &m_clApplication;
        clServices.pclDatabase = &m_clDatabase;
        clServices.pclTableAccess = &m_clTables;
        clServices.pclSettings = &m_clNavigationSettings;
        clServices.pclPathHandler = &m_clPathHandler;
        clServices.pclManagerSide = m_pclHost.get();
        clServices.fSwitchT = true;
        m_pclNavigation = std::make_unique<CKestromNav>(clServices);
        m_pclNavigation->resize(300, 400);
        m_pclNavigation->show();
        m_pclNavigation->vInitDialog();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_pclNavigation.reset();
        ManagerHostFixture::TearDown();
    }

    void vClick(const char* pszText)
    {
        CTrCtrlNavigation& clTree = m_pclNavigation->clGetTree();
        for (HTREEITEM hItem : clTree.clGetDescendants(nullptr)) {
            if (hItem->text(0) == QString::fromUtf8(pszText)) {
                QTest::mouseClick(clTree.viewport(), Qt::LeftButton, Qt::NoModifier, clTree.visualItemRect(hItem).center());
                return;
            }
        }
        ADD_FAILURE() << "no item " << pszText;
    }

    // The change queue as "table/record/kind" entries.
    QString cStrQueue() const
    {
        QStringList clEntries;
        for (qsizetype i = 0; i < m_clApplication.m_clAryChangeId.size(); ++i)
            clEntries.append(QStringLiteral("%1/%2/%3").arg(m_clApplication.m_clAryChangeTable[i])
                                 .arg(m_clApplication.m_clAryChangeId[i])
                                 .arg(m_clApplication.m_clAryChangeKind[i]));
        return clEntries.join(u' ');
    }

    QString cStrSelected()
    {
        HTREEITEM hItem = m_pclNavigation->clGetTree().hGetSelectedItem();
        return hItem ? hItem->text(0) : QString();
    }

    CDefaultSettings m_clNavigationSettings;
    CPathHandler m_clPathHandler;
    std::unique_ptr<CKestromNav> m_pclNavigation;
};

} // namespace

TEST_F(ManagerHostWithNavigationTest, TheManagersFollowTheTreeAndAManagerWithUnsavedChangesIsAskedFirst)
{
    vClick("Präsentation B");
    ASSERT_EQ(cStrSelected(), QStringLiteral("Präsentation B"));
    ASSERT_NE(m_pclHost->pclGetCurrentManager(), nullptr);
    EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_clStrFileName, QStringLiteral("Vorschau"));
    EXPECT_EQ(clTabTexts(), (QStringList{"Vorschau", "Entwurf"}));
    QWidget* pclPreview = pclView(QStringLiteral("Vorschau"));
    ASSERT_NE(pclPreview, nullptr);
    EXPECT_EQ(pclPreview->property("tableId").toLongLong(), 2);

    // Another presentation keeps the manager; it only hears of the entry.
    const qsizetype iCommandsBefore = clCommands(QStringLiteral("Vorschau")).size();
    vClick("Präsentation A");
    EXPECT_EQ(clCommands(QStringLiteral("Vorschau")).mid(iCommandsBefore), (QList<int>{CMD_ISHIDEABLE, CMD_NOTIFY}));

    // A document offers another manager: with unsaved changes the shown one asks.
    for (HTREEITEM hItem : m_pclNavigation->clGetTree().clGetDescendants(nullptr))
        hItem->setExpanded(true);
    QApplication::processEvents();
    pclPreview->setProperty("dirty", true);
    m_clInteraction.vQueueAnswer(IDCANCEL);
    vClick("Dokument 11");
    EXPECT_EQ(cStrSelected(), QStringLiteral("Präsentation A"));
    EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_clStrFileName, QStringLiteral("Vorschau"));

    m_clInteraction.vQueueAnswer(IDYES);
    vClick("Dokument 11");
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 11"));
    EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_clStrFileName, QStringLiteral("Eigenschaften"));
    EXPECT_EQ(clTabTexts(), QStringList{"Eigenschaften"});
    EXPECT_FALSE(pclPreview->isVisible());
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 2);
}

TEST_F(ManagerHostWithNavigationTest, TheManagersReadTheDeliveredChangesFromTheQueueWhileTheyHearOfThem)
{
    vClick("Präsentation B");
    QWidget* pclPreview = pclView(QStringLiteral("Vorschau"));
    ASSERT_NE(pclPreview, nullptr);
    // Each refresh (6) or new notice (5) the manager gets, with the queue it finds then.
    QStringList clSeen;
    std::function<void()> fnWhileRefreshing;
    CManagerCommandWatch clWatch(pclPreview, [&](int iCode) {
        if (iCode != CMD_DbChanged && iCode != CMD_NOTIFY)
            return;
        clSeen.append(QStringLiteral("%1: %2").arg(iCode).arg(cStrQueue()));
        if (iCode == CMD_DbChanged && fnWhileRefreshing)
            fnWhileRefreshing();
    });
    const struct {
        long lTableId;
        long lRecordId;
        QStringList clExpected;
    } aclCases[] = {
        // Another record: the refresh, with the change still queued.
        {DBD_Document, 11, {"6: 3/11/2"}},
        // The selected presentation itself: told of it afresh, nothing left queued.
        {DBD_Presentation, 2, {"5: "}},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.lTableId * 100 + clCase.lRecordId);
        clSeen.clear();
        m_pclNavigation->vQueueChange(clCase.lTableId, clCase.lRecordId, KoC_Modified);
        m_pclNavigation->vSendDeliverChanges();
        EXPECT_EQ(clSeen, clCase.clExpected);
        EXPECT_EQ(cStrQueue(), QString());
    }

    // A manager that writes a record while it refreshes: its report gets one
    // more round at once; what it writes in that round waits for the next delivery.
    clSeen.clear();
    long lWritten = 40;
    fnWhileRefreshing = [&] { m_pclNavigation->vQueueChange(DBD_Template, ++lWritten, KoC_New); };
    m_pclNavigation->vQueueChange(DBD_Document, 12, KoC_Modified);
    m_pclNavigation->vSendDeliverChanges();
    EXPECT_EQ(clSeen, (QStringList{"6: 3/12/2", "6: 15/41/1"}));
    EXPECT_EQ(cStrQueue(), QStringLiteral("15/42/1"));
}
