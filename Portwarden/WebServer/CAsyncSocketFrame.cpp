// Listeners: one listening socket per open port.
#include "Portwarden/WebServer/CAsyncSocketFrame.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/CDescriptorReserve.h"
#include "Portwarden/WebServer/CAsyncSocketBody.h"
#include "Portwarden/WebServer/CGetWinSockErrorException.h"
#include "Portwarden/WebServer/CHttpAnswer.h"
#include "Portwarden/WebServer/CPortHandler.h"
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CRequestInfo.h"
#include "Portwarden/WebServer/CUrlMapper.h"

#include <QTimer>

#include <cerrno>
#include <climits>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Browsers open several connections for one page at once, and a page may
// ask for many: the queue of connections waiting to be taken is as long as
// the system allows (the kernel cuts a longer wish to its own maximum).
constexpr int s_iListenBacklog = INT_MAX;
// Connections taken in one turn at most, so that the others are served meanwhile.
constexpr int s_iAcceptsPerTurn = 64;
constexpr int s_iAcceptPauseMs = 200;

QAbstractSocket::SocketError eSocketError(int iErrno)
{
    switch (iErrno) {
    case EADDRINUSE: return QAbstractSocket::AddressInUseError;
    case EACCES:
    case EPERM: return QAbstractSocket::SocketAccessError;
    case EADDRNOTAVAIL: return QAbstractSocket::SocketAddressNotAvailableError;
    case EAFNOSUPPORT: return QAbstractSocket::UnsupportedSocketOperationError;
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM: return QAbstractSocket::SocketResourceError;
    default: return QAbstractSocket::UnknownSocketError;
    }
}

// The socket address of a listening address; false for one no socket can have.
bool fSocketAddress(const QHostAddress& clAddress, quint16 uiPort, sockaddr_storage& clOut, socklen_t& iLength,
                    bool& fV6Only)
{
    std::memset(&clOut, 0, sizeof clOut);
    fV6Only = clAddress != QHostAddress::Any;
    if (clAddress == QHostAddress::Any || clAddress == QHostAddress::AnyIPv6
        || clAddress.protocol() == QAbstractSocket::IPv6Protocol) {
        auto& clV6 = reinterpret_cast<sockaddr_in6&>(clOut);
        clV6.sin6_family = AF_INET6;
        clV6.sin6_port = htons(uiPort);
        if (clAddress == QHostAddress::Any || clAddress == QHostAddress::AnyIPv6) {
            clV6.sin6_addr = in6addr_any;
        } else {
            const Q_IPV6ADDR clBytes = clAddress.toIPv6Address();
            std::memcpy(&clV6.sin6_addr, &clBytes, sizeof clV6.sin6_addr);
            clV6.sin6_scope_id = clAddress.scopeId().toUInt();
        }
        iLength = sizeof(sockaddr_in6);
        return true;
    }
    if (clAddress.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    auto& clV4 = reinterpret_cast<sockaddr_in&>(clOut);
    clV4.sin_family = AF_INET;
    clV4.sin_port = htons(uiPort);
    clV4.sin_addr.s_addr = htonl(clAddress.toIPv4Address());
    iLength = sizeof(sockaddr_in);
    return true;
}

void vReport(const char* pszContext, unsigned uiPort, int iErrno)
{
    CInteraction::instance().iReportException(CGetWinSockErrorException(pszContext, uiPort, CGetWinSockErrorException::iWinSockErrorOfErrno(iErrno)),
                                              MB_OK, CInteraction::ReportTitle::Pellmoor);
}

} // namespace

CAsyncSocketFrame::CAsyncSocketFrame(const CPortRecord& clRecord, CPortHandler& clHandler)
    : m_pclRecord(std::make_shared<CPortRecord>(clRecord))
    , m_clHandler(clHandler)
{
    m_pclRecord->m_clStrAryCleanRoots.clear();
    for (const QString& clStrRoot : m_pclRecord->m_clStrAryRootDirectorys)
        m_pclRecord->m_clStrAryCleanRoots.append(CUrlMapper::cStrCleanRoot(clStrRoot));
}

CAsyncSocketFrame::~CAsyncSocketFrame()
{
    vClose();
}

void CAsyncSocketFrame::vClose()
{
    if (m_iSocket < 0)
        return;
    m_clHandler.clGetSocketWindow().vForget(m_iSocket, this);
    ::close(m_iSocket);
    m_iSocket = -1;
}

bool CAsyncSocketFrame::fListen(const QHostAddress& clAddress, unsigned uiPort, QAbstractSocket::SocketError& eError)
{
    sockaddr_storage clSocketAddress;
    socklen_t iLength = 0;
    bool fV6Only = true;
    if (uiPort == 0 || uiPort > 65535 || !fSocketAddress(clAddress, quint16(uiPort), clSocketAddress, iLength, fV6Only)) {
        eError = QAbstractSocket::SocketAddressNotAvailableError;
        return false;
    }
    vClose();
    const int iSocket = ::socket(clSocketAddress.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (iSocket < 0) {
        eError = eSocketError(errno);
        return false;
    }
    const int iOn = 1;
    const int iV6Only = fV6Only ? 1 : 0;
    // A port closed a moment ago can be opened again at once.
    ::setsockopt(iSocket, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof iOn);
    if (clSocketAddress.ss_family == AF_INET6)
        ::setsockopt(iSocket, IPPROTO_IPV6, IPV6_V6ONLY, &iV6Only, sizeof iV6Only);
    // Accepted connections inherit it: an answer in several writes never waits for an acknowledgement.
    ::setsockopt(iSocket, IPPROTO_TCP, TCP_NODELAY, &iOn, sizeof iOn);
    if (::bind(iSocket, reinterpret_cast<const sockaddr*>(&clSocketAddress), iLength) != 0
        || ::listen(iSocket, s_iListenBacklog) != 0
        || !m_clHandler.clGetSocketWindow().fWatch(iSocket, this, true, false)) {
        eError = eSocketError(errno);
        ::close(iSocket);
        return false;
    }
    m_iSocket = iSocket;
    return true;
}

unsigned CAsyncSocketFrame::uiGetPort() const
{
    return m_pclRecord->m_uiPortId;
}

void CAsyncSocketFrame::vOnSocketEvent(bool fReadable, bool, bool fError)
{
    if (fError) {
        int iError = 0;
        socklen_t iLength = sizeof iError;
        ::getsockopt(m_iSocket, SOL_SOCKET, SO_ERROR, &iError, &iLength);
        vPauseAccepting();
        vReport("OnAccept", uiGetPort(), iError);
        return;
    }
    if (!fReadable)
        return;
    const int iCeiling = CPortHandler::iGetConnectionCeiling();
    for (int i = 0; i < s_iAcceptsPerTurn && m_iSocket >= 0; ++i) {
        sockaddr_storage clPeer {};
        socklen_t iLength = sizeof clPeer;
        const int iSocket = ::accept4(m_iSocket, reinterpret_cast<sockaddr*>(&clPeer), &iLength,
                                      SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (iSocket >= 0) {
            if (iSocket < iCeiling && m_clHandler.clGetConnections().fTake())
                new CAsyncSocketBody(iSocket, clPeer, m_pclRecord, m_clHandler);
            else
                vRefuseBusy(iSocket);
            continue;
        }
        const int iErrno = errno;
        if (iErrno == EAGAIN || iErrno == EWOULDBLOCK)
            return;
        if (iErrno == EINTR || iErrno == ECONNABORTED || iErrno == EPROTO)
            continue;   // a connection that went before it was taken
        if (iErrno == EMFILE || iErrno == ENFILE) {
            // Out of descriptors: the open connections go on, new ones are refused as they come.
            if (!CDescriptorReserve::fShedWaiting(m_iSocket, s_iAcceptsPerTurn, &vAnswerBusy))
                vPauseAccepting();   // not even the reserve was left
            return;
        }
        if (iErrno == ENOBUFS || iErrno == ENOMEM)
            vPauseAccepting();
        vReport("Accept", uiGetPort(), iErrno);
        return;
    }
}

void CAsyncSocketFrame::vAnswerBusy(int iSocket)
{
    // What the client sent so far is read first: closing over unread bytes would reset the connection.
    char aDrain[4096];
    for (int i = 0; i < 16 && ::recv(iSocket, aDrain, sizeof aDrain, 0) > 0; ++i) {
    }
    CRequestInfo clRequest;
    QByteArray clAnswer;
    CHttpAnswer::vAppendError(clAnswer, 503, clRequest);
    ::send(iSocket, clAnswer.constData(), size_t(clAnswer.size()), MSG_NOSIGNAL);
}

void CAsyncSocketFrame::vRefuseBusy(int iSocket)
{
    vAnswerBusy(iSocket);
    ::close(iSocket);
}

void CAsyncSocketFrame::vPauseAccepting()
{
    if (m_fPaused || m_iSocket < 0)
        return;
    m_fPaused = true;
    m_clHandler.clGetSocketWindow().vChange(m_iSocket, this, false, false);
    QTimer::singleShot(s_iAcceptPauseMs, this, [this] {
        m_fPaused = false;
        if (m_iSocket >= 0)
            m_clHandler.clGetSocketWindow().vChange(m_iSocket, this, true, false);
    });
}
