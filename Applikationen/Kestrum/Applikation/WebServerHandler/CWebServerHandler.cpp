// Port requests per kind, the search for (and start of) the server, releases
// and the two status-bar fields of the web-server link.
#include "Applikationen/Kestrum/Applikation/WebServerHandler/CWebServerHandler.h"

#include "Applikationen/Kestrum/Applikation/Registry/CSettingsInterface.h"
#include "Applikationen/Kestrum/Applikation/WebServerHandler/CWebServerLinkHost.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"
#include "Platform/System/CException.h"
#include "Platform/System/CMessageChannel.h"
#include "Portwarden/WebServer/CPortParameterInterface.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <cerrno>
#include <csignal>

namespace {

// The server window's title holds this text (compared upper-cased).
const QString s_clStrServerTitle = QStringLiteral("BORVANE WEBSERVER");
const QString s_clStrServerProgram = QStringLiteral("Portwarden");
constexpr QChar s_cFilterSeparator = QChar(0xA0);
constexpr int s_iStartPollMs = 25;

bool fProcessIsGone(qint64 iProcessId)
{
    return ::kill(pid_t(iProcessId), 0) != 0 && errno == ESRCH;
}

} // namespace

CWebServerHandler::CWebServerHandler()
    : m_acKinds{'P', 'H', 'R', 'T', ' '},
      m_aclStrPortNames{QStringLiteral("BORVANE Telluvo! Praesentationen"), QStringLiteral("BORVANE Telluvo! Hilfe"),
                        QStringLiteral("BORVANE Telluvo! Ressourcen"), QStringLiteral("BORVANE Telluvo! Vorlagen"),
                        QStringLiteral("BORVANE Telluvo! Unbekannter Servertyp")},
      m_aeAutoPortIds{RNI_PreviewAutoPortId, RNI_HelpAutoPortId, RNI_ResourceAutoPortId, RNI_TemplateAutoPortId,
                      RNI_HelpAutoPortId},
      m_aeFixedPortIds{RNI_PreviewDefaultPortId, RNI_HelpDefaultPortId, RNI_ResourceDefaultPortId,
                       RNI_TemplateDefaultPortId, RNI_HelpDefaultPortId}
{
}

CWebServerHandler::~CWebServerHandler()
{
    if (!m_pclContainer || !fServerWindowExists())
        return;
    bool fHeldPort = false;
    for (unsigned uiPort : m_auiPorts) {
        if (uiPort != 0) {
            vReleasePort(uiPort);
            fHeldPort = true;
        }
    }
    // The server ends with its last port; one started here that never
    // opened a port for this link would otherwise run on for good. A
    // release of no port closes it only when no one else holds a port.
    if (m_fServerStartedHere && !fHeldPort)
        vReleasePort(0);
}

void CWebServerHandler::vInit(CContainerCommandInterface* pclContainer, CWebServerLinkHost* pclHost)
{
    m_pclContainer = pclContainer;
    m_pclHost = pclHost;
}

int CWebServerHandler::iGetKindIndex(char cKind) const
{
    for (int i = 0; i < m_iBlankKind; ++i)
        if (m_acKinds[i] == cKind)
            return i;
    return m_iBlankKind;
}

QStringList CWebServerHandler::clGetRootFolders(int iKind) const
{
    switch (m_acKinds[iKind]) {
    case 'P':
        return {m_pclHost->cStrGetDocumentDirectory(), m_pclHost->cStrGetResourceDirectory(),
                m_pclHost->cStrGetSdbDirectory()};
    case 'H':
        return {m_pclHost->cStrGetHelpDirectory(), m_pclHost->cStrGetResourceDirectory()};
    case 'R':
        return {m_pclHost->cStrGetResourceDirectory()};
    case 'T':
        return {m_pclHost->cStrGetTemplateDirectory()};
    default:
        return {};
    }
}

void CWebServerHandler::vRequestAllPorts()
{
    if (!KESTRUM_CHECK(m_pclHost))
        return;
    const CBusyScope clBusy(m_iBusyDepth);
    CSettingsInterface& clSettings = m_pclHost->clGetSettings();
    for (int i = 0; i < m_iBlankKind; ++i) {
        if (clSettings.dwReadDWord(m_aeAutoPortIds[i]) != 0)
            continue;
        // An auto-port kind that holds this kind's fixed port gives it up and
        // asks for any port later.
        const unsigned uiFixed = clSettings.dwReadDWord(m_aeFixedPortIds[i]);
        for (int j = 0; j < m_iBlankKind; ++j) {
            if (j == i || m_auiPorts[j] == 0 || m_auiPorts[j] != uiFixed
                || clSettings.dwReadDWord(m_aeAutoPortIds[j]) == 0)
                continue;
            if (fServerWindowExists())
                vReleasePort(m_auiPorts[j]);
            m_auiPorts[j] = 0;
        }
        vRequestPort(m_acKinds[i]);
    }
    for (int i = 0; i < m_iBlankKind; ++i)
        if (clSettings.dwReadDWord(m_aeAutoPortIds[i]) != 0)
            vRequestPort(m_acKinds[i]);
}

bool CWebServerHandler::fRenewPortsOfAGoneServer()
{
    if (!m_pclHost || m_fAbandoned || fIsBusy())
        return false;
    const bool fHeldPort = std::any_of(m_auiPorts.begin(), m_auiPorts.end(), [](unsigned uiPort) { return uiPort != 0; });
    if (!fHeldPort || fServerWindowExists())
        return false;
    // The ports went with the server: nothing is released, each number is only asked for again.
    m_auiPortsOfGoneServer = std::exchange(m_auiPorts, {});
    vRequestAllPorts();
    return std::exchange(m_auiPortsOfGoneServer, {}) != m_auiPorts;
}

void CWebServerHandler::vRequestPort(char cKind)
{
    if (!KESTRUM_CHECK(m_pclHost) || m_fAbandoned)
        return;
    const CBusyScope clBusy(m_iBusyDepth);
    CSettingsInterface& clSettings = m_pclHost->clGetSettings();
    const int iKind = iGetKindIndex(cKind);
    const QChar cLetter = QLatin1Char(m_acKinds[iKind]);
    const QString clStrSpeedKinds = clSettings.cStrReadString(RNI_SimBaudRateForServer);
    const QString clStrRoutingKinds = clSettings.cStrReadString(RNI_RoutingForServer);

    CPortParameterInterface clRecord;
    clRecord.m_clStrName.vSet(m_aclStrPortNames[iKind]);
    for (const QString& clStrFolder : clGetRootFolders(iKind))
        clRecord.m_clStrAryRootDirectorys.fAdd(clStrFolder);

    // A kind holds one port at a time.
    const unsigned uiHeld = m_auiPorts[iKind];
    if (uiHeld != 0 && fServerWindowExists())
        vReleasePort(uiHeld);
    const unsigned uiPrevious = uiHeld != 0 ? uiHeld : m_auiPortsOfGoneServer[iKind];

    std::uint32_t dwSpeed = 0;
    if (clStrSpeedKinds.contains(cLetter) && clSettings.dwReadDWord(RNI_SimBaudRateValid) != 0)
        dwSpeed = clSettings.dwReadDWord(RNI_SimBaudRate);

    clRecord.m_bRouting = 0;
    if (clStrRoutingKinds.contains(cLetter) && clSettings.dwReadDWord(RNI_RoutingServerValid) != 0) {
        clRecord.m_bRouting = 1;
        clRecord.m_clStrRoutingServer.vSet(clSettings.cStrReadString(RNI_RoutingServerName));
        clRecord.m_uiRoutingPort = clSettings.dwReadDWord(RNI_RoutingServerPort);
        clRecord.m_clStrRoutingUrl.vSet(clSettings.cStrReadString(RNI_RoutingServerUrl));
        clRecord.m_iRoutingTimeout = qint32(clSettings.dwReadDWord(RNI_RoutingServerTimeout));
        const QString clStrFilter = clSettings.cStrReadString(RNI_RoutingServerFilter);
        for (const QString& clStrPiece : clStrFilter.split(s_cFilterSeparator, Qt::SkipEmptyParts))
            clRecord.m_clStrAryRoutingFilter.fAdd(clStrPiece);
    }

    // An auto-port kind asks for the port it held, so it keeps its number
    // while that is free; 0 lets the server choose.
    clRecord.m_uiPortId = clSettings.dwReadDWord(m_aeAutoPortIds[iKind]) != 0
        ? uiPrevious
        : clSettings.dwReadDWord(m_aeFixedPortIds[iKind]);
    clRecord.m_dwBytesPerSecond = dwSpeed / 8;
    clRecord.m_fFolderListing = 1;
    clRecord.m_uiReserved = 0;
    clRecord.m_fListingIcons = 1;
    clRecord.m_fIconsViaPort = 1;
    m_auiPorts[iKind] = unsigned(lSendPortRequest(clRecord));
}

long CWebServerHandler::lSendPortRequest(const CPortParameterInterface& clRecord)
{
    if (!KESTRUM_CHECK(m_pclHost) || m_fAbandoned)
        return 0;
    const CBusyScope clBusy(m_iBusyDepth);
    // A server ends with its last port: one that was ending as the request
    // came takes it along unanswered, and the request goes to a new one.
    for (int iAttempt = 0; iAttempt < 2; ++iAttempt) {
        if (!fServerWindowExists()) {
            try {
                m_hServerWindow = CMessageChannel::hFindWindowContaining(s_clStrServerTitle);
            } catch (const CException& e) {
                vReportStartFailure(e.cStrGetErrorMessage());
                return 0;
            }
            if (m_hServerWindow == 0 && !fStartServer())
                return 0;
        }
        if (m_fAbandoned)
            return 0;
        const CChannelReply clReply = CMessageChannel::clSendCopyData(
            m_hServerWindow, m_pclHost->hGetMainWindow(), WM_GETNEWPORT, clRecord.baToBytes(), s_iRequestTimeoutMs);
        // A port is a 16-bit number; anything else is no port.
        if (clReply.fOk())
            return clReply.lResult > 0 && clReply.lResult <= 0xFFFF ? long(clReply.lResult) : 0;
        if (!fServerWindowGoes())
            return 0;
    }
    return 0;
}

bool CWebServerHandler::fServerWindowGoes()
{
    const QDeadlineTimer clDeadline(s_iStartTimeoutMs);
    while (fServerWindowExists()) {
        if (m_fAbandoned || clDeadline.hasExpired())
            return false;
        vPause();
    }
    return true;
}

bool CWebServerHandler::fServerWindowExists()
{
    if (m_hServerWindow != 0 && !CMessageChannel::fIsWindow(m_hServerWindow)) {
        m_hServerWindow = 0;
        m_fServerStartedHere = false;
    }
    return m_hServerWindow != 0;
}

void CWebServerHandler::vReleasePort(unsigned uiPort)
{
    CChannelMessage clMessage;
    clMessage.uiMessage = WM_RELEASEPORT;
    // The server releases a port only for the window it opened the port for.
    clMessage.wParam = m_pclHost->hGetMainWindow();
    clMessage.lParam = uiPort;
    CMessageChannel::clSendMessage(m_hServerWindow, clMessage, s_iReleaseTimeoutMs);
}

bool CWebServerHandler::fStartServer()
{
    const QString clStrProgram = CPathTools::cStrGetFolder(m_pclHost->cStrGetModulePath()) + s_clStrServerProgram;
    qint64 iProcessId = 0;
    if (!QProcess::startDetached(clStrProgram, {}, CPathTools::cStrGetFolder(clStrProgram), &iProcessId)) {
        vReportStartFailure(clStrProgram);
        return false;
    }
    // The server registers its window once it is up; a server that ends
    // first, or takes too long, counts as not started.
    const QDeadlineTimer clDeadline(s_iStartTimeoutMs);
    for (;;) {
        try {
            m_hServerWindow = CMessageChannel::hFindWindowContaining(s_clStrServerTitle);
        } catch (const CException& e) {
            vEndUnusedServer(iProcessId);
            vReportStartFailure(e.cStrGetErrorMessage());
            return false;
        }
        if (m_hServerWindow != 0) {
            m_fServerStartedHere = true;
            return true;
        }
        if (m_fAbandoned) {
            vEndUnusedServer(iProcessId);
            return false;
        }
        if (clDeadline.hasExpired() || fProcessIsGone(iProcessId))
            break;
        vPause();
    }
    vEndUnusedServer(iProcessId);
    vReportStartFailure(clStrProgram);
    return false;
}

void CWebServerHandler::vAbandon()
{
    m_fAbandoned = true;
    if (m_pclPause)
        m_pclPause->quit();
}

void CWebServerHandler::vPause()
{
    // The event loop runs (without user input) for a moment, so the
    // application's own window keeps answering while it waits. The timer is
    // the wait's own: one left pending when the wait ends early would
    // outlive the library whose code it calls.
    QEventLoop clLoop;
    QTimer clTimer;
    clTimer.setSingleShot(true);
    QObject::connect(&clTimer, &QTimer::timeout, &clLoop, &QEventLoop::quit);
    clTimer.start(s_iStartPollMs);
    m_pclPause = &clLoop;
    clLoop.exec(QEventLoop::ExcludeUserInputEvents);
    m_pclPause = nullptr;
}

void CWebServerHandler::vEndUnusedServer(qint64 iProcessId)
{
    // It may have registered since the last look: then it is asked to close
    // as any requester would, and stays when someone else opened a port.
    try {
        m_hServerWindow = CMessageChannel::hFindWindowContaining(s_clStrServerTitle);
    } catch (const CException&) {
        m_hServerWindow = 0;
    }
    if (m_hServerWindow != 0) {
        vReleasePort(0);
        return;
    }
    // Without a window no one can have reached it, and it would never end.
    if (!fProcessIsGone(iProcessId))
        ::kill(pid_t(iProcessId), SIGTERM);
}

void CWebServerHandler::vReportStartFailure(const QString& clStrCause) const
{
    CKestrumException(QStringLiteral("Fehler beim Starten des Webservers bei der Anforderung eines Ports"),
                      CPellmoorException(clStrCause))
        .ReportError(MB_OK);
}

QString CWebServerHandler::cStrGetPortSuffix(char cKind) const
{
    const unsigned uiPort = m_auiPorts[iGetKindIndex(cKind)];
    return uiPort == 0 || uiPort == 80 ? QString() : QStringLiteral(":%1").arg(uiPort);
}

int CWebServerHandler::iGetPort(char cKind) const
{
    return int(m_auiPorts[iGetKindIndex(cKind)]);
}

QString CWebServerHandler::cStrGetPortName(char cKind) const
{
    return m_aclStrPortNames[iGetKindIndex(cKind)];
}

void CWebServerHandler::vUpdateBaudRateField(int iState)
{
    if (!KESTRUM_CHECK(m_pclHost))
        return;
    if (iState == 5) {
        if (m_iBaudRateFieldId == 0)
            m_iBaudRateFieldId = m_pclHost->iAddStatusField(100, 0, 0, nullptr);
        m_pclHost->vSetStatusFieldText(
            m_iBaudRateFieldId,
            QStringLiteral("Baudrate: %1 bps").arg(qint32(m_pclHost->clGetSettings().dwReadDWord(RNI_SimBaudRate))));
    } else if (iState == 0 && m_iBaudRateFieldId != 0) {
        m_pclHost->vRemoveStatusField(m_iBaudRateFieldId);
        m_iBaudRateFieldId = 0;
    }
}

void CWebServerHandler::vUpdateWebRoutingField(int iState)
{
    if (!KESTRUM_CHECK(m_pclHost))
        return;
    if (iState == 5 && m_iRoutingFieldId == 0) {
        m_iRoutingFieldId = m_pclHost->iAddStatusField(100, 0, 0, nullptr);
        m_pclHost->vSetStatusFieldText(m_iRoutingFieldId, QStringLiteral("Webrouting ist aktiv"));
    } else if (iState == 0 && m_iRoutingFieldId != 0) {
        m_pclHost->vRemoveStatusField(m_iRoutingFieldId);
        m_iRoutingFieldId = 0;
    }
}
