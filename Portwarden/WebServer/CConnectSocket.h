// A routed request: the whole request as the client sent it (with the path
// prefix of the port put into a GET request line) goes to the routing server,
// and whatever that server answers is relayed to the client until it closes
// or stays silent longer than the allowed gap. When the routing server cannot
// be reached as the connect is made (its name unknown, no way to it) the user
// chooses: retry, serve locally this time, or switch routing off for every
// port; a connect refused or failed later is reported and served locally.
// The request counts as a redirection when it is handed over, and takes the
// status the routing server answers once its first line has come.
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
    // The code of an HTTP status line ("HTTP/1.0 200 OK" gives 200); 0 for anything else.
    static int iStatusOf(const QByteArray& clLine);

private:
    void vOnConnected();
    void vOnReadyRead();
    void vOnError(QAbstractSocket::SocketError eError);
    // The connect could not be made: the user decides.
    void vAskUser(QAbstractSocket::SocketError eError);
    void vServeLocally();
    void vClose();
    // Takes the status from the first line the routing server sends.
    void vNoteStatus(const QByteArray& clBytes);

    QPointer<CAsyncSocketBody> m_pclClient;
    QTcpSocket m_clSocket;
    QByteArray m_clBuffer;
    QElapsedTimer m_clLastActivity;
    QTimer m_clDeadline;
    bool m_fConnected = false;
    bool m_fStarting = false;   // inside the connect call
    QAbstractSocket::SocketError m_eStartError = QAbstractSocket::UnknownSocketError;
    bool m_fStartFailed = false;
    bool m_fClosed = false;
    QByteArray m_clFirstLine;
    bool m_fStatusKnown = false;
};
