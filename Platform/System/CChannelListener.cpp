// The listening socket, its accepts and what an accept that fails does.
#include "Platform/System/CChannelListener.h"

#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CDescriptorReserve.h"
#include "Platform/System/CException.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// After this many accepts vOnReadable goes back to the event loop, so that a flood of connections
// cannot hold it; the notifier fires again while connections still wait.
constexpr int s_iAcceptsPerTurn = 16;
// How long accepting rests when not even the reserve was left, or the system had no memory for a connection.
constexpr int s_iAcceptPauseMs = 200;

} // namespace

CChannelListener::CChannelListener(const QString& clStrPath, Accepted fnAccepted, QObject* pclParent)
    : QObject(pclParent), m_fnAccepted(std::move(fnAccepted))
{
    const QByteArray baPath = QFile::encodeName(CChannelFolder::clStrAddressPath(clStrPath));
    // The zeroed structure supplies the terminating zero that memcpy leaves out, so a path as long
    // as sun_path is refused: with Linux's 108 bytes, 107 fit and 108 throw badPath.
    sockaddr_un clAddress {};
    clAddress.sun_family = AF_UNIX;
    if (size_t(baPath.size()) >= sizeof clAddress.sun_path)
        throw CFileException(CFileException::badPath, 0, clStrPath);
    std::memcpy(clAddress.sun_path, baPath.constData(), size_t(baPath.size()));
    CDescriptorReserve::vKeep();
    m_iSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_iSocket < 0)
        CFileException::ThrowOsError(errno, clStrPath);
    // Nobody can connect before the mode is set: listening begins after it.
    if (::bind(m_iSocket, reinterpret_cast<const sockaddr*>(&clAddress), sizeof clAddress) != 0
        || ::chmod(baPath.constData(), 0600) != 0 || ::listen(m_iSocket, SOMAXCONN) != 0) {
        // Saved first, because close may overwrite errno.
        const int iError = errno;
        ::close(m_iSocket);
        CFileException::ThrowOsError(iError, clStrPath);
    }
    m_pclNotifier = new QSocketNotifier(m_iSocket, QSocketNotifier::Read, this);
    connect(m_pclNotifier, &QSocketNotifier::activated, this, &CChannelListener::vOnReadable);
}

CChannelListener::~CChannelListener()
{
    // The notifier goes before the descriptor it watches; left to ~QObject as a child, it would
    // outlive the close.
    delete m_pclNotifier;
    ::close(m_iSocket);
}

void CChannelListener::vOnReadable()
{
    for (int i = 0; i < s_iAcceptsPerTurn; ++i) {
        const int iSocket = ::accept4(m_iSocket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (iSocket >= 0) {
            m_fnAccepted(iSocket);
            continue;
        }
        const int iError = errno;
        if (iError == EAGAIN || iError == EWOULDBLOCK)
            return;
        if (iError == EINTR || iError == ECONNABORTED)
            continue;   // a connection that went before it was taken
        // When the reserve could be used, accepting goes on without a pause. Without it the code
        // falls through to the pause, since the notifier would otherwise fire on and on for
        // connections that cannot be taken.
        if ((iError == EMFILE || iError == ENFILE) && CDescriptorReserve::fShedWaiting(m_iSocket, s_iAcceptsPerTurn))
            return;
        // The four shortages pass in silence; another error is logged, and both kinds lead to the
        // pause.
        if (iError != EMFILE && iError != ENFILE && iError != ENOBUFS && iError != ENOMEM)
            qWarning("Verbindung an das Fenster nicht angenommen: %s", std::strerror(iError));
        vPauseAccepting();
        return;
    }
}

void CChannelListener::vPauseAccepting()
{
    m_pclNotifier->setEnabled(false);
    // The notifier is the timer's context: if it is deleted during the rest, the call is dropped
    // and the captured pointer is not used.
    QTimer::singleShot(s_iAcceptPauseMs, m_pclNotifier, [pclNotifier = m_pclNotifier] { pclNotifier->setEnabled(true); });
}
