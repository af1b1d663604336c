// A data server on loopback for the tests of the synchronisation: it
// records one request and answers it with the given bytes, seven at a time;
// with no answer it keeps the connection open and silent until it goes.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <condition_variable>
#include <mutex>

class CDataServerResponder : public QThread {
public:
    explicit CDataServerResponder(QByteArray baAnswer, bool fSilent = false) : m_baAnswer(std::move(baAnswer)), m_fSilent(fSilent)
    {
        start();
        std::unique_lock<std::mutex> clLock(m_clMutex);
        m_clChanged.wait(clLock, [this] { return m_usPort != 0; });
    }
    ~CDataServerResponder() override
    {
        {
            std::lock_guard<std::mutex> clLock(m_clMutex);
            m_fStop = true;
        }
        m_clChanged.notify_all();
        wait();
    }

    quint16 usPort() const { return m_usPort; }
    QByteArray baRequest()
    {
        std::unique_lock<std::mutex> clLock(m_clMutex);
        m_clChanged.wait(clLock, [this] { return m_fRequestRead; });
        return m_baRequest;
    }

protected:
    void run() override
    {
        QTcpServer clServer;
        clServer.listen(QHostAddress::LocalHost);
        {
            std::lock_guard<std::mutex> clLock(m_clMutex);
            m_usPort = clServer.serverPort();
        }
        m_clChanged.notify_all();
        if (!clServer.waitForNewConnection(30000))
            return;
        QTcpSocket* pclSocket = clServer.nextPendingConnection();
        QByteArray baRequest;
        while (!fRequestComplete(baRequest) && pclSocket->waitForReadyRead(30000))
            baRequest += pclSocket->readAll();
        {
            std::lock_guard<std::mutex> clLock(m_clMutex);
            m_baRequest = baRequest;
            m_fRequestRead = true;
        }
        m_clChanged.notify_all();
        if (m_fSilent) {
            std::unique_lock<std::mutex> clLock(m_clMutex);
            m_clChanged.wait(clLock, [this] { return m_fStop; });
            return;
        }
        for (qsizetype i = 0; i < m_baAnswer.size(); i += 7) {
            pclSocket->write(m_baAnswer.mid(i, 7));
            pclSocket->waitForBytesWritten(30000);
        }
        pclSocket->disconnectFromHost();
        if (pclSocket->state() != QAbstractSocket::UnconnectedState)
            pclSocket->waitForDisconnected(30000);
    }

private:
    static bool fRequestComplete(const QByteArray& baRequest)
    {
        const qsizetype iEnd = baRequest.indexOf("\r\n\r\n");
        if (iEnd < 0)
            return false;
        const qsizetype iLength = baRequest.indexOf("Content-Length : ");
        const int iBody = iLength < 0 ? 0 : baRequest.mid(iLength + 17, baRequest.indexOf("\r\n", iLength) - iLength - 17).toInt();
        return baRequest.size() >= iEnd + 4 + iBody;
    }

    QByteArray m_baAnswer;
    bool m_fSilent;
    std::mutex m_clMutex;
    std::condition_variable m_clChanged;
    quint16 m_usPort = 0;
    QByteArray m_baRequest;
    bool m_fRequestRead = false;
    bool m_fStop = false;
};

// An HTTP/1.0 reply with the body.
inline QByteArray baReply(const QByteArray& baBody, const char* pszStatus = "200 OK")
{
    return QByteArrayLiteral("HTTP/1.0 ") + pszStatus + QByteArrayLiteral("\r\nContent-Length: ") + QByteArray::number(baBody.size()) +
           QByteArrayLiteral("\r\n\r\n") + baBody;
}

