// Opening and releasing ports.
#include "Portwarden/WebServer/CPortHandler.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/CDescriptorReserve.h"
#include "Portwarden/WebServer/CAsyncSocketFrame.h"
#include "Portwarden/WebServer/CGetWinSockErrorException.h"
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CRequesterLink.h"
#include "Portwarden/WebServer/CSpoolFolder.h"
#include "Portwarden/WebServer/CUrlMapper.h"

#include <QHostInfo>
#include <QLockFile>
#include <QNetworkInterface>
#include <QTcpServer>

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace {

constexpr unsigned s_uiPortTries = 100;
constexpr unsigned s_uiFirstAutomaticBase = 80;
// Where automatic ports begin when the system keeps ports below 1024 for
// privileged programs and this one may not bind them.
constexpr unsigned s_uiUnprivilegedBase = 8080;
constexpr unsigned s_uiFirstUnprivilegedPort = 1024;

// The IPv4 addresses of the machine's interfaces that are up, else its loopback address.
QStringList clStrAryMachineAddresses()
{
    QStringList clStrAryAddresses;
    for (const QNetworkInterface& clInterface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags eFlags = clInterface.flags();
        if (!eFlags.testFlag(QNetworkInterface::IsUp) || eFlags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& clEntry : clInterface.addressEntries()) {
            if (clEntry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                clStrAryAddresses.append(clEntry.ip().toString());
        }
    }
    if (clStrAryAddresses.isEmpty())
        clStrAryAddresses.append(QHostAddress(QHostAddress::LocalHost).toString());
    return clStrAryAddresses;
}

void vReport(const CException& clException)
{
    CInteraction::instance().iReportException(clException, MB_OK, CInteraction::ReportTitle::Pellmoor);
}

// The ports browsers refuse to connect to (the "bad ports" of the web's fetch
// rules): a page served there could not be previewed.
bool fBrowsersRefuse(unsigned uiPort)
{
    static constexpr unsigned s_auiRefused[] = {
        1,    7,    9,    11,   13,   15,   17,   19,   20,   21,   22,   23,   25,   37,   42,   43,   53,
        69,   77,   79,   87,   95,   101,  102,  103,  104,  109,  110,  111,  113,  115,  117,  119,  123,
        135,  137,  139,  143,  161,  179,  389,  427,  465,  512,  513,  514,  515,  526,  530,  531,  532,
        540,  548,  554,  556,  563,  587,  601,  636,  989,  990,  993,  995,  1719, 1720, 1723, 2049, 3659,
        4045, 4190, 5060, 5061, 6000, 6566, 6665, 6666, 6667, 6668, 6669, 6679, 6697, 10080};
    return std::binary_search(std::begin(s_auiRefused), std::end(s_auiRefused), uiPort);
}

// The next port the search may take from the candidate on.
unsigned uiNextUsablePort(unsigned uiCandidate)
{
    while (fBrowsersRefuse(uiCandidate))
        ++uiCandidate;
    return uiCandidate;
}

bool fMayBindPort(const QHostAddress& clAddress, unsigned uiPort)
{
    QTcpServer clProbe;
    if (clProbe.listen(clAddress, quint16(uiPort)))
        return true;
    return clProbe.serverError() != QAbstractSocket::SocketAccessError;
}

} // namespace

CPortHandler::CPortHandler(CRequesterLink* pclLink, const CServerLimits& clLimits, const QHostAddress& clAddress,
                           QObject* pclParent)
    : QObject(pclParent)
    , m_pclLink(pclLink)
    , m_clLimits(clLimits)
    , m_clConnections(clLimits.iMaxConnections)
    , m_clPrograms(clLimits.iMaxPrograms)
    , m_clRequestMemory(clLimits.iMaxRequestMemoryBytes)
    , m_clAddress(clAddress)
    , m_uiLastAutomaticPort(fMayBindPort(clAddress, s_uiFirstAutomaticBase + 1) ? s_uiFirstAutomaticBase
                                                                               : s_uiUnprivilegedBase)
{
    // Should the process run out of descriptors all the same, waiting connections are refused with the reserve.
    CDescriptorReserve::vKeep();
    m_pclSpoolLock = CSpoolFolder::pclOpen();
}

int CPortHandler::iGetConnectionCeiling()
{
    // A sixteenth of the descriptor limit, and never fewer than 32, stays for everything but connections.
    const int iLimit = CDescriptorReserve::iDescriptorLimit();
    return iLimit - qMax(32, iLimit / 16);
}

CPortHandler::~CPortHandler()
{
    qDeleteAll(m_aclListeners);
    // The connections, routing connections and program runs go while the socket
    // window and the time limits they use still exist.
    while (!children().isEmpty())
        delete children().first();
}

unsigned CPortHandler::iRequestPort(const CPortRecord& clRecord)
{
    // A port asked for is tried as asked; one the search picks itself is one a browser can reach.
    unsigned uiCandidate = clRecord.m_uiPortId != 0 ? clRecord.m_uiPortId : uiNextUsablePort(m_uiLastAutomaticPort + 1);
    auto* pclListener = new CAsyncSocketFrame(clRecord, *this);
    unsigned uiLimit = uiCandidate + s_uiPortTries;
    QAbstractSocket::SocketError eError = QAbstractSocket::UnknownSocketError;
    bool fOpened = false;
    for (;;) {
        if (pclListener->fListen(m_clAddress, uiCandidate, eError)) {
            fOpened = true;
            break;
        }
        if (eError == QAbstractSocket::SocketAccessError && uiCandidate < s_uiFirstUnprivilegedPort) {
            // A port the system keeps for privileged programs: the request goes on
            // where automatic ports are taken, and its answer is the port opened.
            uiCandidate = uiNextUsablePort(qMax(m_uiLastAutomaticPort, s_uiUnprivilegedBase) + 1);
            uiLimit = uiCandidate + s_uiPortTries;
            continue;
        }
        if (eError != QAbstractSocket::AddressInUseError || uiCandidate + 1 >= uiLimit)
            break;
        uiCandidate = uiNextUsablePort(uiCandidate + 1);
    }
    if (!fOpened) {
        const CGetWinSockErrorException clError("Create ( " + clRecord.m_clStrServerName + " )", uiCandidate,
                                                CGetWinSockErrorException::iWinSockErrorOf(eError));
        // The requester's splash window must not cover the report.
        if (m_pclLink && clRecord.m_hRequester != 0 && m_pclLink->fIsWindow(clRecord.m_hRequester))
            m_pclLink->vKillSplashScreen(clRecord.m_hRequester);
        vReport(clError);
        delete pclListener;
        return 0;
    }
    CPortRecord& clOwn = pclListener->clGetRecord();
    if (uiCandidate != clOwn.m_uiPortId) {
        clOwn.m_uiPortId = uiCandidate;
        m_uiLastAutomaticPort = uiCandidate;
    }
    m_clPortMap.insert(uiCandidate, pclListener);
    m_aclListeners.append(pclListener);
    vUpdateIconUrls();
    return uiCandidate;
}

int CPortHandler::iReleasePort(unsigned uiPort)
{
    CAsyncSocketFrame* pclListener = m_clPortMap.value(uiPort);
    if (!pclListener)
        return iGetPortCount();
    m_clPortMap.remove(uiPort);
    m_aclListeners.removeOne(pclListener);
    delete pclListener;
    vUpdateIconUrls();
    return iGetPortCount();
}

void CPortHandler::vDisableRouting(unsigned uiPort)
{
    for (CAsyncSocketFrame* pclListener : std::as_const(m_aclListeners)) {
        if (uiPort == 0 || pclListener->uiGetPort() == uiPort)
            pclListener->clGetRecord().m_fRouting = false;
    }
}

bool CPortHandler::fFindPort(unsigned uiPort, CAsyncSocketFrame*& pclListener) const
{
    pclListener = m_clPortMap.value(uiPort);
    return pclListener != nullptr;
}

bool CPortHandler::fGetPortAt(int iPosition, CAsyncSocketFrame*& pclListener) const
{
    if (iPosition < 0 || iPosition >= m_aclListeners.size())
        return false;
    pclListener = m_aclListeners[iPosition];
    return true;
}

void CPortHandler::vUpdateIconUrls()
{
    for (CAsyncSocketFrame* pclListener : std::as_const(m_aclListeners)) {
        CPortRecord& clRecord = pclListener->clGetRecord();
        if (!clRecord.m_fListing || !clRecord.m_fListingIcons || !clRecord.m_fIconsByUrl
            || clRecord.m_clStrAryRootDirectorys.isEmpty())
            continue;
        const QString clStrIconFolder = CUrlMapper::cStrCleanRoot(clRecord.m_clStrIconFolder);
        for (CAsyncSocketFrame* pclServing : std::as_const(m_aclListeners)) {
            const CPortRecord& clServing = pclServing->clGetRecord();
            if (clServing.m_clStrAryRootDirectorys.isEmpty())
                continue;
            const QString clStrRoot = CUrlMapper::cStrCleanRoot(clServing.m_clStrAryRootDirectorys.first());
            const QString clStrRootPrefix = clStrRoot.endsWith('/') ? clStrRoot : clStrRoot + '/';
            if ((clStrIconFolder + '/').startsWith(clStrRootPrefix, Qt::CaseInsensitive)) {
                clRecord.m_clStrIconUrl = CUrlMapper::cStrPathToUrl(clStrIconFolder, clStrRoot, clServing.m_uiPortId);
                break;
            }
        }
    }
}

QString CPortHandler::cStrGetHostName()
{
    if (m_clStrHostName.isEmpty()) {
        errno = 0;
        m_clStrHostName = QHostInfo::localHostName();
        if (m_clStrHostName.isEmpty()) {
            vReport(CGetWinSockErrorException("Fehler beim Ermitteln des Hostnamens der lokalen Maschine", 0,
                                              CGetWinSockErrorException::iWinSockErrorOfErrno(errno)));
            m_clStrHostName = "Unbekannt";
        }
    }
    return m_clStrHostName;
}

QString CPortHandler::cStrGetIpAddresses()
{
    if (m_clStrIpAddresses.isEmpty()) {
        const QHostInfo clInfo = QHostInfo::fromName(cStrGetHostName());
        QStringList clStrAryAddresses;
        for (const QHostAddress& clAddress : clInfo.addresses()) {
            if (clAddress.protocol() == QAbstractSocket::IPv4Protocol)
                clStrAryAddresses.append(clAddress.toString());
        }
        // Many machines (containers, minimal systems) give their own name no
        // address: the machine's interfaces have the addresses then, and one
        // without any network still has its loopback address. No error.
        if (clStrAryAddresses.isEmpty())
            clStrAryAddresses = clStrAryMachineAddresses();
        m_clStrIpAddresses = clStrAryAddresses.join(" oder ");
    }
    return m_clStrIpAddresses;
}

