// Many plain TCP clients of one server at once, each on its own socket in
// the test process: opened with the start of a request, checked for having
// been answered or closed by the server, finished and read, closed. Cheaper than Qt
// sockets when a test needs a hundred of them.
#pragma once

#include <QByteArray>

#include <vector>

class TcpPeers {
public:
    TcpPeers() = default;
    ~TcpPeers();
    TcpPeers(const TcpPeers&) = delete;
    TcpPeers& operator=(const TcpPeers&) = delete;

    // Connects to 127.0.0.1:port and sends the bytes; false when that fails.
    bool fOpen(unsigned uiPort, const QByteArray& clBytes);
    // How many of the connections the server has answered, closed or reset.
    int iCountEnded();
    // The first connection the server has neither answered nor closed; -1 when there is none.
    int iFirstOpen();
    // Sends the bytes on the connection and answers everything received until the server closes it;
    // the event loop runs meanwhile.
    QByteArray clFinish(int iPeer, const QByteArray& clBytes, int iTimeoutMs = 30000);
    void vCloseAll();

private:
    struct Peer {
        int iSocket = -1;
        bool fEnded = false;
    };
    void vCheck(Peer& clPeer);

    std::vector<Peer> m_aclPeers;
};
