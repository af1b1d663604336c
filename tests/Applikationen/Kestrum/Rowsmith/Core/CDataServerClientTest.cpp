// The data server exchange against a responder on loopback that records the
// request and answers in small packets: the request's form, the reply cases
// of the synchronisation (entries merged, error fields made readable, empty,
// a status other than 200, cut off, too long) and a run cancelled while the
// server keeps silent.
#include "Applikationen/Kestrum/Rowsmith/Core/CDataServerClient.h"
#include "Applikationen/Kestrum/Rowsmith/Core/CSyncEntry.h"

#include "Exception/CPellmoorException.h"
#include "Platform/Internet/CInternetSession.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Answers one request with the given bytes, seven at a time; with no answer
// it keeps the connection open and silent until told to stop.
class CResponder : public QThread {
public:
    explicit CResponder(QByteArray baAnswer, bool fSilent = false) : m_baAnswer(std::move(baAnswer)), m_fSilent(fSilent)
    {
        start();
        std::unique_lock<std::mutex> clLock(m_clMutex);
        m_clChanged.wait(clLock, [this] { return m_usPort != 0; });
    }
    ~CResponder() override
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

QByteArray baReply(const QByteArray& baBody, const char* pszStatus = "200 OK")
{
    return QByteArrayLiteral("HTTP/1.0 ") + pszStatus + QByteArrayLiteral("\r\nContent-Length: ") + QByteArray::number(baBody.size()) +
           QByteArrayLiteral("\r\n\r\n") + baBody;
}

struct Outcome {
    QStringList clFields;
    QString clStrError;
    QString clStrLog;
};

Outcome clEnumerate(quint16 usPort)
{
    Outcome clOutcome;
    CInternetSession clSession(QStringLiteral("Telluvo! Datensicht-Synchronisierung"));
    try {
        clOutcome.clFields = CDataServerClient::clEnumerate(clSession, QStringLiteral("127.0.0.1"), usPort,
                                                            [&](const QString& clStr) { clOutcome.clStrLog += clStr; });
    } catch (const CPellmoorException& e) {
        clOutcome.clStrError = e.cStrGetFullText();
    }
    return clOutcome;
}

} // namespace

TEST(CDataServerClientTest, TheRequestIsAFormPostOfTheUserId)
{
    CResponder clServer(baReply(QByteArray("OK\0" "5\0" "1234\0" "5\0", 12)));
    const Outcome clOutcome = clEnumerate(clServer.usPort());
    const QByteArray baRequest = clServer.baRequest();
    EXPECT_TRUE(baRequest.startsWith("POST /qkServerDB/EnumerateTables.php? HTTP/1.")) << baRequest.constData();
    EXPECT_TRUE(baRequest.contains("\r\nContent-Length : 6\r\n")) << baRequest.constData();
    EXPECT_TRUE(baRequest.contains("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
    EXPECT_TRUE(baRequest.endsWith("\r\n\r\nuid=38"));
    EXPECT_EQ(clOutcome.clFields, (QStringList{QStringLiteral("5"), QStringLiteral("1234"), QStringLiteral("5")}));
    EXPECT_EQ(clOutcome.clStrLog, QStringLiteral("Verbinde mit \"http://127.0.0.1:%1\"\r\nHole Informationen über verfügbare Datensichten vom Datenserver\r\nOk.\r\n\r\n")
                                      .arg(clServer.usPort()));
}

TEST(CDataServerClientTest, TheRepliesOfTheServer)
{
    const struct {
        const char* pszCase;
        QByteArray baAnswer;
        const char* pszError;  // a part of the error text; "" for none
    } aclCases[] = {
        {"error field", baReply(QByteArray("Zugriff verweigert<BR><b>bitte anmelden</b>\0", 44)), "Zugriff verweigert\r\nbitte anmelden"},
        {"empty", baReply(QByteArray()), "Kein Ergebnis"},
        {"not found", baReply("nichts", "404 Not Found"), "Fehlermeldung vom Datenserver :\r\n404 Not Found"},
        {"too long", baReply(QByteArray("OK\0", 3) + QByteArray(CDataServerClient::s_iMaxReplyBytes, '7')), "Die Antwort des Datenservers ist zu lang."},
        {"cut off", baReply(QByteArray("OK\0" "5\0", 5)).replace("Content-Length: 5", "Content-Length: 50"), "Fehler beim Senden eines Befehls"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        CResponder clServer(clCase.baAnswer);
        const Outcome clOutcome = clEnumerate(clServer.usPort());
        EXPECT_TRUE(clOutcome.clStrError.startsWith(QStringLiteral("Fehler beim Senden eines Befehls an den Datenserver"))) << clOutcome.clStrError.toStdString();
        EXPECT_TRUE(clOutcome.clStrError.contains(QString::fromUtf8(clCase.pszError))) << clOutcome.clStrError.toStdString();
        EXPECT_FALSE(clOutcome.clStrError.contains(QStringLiteral("<b>")));
    }
}

TEST(CDataServerClientTest, ACancelEndsARunTheServerLeavesWaiting)
{
    CResponder clServer(QByteArray(), true);
    CInternetSession clSession(QStringLiteral("Telluvo! Datensicht-Synchronisierung"));
    QString clStrError;
    std::thread clWorker([&] {
        try {
            CDataServerClient::clEnumerate(clSession, QStringLiteral("127.0.0.1"), clServer.usPort(), [](const QString&) {});
        } catch (const CPellmoorException& e) {
            clStrError = e.cStrGetFullText();
        }
    });
    clServer.baRequest();  // the request is there; the reply never comes
    clSession.vCancel();
    clWorker.join();
    EXPECT_TRUE(clStrError.startsWith(QStringLiteral("Fehler beim Senden eines Befehls an den Datenserver"))) << clStrError.toStdString();
}

TEST(CDataServerClientTest, RepliesMergeIntoTheLocalEntries)
{
    std::vector<CSyncEntry> clEntries{{QStringLiteral("Kunden"), QStringLiteral("???"), 5, -1}, {QStringLiteral("Artikel"), QStringLiteral("???"), 7, -1}};
    SyncEntries::vMerge(clEntries, {QStringLiteral("5"), QStringLiteral("1234"), QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("-3x"),
                                    QStringLiteral("0"), QStringLiteral("11")});
    ASSERT_EQ(clEntries.size(), 3u);
    EXPECT_EQ(clEntries[0].clColumns(), (QStringList{QStringLiteral("5"), QStringLiteral("Kunden"), QStringLiteral("1234"), QStringLiteral("R-H")}));
    EXPECT_EQ(clEntries[1].clColumns(),
              (QStringList{QStringLiteral("7"), QStringLiteral("Artikel"), QStringLiteral("(Server-seitig nicht vorhanden)"), QStringLiteral("???")}));
    EXPECT_EQ(clEntries[2].clColumns(), (QStringList{QStringLiteral("9"), QStringLiteral("(Lokal nicht vorhanden)"), QStringLiteral("-3"), QStringLiteral("???")}));
    // "OK" alone: every local entry is missing on the server; an id of 0 shows no id.
    std::vector<CSyncEntry> clAlone{{QStringLiteral("Leer"), QStringLiteral("???"), 0, 3}};
    SyncEntries::vMerge(clAlone, {});
    EXPECT_EQ(clAlone[0].clColumns(), (QStringList{QString(), QStringLiteral("Leer"), QStringLiteral("(Server-seitig nicht vorhanden)"), QStringLiteral("RW-")}));
}
