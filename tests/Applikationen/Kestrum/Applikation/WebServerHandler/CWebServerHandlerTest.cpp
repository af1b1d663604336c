// The web-server link against a fake server on the real message channel:
// which port each kind asks for, what its record carries, releases, starting
// the server, and the status-bar fields.
#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"
#include "Applikationen/Kestrum/Applikation/WebServerHandler/CWebServerHandler.h"
#include "Applikationen/Kestrum/Applikation/WebServerHandler/CWebServerLinkHost.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/CChannelEndpoint.h"
#include "Platform/System/CMessageChannel.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/RegistryDirFixture.h"
#include "tools/fakeportwarden/CFakePortServer.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The application as the link sees it: real settings, folders of the test,
// a main window on the channel and a status bar that only records.
class CTestHost : public CWebServerLinkHost {
public:
    explicit CTestHost(const QString& clStrRoot)
        : m_clStrRoot(clStrRoot), m_clMainWindow(QStringLiteral("Kestrum Hauptfenster"))
    {
        m_clMainWindow.vSetHandler([this](const CChannelMessage& clMessage) -> CChannelAnswer {
            m_auiReceived.append(clMessage.uiMessage);
            return {1, {}};
        });
    }

    CSettingsInterface& clGetSettings() override { return m_clSettings; }
    QString cStrGetModulePath() override { return m_clStrModulePath; }
    QString cStrGetHelpDirectory() override { return m_clStrRoot + QStringLiteral("/Hilfe"); }
    QString cStrGetDocumentDirectory() override { return m_clStrRoot + QStringLiteral("/Dokumente"); }
    QString cStrGetResourceDirectory() override { return m_clStrRoot + QStringLiteral("/Ressourcen"); }
    QString cStrGetTemplateDirectory() override { return m_clStrRoot + QStringLiteral("/Vorlagen"); }
    QString cStrGetSdbDirectory() override { return m_clStrRoot + QStringLiteral("/Daten"); }
    std::uint32_t hGetMainWindow() override { return m_clMainWindow.hWnd(); }
    int iAddStatusField(int iSize, int, int, void*) override
    {
        m_aclStrStatus.append(QStringLiteral("add %1").arg(iSize));
        return ++m_iLastField;
    }
    void vSetStatusFieldText(int iFieldId, const QString& clStrText) override
    {
        m_aclStrStatus.append(QStringLiteral("text %1 %2").arg(QString::number(iFieldId), clStrText));
    }
    void vRemoveStatusField(int iFieldId) override { m_aclStrStatus.append(QStringLiteral("remove %1").arg(iFieldId)); }

    QString m_clStrRoot;
    QString m_clStrModulePath;
    CDefaultSettings m_clSettings;
    CChannelEndpoint m_clMainWindow;
    QList<quint32> m_auiReceived;
    QStringList m_aclStrStatus;
    int m_iLastField = 0;
};

class CWebServerHandlerTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        // A channel folder of the test's own: no real server is ever found.
        m_baOldRuntime = qgetenv("XDG_RUNTIME_DIR");
        QDir().mkpath(path(QStringLiteral("run")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path(QStringLiteral("run"))));
        m_pclHost = std::make_unique<CTestHost>(path());
        m_pclHost->m_clStrModulePath = path(QStringLiteral("Container/Pellmoor"));
        m_pclHandler = std::make_unique<CWebServerHandler>();
        m_pclHandler->vInit(pclContainer(), m_pclHost.get());
    }

    void TearDown() override
    {
        m_pclHandler.reset();
        m_pclHost.reset();
        qputenv("XDG_RUNTIME_DIR", m_baOldRuntime);
        RegistryDirFixture::TearDown();
    }

    // The link only remembers whether it was given a container interface.
    CContainerCommandInterface* pclContainer() { return reinterpret_cast<CContainerCommandInterface*>(&m_iContainer); }

    CSettingsInterface& clSettings() { return m_pclHost->m_clSettings; }

    static QList<unsigned> clWanted(const CFakePortServer& clServer)
    {
        QList<unsigned> clPorts;
        for (const auto& clRequest : clServer.m_aclRequests)
            clPorts.append(clRequest.clRecord.m_uiPortId);
        return clPorts;
    }

    static QStringList clNames(const CFakePortServer& clServer)
    {
        QStringList clNames;
        for (const auto& clRequest : clServer.m_aclRequests)
            clNames.append(clRequest.clRecord.m_clStrName.cStrGet());
        return clNames;
    }

    CScriptedInteraction m_clInteraction;
    QByteArray m_baOldRuntime;
    int m_iContainer = 0;
    std::unique_ptr<CTestHost> m_pclHost;
    std::unique_ptr<CWebServerHandler> m_pclHandler;
};

} // namespace

TEST_F(CWebServerHandlerTest, WithDefaultSettingsPAsksForPort80AndTheOthersForAnyPort)
{
    CFakePortServer clServer;
    m_pclHandler->vRequestAllPorts();
    EXPECT_EQ(clWanted(clServer), (QList<unsigned>{80, 0, 0, 0}));
    EXPECT_EQ(clNames(clServer), (QStringList{QStringLiteral("BORVANE Telluvo! Praesentationen"),
                                              QStringLiteral("BORVANE Telluvo! Hilfe"),
                                              QStringLiteral("BORVANE Telluvo! Ressourcen"),
                                              QStringLiteral("BORVANE Telluvo! Vorlagen")}));
    struct Case { char cKind; int iPort; const char* pszSuffix; };
    for (const Case& c : {Case{'P', 80, ""}, Case{'H', 81, ":81"}, Case{'R', 82, ":82"}, Case{'T', 83, ":83"},
                          Case{'X', 0, ""}, Case{' ', 0, ""}}) {
        EXPECT_EQ(m_pclHandler->iGetPort(c.cKind), c.iPort) << c.cKind;
        EXPECT_EQ(m_pclHandler->cStrGetPortSuffix(c.cKind), QString::fromLatin1(c.pszSuffix)) << c.cKind;
    }

    const QString clStrRoot = path();
    const QList<QStringList> clRoots = {
        {clStrRoot + "/Dokumente", clStrRoot + "/Ressourcen", clStrRoot + "/Daten"},
        {clStrRoot + "/Hilfe", clStrRoot + "/Ressourcen"},
        {clStrRoot + "/Ressourcen"},
        {clStrRoot + "/Vorlagen"},
    };
    ASSERT_EQ(clServer.m_aclRequests.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const CFakePortServer::CRequest& clRequest = clServer.m_aclRequests[i];
        const CPortParameterInterface& r = clRequest.clRecord;
        EXPECT_EQ(r.m_clStrAryRootDirectorys.clGetAll(), clRoots[i]) << i;
        EXPECT_EQ(clRequest.hRequester, m_pclHost->hGetMainWindow());
        EXPECT_EQ(r.m_fFolderListing, 1);
        EXPECT_EQ(r.m_fListingIcons, 1);
        EXPECT_EQ(r.m_fIconsViaPort, 1);
        EXPECT_EQ(r.m_iAppletRootIndex, -1);
        EXPECT_EQ(r.m_dwBytesPerSecond, 0u);
        EXPECT_EQ(r.m_uiReserved, 0u);
        EXPECT_EQ(r.m_bRouting, 0);
        EXPECT_EQ(r.m_iRoutingTimeout, 30);
        EXPECT_EQ(r.m_clStrAryRoutingFilter.iGetSize(), 0);
        EXPECT_TRUE(r.m_clStrIconFolder.fIsEmpty());
    }

    // Asked again, each kind first gives its port back and an auto-port kind
    // asks for the one it had.
    clServer.m_aclRequests.clear();
    m_pclHandler->vRequestAllPorts();
    EXPECT_EQ(clServer.m_auiReleases, (QList<unsigned>{80, 81, 82, 83}));
    EXPECT_EQ(clWanted(clServer), (QList<unsigned>{80, 81, 82, 83}));
    EXPECT_EQ(m_pclHandler->iGetPort('T'), 83);
}

TEST_F(CWebServerHandlerTest, AFixedPortIsTakenFromTheAutoPortKindThatHoldsIt)
{
    CFakePortServer clServer;
    // H and T on their fixed ports 83 and 81, so R, the one auto-port kind, gets 82.
    clSettings().vWriteDWord(RNI_HelpAutoPortId, 0);
    clSettings().vWriteDWord(RNI_TemplateAutoPortId, 0);
    m_pclHandler->vRequestAllPorts();
    ASSERT_EQ(m_pclHandler->iGetPort('R'), 82);

    clSettings().vWriteDWord(RNI_PreviewDefaultPortId, 82);
    clServer.m_aclRequests.clear();
    clServer.m_auiReleases.clear();
    m_pclHandler->vRequestAllPorts();
    EXPECT_EQ(clServer.m_auiReleases, (QList<unsigned>{82, 80, 83, 81}));
    EXPECT_EQ(clWanted(clServer), (QList<unsigned>{82, 83, 81, 0}));
    EXPECT_EQ(m_pclHandler->iGetPort('P'), 82);
    EXPECT_EQ(m_pclHandler->iGetPort('R'), 84) << "the port above the last one the server chose";
}

TEST_F(CWebServerHandlerTest, SpeedAndRoutingReachOnlyTheKindsNamedForThem)
{
    CFakePortServer clServer;
    clServer.m_setTaken = {8080};
    clSettings().vWriteDWord(RNI_SimBaudRate, 28800);
    clSettings().vWriteDWord(RNI_SimBaudRateValid, 1);
    clSettings().vWriteString(RNI_SimBaudRateForServer, QStringLiteral("PT"));
    clSettings().vWriteDWord(RNI_RoutingServerValid, 1);
    clSettings().vWriteString(RNI_RoutingForServer, QStringLiteral("RP"));
    clSettings().vWriteString(RNI_RoutingServerName, QStringLiteral("db.example"));
    clSettings().vWriteDWord(RNI_RoutingServerPort, 8888);
    clSettings().vWriteString(RNI_RoutingServerUrl, QStringLiteral("qkServerDB"));
    clSettings().vWriteDWord(RNI_RoutingServerTimeout, 12);
    clSettings().vWriteString(RNI_RoutingServerFilter, QStringLiteral("a\u00A0b\u00A0"));
    clSettings().vWriteDWord(RNI_PreviewDefaultPortId, 8080);

    struct Case { char cKind; unsigned uiBytesPerSecond; bool fRouted; };
    const Case aCases[] = {{'P', 3600, true}, {'T', 3600, false}, {'R', 0, true}, {'H', 0, false}};
    for (const Case& c : aCases) {
        clServer.m_aclRequests.clear();
        m_pclHandler->vRequestPort(c.cKind);
        ASSERT_EQ(clServer.m_aclRequests.size(), 1) << c.cKind;
        const CPortParameterInterface& r = clServer.m_aclRequests[0].clRecord;
        EXPECT_EQ(r.m_dwBytesPerSecond, c.uiBytesPerSecond) << c.cKind;
        EXPECT_EQ(r.m_bRouting, c.fRouted ? 1 : 0) << c.cKind;
        EXPECT_EQ(r.m_clStrAryRoutingFilter.clGetAll(), (c.fRouted ? QStringList{"a", "b"} : QStringList{})) << c.cKind;
        EXPECT_EQ(r.m_clStrRoutingServer.cStrGet(), c.fRouted ? QStringLiteral("db.example") : QString()) << c.cKind;
        EXPECT_EQ(r.m_clStrRoutingUrl.cStrGet(), c.fRouted ? QStringLiteral("qkServerDB") : QString()) << c.cKind;
        EXPECT_EQ(r.m_uiRoutingPort, c.fRouted ? 8888u : 0u) << c.cKind;
        EXPECT_EQ(r.m_iRoutingTimeout, c.fRouted ? 12 : 30) << c.cKind;
    }
    // P asked for its fixed port 8080, which another program holds.
    EXPECT_EQ(m_pclHandler->iGetPort('P'), 8081);
    EXPECT_EQ(m_pclHandler->cStrGetPortSuffix('P'), QStringLiteral(":8081"));
}

TEST_F(CWebServerHandlerTest, ARefusedPortLeavesTheKindWithoutOne)
{
    CFakePortServer clServer;
    clServer.m_fRefuse = true;
    m_pclHandler->vRequestPort('P');
    EXPECT_EQ(m_pclHandler->iGetPort('P'), 0);
    EXPECT_EQ(m_pclHandler->cStrGetPortSuffix('P'), QString());
    // The server's 1104 reached the main window while the request waited.
    EXPECT_EQ(m_pclHost->m_auiReceived, QList<quint32>{CWebServerHandler::WM_KILL_SPLASHSCREEN});
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << "the server reports, not the link";
}

TEST_F(CWebServerHandlerTest, AServerWhoseWindowWentAwayIsLookedForAgain)
{
    auto pclFirst = std::make_unique<CFakePortServer>();
    m_pclHandler->vRequestPort('H');
    ASSERT_EQ(pclFirst->m_aclRequests.size(), 1);
    pclFirst.reset();
    CFakePortServer clSecond;
    m_pclHandler->vRequestPort('H');
    ASSERT_EQ(clSecond.m_aclRequests.size(), 1);
    EXPECT_TRUE(clSecond.m_auiReleases.isEmpty()) << "the old port died with the old server";
    EXPECT_EQ(clWanted(clSecond), QList<unsigned>{81}) << "an auto-port kind asks for the port it had";
    EXPECT_EQ(m_pclHandler->iGetPort('H'), 81);
}

TEST_F(CWebServerHandlerTest, TheDestructorReleasesPortsOnlyWithAContainer)
{
    CFakePortServer clServer;
    m_pclHandler->vRequestAllPorts();
    {
        CWebServerHandler clWithout;
        clWithout.vInit(nullptr, m_pclHost.get());
        clWithout.vRequestPort('R');
    }
    EXPECT_TRUE(clServer.m_auiReleases.isEmpty());
    m_pclHandler.reset();
    QList<unsigned> clReleased = clServer.m_auiReleases;
    std::sort(clReleased.begin(), clReleased.end());
    EXPECT_EQ(clReleased, (QList<unsigned>{80, 81, 82, 83}));
}

TEST_F(CWebServerHandlerTest, AMissingServerIsStartedAndEndsWithItsLastPort)
{
    QDir().mkpath(path(QStringLiteral("Container")));
    ASSERT_TRUE(QFile::link(QStringLiteral(FAKE_PORTWARDEN_PATH), path(QStringLiteral("Container/Portwarden"))));
    const QString clStrLog = path(QStringLiteral("server.log"));
    qputenv("FAKE_PORTWARDEN_LOG", QFile::encodeName(clStrLog));
    m_pclHandler->vRequestPort('T');
    EXPECT_EQ(m_pclHandler->iGetPort('T'), 81);
    const quint32 hServer = CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER"));
    ASSERT_NE(hServer, 0u);
    m_pclHandler->vRequestPort('R');
    EXPECT_EQ(m_pclHandler->iGetPort('R'), 82) << "the started server is used again";
    m_pclHandler.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !CMessageChannel::fIsWindow(hServer); }, 10000));
    EXPECT_EQ(readFile(clStrLog).toStdString(), std::string("request 81 BORVANE Telluvo! Vorlagen\n"
                                             "request 82 BORVANE Telluvo! Ressourcen\n"
                                             "release 82\n"
                                             "release 81\n"));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(CWebServerHandlerTest, ARequestAServerTookAlongAsItEndedGoesToANewServer)
{
    QDir().mkpath(path(QStringLiteral("Container")));
    ASSERT_TRUE(QFile::link(QStringLiteral(FAKE_PORTWARDEN_PATH), path(QStringLiteral("Container/Portwarden"))));
    const QString clStrLog = path(QStringLiteral("server.log"));
    qputenv("FAKE_PORTWARDEN_LOG", QFile::encodeName(clStrLog));
    // The first server ends as the request comes, without answering it.
    qputenv("FAKE_PORTWARDEN_END_ON_REQUEST", QFile::encodeName(writeFile(QStringLiteral("endet"), "")));
    m_pclHandler->vRequestPort('T');
    qunsetenv("FAKE_PORTWARDEN_END_ON_REQUEST");
    EXPECT_EQ(m_pclHandler->iGetPort('T'), 81);
    EXPECT_EQ(readFile(clStrLog).toStdString(), std::string("request 81 BORVANE Telluvo! Vorlagen\n"));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(CWebServerHandlerTest, AServerThatWentIsStartedAgainAndEveryKindAsksForThePortItHeld)
{
    QDir().mkpath(path(QStringLiteral("Container")));
    ASSERT_TRUE(QFile::link(QStringLiteral(FAKE_PORTWARDEN_PATH), path(QStringLiteral("Container/Portwarden"))));
    const QString clStrLog = path(QStringLiteral("server.log"));
    qputenv("FAKE_PORTWARDEN_LOG", QFile::encodeName(clStrLog));
    // Nothing held yet: nothing to renew, and no server is started for it.
    EXPECT_FALSE(m_pclHandler->fRenewPortsOfAGoneServer());
    EXPECT_EQ(CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER")), 0u);

    m_pclHandler->vRequestAllPorts();
    const QList<int> aiHeld{m_pclHandler->iGetPort('P'), m_pclHandler->iGetPort('H'), m_pclHandler->iGetPort('R'),
                            m_pclHandler->iGetPort('T')};
    ASSERT_EQ(aiHeld, (QList<int>{80, 81, 82, 83}));
    const quint32 hServer = CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER"));
    ASSERT_NE(hServer, 0u);
    // While the server is there, nothing changes.
    EXPECT_FALSE(m_pclHandler->fRenewPortsOfAGoneServer());
    EXPECT_EQ(readFile(clStrLog).count("request"), 4);

    // Ended as its user ends it: the server goes with its ports, the link still holds their numbers.
    CChannelMessage clRelease;
    clRelease.uiMessage = CWebServerHandler::WM_RELEASEPORT;
    clRelease.wParam = m_pclHost->hGetMainWindow();
    for (const int iPort : aiHeld) {
        clRelease.lParam = iPort;
        CMessageChannel::clSendMessage(hServer, clRelease);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CMessageChannel::fIsWindow(hServer); }, 10000));
    QFile::remove(clStrLog);
    EXPECT_FALSE(m_pclHandler->fRenewPortsOfAGoneServer()) << "every kind got the port it held";
    EXPECT_NE(CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER")), 0u);
    EXPECT_EQ((QList<int>{m_pclHandler->iGetPort('P'), m_pclHandler->iGetPort('H'), m_pclHandler->iGetPort('R'),
                          m_pclHandler->iGetPort('T')}),
              aiHeld);
    // P asks for its fixed port, the others for the ports they held.
    EXPECT_EQ(readFile(clStrLog).toStdString(), std::string("request 80 BORVANE Telluvo! Praesentationen\n"
                                                            "request 81 BORVANE Telluvo! Hilfe\n"
                                                            "request 82 BORVANE Telluvo! Ressourcen\n"
                                                            "request 83 BORVANE Telluvo! Vorlagen\n"));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(CWebServerHandlerTest, AStartedServerThatOpenedNoPortIsClosedWithTheLink)
{
    QDir().mkpath(path(QStringLiteral("Container")));
    ASSERT_TRUE(QFile::link(QStringLiteral(FAKE_PORTWARDEN_PATH), path(QStringLiteral("Container/Portwarden"))));
    const QString clStrLog = path(QStringLiteral("server.log"));
    qputenv("FAKE_PORTWARDEN_LOG", QFile::encodeName(clStrLog));
    qputenv("FAKE_PORTWARDEN_REFUSE", "1");
    m_pclHandler->vRequestPort('T');
    qunsetenv("FAKE_PORTWARDEN_REFUSE");
    EXPECT_EQ(m_pclHandler->iGetPort('T'), 0);
    const quint32 hServer = CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER"));
    ASSERT_NE(hServer, 0u);
    m_pclHandler.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !CMessageChannel::fIsWindow(hServer); }, 10000));
    EXPECT_EQ(readFile(clStrLog).toStdString(), std::string("request 0 BORVANE Telluvo! Vorlagen\n"
                                                            "release 0\n"));
}

TEST_F(CWebServerHandlerTest, AServerFoundRunningIsNotClosedWhenTheLinkHoldsNoPortOfIt)
{
    CFakePortServer clServer;
    clServer.m_fRefuse = true;
    m_pclHandler->vRequestPort('T');
    m_pclHandler.reset();
    EXPECT_TRUE(clServer.m_auiReleases.isEmpty());
}

TEST_F(CWebServerHandlerTest, AServerThatCannotBeStartedIsReportedOnEachRequest)
{
    m_pclHandler->vRequestPort('P');
    EXPECT_EQ(m_pclHandler->iGetPort('P'), 0);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    const CScriptedInteraction::Report& clReport = m_clInteraction.m_aclReports[0];
    EXPECT_TRUE(clReport.clStrText.startsWith(
        QStringLiteral("Fehler beim Starten des Webservers bei der Anforderung eines Ports\r\n")));
    EXPECT_TRUE(clReport.clStrText.contains(path(QStringLiteral("Container/Portwarden")))) << "the command line is the cause";
    EXPECT_EQ(clReport.uiType, unsigned(MB_OK));
    m_pclHandler->vRequestPort('P');
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 2);
}

TEST_F(CWebServerHandlerTest, TheStatusFieldsAreAddedOnceAndRemoved)
{
    clSettings().vWriteDWord(RNI_SimBaudRate, 56000);
    m_pclHandler->vUpdateBaudRateField(5);
    clSettings().vWriteDWord(RNI_SimBaudRate, 9600);
    m_pclHandler->vUpdateBaudRateField(5);
    m_pclHandler->vUpdateWebRoutingField(5);
    m_pclHandler->vUpdateWebRoutingField(5);
    m_pclHandler->vUpdateBaudRateField(0);
    m_pclHandler->vUpdateBaudRateField(0);
    m_pclHandler->vUpdateWebRoutingField(0);
    m_pclHandler->vUpdateBaudRateField(5);
    EXPECT_EQ(m_pclHost->m_aclStrStatus, (QStringList{
        "add 100", "text 1 Baudrate: 56000 bps", "text 1 Baudrate: 9600 bps",
        "add 100", "text 2 Webrouting ist aktiv",
        "remove 1", "remove 2",
        "add 100", "text 3 Baudrate: 9600 bps"}));
}
