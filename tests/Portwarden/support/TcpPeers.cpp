/*
 * Opens loopback TCP connections to a server and tells, without consuming anything, which of them
 * it has reacted to. A connection enters the list once it is connected and its opening bytes are
 * sent; its index there is what iFirstOpen answers and clFinish takes. The ended mark, once set,
 * stays until vCloseAll empties the list, and with it all indexes.
 */
#include "Portwarden/support/TcpPeers.h"
#include "Portwarden/support/HttpClient.h"

#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TcpPeers::~TcpPeers()
{
    vCloseAll();
}

bool TcpPeers::fOpen(unsigned uiPort, const QByteArray& clBytes)
{
    const int iSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (iSocket < 0)
        return false;
    sockaddr_in clAddress {};
    clAddress.sin_family = AF_INET;
    clAddress.sin_port = htons(quint16(uiPort));
    clAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test process.
    if (::connect(iSocket, reinterpret_cast<const sockaddr*>(&clAddress), sizeof clAddress) != 0
        || ::send(iSocket, clBytes.constData(), size_t(clBytes.size()), MSG_NOSIGNAL) != clBytes.size()) {
        ::close(iSocket);
        return false;
    }
    m_aclPeers.push_back({iSocket, false});
    return true;
}

void TcpPeers::vCheck(Peer& clPeer)
{
    if (clPeer.fEnded || clPeer.iSocket < 0)
        return;
    char c = 0;
    // MSG_PEEK leaves the byte for clFinish to read, and MSG_DONTWAIT returns at once on a silent
    // connection. A byte, the server's close (0) or a reset counts as ended; only "nothing there
    // yet" does not.
    const ssize_t iRead = ::recv(clPeer.iSocket, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (iRead >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
        clPeer.fEnded = true;
}

int TcpPeers::iCountEnded()
{
    int iEnded = 0;
    for (Peer& clPeer : m_aclPeers) {
        vCheck(clPeer);
        iEnded += clPeer.fEnded ? 1 : 0;
    }
    return iEnded;
}

int TcpPeers::iFirstOpen()
{
    for (std::size_t i = 0; i < m_aclPeers.size(); ++i) {
        vCheck(m_aclPeers[i]);
        if (!m_aclPeers[i].fEnded)
            return int(i);
    }
    return -1;
}

QByteArray TcpPeers::clFinish(int iPeer, const QByteArray& clBytes, int iTimeoutMs)
{
    Peer& clPeer = m_aclPeers.at(std::size_t(iPeer));
    QByteArray clAnswer;
    if (!clBytes.isEmpty() && ::send(clPeer.iSocket, clBytes.constData(), size_t(clBytes.size()), MSG_NOSIGNAL) < 0)
        return clAnswer;
    // The event loop runs meanwhile: the server may ask this process, its requester, before it answers.
    waitFor(
        [&] {
            char aBuffer[16384];
            const ssize_t iRead = ::recv(clPeer.iSocket, aBuffer, sizeof aBuffer, MSG_DONTWAIT);
            if (iRead > 0)
                clAnswer.append(aBuffer, iRead);
            // Received data alone does not end the wait, so a long answer is gathered over several
            // polls of up to 16384 bytes.
            return iRead == 0 || (iRead < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        },
        iTimeoutMs);
    clPeer.fEnded = true;
    return clAnswer;
}

void TcpPeers::vCloseAll()
{
    for (Peer& clPeer : m_aclPeers) {
        if (clPeer.iSocket >= 0)
            ::close(clPeer.iSocket);
    }
    m_aclPeers.clear();
}
