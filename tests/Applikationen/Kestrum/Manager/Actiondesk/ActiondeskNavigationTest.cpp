// Actiondesk behind the real navigation pane with the shipped archive node
// handler, its actions shown (setting 31): a click on an action in the tree
// shows it in the Action-Desk tab, and a click on another action first
// writes what the user typed into the action it showed.
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskFixture.h"

#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"
#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "BasicTools/CPathHandler.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The archive shows its actions only with setting 31 on.
class CActionsShown : public CDefaultSettingsAccess {
public:
    void vSetString(int, const QString&) override {}
    void vSetDWord(int iSettingId, std::uint32_t dwValue) override { m_clNumbers[iSettingId] = dwValue; }
    QString cStrGetString(int) override { return QString(); }
    // RNI_Ansicht reads as 1 whatever was written to it; another setting gives back its last
    // written number, or 0 if it was never set.
    std::uint32_t dwGetDWord(int iSettingId) override { return iSettingId == RNI_Ansicht ? 1 : m_clNumbers.value(iSettingId); }

    QHash<int, std::uint32_t> m_clNumbers;
};

class ActiondeskNavigationTest : public ActiondeskFixture {
protected:
    void SetUp() override
    {
        ActiondeskFixture::SetUp();
        // The settings are in place before the navigation pane is built and filled below, because
        // they decide whether the archive shows its actions.
        m_clApplication.m_pclSettings = &m_clSettings;
        const QDir clFolder(qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Applikationen/KnotenHandler"));
        ASSERT_TRUE(clFolder.mkpath(QStringLiteral(".")));
        // The plug-in may already be in the folder, and QFile::copy would fail on an existing
        // target.
        if (!QFile::exists(clFolder.filePath(QStringLiteral("Archiv.so")))) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(ARCHIV_PLUGIN), clFolder.filePath(QStringLiteral("Archiv.so"))));
        }
        // The node handler's row is needed first: its id links Actiondesk to the archive. Type 21
        // stands for actions, so the link covers the action entries of the tree.
        const long lArchiv = m_clTables.lAddKnotenHandler(QStringLiteral("Archiv"), QStringLiteral("Archiv"), 1);
        m_clTables.lRegisterManager(lArchiv, QStringLiteral("Actiondesk"), QStringLiteral("Action-Desk"), 21, 1);

        CNavigationPaneServices clServices;
        clServices.pclApplikationInterface = &m_clApplication;
        clServices.pclDatabase = &m_clDatabase;
        clServices.pclTableAccess = &m_clTables;
        clServices.pclPresentations = &m_clAll;
        clServices.pclSettings = &m_clNavigationSettings;
        clServices.pclPathHandler = &m_clPathHandler;
        // The pane gets the very host the fixture opened, so a click in the tree ends in the view
        // that pclView finds. It is a plain pointer, and the host has to outlive the navigation
        // pane.
        clServices.pclManagerSide = m_pclHost.get();
        clServices.fSwitchT = true;
        m_pclNavigation = std::make_unique<CKestromNav>(clServices);
        m_pclNavigation->resize(300, 500);
        m_pclNavigation->show();
        m_pclNavigation->vInitDialog();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The navigation pane goes while the host, database and settings it was given still exist.
        // The application's settings pointer is cleared because m_clSettings belongs to this
        // derived class and is destroyed before the base's m_clApplication.
        m_pclNavigation.reset();
        m_clApplication.m_pclSettings = nullptr;
        ActiondeskFixture::TearDown();
    }

    // Finds the entry by its exact text and clicks it with the mouse. An assertion that fails in
    // here ends this helper but not the calling test.
    void vClick(const char* pszText)
    {
        // The tree stands in a window of its own here: it is made active as
        // the user's click into the application's one window would focus it.
        m_pclNavigation->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pclNavigation.get()));
        CTrCtrlNavigation& clTree = m_pclNavigation->clGetTree();
        // Folders fill as they open: open until nothing new appears.
        for (qsizetype iSeen = -1; iSeen != clTree.clGetDescendants(nullptr).size();) {
            // The count is taken before the folders open, and the loop ends when a pass adds
            // nothing. With 2 items at first and 5 after opening them, the check 2 against 5
            // starts another pass, and 5 against 5 ends it. The start value -1 can't equal a size,
            // so an unequal first check guarantees one pass.
            iSeen = clTree.clGetDescendants(nullptr).size();
            for (HTREEITEM hItem : clTree.clGetDescendants(nullptr))
                hItem->setExpanded(true);
            // Work queued by the expanding is done here, before the loop counts the items again.
            QApplication::processEvents();
        }
        for (HTREEITEM hItem : clTree.clGetDescendants(nullptr)) {
            if (hItem->text(0) == QString::fromUtf8(pszText)) {
                // visualItemRect is given in viewport coordinates, so an entry scrolled out of
                // sight would put the click outside the viewport.
                clTree.scrollToItem(hItem);
                QTest::mouseClick(clTree.viewport(), Qt::LeftButton, Qt::NoModifier, clTree.visualItemRect(hItem).center());
                return;
            }
        }
        // This failure is not fatal: the test runs on and its next expectations show what state it
        // was left in.
        ADD_FAILURE() << "no item " << pszText;
    }

    CActionsShown m_clSettings;
    CDefaultSettings m_clNavigationSettings;
    CPathHandler m_clPathHandler;
    std::unique_ptr<CKestromNav> m_pclNavigation;
};

} // namespace

TEST_F(ActiondeskNavigationTest, AnActionClickedInTheTreeIsShownInTheActionDeskTab)
{
    vClick("Anmeldung");
    ASSERT_NE(pclView(), nullptr) << qPrintable(clReportTexts().join(u'\n'));
    EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_clStrFileName, QStringLiteral("Actiondesk"));
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("Anmeldung"));
    EXPECT_EQ(pclCodeEditor()->toPlainText(), QStringLiteral("%%x%%%%y%%"));

    // vClick made the navigation window active. The pane must be active again before typing, since
    // a widget gets the keyboard focus only in the active window.
    m_pclPane->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pclPane.get()));
    vTypeInto(pclControl<QLineEdit>("1202"), QStringLiteral("Neuer Hersteller"));
    // The focus is still in the field "1202", so nothing but this click can make the view store
    // the typed text.
    vClick("Abmeldung");
    EXPECT_EQ(pclControl<QLineEdit>("1028")->text(), QStringLiteral("Abmeldung"));
    // The text must land in the action that was being left. The empty value of "Abmeldung" shows
    // that it was not carried over to the newly selected one.
    EXPECT_EQ(cStrColumn(m_lAnmeldung, "Producer"), QStringLiteral("Neuer Hersteller"));
    EXPECT_EQ(cStrColumn(m_lAbmeldung, "Producer"), QString());
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}
