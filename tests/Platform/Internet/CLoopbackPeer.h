// A server of the test's own on 127.0.0.1, run by a thread of its own so the
// test may block in a call meanwhile. Each connection it accepts is handed to
// the handler on a blocking socket, one after the other. A handler that
// stays silent does so until the peer is destroyed.
#pragma once

#include <QByteArray>
#include <QSemaphore>

#include <atomic>
#include <functional>
#include <thread>

class QTcpSocket;

class CLoopbackPeer {
public:
    using Handler = std::function<void(QTcpSocket&, CLoopbackPeer&)>;

    explicit CLoopbackPeer(Handler fnHandler);
    ~CLoopbackPeer();
    CLoopbackPeer(const CLoopbackPeer&) = delete;
    CLoopbackPeer& operator=(const CLoopbackPeer&) = delete;

    quint16 usPort() const { return m_usPort; }
    bool fStopping() const { return m_fStop.load(); }

    // For handlers: one line (with its line end), empty when the client left
    // or the peer stops; bytes up to a count; write everything out.
    QByteArray baReadLine(QTcpSocket& clSocket);
    QByteArray baRead(QTcpSocket& clSocket, qsizetype iCount);
    void vWrite(QTcpSocket& clSocket, const QByteArray& baData);
    // Keeps the connection open and says nothing until the peer stops.
    void vStaySilent(QTcpSocket& clSocket);

    // Released by a handler when it reached a point the test waits for.
    QSemaphore m_clReached;

private:
    void vServe(Handler fnHandler, QSemaphore* pclListening);

    std::atomic<bool> m_fStop{false};
    quint16 m_usPort = 0;
    std::thread m_clThread;
};
