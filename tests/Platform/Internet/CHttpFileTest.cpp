/*
 * Sends HTTP requests to a local responder that gives a fixed reply and records what it received.
 * A session gives a connection, the connection opens a request, and the request gets its headers,
 * is sent and only then read for status and body. The tests compare the bytes on the wire with
 * what was asked for, read a 404 as an ordinary reply, and make sure that malformed requests throw
 * before anything reaches the responder.
 */
#include "HttpTestSupport.h"
#include "TransferBytes.h"

#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CHttpConnection.h"
#include "Platform/Internet/CHttpFile.h"
#include "Platform/Internet/CInternetSession.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Counts matches line by line and without regard to case. HTTP lines end in CR LF, so a pattern
// that checks a value to its end has to spell out \r before the $. Latin-1 maps each byte to one
// character, so a binary body does no harm.
qsizetype iCountLines(const QByteArray& baRequest, const char* pszPattern)
{
    return QString::fromLatin1(baRequest).count(QRegularExpression(QString::fromLatin1(pszPattern),
                                                                   QRegularExpression::CaseInsensitiveOption
                                                                       | QRegularExpression::MultilineOption));
}

} // namespace

TEST(CHttpFile, TheRequestGoesOutAsWrittenAndTheReplyComesInPieces)
{
    // A hundred times the size of the read buffer below, so the body can't arrive in a single
    // iRead() call.
    const QByteArray baReplyBody = baTestBytes(100000);
    CHttpResponder clResponder("HTTP/1.1 200 OK\r\n", baReplyBody);
    CInternetSession clSession(QStringLiteral("Telluvo! Datensicht-Synchronisierung"), EInternetAccess::eDirect);
    std::unique_ptr<CHttpConnection> pclHttp = clSession.pclGetHttpConnection(QStringLiteral("127.0.0.1"), clResponder.usPort());
    std::unique_ptr<CHttpFile> pclRequest = pclHttp->pclOpenRequest(QStringLiteral("POST"), QStringLiteral("/qkServerDB/EnumerateTables.php?"));
    // The length 3 is given because the data starts with a NUL, at which the literal would
    // otherwise end. The whole body has 12 + 3 = 15 bytes.
    const QByteArray baBody = QByteArray("uid=38&data=") + QByteArray("\0\x01\xff", 3);
    // The blank before the colon must go out as written. One call may carry several header lines,
    // separated by CR LF.
    pclRequest->vAddRequestHeaders(QStringLiteral("Content-Length : %1\r\nContent-Type: application/x-www-form-urlencoded").arg(baBody.size()));
    pclRequest->vSendRequest(baBody);
    EXPECT_EQ(pclRequest->iGetStatusCode(), 200);
    EXPECT_EQ(pclRequest->cStrGetStatusText(), QStringLiteral("OK"));

    QByteArray baReply;
    char acPiece[1000];
    // A piece may be shorter than the buffer, so only the returned count is appended; 0 marks the
    // end of the body.
    for (qint64 iRead; (iRead = pclRequest->iRead(acPiece, sizeof acPiece)) > 0;) {
        EXPECT_LE(iRead, qint64(sizeof acPiece));
        baReply.append(acPiece, qsizetype(iRead));
    }
    EXPECT_EQ(baReply, baReplyBody);

    ASSERT_EQ(clResponder.abaRequests().size(), 1);
    const QByteArray baRequest = clResponder.abaRequests().first();
    EXPECT_TRUE(baRequest.startsWith("POST /qkServerDB/EnumerateTables.php? HTTP/1.1\r\n")) << baRequest.toStdString();
    EXPECT_TRUE(baRequest.contains(QByteArray("\r\nContent-Length : ") + QByteArray::number(baBody.size()) + "\r\n"));
    // The pattern stops before the colon, so it would also find a second Content-Length in the
    // usual spelling, added beside the caller's own.
    EXPECT_EQ(iCountLines(baRequest, "^content-length"), 1) << baRequest.toStdString();
    EXPECT_EQ(iCountLines(baRequest, "^content-type: application/x-www-form-urlencoded\r$"), 1);
    EXPECT_EQ(iCountLines(baRequest, "^user-agent: Telluvo! Datensicht-Synchronisierung\r$"), 1);
    EXPECT_EQ(iCountLines(baRequest, "^host: "), 1);
    // The caller set neither header, so neither may be added on the way.
    EXPECT_EQ(iCountLines(baRequest, "^(accept|expect):"), 0);
    EXPECT_TRUE(baRequest.endsWith("\r\n\r\n" + baBody));
}

TEST(CHttpFile, TheStatusOfARefusalAndItsTextArrive)
{
    CHttpResponder clResponder("HTTP/1.1 404 Nicht gefunden hier\r\n", "weg");
    CInternetSession clSession(QStringLiteral("Testagent"), EInternetAccess::eDirect);
    // The connection is a temporary that is gone after this statement; the request has to work
    // without it.
    std::unique_ptr<CHttpFile> pclRequest =
        clSession.pclGetHttpConnection(QStringLiteral("127.0.0.1"), clResponder.usPort())->pclOpenRequest(QStringLiteral("GET"), QStringLiteral("/x"));
    pclRequest->vSendRequest();
    EXPECT_EQ(pclRequest->iGetStatusCode(), 404);
    EXPECT_EQ(pclRequest->cStrGetStatusText(), QStringLiteral("Nicht gefunden hier"));
    char acReply[16];
    // The body "weg" has 3 bytes and the buffer 16: the first call returns what there is, the
    // second reports the end.
    EXPECT_EQ(pclRequest->iRead(acReply, sizeof acReply), 3);
    EXPECT_EQ(pclRequest->iRead(acReply, sizeof acReply), 0);
    EXPECT_TRUE(clResponder.abaRequests().first().startsWith("GET /x HTTP/1.1\r\n"));
}

TEST(CHttpFile, RequestsThatCannotBeSentAreRefused)
{
    CHttpResponder clResponder("HTTP/1.1 200 OK\r\n");
    CInternetSession clSession(QStringLiteral("Testagent"), EInternetAccess::eDirect);
    std::unique_ptr<CHttpConnection> pclHttp = clSession.pclGetHttpConnection(QStringLiteral("127.0.0.1"), clResponder.usPort());
    struct Case {
        const char* pszWhat;
        QString clStrVerb;
        QString clStrObject;
    };
    // The request line is divided by blanks and ended by CR LF. A blank or line break in the path,
    // or a blank in the verb, would change its meaning; the first case would smuggle in a header
    // line of its own.
    const Case aCases[] = {
        {"a path with a line break", QStringLiteral("GET"), QStringLiteral("/a\r\nX-Injected: 1")},
        {"a path with a blank", QStringLiteral("GET"), QStringLiteral("/a b")},
        {"a path without its slash", QStringLiteral("GET"), QStringLiteral("a")},
        {"a verb that is not a word", QStringLiteral("GET /b"), QStringLiteral("/a")},
    };
    for (const Case& c : aCases) {
        try {
            // Opening alone has to throw; if it returns, the next line records the failure and the
            // loop goes on with the next case.
            pclHttp->pclOpenRequest(c.clStrVerb, c.clStrObject);
            ADD_FAILURE() << c.pszWhat;
        } catch (const CGetInternetException& e) {
            EXPECT_EQ(e.ulGetCode(), 12005u) << c.pszWhat;
        }
    }
    std::unique_ptr<CHttpFile> pclRequest = pclHttp->pclOpenRequest(QStringLiteral("GET"), QStringLiteral("/a"));
    // Adding the header is not refused, only sending it: the lone CR is found in vSendRequest(),
    // with a different code than for a bad path.
    pclRequest->vAddRequestHeaders(QStringLiteral("X-Eins: 1\rX-Zwei: 2"));
    try {
        pclRequest->vSendRequest();
        ADD_FAILURE() << "a header line with a lone CR went out";
    } catch (const CGetInternetException& e) {
        EXPECT_EQ(e.ulGetCode(), 12153u);
    }
    // Holds for all five attempts, the four bad openings and the bad header: nothing was sent
    // before the refusal.
    EXPECT_TRUE(clResponder.abaRequests().isEmpty());
}
