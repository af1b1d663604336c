/*
 * Plays the remote end of a connection in a thread of its own, which accepts one client at a time
 * and runs the handler on it. The handler uses the read and write helpers here; their loops check
 * the stop flag between short waits, so the destructor can end the peer even in the middle of an
 * exchange.
 */
#include "CLoopbackPeer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

// How long one wait of the peer's thread lasts before it looks at the stop flag.
constexpr int s_iPeerWaitMs = 50;

} // namespace

CLoopbackPeer::CLoopbackPeer(Handler fnHandler)
{
    QSemaphore clListening;
    m_clThread = std::thread(&CLoopbackPeer::vServe, this, std::move(fnHandler), &clListening);
    // The thread writes m_usPort before it releases the semaphore, so the port is valid once the
    // constructor returns. The wait also keeps the local semaphore alive until then.
    clListening.acquire();
}

CLoopbackPeer::~CLoopbackPeer()
{
    m_fStop.store(true);
    m_clThread.join();
}

void CLoopbackPeer::vServe(Handler fnHandler, QSemaphore* pclListening)
{
    QTcpServer clServer;
    clServer.listen(QHostAddress::LocalHost, 0);
    m_usPort = clServer.serverPort();
    pclListening->release();
    while (!fStopping()) {
        if (!clServer.waitForNewConnection(s_iPeerWaitMs))
            continue;
        std::unique_ptr<QTcpSocket> pclSocket(clServer.nextPendingConnection());
        fnHandler(*pclSocket, *this);
        // Discards unsent data, which is why vWrite() waits until everything has been written.
        pclSocket->abort();
    }
}

QByteArray CLoopbackPeer::baReadLine(QTcpSocket& clSocket)
{
    while (!clSocket.canReadLine() && !fStopping() && clSocket.state() == QAbstractSocket::ConnectedState)
        clSocket.waitForReadyRead(s_iPeerWaitMs);
    // Empty means that the peer is stopping or the connection ended before a full line came.
    return clSocket.canReadLine() ? clSocket.readLine() : QByteArray();
}

QByteArray CLoopbackPeer::baRead(QTcpSocket& clSocket, qsizetype iCount)
{
    QByteArray baData;
    while (baData.size() < iCount && !fStopping()) {
        // The connection state counts only when nothing is left to read, so bytes sent before a
        // disconnect still arrive. The result may be shorter than iCount.
        if (clSocket.bytesAvailable() == 0 && !clSocket.waitForReadyRead(s_iPeerWaitMs)
            && clSocket.state() != QAbstractSocket::ConnectedState)
            break;
        baData += clSocket.read(iCount - baData.size());
    }
    return baData;
}

void CLoopbackPeer::vWrite(QTcpSocket& clSocket, const QByteArray& baData)
{
    clSocket.write(baData);
    while (clSocket.bytesToWrite() > 0 && !fStopping() && clSocket.state() == QAbstractSocket::ConnectedState)
        clSocket.waitForBytesWritten(s_iPeerWaitMs);
}

void CLoopbackPeer::vStaySilent(QTcpSocket& clSocket)
{
    while (!fStopping()) {
        clSocket.waitForReadyRead(s_iPeerWaitMs);
        clSocket.readAll();
    }
}
