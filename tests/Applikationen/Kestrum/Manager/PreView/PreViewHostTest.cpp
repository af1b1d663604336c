// The preview tab PreView from the staged plug-in folder: loaded by the real
// manager host, it shows the entry's address by the order of its types with
// the real Pagepeek against the staged preview server, blanks the browser
// while hidden and sends the address again when shown; a browser program that
// is missing, not executable or never shows its window is reported in the
// system's words and tried again at the next show. Made by the plug-in's own
// factory, its view ends at once when no browser was ever started, ends a
// browser that ignores the close command after 5 s, passes status texts to
// the info line only while shown and turns tool-bar buttons into commands.
// Under a real X server with a window manager the browser's window stays
// inside its pane whatever the window does.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"
#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"
#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"
#include "Platform/System/CMessageChannel.h"
#include "support/CPreviewServer.h"
#include "support/ProcessProbe.h"
#include "support/WindowManagerDisplay.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include "Platform/System/CSharedLibrary.h"
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace BrowserProtocol;

namespace {

QString cStrContainerFolder()
{
    return qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Container");
}

QString cStrBrowserPath()
{
    return cStrContainerFolder() + QStringLiteral("/Pagepeek");
}

// Puts the program (or a file that is none) where the view starts its browser.
void vPlaceBrowser(const QString& clStrSource, bool fLink)
{
    QDir().mkpath(cStrContainerFolder());
    QFile::remove(cStrBrowserPath());
    ASSERT_TRUE(fLink ? QFile::link(clStrSource, cStrBrowserPath()) : QFile::copy(clStrSource, cStrBrowserPath()));
}

// The stand-in's note: its process id and its command line.
struct SStandInNote {
    qint64 iProcessId = 0;
    QString clStrArguments;
};

SStandInNote clWaitForStandIn(const QString& clStrNote)
{
    SStandInNote clNote;
    if (!QTest::qWaitFor([&] { return QFile::exists(clStrNote); }, s_iPreviewSafetyMs))
        return clNote;
    QFile clFile(clStrNote);
    if (clFile.open(QIODevice::ReadOnly)) {
        const QString clStrLine = QString::fromUtf8(clFile.readAll()).trimmed();
        clNote.iProcessId = clStrLine.section(u' ', 0, 0).toLongLong();
        clNote.clStrArguments = clStrLine.section(u' ', 1);
    }
    return clNote;
}

class PreViewHostTest : public ManagerHostFixture {
protected:
    void SetUp() override
    {
        ManagerHostFixture::SetUp();
        vStageManagerPlugin(QStringLiteral(PREVIEW_PLUGIN), QStringLiteral("PreView.so"));
        m_lPreView = lAddManager(QStringLiteral("PreView"), QStringLiteral("Vorschau"), 1);
        m_lOther = lAddManager(QStringLiteral("Eigenschaften"), QStringLiteral("Eigenschaften"), 2);
        m_pclHost->m_fnSelectedItemText = [] { return QStringLiteral("Start"); };
        m_clStrNote = path(QStringLiteral("standin.note"));
        qputenv("PAGEPEEK_STAND_IN_NOTE", QFile::encodeName(m_clStrNote));
    }

    void TearDown() override
    {
        QFile::remove(cStrBrowserPath());
        ManagerHostFixture::TearDown();
    }

    // An entry that offers the preview with the types, in this order, and a second manager.
    CTreeViewEntry clPreviewEntry(long lRecordId, const QList<std::uint32_t>& clTypes)
    {
        CTreeViewEntry clNew = clEntry(2, lRecordId, {{m_lPreView, clTypes}, {m_lOther, {3}}});
        clNew.m_clStrLink = QStringLiteral("//localhostP/a.htm");
        clNew.m_clStrHelpLink = QStringLiteral("//localhostH/b.htm");
        return clNew;
    }

    void vClickTab(int iTab)
    {
        QTabBar* pclTabBar = pclTabs();
        QTest::mouseClick(pclTabBar, Qt::LeftButton, {}, pclTabBar->tabRect(iTab).center());
    }

    // The page of the running server in the preview of the shown, active pane.
    void vPreviewInTheActivePane(CPreviewServer& clServer, CTreeViewEntry& clPage)
    {
        ASSERT_TRUE(clServer.fStart());
        m_clApplication.m_clPorts['P'] = clServer.iPort();
        vPlaceBrowser(QStringLiteral(PAGEPEEK_EXE), true);
        vMakePane();
        m_pclHost->vSelectEntry(&clPage, 0);
        ASSERT_TRUE(clServer.fWaitForRequests(QStringLiteral("a.htm"), 1)) << qPrintable(cStrLastReport());
        m_pclPane->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pclPane.get()));
    }
    // A key of the container's window as the browser hands it back.
    static bool fHandBack(QKeyCombination clKey) { return fHandBackCopy(baPackContainerKey(clKey)); }
    static bool fHandBackCopy(const QByteArray& baKey)
    {
        const quint32 hView = CMessageChannel::hFindWindow(QStringLiteral("Vorschau"));
        return CMessageChannel::clSendCopyData(hView, 0, WCP_CONTAINERKEY, baKey).fOk();
    }

    QString cStrLastReport() const
    {
        return m_clInteraction.m_aclReports.isEmpty() ? QString() : m_clInteraction.m_aclReports.last().clStrText;
    }

    long m_lPreView = 0;
    long m_lOther = 0;
    QString m_clStrNote;
};

} // namespace

TEST_F(PreViewHostTest, TheAddressFollowsTheTypeOrderAndAShownTabGetsItsAddressAgain)
{
    CPreviewServer clServer;
    ASSERT_TRUE(clServer.fStart());
    m_clApplication.m_clPorts['P'] = clServer.iPort();
    m_clApplication.m_clPorts['H'] = clServer.iPort();
    vPlaceBrowser(QStringLiteral(PAGEPEEK_EXE), true);
    // Help pages show in the preview only with the internal help on.
    m_clApplication.m_clSettings.m_clNumbers[RNI_InterneHilfeAktiv] = 1;
    vMakePane();

    // Type 4 first: the second address (the help link).
    CTreeViewEntry clHelpFirst = clPreviewEntry(1, {4, 3});
    m_pclHost->vSelectEntry(&clHelpFirst, 0);
    ASSERT_TRUE(clTabTexts().contains(QStringLiteral("Vorschau"))) << qPrintable(clTabTexts().join(u','));
    ASSERT_TRUE(clServer.fWaitForRequests(QStringLiteral("b.htm"), 2)) << qPrintable(cStrLastReport());
    // Type 3 first: the first address (the page).
    CTreeViewEntry clPageFirst = clPreviewEntry(2, {3, 4});
    m_pclHost->vSelectEntry(&clPageFirst, 0);
    ASSERT_TRUE(clServer.fWaitForRequests(QStringLiteral("a.htm"), 2));

    // Hidden, the browser shows nothing; shown again, the page once more.
    vClickTab(1);
    vClickTab(0);
    ASSERT_TRUE(clServer.fWaitForRequests(QStringLiteral("a.htm"), 4));
    EXPECT_EQ(clServer.iRequests(QStringLiteral("b.htm")), 2);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << qPrintable(cStrLastReport());
}

TEST_F(PreViewHostTest, AfterThePortsMovedTheShownPreviewAndTheNextSelectionUseTheNewPort)
{
    CPreviewServer clOld;
    ASSERT_TRUE(clOld.fStart());
    CPreviewServer clNew;
    ASSERT_TRUE(clNew.fStart());
    m_clApplication.m_clPorts['P'] = clOld.iPort();
    vPlaceBrowser(QStringLiteral(PAGEPEEK_EXE), true);
    vMakePane();
    CTreeViewEntry clPage = clPreviewEntry(1, {3});
    m_pclHost->vSelectEntry(&clPage, 0);
    ASSERT_TRUE(clOld.fWaitForRequests(QStringLiteral("a.htm"), 1)) << qPrintable(cStrLastReport());

    // As after OK in the settings: the ports are asked for anew, then the shown manager is told again.
    m_clApplication.m_clPorts['P'] = clNew.iPort();
    m_pclHost->vNotifyManager(nullptr, true, nullptr);
    EXPECT_TRUE(clNew.fWaitForRequests(QStringLiteral("a.htm"), 1));
    CTreeViewEntry clOther = clPreviewEntry(2, {3});
    clOther.m_clStrLink = QStringLiteral("//localhostP/c.htm");
    m_pclHost->vSelectEntry(&clOther, 0);
    EXPECT_TRUE(clNew.fWaitForRequests(QStringLiteral("c.htm"), 1));
    EXPECT_EQ(clOld.iRequests(QStringLiteral("c.htm")), 0);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << qPrintable(cStrLastReport());
}

TEST_F(PreViewHostTest, APreviewServerThatWentIsMadeSureOfBeforeAShowAndAReload)
{
    auto pclServer = std::make_unique<CPreviewServer>();
    ASSERT_TRUE(pclServer->fStart());
    const int iPort = pclServer->iPort();
    m_clApplication.m_clPorts['P'] = iPort;
    vPlaceBrowser(QStringLiteral(PAGEPEEK_EXE), true);
    vMakePane();
    CTreeViewEntry clPage = clPreviewEntry(1, {3});
    m_pclHost->vSelectEntry(&clPage, 0);
    ASSERT_TRUE(pclServer->fWaitForRequests(QStringLiteral("a.htm"), 1)) << qPrintable(cStrLastReport());
    // The application starts the server again and asks for the port it held,
    // as the web-server link does; it keeps the port it gets, another one when
    // someone took that meanwhile, and says whether it moved.
    int iStarts = 0;
    m_clApplication.m_fnEnsurePreviewServer = [&] {
        if (pclServer)
            return false;
        pclServer = std::make_unique<CPreviewServer>();
        ++iStarts;
        EXPECT_TRUE(pclServer->fStart(int(m_clApplication.m_clPorts['P'])));
        const bool fMoved = pclServer->iPort() != m_clApplication.m_clPorts['P'];
        m_clApplication.m_clPorts['P'] = pclServer->iPort();
        return fMoved;
    };
    const struct {
        const char* pszCase;
        bool fPortTaken;   // by another program while the server was gone
        std::function<void()> fnAgain;
    } aCases[] = {
        {"shown again", false, [&] {
             vClickTab(1);
             vClickTab(0);
         }},
        {"reloaded", false, [&] { m_pclHost->vSendToolbarCommand(TOOLBAR_REFRESH); }},
        {"shown again, the port taken", true, [&] {
             vClickTab(1);
             vClickTab(0);
         }},
        {"reloaded, the port taken", true, [&] { m_pclHost->vSendToolbarCommand(TOOLBAR_REFRESH); }},
    };
    for (const auto& clCase : aCases) {
        SCOPED_TRACE(clCase.pszCase);
        // Its user ended it: the server is gone with its last port.
        const int iHeld = pclServer->iPort();
        pclServer.reset();
        ASSERT_TRUE(QTest::qWaitFor([] { return CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER")) == 0; },
                                    s_iPreviewSafetyMs));
        QTcpServer clOther;
        if (clCase.fPortTaken) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return clOther.listen(QHostAddress::LocalHost, quint16(iHeld)); }, s_iPreviewSafetyMs));
        }
        const int iStartsBefore = iStarts;
        clCase.fnAgain();
        EXPECT_EQ(iStarts, iStartsBefore + 1);
        ASSERT_TRUE(pclServer);
        EXPECT_TRUE(pclServer->fWaitForRequests(QStringLiteral("a.htm"), 1));
        EXPECT_FALSE(clOther.hasPendingConnections()) << "nothing went to the port's new holder";
    }
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << qPrintable(cStrLastReport());
}

namespace {

// The key presses that reach a window as typed (where the container's key hooks look at them).
class CWindowKeyRecorder : public QObject {
public:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override
    {
        if (pclWatched->isWindowType() && pclEvent->type() == QEvent::KeyPress)
            m_clKeys.append(static_cast<QKeyEvent*>(pclEvent)->keyCombination());
        return false;
    }
    QList<QKeyCombination> m_clKeys;
};

} // namespace

TEST_F(PreViewHostTest, TheKeysOfTheWindowThatTheBrowserHandsBackActThereAsTypedInThePreview)
{
    CPreviewServer clServer;
    CTreeViewEntry clPage = clPreviewEntry(1, {3});
    ASSERT_NO_FATAL_FAILURE(vPreviewInTheActivePane(clServer, clPage));

    // The window's menu, its pane key and a record of what reaches it.
    auto* pclMenuBar = new QMenuBar(m_pclPane.get());
    QMenu* pclFileMenu = pclMenuBar->addMenu(QStringLiteral("&Datei"));
    pclFileMenu->addAction(QStringLiteral("Beenden"));
    pclMenuBar->show();
    auto* pclNextPane = new QAction(m_pclPane.get());
    pclNextPane->setShortcut(Qt::Key_F6);
    m_pclPane->addAction(pclNextPane);
    bool fF6 = false;
    QWidget* pclFocusAtF6 = nullptr;
    QObject::connect(pclNextPane, &QAction::triggered, [&] {
        fF6 = true;
        pclFocusAtF6 = QApplication::focusWidget();
    });
    CWindowKeyRecorder clRecorder;
    qApp->installEventFilter(&clRecorder);
    const auto fnKeysDownTo = [&](QKeyCombination clKey) {
        return QTest::qWaitFor([&] { return clRecorder.m_clKeys.contains(clKey); }, s_iPreviewSafetyMs);
    };

    // F6 acts with the focus in the preview's pane.
    ASSERT_TRUE(fHandBack(Qt::Key_F6));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fF6; }, s_iPreviewSafetyMs));
    ASSERT_TRUE(pclView(QStringLiteral("PreView")));
    EXPECT_EQ(pclFocusAtF6, pclView(QStringLiteral("PreView")));

    // Ctrl+Tab reaches the window with its Ctrl key first, as the key hooks need it.
    clRecorder.m_clKeys.clear();
    ASSERT_TRUE(fHandBack(Qt::CTRL | Qt::Key_Tab));
    EXPECT_TRUE(fnKeysDownTo(Qt::CTRL | Qt::Key_Tab));
    EXPECT_EQ(clRecorder.m_clKeys.value(0).key(), Qt::Key_Control);

    // A key the window does not take from the browser is not replayed; the menu key opens the menu.
    clRecorder.m_clKeys.clear();
    const QByteArray baCopy = baPackStatusText(QStringLiteral("Ctrl+C"));
    ASSERT_TRUE(fHandBackCopy(baCopy));
    ASSERT_TRUE(fHandBack(Qt::ALT | Qt::Key_D));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pclFileMenu->isVisible(); }, s_iPreviewSafetyMs));
    EXPECT_FALSE(clRecorder.m_clKeys.contains(Qt::CTRL | Qt::Key_C));
    pclFileMenu->close();
    qApp->removeEventFilter(&clRecorder);
}

TEST_F(PreViewHostTest, ThePreviewIsAStopOfTheFocusKeysAndShowsItsFocusWithABandAroundThePage)
{
    CPreviewServer clServer;
    CTreeViewEntry clPage = clPreviewEntry(1, {3});
    ASSERT_NO_FATAL_FAILURE(vPreviewInTheActivePane(clServer, clPage));
    QWidget* pclPreview = pclView(QStringLiteral("PreView"));
    ASSERT_TRUE(pclPreview);
    QTabBar* pclTabBar = pclTabs();
    const QColor clHighlight = pclPreview->palette().color(QPalette::Highlight);
    ASSERT_NE(clHighlight, pclPreview->palette().color(QPalette::Window));
    // The view's edges, in the middle of each side: all in the highlight colour, or none.
    const auto fnBandShown = [&]() -> std::optional<bool> {
        const QImage clImage = pclPreview->grab().toImage();
        const QRect clAll = pclPreview->rect();
        int iHighlighted = 0;
        for (const QPoint& clAt : {QPoint(clAll.center().x(), clAll.top()), QPoint(clAll.center().x(), clAll.bottom()),
                                   QPoint(clAll.left(), clAll.center().y()), QPoint(clAll.right(), clAll.center().y())})
            iHighlighted += clImage.pixelColor(clAt) == clHighlight ? 1 : 0;
        if (iHighlighted % 4 != 0)
            return std::nullopt;
        return iHighlighted == 4;
    };

    // Tab from the manager tabs stops at the preview, which shows that it has the focus.
    pclTabBar->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fnBandShown(), false);
    QTest::keyClick(pclTabBar, Qt::Key_Tab);
    EXPECT_TRUE(pclPreview->hasFocus());
    EXPECT_EQ(fnBandShown(), true);

    // F6 handed back by the page acts with the focus in the preview and takes it to the tabs: the band goes.
    auto* pclNextPane = new QAction(m_pclPane.get());
    pclNextPane->setShortcut(Qt::Key_F6);
    m_pclPane->addAction(pclNextPane);
    QObject::connect(pclNextPane, &QAction::triggered, [&] { pclTabBar->setFocus(Qt::TabFocusReason); });
    ASSERT_TRUE(fHandBack(Qt::Key_F6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pclTabBar->hasFocus(); }, s_iPreviewSafetyMs));
    EXPECT_EQ(fnBandShown(), false);

    // A key handed back that moves nothing leaves the focus in the preview, shown there.
    ASSERT_TRUE(fHandBack(Qt::ALT | Qt::Key_Q));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pclPreview->hasFocus(); }, s_iPreviewSafetyMs));
    EXPECT_EQ(fnBandShown(), true);
}

TEST_F(PreViewHostTest, ABrowserThatCannotStartIsReportedWithItsReasonAndTriedAgainAtTheNextShow)
{
    const QString clStrNotExecutable = path(QStringLiteral("Pagepeek.txt"));
    {
        QFile clFile(clStrNotExecutable);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write("kein Programm\n");
    }
    const struct {
        const char* pszCase;
        std::function<void()> fnPrepare;
        const char* pszReason;
    } aCases[] = {
        {"no container folder", [] { QDir(cStrContainerFolder()).removeRecursively(); }, "Pfad nicht gefunden"},
        {"no program", [] { QDir().mkpath(cStrContainerFolder()); }, "Datei nicht gefunden"},
        {"a file that is no program", [&] { vPlaceBrowser(clStrNotExecutable, false); }, "ungültige .EXE Datei"},
    };
    vMakePane();
    long lRecordId = 0;
    for (const auto& clCase : aCases) {
        SCOPED_TRACE(clCase.pszCase);
        clCase.fnPrepare();
        m_clInteraction.m_aclReports.clear();
        CTreeViewEntry clPage = clPreviewEntry(++lRecordId, {3});
        m_pclHost->vSelectEntry(&clPage, 0);
        ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty());
        EXPECT_TRUE(cStrLastReport().startsWith(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul Vorschau\r\n"
                                                               "Fehler beim Aufrufen des Browser-Executables:\r\n%1\r\n")
                                                    .arg(QString::fromUtf8(clCase.pszReason))))
            << qPrintable(cStrLastReport());
        EXPECT_EQ(clTabTexts().value(0), QStringLiteral("Vorschau"));
    }

    // A stand-in that never shows its window: the wait ends with the time-out, and the stand-in is ended.
    vPlaceBrowser(QStringLiteral(BROWSER_STAND_IN), true);
    m_clInteraction.m_aclReports.clear();
    CTreeViewEntry clPage = clPreviewEntry(++lRecordId, {3});
    m_pclHost->vSelectEntry(&clPage, 0);
    const SStandInNote clNote = clWaitForStandIn(m_clStrNote);
    EXPECT_TRUE(clNote.clStrArguments.startsWith(QLatin1String("/w:"))) << qPrintable(clNote.clStrArguments);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_clInteraction.m_aclReports.isEmpty(); }, s_iPreviewSafetyMs));
    EXPECT_TRUE(cStrLastReport().startsWith(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul Vorschau\r\n"
                                                           "Timeout beim Aufrufen des Browser-Executables\r\n")))
        << qPrintable(cStrLastReport());
    EXPECT_FALSE(fProcessAlive(clNote.iProcessId));
}

namespace {

// The plug-in's view as the host makes it, through the staged library's factory.
class PreViewFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_clLibrary.vSetFileName(QStringLiteral(PREVIEW_PLUGIN));
        ASSERT_TRUE(m_clLibrary.fLoad()) << qPrintable(m_clLibrary.cStrErrorString());
        auto pfnGetRunTimeClass = reinterpret_cast<FnGetRunTimeClass>(m_clLibrary.pfnResolve(g_szRunTimeClassExport));
        ASSERT_NE(pfnGetRunTimeClass, nullptr);
        pfnGetRunTimeClass(&m_pfnMakeView);
        auto pfnGetInterface = reinterpret_cast<FnGetManagerInterface>(m_clLibrary.pfnResolve(g_szManagerInterfaceExport));
        m_pclView.reset(m_pfnMakeView(nullptr));
        ASSERT_NE(m_pclView, nullptr);
        pfnGetInterface(&m_pclInterface);
        ASSERT_NE(m_pclInterface, nullptr);
        m_clStrNote = m_clDir.filePath(QStringLiteral("standin.note"));
        qputenv("PAGEPEEK_STAND_IN_NOTE", QFile::encodeName(m_clStrNote));
    }

    void TearDown() override { QFile::remove(cStrBrowserPath()); }

    // Shows the view with the stand-in as its browser program and the test's
    // endpoint as the stand-in's window, which notes every code it is sent
    // and answers nothing else. Returns the view's endpoint.
    std::uint32_t hShowWithStandIn(CChannelEndpoint& clBrowserWindow, QList<std::uint32_t>& clCodes)
    {
        vPlaceBrowser(QStringLiteral(BROWSER_STAND_IN), true);
        vSend(CMD_SHOW);
        m_clStandIn = clWaitForStandIn(m_clStrNote);
        const std::optional<std::uint32_t> ohView = ohParseOwnerArgument({m_clStandIn.clStrArguments});
        if (m_clStandIn.iProcessId == 0 || !ohView)
            return 0;
        clBrowserWindow.vSetHandler([&clCodes](const CChannelMessage& clMessage) {
            clCodes.append(clMessage.dwData);
            return CChannelAnswer{};
        });
        CChannelMessage clReady;
        clReady.uiMessage = WM_BROWSERWND;
        clReady.lParam = clBrowserWindow.hWnd();
        const CChannelReply clReply = CMessageChannel::clSendMessage(*ohView, clReady);
        return clReply.fOk() && clReply.lResult == 1 ? *ohView : 0;
    }

    void vSend(int iCode, const std::optional<int>& oiBit = std::nullopt)
    {
        CManagerCommand clCommand;
        clCommand.iCommand = iCode;
        if (oiBit)
            clCommand.clVDAryAllPara.iAddInt(*oiBit);
        m_pclInterface->HR_ManagerCommand(&clCommand);
    }

    CScriptedInteraction m_clInteraction;
    QTemporaryDir m_clDir;
    QString m_clStrNote;
    CSharedLibrary m_clLibrary;
    FnCreateManagerView m_pfnMakeView = nullptr;
    std::unique_ptr<QWidget> m_pclView;
    CManagerInterface* m_pclInterface = nullptr;
    SStandInNote m_clStandIn;
};

} // namespace

TEST_F(PreViewFactoryTest, TheHelpTopicAndAToolbarValueOutsideTheBrowsersButtons)
{
    QString clStrTopic;
    m_pclInterface->HR_GetHelpTopic(&clStrTopic);
    EXPECT_EQ(clStrTopic, QStringLiteral("mvorschau.chm"));
    vSend(CMD_TOOLBAR, TOOLBAR_APPLY);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports.first().clStrText.startsWith(QLatin1String("Undefinierter Zustand:\r\n ")))
        << qPrintable(m_clInteraction.m_aclReports.first().clStrText);
}

TEST_F(PreViewFactoryTest, AViewThatNeverStartedABrowserEndsAtOnce)
{
    vPlaceBrowser(QStringLiteral(BROWSER_STAND_IN), true);
    vSend(CMD_TOOLBAR, TOOLBAR_REFRESH);
    m_pclView.reset();
    EXPECT_FALSE(QFile::exists(m_clStrNote));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(PreViewFactoryTest, ABrowserThatIgnoresTheCloseCommandIsEndedAfterFiveSeconds)
{
    CChannelEndpoint clBrowserWindow(QStringLiteral("Pagepeek (Test)"));
    QList<std::uint32_t> clCodes;
    ASSERT_NE(hShowWithStandIn(clBrowserWindow, clCodes), 0u);
    // The view waits its bounded time for the end, then ends the browser itself.
    m_pclView.reset();
    EXPECT_EQ(clCodes, QList<std::uint32_t>{WCP_CLOSE});
    EXPECT_FALSE(fProcessAlive(m_clStandIn.iProcessId));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

namespace {

// The application's info line and tool-bar buttons as the view sets them.
class CInfoLineApplication : public CApplikationInterface {
public:
    void vSetInfoText(const QString& clStrText) override { m_clStrAryInfoTexts.append(clStrText); }
    void vShowToolbarButtons(int iButtonSet, int iState) override { m_clButtons.append({iButtonSet, iState}); }

    QStringList m_clStrAryInfoTexts;
    QList<QPair<int, int>> m_clButtons;
};

} // namespace

TEST_F(PreViewFactoryTest, StatusTextsReachTheInfoLineOnlyWhileTheTabIsShown)
{
    CInfoLineApplication clApplication;
    {
        CManagerCommand clInit;
        clInit.iCommand = CMD_INIT;
        clInit.clVDAryAllPara.iAddPointer(static_cast<CApplikationInterface*>(&clApplication));
        m_pclInterface->HR_ManagerCommand(&clInit);
    }
    CChannelEndpoint clBrowserWindow(QStringLiteral("Pagepeek (Test)"));
    QList<std::uint32_t> clCodes;
    const std::uint32_t hView = hShowWithStandIn(clBrowserWindow, clCodes);
    ASSERT_NE(hView, 0u);
    EXPECT_EQ(clApplication.m_clButtons, (QList<QPair<int, int>>{{124, 2}}));

    auto fnStatus = [&](const QString& clStrText) {
        ASSERT_TRUE(CMessageChannel::clSendCopyData(hView, clBrowserWindow.hWnd(), WCP_STATUSTEXT, baPackStatusText(clStrText)).fOk());
    };
    fnStatus(QStringLiteral("http://localhost:81/Übersicht.htm"));
    vSend(CMD_HIDE);
    fnStatus(QStringLiteral("http://localhost:81/versteckt.htm"));
    EXPECT_EQ(clApplication.m_clStrAryInfoTexts, (QStringList{"http://localhost:81/Übersicht.htm", ""}));
    // Hidden, the browser was blanked; each tool-bar button is its command.
    for (const int iBit : {TOOLBAR_HOME, TOOLBAR_FORWARD, TOOLBAR_BACK, TOOLBAR_STOP, TOOLBAR_REFRESH})
        vSend(CMD_TOOLBAR, iBit);
    const QList<std::uint32_t> clExpected{WCP_NAVIGATE, WCP_HOME, WCP_FORWARD, WCP_BACK, WCP_STOP, WCP_REFRESH};
    EXPECT_TRUE(QTest::qWaitFor([&] { return clCodes.size() >= clExpected.size(); }, s_iPreviewSafetyMs));
    EXPECT_EQ(clCodes, clExpected);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

// The preview pane as a window of a real X server with a window manager, run
// in a child process by the test below: the browser's window lies inside
// the pane, drawn, after the first show, after a tab change, and after the
// window is maximised, minimised and brought back.
TEST_F(PreViewHostTest, UnderAWindowManagerTheBrowsersWindowLiesInsideItsPane)
{
    if (qEnvironmentVariableIsEmpty("BORVANE_PREVIEW_UNDER_WINDOW_MANAGER"))
        GTEST_SKIP() << "only in the child process of PreViewWindowTest";
    CPreviewServer clServer;
    CTreeViewEntry clPage = clPreviewEntry(1, {3});
    ASSERT_NO_FATAL_FAILURE(vPreviewInTheActivePane(clServer, clPage));
    QWidget* pclWindow = m_pclPane->window();
    const QWidget* pclClient = pclView(QStringLiteral("PreView"));
    ASSERT_TRUE(pclClient);
    // Inside the focus band of the view, relative to the pane's window.
    const auto clWhereTheBrowserBelongs = [&] { return QRect(pclClient->mapTo(pclWindow, QPoint(2, 2)), pclClient->size() - QSize(4, 4)); };
    const auto clWhereTheBrowserIs = [&] {
        const quint64 uiBrowser = uiFindChildWindow(pclWindow->winId(), QStringLiteral("Pagepeek"));
        const SShownWindow clBrowser = clShownWindow(uiBrowser);
        if (!clBrowser.fMapped)
            return QRect();
        return clBrowser.clGeometry.translated(-clShownWindow(pclWindow->winId()).clGeometry.topLeft());
    };
    const auto cStrRect = [](const QRect& clRect) {
        return QStringLiteral("%1,%2 %3x%4").arg(QString::number(clRect.x()), QString::number(clRect.y()), QString::number(clRect.width()),
                                                 QString::number(clRect.height()));
    };
    const auto vExpectInside = [&](const char* pszAfter) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return clWhereTheBrowserIs() == clWhereTheBrowserBelongs(); }, s_iPreviewSafetyMs))
            << pszAfter << ": " << qPrintable(cStrRect(clWhereTheBrowserIs())) << " instead of " << qPrintable(cStrRect(clWhereTheBrowserBelongs()));
    };
    vExpectInside("the first show");
    vClickTab(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clWhereTheBrowserIs().isNull(); }, s_iPreviewSafetyMs)) << "hidden with its tab";
    vClickTab(0);
    vExpectInside("a tab change");
    pclWindow->showMaximized();
    vExpectInside("maximised");
    pclWindow->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return clWhereTheBrowserIs().isNull(); }, s_iPreviewSafetyMs)) << "minimised";
    pclWindow->setWindowState(pclWindow->windowState() & ~Qt::WindowMinimized);
    vExpectInside("brought back");
    vClickTab(1);
    vClickTab(0);
    vExpectInside("brought back and a tab change");
}

TEST(PreViewWindowTest, TheBrowsersWindowLiesInsideItsPaneUnderAWindowManager)
{
    const CWindowManagerDisplay clDisplay;
    ASSERT_TRUE(clDisplay.cStrError().isEmpty()) << qPrintable(clDisplay.cStrError());
    const QString clStrFailure =
        clDisplay.cStrRunTestOnDisplay(QStringLiteral("PreViewHostTest.UnderAWindowManagerTheBrowsersWindowLiesInsideItsPane"),
                                       QStringLiteral("BORVANE_PREVIEW_UNDER_WINDOW_MANAGER"));
    EXPECT_TRUE(clStrFailure.isEmpty()) << qPrintable(clStrFailure);
}
