// What follows the focus in the application's window: the navigation pane
// and the manager pane side by side with the test manager shown for a
// document, Ctrl+Tab (application command 29) moving the focus over the four
// positions, the same keys typed through the container's keyboard hooks, and
// the help command's context topic from the tree entry or the shown manager.
#include "Applikationen/Kestrum/Applikation/Kestrum/KestrumAppNavigationFixture.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Server/CKeyboardHooks.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class KestrumAppFocusTest : public KestrumAppNavigationFixture {
protected:
    void SetUp() override
    {
        KestrumAppNavigationFixture::SetUp();
        vStageManagerPlugin(QStringLiteral(TEST_MANAGER_LIBRARY), QStringLiteral("Eigenschaften.so"));
        // The container makes the manager pane and writes it into the record.
        m_pclApp->m_pclManagerView = m_pclApp->m_pclManagerViewClass(&m_clFrame);
        ASSERT_NE(m_pclApp->m_pclManagerView, nullptr);
        auto* pclLayout = new QHBoxLayout(&m_clFrame);
        pclLayout->addWidget(m_pclPane);
        pclLayout->addWidget(m_pclApp->m_pclManagerView, 1);
        m_pclElsewhere = new QLineEdit(&m_clFrame);
        pclLayout->addWidget(m_pclElsewhere);
        m_clFrame.resize(900, 500);
        m_clFrame.show();
        m_clFrame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_clFrame));
        // The application's deferred start (the preview server's link, put
        // two rounds behind the binding) runs before an entry is chosen:
        // typed keys let posted work run, which would otherwise rebuild the
        // tree and its managers under the test.
        for (int iRound = 0; iRound < 4; ++iRound)
            QCoreApplication::processEvents();
        ASSERT_TRUE(clTree().fSelectItem(hFind(QStringLiteral("Dokument 12"))));
        CManagerInfo* pclShown = m_pclApp->clGetManagerContainer().pclGetCurrentManager();
        ASSERT_NE(pclShown, nullptr);
        m_pclManager = pclShown->m_pCWnd;
        ASSERT_NE(m_pclManager, nullptr);
        m_pclTabs = m_pclApp->m_pclManagerView->findChild<QTabBar*>();
        ASSERT_NE(m_pclTabs, nullptr);
        ASSERT_TRUE(m_pclTabs->isVisible());
    }
    void TearDown() override
    {
        delete m_pclApp->m_pclManagerView;
        KestrumAppNavigationFixture::TearDown();
    }

    void vFocus(QWidget* pclWidget)
    {
        pclWidget->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), pclWidget);
    }
    // The position that has the focus: 1 the tabs, 2 the manager's view, 3
    // the tree, 4 when the container was asked to focus its navigation bar;
    // 0 for none of them.
    int iFocusedPosition()
    {
        for (const auto& clCommand : m_clContainer.m_aclCommands)
            if (clCommand.first == 28)
                return 4;
        QWidget* pclFocus = QApplication::focusWidget();
        if (pclFocus == m_pclTabs)
            return 1;
        if (pclFocus && (pclFocus == m_pclManager || m_pclManager->isAncestorOf(pclFocus)))
            return 2;
        return pclFocus == &clTree() ? 3 : 0;
    }
    QString cStrHelp(const char* pszType)
    {
        CApCommand clHelp;
        clHelp.m_iCode = 3;
        clHelp.m_clVDAryAllPara.iAddText(QString::fromLatin1(pszType));
        EXPECT_TRUE(m_pclApp->vCommand(&clHelp));
        return clHelp.m_clVDAryAllPara.GetAt(0)->cStrGetText();
    }
    QList<int> clManagerCommands() const
    {
        QList<int> clCodes;
        for (const QVariant& clCode : m_pclManager->property("commands").toList())
            clCodes.append(clCode.toInt());
        return clCodes;
    }

    QLineEdit* m_pclElsewhere = nullptr;
    QWidget* m_pclManager = nullptr;
    QTabBar* m_pclTabs = nullptr;
};

} // namespace

TEST_F(KestrumAppFocusTest, CtrlTabMovesTheFocusOverTheFourPositions)
{
    const struct {
        bool fAlternativeOrder;
        bool fShift;
        int iFrom;
        int iTo;
    } aclCases[] = {
        // The ring 3, 4, 1, 2 forwards and backwards.
        {false, false, 3, 4},
        {false, false, 4, 1},
        {false, false, 1, 2},
        {false, false, 2, 3},
        {false, true, 3, 2},
        {false, true, 2, 1},
        {false, true, 1, 4},
        {false, true, 4, 3},
        // With setting 37 the ring is 3, 2, 1, 4.
        {true, false, 3, 2},
        {true, false, 2, 1},
        {true, false, 1, 4},
        {true, false, 4, 3},
    };
    for (const auto& clCase : aclCases) {
        m_pclApp->m_pclSettings->vSetDWord(RNI_Navigation, clCase.fAlternativeOrder ? 1 : 0);
        m_clContainer.m_fShift = clCase.fShift;
        vFocus(m_pclElsewhere);
        m_clContainer.m_aclCommands.clear();
        CApCommand clCycle;
        clCycle.m_iCode = 29;
        clCycle.m_clVDAryAllPara.iAddInt(clCase.iFrom);
        EXPECT_TRUE(m_pclApp->vCommand(&clCycle));
        EXPECT_EQ(iFocusedPosition(), clCase.iTo)
            << clCase.iFrom << (clCase.fShift ? " with Shift" : "") << (clCase.fAlternativeOrder ? " in the second ring" : "");
    }
}

TEST_F(KestrumAppFocusTest, TheManagersViewGivesTheFocusOnToItsControlThatHadItLastElseToItsFirst)
{
    // A view with controls, as the managers' forms are: the view itself takes no focus.
    auto* pclLabel = new QLabel(QStringLiteral("Titel:"), m_pclManager);
    auto* pclTitle = new QLineEdit(QStringLiteral("Kontakt"), m_pclManager);
    auto* pclAuthor = new QLineEdit(QStringLiteral("Jemand"), m_pclManager);
    pclAuthor->move(0, 40);
    for (QWidget* pclControl : {static_cast<QWidget*>(pclLabel), static_cast<QWidget*>(pclTitle), static_cast<QWidget*>(pclAuthor)})
        pclControl->show();
    ASSERT_EQ(m_pclManager->focusPolicy(), Qt::NoFocus);
    const auto fnCycleFromTheTabs = [this] {
        vFocus(m_pclTabs);
        CApCommand clCycle;
        clCycle.m_iCode = 29;
        clCycle.m_clVDAryAllPara.iAddInt(1);
        EXPECT_TRUE(m_pclApp->vCommand(&clCycle));
    };

    // The first time, the first control of its Tab order, with its text selected to be typed over.
    fnCycleFromTheTabs();
    EXPECT_EQ(QApplication::focusWidget(), pclTitle);
    EXPECT_EQ(pclTitle->selectedText(), QStringLiteral("Kontakt"));
    // Later, the control the user was in.
    vFocus(pclAuthor);
    fnCycleFromTheTabs();
    EXPECT_EQ(QApplication::focusWidget(), pclAuthor);
    // A control that was hidden meanwhile gives way to the first one.
    vFocus(pclAuthor);
    pclAuthor->hide();
    fnCycleFromTheTabs();
    EXPECT_EQ(QApplication::focusWidget(), pclTitle);
}

TEST_F(KestrumAppFocusTest, CtrlTabTypedAtEachPositionPassesTheContainersHooks)
{
    // The hooks see each key at the window, before the focused widget does,
    // as the container installs them.
    CKeyboardHooks clHooks(m_clContainer, &m_clContainer.m_clMainWindow,
                           [this](CApCommand& clCommand) { m_pclApp->vCommand(&clCommand); });
    QCoreApplication::instance()->installEventFilter(&clHooks);
    const struct {
        bool fBackwards;
        int iFrom;
        int iTo;
    } aclCases[] = {
        // The ring 3, 4, 1, 2 forwards with Ctrl+Tab, backwards with Ctrl+Shift+Tab.
        {false, 3, 4},
        {false, 1, 2},
        {false, 2, 3},
        {true, 3, 2},
        {true, 2, 1},
        {true, 1, 4},
    };
    const auto pclAt = [this](int iPosition) -> QWidget* {
        switch (iPosition) {
        case 1: return m_pclTabs;
        case 2: return m_pclManager;
        default: return &clTree();
        }
    };
    for (const auto& clCase : aclCases) {
        vFocus(pclAt(clCase.iFrom));
        m_clContainer.m_aclCommands.clear();
        // Shift+Tab arrives as Backtab.
        if (clCase.fBackwards)
            QTest::keyClick(m_clFrame.windowHandle(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(m_clFrame.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(iFocusedPosition(), clCase.iTo) << clCase.iFrom << (clCase.fBackwards ? " backwards" : "");
        EXPECT_FALSE(m_clContainer.m_fCtrl || m_clContainer.m_fShift) << clCase.iFrom;
    }
    QCoreApplication::instance()->removeEventFilter(&clHooks);
}

TEST_F(KestrumAppFocusTest, ContextHelpAsksTheTreeEntryThenTheShownManager)
{
    const QString clStrHelp = qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Hilfe/");
    CTreeViewEntry* pclEntry = clTree().pclGetCurrentEntry();
    ASSERT_NE(pclEntry, nullptr);
    const struct {
        QWidget* pclFocus;
        const char* pszEntryTopic;
        const char* pszAnswer;
        bool fManagerAsked;
    } aclCases[] = {
        {&clTree(), "presentation.chm::/hlp_extern/dokument.htm", "presentation.chm::/hlp_extern/dokument.htm", false},
        // An entry without a topic leaves it to the manager.
        {&clTree(), "", "TestManager.htm", true},
        {m_pclManager, "presentation.chm::/hlp_extern/dokument.htm", "TestManager.htm", true},
        // The tabs belong to no manager.
        {m_pclTabs, "presentation.chm::/hlp_extern/dokument.htm", "", false},
    };
    for (const auto& clCase : aclCases) {
        pclEntry->m_clStrHelpTopic = QString::fromLatin1(clCase.pszEntryTopic);
        vFocus(clCase.pclFocus);
        const qsizetype iCommandsBefore = clManagerCommands().size();
        EXPECT_EQ(cStrHelp("Context").toStdString(), (clStrHelp + QString::fromLatin1(clCase.pszAnswer)).toStdString());
        EXPECT_EQ(clManagerCommands().mid(iCommandsBefore), clCase.fManagerAsked ? QList<int>{CMD_HELP} : QList<int>())
            << clCase.pszAnswer;
    }
    // The main help file asks nobody.
    EXPECT_EQ(cStrHelp("").toStdString(), (clStrHelp + QStringLiteral("Quillon.chm")).toStdString());
}
