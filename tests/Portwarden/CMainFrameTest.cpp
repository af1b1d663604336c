// The server's main frame on the offscreen platform: its close rules, the
// stored placement message and the tray tip after a release.
#include "Portwarden/CMainFrame.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Portwarden/Dialoge/CHttpSvrDoc.h"
#include "Portwarden/RegisterDatenbank/CWindowSettingsRegistry.h"
#include "Portwarden/ShellNotify/CShellNotify.h"
#include "Portwarden/WebServer/CPortHandler.h"
#include "Portwarden/WebServer/CPortRecord.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "support/DarkScheme.h"
#include "support/RegistryDirFixture.h"

#include <QMenuBar>
#include <QTest>
#include <QtEndian>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

using Portwarden::CWindowSettingsRegistry;

using ::testing::HasSubstr;

namespace {

// Answers as told and records what the help window was asked to show.
class CHelpRecordingInteraction : public CScriptedInteraction {
public:
    bool fShowHelp(const CHelpRequest& clRequest) override
    {
        m_aclHelp.append(clRequest);
        return true;
    }
    QList<CHelpRequest> m_aclHelp;
};

} // namespace

class CMainFrameTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        m_pclDoc = std::make_unique<CHttpSvrDoc>(path("Logs"));
        m_clTray.iAddIcon(CMainFrame::s_uiTrayIcon, CMainFrame::s_uiTrayIcon);
    }
    void TearDown() override
    {
        m_pclFrame.reset();
        m_pclDoc.reset();
        RegistryDirFixture::TearDown();
    }
    CMainFrame& frame()
    {
        if (!m_pclFrame)
            m_pclFrame = std::make_unique<CMainFrame>(*m_pclDoc, &m_clTray, false, path("Hilfe"));
        return *m_pclFrame;
    }
    unsigned openPort()
    {
        CPortRecord clRecord;
        clRecord.m_clStrAryRootDirectorys = {path()};
        clRecord.m_fValid = true;
        return frame().clGetPortHandler().iRequestPort(clRecord);
    }
    // A stored placement with the normal rectangle and the show command.
    static QByteArray clPlacement(const QRect& clNormal, int iShowCommand)
    {
        const qint32 aiValues[14] = {56, 44, 0, iShowCommand, -1, -1, 0, 0, clNormal.left(), clNormal.top(),
                                     clNormal.right() + 1, clNormal.bottom() + 1, 156, 1};
        QByteArray clRecord(56, 0);
        for (int i = 0; i < 14; ++i)
            qToLittleEndian(aiValues[i], clRecord.data() + 4 * i);
        return clRecord;
    }

    CHelpRecordingInteraction m_clAnswers;
    CShellNotify m_clTray;
    std::unique_ptr<CHttpSvrDoc> m_pclDoc;
    std::unique_ptr<CMainFrame> m_pclFrame;
};

TEST_F(CMainFrameTest, TheWindowsOwnCloseAsksWhilePortsAreOpen)
{
    ASSERT_NE(openPort(), 0u);
    ASSERT_NE(openPort(), 0u);
    frame().show();
    m_clAnswers.vQueueAnswer(IDNO);
    // The window manager's close reaches the frame as the window's own close.
    EXPECT_FALSE(frame().windowHandle()->close());
    ASSERT_EQ(m_clAnswers.m_aclReports.size(), 1);
    EXPECT_EQ(m_clAnswers.m_aclReports[0].clStrText,
              "Es ist/sind noch 2 Port(s) geöffnet.\r\nWollen Sie den WebServer wirklich beenden?");
    EXPECT_EQ(m_clAnswers.m_aclReports[0].uiType, unsigned(MB_YESNO));
    EXPECT_EQ(frame().clGetPortHandler().iGetPortCount(), 2);
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(CMainFrameTest, AReleaseLeavesTheNumberOfPortsAsTip)
{
    const unsigned uiFirst = openPort();
    ASSERT_NE(uiFirst, 0u);
    ASSERT_NE(openPort(), 0u);
    frame().vRefreshTitle();
    EXPECT_THAT(m_clTray.cStrGetTip().toStdString(), HasSubstr("mit 2 aktiven Port(s)"));
    frame().vReleasePort(uiFirst, 0);
    EXPECT_EQ(m_clTray.cStrGetTip(), "1 Port(s) aktiv");
    EXPECT_THAT(frame().windowTitle().toStdString(), HasSubstr("mit 1 aktiven Port(s)"));
}

TEST_F(CMainFrameTest, TheStoredPlacementIsShownWithItsShowCommand)
{
    const QRect clNormal(40, 30, 500, 400);
    CWindowSettingsRegistry().vSetWindowSettings(clPlacement(clNormal, 3));
    frame().vRestorePlacement();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_TRUE(frame().isMaximized());
    EXPECT_EQ(frame().normalGeometry().size(), clNormal.size());

    m_pclFrame.reset();
    CWindowSettingsRegistry().vSetWindowSettings(clPlacement(clNormal, 1));
    frame().vRestorePlacement();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_FALSE(frame().isMaximized());
    EXPECT_EQ(frame().geometry().size(), clNormal.size());
}

TEST_F(CMainFrameTest, TheHelpItemOpensTheServersHelp)
{
    QAction* pclHelp = nullptr;
    for (QAction* pclAction : frame().menuBar()->findChildren<QAction*>())
        if (pclAction->text() == "&Allgemeine Hilfe...")
            pclHelp = pclAction;
    ASSERT_NE(pclHelp, nullptr);
    pclHelp->trigger();
    ASSERT_EQ(m_clAnswers.m_aclReports.size(), 1);
    EXPECT_THAT(m_clAnswers.m_aclReports[0].clStrText.toStdString(), HasSubstr("Portwarden.chm"));
    EXPECT_TRUE(m_clAnswers.m_aclHelp.isEmpty());

    // The installation keeps the help file unpacked, a folder with its index page.
    writeFile("Hilfe/Portwarden/index.htm", "<html>Hilfe</html>");
    pclHelp->trigger();
    ASSERT_EQ(m_clAnswers.m_aclHelp.size(), 1);
    EXPECT_EQ(m_clAnswers.m_aclHelp[0].clStrTopic, path("Hilfe/Portwarden.chm"));
    ASSERT_TRUE(m_clAnswers.m_aclHelp[0].oclRect.has_value());
    EXPECT_EQ(m_clAnswers.m_aclHelp[0].oclRect->size(), QSize(800, 550));
    EXPECT_EQ(m_clAnswers.m_aclHelp[0].oclRect->center(), frame().frameGeometry().center());
}

namespace {

// The test's own host name, which no name service knows, for one scope: the
// main thread enters a UTS namespace of its own and returns to the old one after.
class CUnresolvableHostName {
public:
    explicit CUnresolvableHostName(const char* pszName) : m_iOldNamespace(::open("/proc/self/ns/uts", O_RDONLY | O_CLOEXEC))
    {
        m_fEntered = m_iOldNamespace >= 0 && ::unshare(CLONE_NEWUTS) == 0;
        m_fEntered = m_fEntered && ::sethostname(pszName, std::strlen(pszName)) == 0;
    }
    ~CUnresolvableHostName()
    {
        if (m_iOldNamespace >= 0) {
            ::setns(m_iOldNamespace, CLONE_NEWUTS);
            ::close(m_iOldNamespace);
        }
    }
    CUnresolvableHostName(const CUnresolvableHostName&) = delete;
    CUnresolvableHostName& operator=(const CUnresolvableHostName&) = delete;
    bool fEntered() const { return m_fEntered; }

private:
    int m_iOldNamespace;
    bool m_fEntered = false;
};

} // namespace

// Containers and minimal systems often give their own name no address: the
// title names the machine's addresses then, and nothing is reported.
TEST_F(CMainFrameTest, AHostNameWithoutAnAddressShowsTheMachinesAddressesWithoutAReport)
{
    const CUnresolvableHostName clHost("no-such-host.invalid");
    if (!clHost.fEntered())
        GTEST_SKIP() << "a UTS namespace of its own needs the right to make one (root or CAP_SYS_ADMIN)";
    ASSERT_NE(openPort(), 0u);
    frame().vRefreshTitle();
    EXPECT_TRUE(m_clAnswers.m_aclReports.isEmpty()) << m_clAnswers.m_aclReports.value(0).clStrText.toStdString();
    EXPECT_THAT(frame().windowTitle().toStdString(),
                ::testing::ContainsRegex("\"no-such-host\\.invalid\" auf [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+( oder [0-9.]+)* mit 1 aktiven Port\\(s\\)"));
}

TEST_F(CMainFrameTest, TheFrameTakesTheStoredSchemeAndStoresTheOneItEndsWith)
{
    CWindowSettingsRegistry().vSetColorSchemeFile(DarkScheme::clStrSave(path("Dunkel.col")));
    frame();
    EXPECT_EQ(Crf_GetBrushColor(1), DarkScheme::crDialog);
    EXPECT_TRUE(Tintkit::fIsSchemedWindow(&frame()));
    QString clStrLoaded;
    vGetAktColFileName(&clStrLoaded);
    EXPECT_FALSE(clStrLoaded.isEmpty());

    // The built-in scheme, chosen while the server ran, is the one it keeps.
    vSetDefaultColors();
    frame().vRestorePlacement();
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(CWindowSettingsRegistry().cStrGetColorSchemeFile(), QString());
}

TEST_F(CMainFrameTest, AMinimisedFrameIsHidden)
{
    frame().vRestorePlacement();
    ASSERT_TRUE(frame().isVisible());
    frame().showMinimized();
    // Hidden by the frame itself, not only minimised by the window system.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame().isHidden(); }));
    EXPECT_FALSE(frame().windowState() & Qt::WindowMinimized);
    // Shown again through its placement, it is a normal window.
    frame().vRestorePlacement();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_FALSE(frame().isMinimized());
}
