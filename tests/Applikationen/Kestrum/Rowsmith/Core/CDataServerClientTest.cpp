// The data server exchange against a responder on loopback that records the
// request and answers in small packets: the request's form, the reply cases
// of the synchronisation (entries merged, error fields made readable, empty,
// a status other than 200, cut off, too long) and a run cancelled while the
// server keeps silent.
#include "Applikationen/Kestrum/Rowsmith/Core/CDataServerClient.h"
#include "Applikationen/Kestrum/Rowsmith/Core/CSyncEntry.h"

#include "Exception/CPellmoorException.h"
#include "Platform/Internet/CInternetSession.h"
#include "Applikationen/Kestrum/Rowsmith/support/CDataServerResponder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// What one run leaves behind. After a failure clFields is still empty, because the assignment is
// not reached, while the log keeps what was written up to then.
struct Outcome {
    QStringList clFields;
    QString clStrError;
    QString clStrLog;
};

// Runs one exchange with the responder on the given port and turns an exception into text, so that
// a test can check success and failure in the same way.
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
    // The length is given because the reply contains zero bytes, at which a plain C string would
    // end: 3 + 2 + 5 + 2 makes 12. The literals are split so that a digit after \0 is not read as
    // part of an octal escape.
    CDataServerResponder clServer(baReply(QByteArray("OK\0" "5\0" "1234\0" "5\0", 12)));
    const Outcome clOutcome = clEnumerate(clServer.usPort());
    const QByteArray baRequest = clServer.baRequest();
    EXPECT_TRUE(baRequest.startsWith("POST /qkServerDB/EnumerateTables.php? HTTP/1.")) << baRequest.constData();
    // The blank before the colon belongs to the expected form of the request. The 6 is the length
    // of the body, uid=38.
    EXPECT_TRUE(baRequest.contains("\r\nContent-Length : 6\r\n")) << baRequest.constData();
    EXPECT_TRUE(baRequest.contains("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
    EXPECT_TRUE(baRequest.endsWith("\r\n\r\nuid=38"));
    // The leading OK only marks success and is not handed on; the fields after it come back in
    // their order.
    EXPECT_EQ(clOutcome.clFields, (QStringList{QStringLiteral("5"), QStringLiteral("1234"), QStringLiteral("5")}));
    EXPECT_EQ(clOutcome.clStrLog, QStringLiteral("Verbinde mit \"http://127.0.0.1:%1\"\r\nHole Informationen über verfügbare Datensichten vom Datenserver\r\nOk.\r\n\r\n")
                                      .arg(clServer.usPort()));
}

TEST(CDataServerClientTest, TheRepliesOfTheServer)
{
    // Each reply breaks in its own way. The error text takes 44 bytes with its closing zero. The
    // long reply exceeds the limit by the three bytes of its OK field. The cut one announces 50
    // bytes and delivers 5, so the end of the connection comes before the end of the body.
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
        // A new responder for each case, so no reply or connection is left over from the one
        // before.
        CDataServerResponder clServer(clCase.baAnswer);
        const Outcome clOutcome = clEnumerate(clServer.usPort());
        // Whatever the cause, the text opens with the same general sentence; the particular cause
        // is looked for behind it.
        EXPECT_TRUE(clOutcome.clStrError.startsWith(QStringLiteral("Fehler beim Senden eines Befehls an den Datenserver"))) << clOutcome.clStrError.toStdString();
        EXPECT_TRUE(clOutcome.clStrError.contains(QString::fromUtf8(clCase.pszError))) << clOutcome.clStrError.toStdString();
        // Markup from the server does not reach the user: <BR> has become a line break and the
        // bold tags are gone.
        EXPECT_FALSE(clOutcome.clStrError.contains(QStringLiteral("<b>")));
    }
}

TEST(CDataServerClientTest, ACancelEndsARunTheServerLeavesWaiting)
{
    // With true the responder takes the request but sends nothing, so the run stays waiting for a
    // reply.
    CDataServerResponder clServer(QByteArray(), true);
    // The session is made outside the worker because this thread has to cancel it while the worker
    // is using it.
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
    // Cancelled only after the request has arrived, so that it meets a run that is waiting for its
    // reply and not one that has yet to send.
    clSession.vCancel();
    // That join returns at all shows that the cancel ended the wait. It also orders the threads:
    // clStrError is written by the worker and read only after this point, so it needs no lock.
    clWorker.join();
    EXPECT_TRUE(clStrError.startsWith(QStringLiteral("Fehler beim Senden eines Befehls an den Datenserver"))) << clStrError.toStdString();
}

TEST(CDataServerClientTest, RepliesMergeIntoTheLocalEntries)
{
    std::vector<CSyncEntry> clEntries{{QStringLiteral("Kunden"), QStringLiteral("???"), 5, -1}, {QStringLiteral("Artikel"), QStringLiteral("???"), 7, -1}};
    // The fields are taken in threes: id, count and rights. 5 meets the local Kunden, 9 is known
    // only to the server, and the single 11 at the end is no full group and is dropped. Hence
    // three entries, not four.
    SyncEntries::vMerge(clEntries, {QStringLiteral("5"), QStringLiteral("1234"), QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("-3x"),
                                    QStringLiteral("0"), QStringLiteral("11")});
    ASSERT_EQ(clEntries.size(), 3u);
    // The rights are shown by bits: 1 gives R, 2 gives W and 4 gives H. So 5 reads as R-H, and the
    // 3 further down as RW-.
    EXPECT_EQ(clEntries[0].clColumns(), (QStringList{QStringLiteral("5"), QStringLiteral("Kunden"), QStringLiteral("1234"), QStringLiteral("R-H")}));
    EXPECT_EQ(clEntries[1].clColumns(),
              (QStringList{QStringLiteral("7"), QStringLiteral("Artikel"), QStringLiteral("(Server-seitig nicht vorhanden)"), QStringLiteral("???")}));
    EXPECT_EQ(clEntries[2].clColumns(), (QStringList{QStringLiteral("9"), QStringLiteral("(Lokal nicht vorhanden)"), QStringLiteral("-3"), QStringLiteral("???")}));
    // "OK" alone: every local entry is missing on the server; an id of 0 shows no id.
    std::vector<CSyncEntry> clAlone{{QStringLiteral("Leer"), QStringLiteral("???"), 0, 3}};
    SyncEntries::vMerge(clAlone, {});
    EXPECT_EQ(clAlone[0].clColumns(), (QStringList{QString(), QStringLiteral("Leer"), QStringLiteral("(Server-seitig nicht vorhanden)"), QStringLiteral("RW-")}));
}
