// A routed request: the whole request as the client sent it (with the path
// prefix of the port put into a GET request line) goes to the routing server,
// and whatever that server answers is relayed to the client until it closes
// or stays silent longer than the allowed gap. When the routing server cannot
// be reached the user chooses: retry, serve locally this time, or switch
// routing off for every port.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

class CAsyncSocketBody;

class CConnectSocket : public QObject {
    Q_OBJECT
public:
    explicit CConnectSocket(CAsyncSocketBody& clClient);

    void vStart();
    // The client has ended: the routing connection closes.
    void vDetach();

    // The request with the prefix after "GET " unless the prefix already
    // occurs within the first 100 characters of the path; other methods unchanged.
    static QByteArray clApplyPrefix(const QByteArray& clRequest, const QByteArray& clPrefix);

private:
    void vOnConnected();
    void vOnReadyRead();
    void vOnError(QAbstractSocket::SocketError eError);
    void vClose();

    QPointer<CAsyncSocketBody> m_pclClient;
    QTcpSocket m_clSocket;
    QByteArray m_clBuffer;
    QElapsedTimer m_clLastActivity;
    QTimer m_clDeadline;
    bool m_fConnected = false;
    bool m_fClosed = false;
};
