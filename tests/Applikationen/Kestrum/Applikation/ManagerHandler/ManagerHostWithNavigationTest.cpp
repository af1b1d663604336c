// The manager host behind the real navigation pane: a staged node handler
// fills the tree, staged manager plug-ins are linked to its types, and
// mouse clicks in the tree make the managers follow, with the shown
// manager's consent when it holds unsaved changes.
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
