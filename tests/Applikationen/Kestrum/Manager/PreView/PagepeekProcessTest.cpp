// Pagepeek as a real process on the offscreen platform, driven by the test as
// its preview view, against the staged preview server: each command of a
// sequence acts once and in order (also when they arrive back to back), a
// new address is loaded and then loaded fresh, the address already shown is
// only reloaded, every end is posted to the owner, and a page is shown on
// whatever port the preview server took; a command line that
// names no live endpoint ends the program at once with a non-zero status; a
// page whose script never ends is ended with a German note, and other pages
// are shown again; a page of a server that was ended gets a German note too,
// and the reload asks for it again. Under a real X server with a window
// manager, a browser whose window lies in its owner's ends when closed.
#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"
#include "support/CBrowserOwner.h"
#include "Platform/System/CMessageChannel.h"
#include "support/CPreviewServer.h"
#include "support/WindowManagerDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

using namespace BrowserProtocol;

namespace {

// One copy to the browser; with a page the address of that page. A step
// with a wait lets the sequence go on only when the server has seen the
// page that often (the steps without one go out back to back).
struct SStep {
    std::uint32_t dwCode;
    const char* pszPage = nullptr;
    std::int32_t iFlags = 0;
    const char* pszWaitPage = nullptr;
    int iWaitCount = 0;
    bool fUpperCase = false;
};

struct SSequence {
    const char* pszCase;
    std::vector<SStep> vecSteps;
    // The requests of a.htm and b.htm once the browser has settled.
    int iA;
    int iB;
};

class PagepeekProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pclServer = new CPreviewServer;
        ASSERT_TRUE(s_pclServer->fStart()) << "the preview server gave no port";
    }
    static void TearDownTestSuite()
    {
        delete s_pclServer;
        s_pclServer = nullptr;
    }

    static CPreviewServer* s_pclServer;
};

CPreviewServer* PagepeekProcessTest::s_pclServer = nullptr;

} // namespace

TEST_F(PagepeekProcessTest, EachCommandActsOnceInOrderAndTheRequestsShowIt)
{
    // A new address: loaded, and once loaded, loaded again past any cache.
    const SStep clShowA{WCP_NAVIGATE, "a.htm", 0, "a.htm", 2};
    const SStep clShowB{WCP_NAVIGATE, "b.htm", 0, "b.htm", 2};
    const std::vector<SSequence> vecCases = {
        {"a new address", {clShowA}, 2, 0},
        {"the same address again, in other case: one more request", {clShowA, {WCP_NAVIGATE, "a.htm", 0, "a.htm", 3, true}}, 3, 0},
        {"home before any navigate does nothing", {{WCP_HOME}}, 0, 0},
        {"home shows the held address again", {clShowA, {WCP_HOME, nullptr, 0, "a.htm", 4}}, 4, 0},
        {"refresh is fetched again, not from a cache", {clShowA, {WCP_REFRESH, nullptr, 0, "a.htm", 3}}, 3, 0},
        {"navigate then stop back to back: the navigate is not lost", {clShowA, {WCP_NAVIGATE, "b.htm"}, {WCP_STOP}}, 2, 2},
        {"back then forward back to back: each acts", {clShowA, clShowB, {WCP_BACK}, {WCP_FORWARD, nullptr, 0, "b.htm", 3}}, 3, 3},
        {"forward then back back to back: each acts",
         {clShowA, clShowB, {WCP_BACK, nullptr, 0, "a.htm", 3}, {WCP_FORWARD}, {WCP_BACK, nullptr, 0, "a.htm", 4}}, 4, 3},
        {"no history entry (flag 2): back has nowhere to go", {clShowA, {WCP_NAVIGATE, "b.htm", s_iNavFresh, "b.htm", 2}, {WCP_BACK}}, 2, 2},
    };
    for (const SSequence& clCase : vecCases) {
        SCOPED_TRACE(clCase.pszCase);
        const int iA = s_pclServer->iRequests(QStringLiteral("a.htm"));
        const int iB = s_pclServer->iRequests(QStringLiteral("b.htm"));
        const int iC = s_pclServer->iRequests(QStringLiteral("c.htm"));
        CBrowserOwner clOwner;
        ASSERT_TRUE(clOwner.fStartBrowser());
        for (const SStep& clStep : clCase.vecSteps) {
            if (clStep.pszPage) {
                QString clStrAddress = s_pclServer->cStrAddress(QLatin1String(clStep.pszPage));
                ASSERT_TRUE(clOwner.fNavigate(clStep.fUpperCase ? clStrAddress.toUpper() : clStrAddress, clStep.iFlags));
            } else {
                ASSERT_TRUE(clOwner.fSend(clStep.dwCode));
            }
            if (clStep.pszWaitPage) {
                const QString clStrPage = QLatin1String(clStep.pszWaitPage);
                const int iBefore = clStrPage == QLatin1String("a.htm") ? iA : iB;
                ASSERT_TRUE(s_pclServer->fWaitForRequests(clStrPage, iBefore + clStep.iWaitCount)) << clStep.pszWaitPage;
            }
        }
        // A last page shown in full: what the steps started has settled.
        ASSERT_TRUE(clOwner.fNavigate(s_pclServer->cStrAddress(QStringLiteral("c.htm"))));
        ASSERT_TRUE(s_pclServer->fWaitForRequests(QStringLiteral("c.htm"), iC + 2));
        EXPECT_EQ(s_pclServer->iRequests(QStringLiteral("a.htm")) - iA, clCase.iA);
        EXPECT_EQ(s_pclServer->iRequests(QStringLiteral("b.htm")) - iB, clCase.iB);

        ASSERT_TRUE(clOwner.fSend(WCP_CLOSE));
        ASSERT_TRUE(clOwner.fWaitForEnd());
        EXPECT_EQ(clOwner.m_clBrowser.exitCode(), 0);
        ASSERT_TRUE(clOwner.fWaitForExitMessage());
        EXPECT_EQ(clOwner.m_iExitMessages, 1);
    }
}

TEST_F(PagepeekProcessTest, BadCopiesChangeNothing)
{
    CBrowserOwner clOwner;
    ASSERT_TRUE(clOwner.fStartBrowser());
    const int iA = s_pclServer->iRequests(QStringLiteral("a.htm"));
    const int iB = s_pclServer->iRequests(QStringLiteral("b.htm"));
    ASSERT_TRUE(clOwner.fNavigate(s_pclServer->cStrAddress(QStringLiteral("a.htm"))));
    ASSERT_TRUE(s_pclServer->fWaitForRequests(QStringLiteral("a.htm"), iA + 2));
    // A record of another size and an unknown code: neither counts as a new address.
    QByteArray baShort = baPackUrlData(s_pclServer->cStrAddress(QStringLiteral("b.htm")), 0);
    baShort.chop(1);
    ASSERT_TRUE(clOwner.fSend(WCP_NAVIGATE, baShort));
    ASSERT_TRUE(clOwner.fSend(1009));
    // So the address of a.htm is still the one held: sent again, it only reloads.
    ASSERT_TRUE(clOwner.fNavigate(s_pclServer->cStrAddress(QStringLiteral("a.htm"))));
    ASSERT_TRUE(s_pclServer->fWaitForRequests(QStringLiteral("a.htm"), iA + 3));
    const int iC = s_pclServer->iRequests(QStringLiteral("c.htm"));
    ASSERT_TRUE(clOwner.fNavigate(s_pclServer->cStrAddress(QStringLiteral("c.htm"))));
    ASSERT_TRUE(s_pclServer->fWaitForRequests(QStringLiteral("c.htm"), iC + 2));
    EXPECT_EQ(s_pclServer->iRequests(QStringLiteral("a.htm")), iA + 3);
    EXPECT_EQ(s_pclServer->iRequests(QStringLiteral("b.htm")), iB);
}

TEST_F(PagepeekProcessTest, AnOwnerThatGoesEndsTheBrowser)
{
    CBrowserOwner clOwner;
    ASSERT_TRUE(clOwner.fStartBrowser());
    clOwner.vCloseWindow();
    ASSERT_TRUE(clOwner.fWaitForEnd());
    EXPECT_EQ(clOwner.m_clBrowser.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clOwner.m_clBrowser.exitCode(), 0);
}

// Pagepeek with its window in its owner's window, on a real X server with a
// window manager, run in a child process by the test below: it ends by
// itself, as it does on its own, when its view closes it and when its view
// goes (the container would kill it after a wait).
TEST_F(PagepeekProcessTest, UnderAWindowManagerAnEmbeddedBrowserEndsWhenClosedAndWhenItsViewGoes)
{
    if (qEnvironmentVariableIsEmpty("BORVANE_PAGEPEEK_UNDER_WINDOW_MANAGER"))
        GTEST_SKIP() << "only in the child process of PagepeekWindowTest";
    for (const bool fViewGoes : {false, true}) {
        SCOPED_TRACE(fViewGoes ? "its view goes" : "its view closes it");
        QWidget clOwnerWindow;
        clOwnerWindow.resize(400, 300);
        clOwnerWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&clOwnerWindow));
        const int iA = s_pclServer->iRequests(QStringLiteral("a.htm"));
        CBrowserOwner clOwner;
        ASSERT_TRUE(clOwner.fStartBrowser(clOwnerWindow.winId()));
        // The owner takes the browser's window in, as the preview view does.
        ASSERT_NE(clOwner.m_uiBrowserWindow, 0u);
        QWidget* pclTaken = QWidget::createWindowContainer(QWindow::fromWinId(WId(clOwner.m_uiBrowserWindow)), &clOwnerWindow);
        pclTaken->setGeometry(10, 10, 380, 280);
        pclTaken->show();
        ASSERT_TRUE(clOwner.fNavigate(s_pclServer->cStrAddress(QStringLiteral("a.htm"))));
        ASSERT_TRUE(s_pclServer->fWaitForRequests(QStringLiteral("a.htm"), iA + 2));
        if (fViewGoes)
            clOwner.vCloseWindow();
        else
            ASSERT_TRUE(clOwner.fSend(WCP_CLOSE));
        ASSERT_TRUE(clOwner.fWaitForEnd()) << "the browser did not end";
        EXPECT_EQ(clOwner.m_clBrowser.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(clOwner.m_clBrowser.exitCode(), 0);
    }
}

TEST(PagepeekWindowTest, AnEmbeddedBrowserEndsWhenClosedUnderAWindowManager)
{
    const CWindowManagerDisplay clDisplay;
    ASSERT_TRUE(clDisplay.cStrError().isEmpty()) << qPrintable(clDisplay.cStrError());
    const QString clStrFailure = clDisplay.cStrRunTestOnDisplay(
        QStringLiteral("PagepeekProcessTest.UnderAWindowManagerAnEmbeddedBrowserEndsWhenClosedAndWhenItsViewGoes"),
        QStringLiteral("BORVANE_PAGEPEEK_UNDER_WINDOW_MANAGER"));
    EXPECT_TRUE(clStrFailure.isEmpty()) << qPrintable(clStrFailure);
}

TEST_F(PagepeekProcessTest, APageOnAPortTheWebEngineWouldRefuseIsShownToo)
{
    // The preview server takes its ports as they come; the engine refuses some of them by default.
    CPreviewServer clServer;
    if (!clServer.fStart(6566))
        GTEST_SKIP() << "port 6566 is taken";
    CBrowserOwner clOwner;
    ASSERT_TRUE(clOwner.fStartBrowser());
    ASSERT_TRUE(clOwner.fNavigate(clServer.cStrAddress(QStringLiteral("a.htm"))));
    EXPECT_TRUE(clServer.fWaitForRequests(QStringLiteral("a.htm"), 2));
}

// The preview server was ended (from its tray menu) while its page was
// shown: what the page asks for next, a reload or another page, is answered
// by a German note that says what happened and how to go on; once the
// server runs again, the reload asks for the page the note stands for.
TEST_F(PagepeekProcessTest, APageOfAnEndedServerIsExplainedAndTheReloadAsksForItAgain)
{
    const struct {
        const char* pszCase;
        std::uint32_t dwCode;
        const char* pszAsked;   // the page the note stands for
    } aclCases[] = {
        {"the page reloaded", WCP_REFRESH, "a.htm"},
        {"another page asked for", WCP_NAVIGATE, "b.htm"},
    };
    // The suite's server would keep the preview server running: it goes for this test.
    delete std::exchange(s_pclServer, nullptr);
    const auto clRestore = qScopeGuard([] {
        s_pclServer = new CPreviewServer;
        EXPECT_TRUE(s_pclServer->fStart()) << "the preview server gave no port";
    });
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        auto pclServer = std::make_unique<CPreviewServer>();
        ASSERT_TRUE(pclServer->fStart());
        const int iPort = pclServer->iPort();
        const QString clStrAsked = pclServer->cStrAddress(QLatin1String(clCase.pszAsked));
        CBrowserOwner clOwner;
        ASSERT_TRUE(clOwner.fStartBrowser());
        ASSERT_TRUE(clOwner.fNavigate(pclServer->cStrAddress(QStringLiteral("a.htm"))));
        ASSERT_TRUE(pclServer->fWaitForRequests(QStringLiteral("a.htm"), 2));
        // Its user ended it: the server is gone with its last port.
        pclServer.reset();
        ASSERT_TRUE(QTest::qWaitFor([] { return CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER")) == 0; },
                                    s_iPreviewSafetyMs));
        const bool fSent = clCase.dwCode == WCP_NAVIGATE ? clOwner.fNavigate(clStrAsked) : clOwner.fSend(clCase.dwCode);
        ASSERT_TRUE(fSent);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::any_of(clOwner.m_clStrAryStatusTexts.begin(), clOwner.m_clStrAryStatusTexts.end(), [&](const QString& clStrText) {
                    return clStrText == QStringLiteral("Der Vorschau-Server läuft nicht: die Seite %1 kann nicht angezeigt werden.").arg(clStrAsked);
                });
            },
            s_iPreviewSafetyMs))
            << clOwner.m_clStrAryStatusTexts.join(u'\n').toStdString();
        CPreviewServer clAgain;
        if (!clAgain.fStart(iPort))
            GTEST_SKIP() << "the server's port was taken meanwhile";
        ASSERT_TRUE(clOwner.fSend(WCP_REFRESH));
        EXPECT_TRUE(clAgain.fWaitForRequests(QLatin1String(clCase.pszAsked), 1));
        ASSERT_TRUE(clOwner.fSend(WCP_CLOSE));
        ASSERT_TRUE(clOwner.fWaitForEnd());
    }
}

TEST_F(PagepeekProcessTest, APageWhoseScriptNeverEndsDoesNotHoldThePreviewOfOtherPages)
{
    QFile clPage(QDir(s_pclServer->cStrRoot()).filePath(QStringLiteral("haengt.htm")));
    ASSERT_TRUE(clPage.open(QIODevice::WriteOnly));
    clPage.write("<html><body><p>Warten</p><script>while (typeof(document.applets[\"nie\"]) == \"undefined\");</script></body></html>");
    clPage.close();
    const struct {
        const char* pszCase;
        const char* pszNext; // asked for while the stuck page holds the renderer; none: asked for afterwards
    } aclCases[] = {
        {"the next page asked for while the stuck one runs", "a.htm"},
        {"the next page asked for after the preview started anew", nullptr},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        CBrowserOwner clOwner;
        ASSERT_TRUE(clOwner.fStartBrowser());
        const int iStuck = s_pclServer->iRequests(QStringLiteral("haengt.htm"));
        ASSERT_TRUE(clOwner.fNavigate(s_pclServer->cStrAddress(QStringLiteral("haengt.htm"))));
        ASSERT_TRUE(s_pclServer->fWaitForRequests(QStringLiteral("haengt.htm"), iStuck + 1));
        if (clCase.pszNext) {
            ASSERT_TRUE(clOwner.fNavigate(s_pclServer->cStrAddress(QLatin1String(clCase.pszNext))));
        }
        // The preview says in German what happened.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::any_of(clOwner.m_clStrAryStatusTexts.begin(), clOwner.m_clStrAryStatusTexts.end(), [](const QString& clStrText) {
                    return clStrText.contains(QStringLiteral("haengt.htm antwortet nicht mehr; die Vorschau wurde neu gestartet."));
                });
            },
            s_iPreviewSafetyMs))
            << clOwner.m_clStrAryStatusTexts.join(u'\n').toStdString();
        // Another page is shown in full again: loaded, and once loaded, loaded anew.
        const int iC = s_pclServer->iRequests(QStringLiteral("c.htm"));
        ASSERT_TRUE(clOwner.fNavigate(s_pclServer->cStrAddress(QStringLiteral("c.htm"))));
        EXPECT_TRUE(s_pclServer->fWaitForRequests(QStringLiteral("c.htm"), iC + 2));
        // The stuck page itself is not asked for again unless the user asks.
        EXPECT_EQ(s_pclServer->iRequests(QStringLiteral("haengt.htm")), iStuck + 1);
        ASSERT_TRUE(clOwner.fSend(WCP_CLOSE));
        ASSERT_TRUE(clOwner.fWaitForEnd());
    }
}

TEST(PagepeekCommandLineTest, WithoutAHandleOfALiveEndpointItEndsAtOnceWithANonZeroStatus)
{
    const struct {
        const char* pszCase;
        QStringList clStrAryArguments;
        QStringList clStrAryUnset;
        const char* pszMessage;
    } aCases[] = {
        {"no /w:", {}, {}, "Aufruf"},
        {"not a number", {"/w:zwei"}, {}, "Aufruf"},
        {"no live endpoint", {"/w:4000000000"}, {}, "nennt kein Fenster"},
        {"no display and no platform", {"/w:1"}, {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, "keine Anzeige"},
    };
    for (const auto& clCase : aCases) {
        SCOPED_TRACE(clCase.pszCase);
        QProcess clBrowser;
        QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
        for (const QString& clStrName : clCase.clStrAryUnset)
            clEnvironment.remove(clStrName);
        clBrowser.setProcessEnvironment(clEnvironment);
        clBrowser.start(QStringLiteral(PAGEPEEK_EXE), clCase.clStrAryArguments);
        ASSERT_TRUE(clBrowser.waitForFinished(s_iPreviewSafetyMs));
        EXPECT_EQ(clBrowser.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(clBrowser.exitCode(), 0);
        EXPECT_TRUE(clBrowser.readAllStandardError().contains(clCase.pszMessage));
    }
}
