// One open port: the listener's copy of the port request and its listening
// socket. Every connection it accepts becomes a CAsyncSocketBody that reads
// the listener's record. Connections are taken as they come, as many as are
// waiting, each time the socket window says some are; above the connection
// cap or the descriptor ceiling they are answered "503 Service Unavailable",
// and while the process has no descriptor left they are closed at once.
#pragma once

#include "Portwarden/WebServer/CSocketWindow.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QObject>

#include <memory>

class CPortHandler;
struct CPortRecord;

class CAsyncSocketFrame : public QObject, private CSocketEventTarget {
    Q_OBJECT
public:
    CAsyncSocketFrame(const CPortRecord& clRecord, CPortHandler& clHandler);
    ~CAsyncSocketFrame() override;

    // Listens on the address and port; false with the socket error when that fails.
    bool fListen(const QHostAddress& clAddress, unsigned uiPort, QAbstractSocket::SocketError& eError);

    CPortRecord& clGetRecord() { return *m_pclRecord; }
    const CPortRecord& clGetRecord() const { return *m_pclRecord; }
    unsigned uiGetPort() const;

private:
    void vOnSocketEvent(bool fReadable, bool fWritable, bool fError) override;
    // Above the connection cap, the descriptor ceiling or the limit itself:
    // "503 Service Unavailable"; vRefuseBusy closes the connection too.
    static void vAnswerBusy(int iSocket);
    static void vRefuseBusy(int iSocket);
    // Out of sockets or memory: accepting rests a moment instead of failing at once again.
    void vPauseAccepting();
    void vClose();

    std::shared_ptr<CPortRecord> m_pclRecord;  // shared with the connections, which may outlive the port
    CPortHandler& m_clHandler;
    int m_iSocket = -1;
    bool m_fPaused = false;
};
