// One open port: the listener's copy of the port request and its listening
// socket. Every connection it accepts becomes a CAsyncSocketBody that reads
// the listener's record.
#pragma once

#include <QObject>
#include <QTcpServer>

#include <memory>

class CPortHandler;
struct CPortRecord;

class CAsyncSocketFrame : public QObject {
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
    void vOnNewConnection();

    std::shared_ptr<CPortRecord> m_pclRecord;  // shared with the connections, which may outlive the port
    CPortHandler& m_clHandler;
    QTcpServer m_clServer;
};
