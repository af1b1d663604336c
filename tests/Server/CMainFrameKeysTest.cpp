// The main window's help and pane keys, with a navigation view and a manager
// frame of one edit each: F1 and "&Allgemeine Hilfe..." through the
// container's help command to the help window, with the application's answer
// to command 3 standing in for the application, and F6 and Shift+F6 moving
// the focus between the panes.
#include "Server/ApplicationHandler/CDlgBarNavigation.h"
#include "Server/ApplicationHandler/CMenuMerge.h"
#include "Server/CContainerHelp.h"
#include "Server/CMainFrame.h"
#include "support/RegistryDirFixture.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "BasicTools/CScriptedInteraction.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Records the help requests; the help window is open from the first one on.
class CHelpRecorder : public CScriptedInteraction {
public:
    bool fShowHelp(const CHelpRequest& clRequest) override
    {
        m_aclRequests.append(clRequest);
        if (m_fnWhileShowing)
            m_fnWhileShowing();
        m_oclOpenWindow = clRequest.oclRect.value_or(m_oclOpenWindow.value_or(QRect()));
        return true;
    }
    std::optional<QRect> oclGetHelpWindowRect() override { return m_oclOpenWindow; }

    QList<CHelpRequest> m_aclRequests;
    std::optional<QRect> m_oclOpenWindow;
    std::function<void()> m_fnWhileShowing;
};

class CMainFrameKeysTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        m_clStrRoot = path(QStringLiteral("Root"));
        for (const char* pszFolder : {"Hilfe/Pellmoor", "Hilfe/Quillon", "Leer"})
            ASSERT_TRUE(QDir(m_clStrRoot).mkpath(QString::fromLatin1(pszFolder)));
        QFile clPage(m_clStrRoot + QStringLiteral("/Hilfe/TestManager.htm"));
        ASSERT_TRUE(clPage.open(QIODevice::WriteOnly));
        clPage.close();

        m_pclFrame = std::make_unique<CMainFrame>(true);
        m_pclNavigationEdit = new QLineEdit;
        m_pclFrame->vAddNavigationView(m_pclNavigationEdit);
        m_pclFrame->vShowNavigationView(m_pclNavigationEdit);
        auto* pclManagerFrame = new QWidget;
        m_pclManagerEdit = new QLineEdit(pclManagerFrame);
        m_pclFrame->vAddManagerFrame(pclManagerFrame);
        m_pclFrame->vShowManagerFrame(pclManagerFrame);
        m_pclHelp = std::make_unique<CContainerHelp>(m_clStrRoot, *m_pclFrame, [this](CApCommand& clCommand) {
            EXPECT_EQ(clCommand.m_iCode, 3);
            m_clStrAryAskedTypes.append(clCommand.m_clVDAryAllPara.GetAt(0)->cStrGetText());
            if (m_clStrAnswer.isNull())
                return false;
            clCommand.m_clVDAryAllPara.GetAt(0)->AssignString(m_clStrRoot + m_clStrAnswer);
            return true;
        });
        m_pclFrame->vSetHelpHandler([this](const QString& clStrHelpType) { m_pclHelp->vShowHelp(clStrHelpType); });
        m_pclFrame->vRestoreAndShow();
        m_pclFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pclFrame.get()));
    }
    void TearDown() override
    {
        m_pclHelp.reset();
        m_pclFrame.reset();
        RegistryDirFixture::TearDown();
    }

    void vFocus(QWidget* pclWidget)
    {
        pclWidget->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), pclWidget);
    }
    // Keys and menu commands run queued.
    void vPressKey(const QKeySequence& clKey)
    {
        QTest::keyClick(QApplication::focusWidget(), clKey[0].key(), clKey[0].keyboardModifiers());
        QCoreApplication::processEvents();
    }
    void vChooseGeneralHelp()
    {
        QAction* pclGeneral = m_pclFrame->menuBar()->findChild<QAction*>(QString::number(ID_HELP_GENERAL));
        ASSERT_NE(pclGeneral, nullptr);
        pclGeneral->trigger();
        QCoreApplication::processEvents();
    }
    // Centred over the main window as far as the screen lets it be (the
    // offscreen screen is narrower than the help window less its margins).
    bool fCentredOverTheFrame(const QRect& clRect) const
    {
        const QRect clScreen = m_pclFrame->screen()->geometry();
        return clRect.center().y() == m_pclFrame->frameGeometry().center().y() && clRect.top() >= clScreen.top()
               && clRect.left() >= clScreen.left() && clRect.left() < clScreen.center().x();
    }
    QStringList clShownTopics() const
    {
        QStringList clStrAry;
        for (const CInteraction::CHelpRequest& clRequest : m_clHelpWindow.m_aclRequests)
            clStrAry.append(clRequest.clStrTopic.mid(m_clStrRoot.size()));
        return clStrAry;
    }

    CHelpRecorder m_clHelpWindow;
    QString m_clStrRoot;
    std::unique_ptr<CMainFrame> m_pclFrame;
    std::unique_ptr<CContainerHelp> m_pclHelp;
    QLineEdit* m_pclNavigationEdit = nullptr;
    QLineEdit* m_pclManagerEdit = nullptr;
    QStringList m_clStrAryAskedTypes;
    // Below the root; a null text: the application does not answer.
    QString m_clStrAnswer;
};

} // namespace

TEST_F(CMainFrameKeysTest, HelpShowsTheApplicationsTopicOrPellmoorBesideAMissingFile)
{
    enum EHow { F1, GeneralHelp };
    const auto pclToggle = [this] { return m_pclFrame->pclGetNavigationBar()->pclGetButton(1041); };
    const struct {
        EHow eHow;
        std::function<QWidget*()> fnFocus;
        QString clStrAnswer;
        QStringList clStrAryAsked;
        QStringList clStrAryShown;
    } aclCases[] = {
        {F1, [this] { return m_pclManagerEdit; }, "/Hilfe/TestManager.htm", {"Context"}, {"/Hilfe/TestManager.htm"}},
        {GeneralHelp, [this] { return m_pclManagerEdit; }, "/Hilfe/Quillon.chm", {""}, {"/Hilfe/Quillon.chm"}},
        // The navigation view is the application's: it is asked.
        {F1, [this] { return m_pclNavigationEdit; }, "/Hilfe/Quillon.chm::/seite.htm", {"Context"}, {"/Hilfe/Quillon.chm::/seite.htm"}},
        {F1, [this] { return m_pclManagerEdit; }, "/Hilfe/fehlt.chm::/seite.htm", {"Context"}, {"/Hilfe/Pellmoor.chm"}},
        // No help file there and no Pellmoor.chm beside it: the help window
        // tells that the asked page is missing.
        {F1, [this] { return m_pclManagerEdit; }, "/Leer/fehlt.htm", {"Context"}, {"/Leer/fehlt.htm"}},
        {GeneralHelp, [this] { return m_pclManagerEdit; }, "/Leer/Quillon.chm", {""}, {"/Leer/Quillon.chm"}},
        {F1, [this] { return m_pclManagerEdit; }, QString(), {"Context"}, {}},
        // The bar's own buttons have the container's help.
        {F1, pclToggle, "/Hilfe/TestManager.htm", {}, {"/Hilfe/Pellmoor.chm"}},
    };
    for (const auto& clCase : aclCases) {
        m_clStrAryAskedTypes.clear();
        m_clHelpWindow.m_aclRequests.clear();
        m_clStrAnswer = clCase.clStrAnswer;
        vFocus(clCase.fnFocus());
        if (clCase.eHow == F1)
            vPressKey(QKeySequence(Qt::Key_F1));
        else
            vChooseGeneralHelp();
        EXPECT_EQ(m_clStrAryAskedTypes, clCase.clStrAryAsked) << qPrintable(clCase.clStrAnswer);
        EXPECT_EQ(clShownTopics(), clCase.clStrAryShown) << qPrintable(clCase.clStrAnswer);
    }
}

TEST_F(CMainFrameKeysTest, TheHelpWindowIsPlacedOnceAndASecondRequestDuringTheFirstIsIgnored)
{
    m_clStrAnswer = QStringLiteral("/Hilfe/TestManager.htm");
    // A second F1 while the first request shows the window does nothing.
    m_clHelpWindow.m_fnWhileShowing = [this] { m_pclHelp->vShowHelp(QStringLiteral("Context")); };
    vFocus(m_pclManagerEdit);
    vPressKey(QKeySequence(Qt::Key_F1));
    m_clHelpWindow.m_fnWhileShowing = nullptr;
    ASSERT_EQ(m_clHelpWindow.m_aclRequests.size(), 1);
    const std::optional<QRect> oclFirst = m_clHelpWindow.m_aclRequests[0].oclRect;
    ASSERT_TRUE(oclFirst);
    EXPECT_EQ(oclFirst->size(), QSize(800, 550));
    EXPECT_TRUE(fCentredOverTheFrame(*oclFirst));

    // The user's size and place stay while the window is open.
    m_clHelpWindow.m_oclOpenWindow = QRect(10, 10, 900, 300);
    vPressKey(QKeySequence(Qt::Key_F1));
    ASSERT_EQ(m_clHelpWindow.m_aclRequests.size(), 2);
    EXPECT_FALSE(m_clHelpWindow.m_aclRequests[1].oclRect);

    // A window opened anew is placed again; one the container did not place
    // is widened to the least size and centred.
    m_clHelpWindow.m_oclOpenWindow.reset();
    vPressKey(QKeySequence(Qt::Key_F1));
    ASSERT_EQ(m_clHelpWindow.m_aclRequests.size(), 3);
    EXPECT_TRUE(m_clHelpWindow.m_aclRequests[2].oclRect);
    m_pclHelp = std::make_unique<CContainerHelp>(m_clStrRoot, *m_pclFrame, [](CApCommand&) { return false; });
    m_clHelpWindow.m_oclOpenWindow = QRect(10, 10, 900, 300);
    vFocus(m_pclFrame->pclGetNavigationBar()->pclGetButton(1041));
    vPressKey(QKeySequence(Qt::Key_F1));
    ASSERT_EQ(m_clHelpWindow.m_aclRequests.size(), 4);
    ASSERT_TRUE(m_clHelpWindow.m_aclRequests[3].oclRect);
    EXPECT_EQ(m_clHelpWindow.m_aclRequests[3].oclRect->size(), QSize(900, 550));
    EXPECT_TRUE(fCentredOverTheFrame(*m_clHelpWindow.m_aclRequests[3].oclRect));
}

TEST_F(CMainFrameKeysTest, F6AndShiftF6MoveTheFocusBetweenThePanes)
{
    const auto pclToggle = [this] { return m_pclFrame->pclGetNavigationBar()->pclGetButton(1041); };
    const struct {
        std::function<QWidget*()> fnFrom;
        QKeySequence clKey;
        std::function<QWidget*()> fnTo;
    } aclCases[] = {
        {[this] { return m_pclNavigationEdit; }, QKeySequence(Qt::Key_F6), [this] { return m_pclManagerEdit; }},
        {[this] { return m_pclManagerEdit; }, QKeySequence(Qt::Key_F6), [this] { return m_pclNavigationEdit; }},
        {[this] { return m_pclManagerEdit; }, QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { return m_pclNavigationEdit; }},
        // From outside the panes F6 goes to the first, Shift+F6 to the last.
        {pclToggle, QKeySequence(Qt::Key_F6), [this] { return m_pclNavigationEdit; }},
        {pclToggle, QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { return m_pclManagerEdit; }},
    };
    for (const auto& clCase : aclCases) {
        vFocus(clCase.fnFrom());
        vPressKey(clCase.clKey);
        EXPECT_EQ(QApplication::focusWidget(), clCase.fnTo()) << clCase.clKey.toString().toStdString();
    }
    // A hidden pane is passed over: F6 from the manager stays there.
    m_pclNavigationEdit->parentWidget()->hide();
    vFocus(m_pclManagerEdit);
    vPressKey(QKeySequence(Qt::Key_F6));
    EXPECT_EQ(QApplication::focusWidget(), m_pclManagerEdit);
}
