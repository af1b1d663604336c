// The request engine on a real port of 127.0.0.1, driven by curl and by raw sockets.
#include "Portwarden/WebServer/CRequestHost.h"
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QNetworkInterface>
#include <QProcess>
#include <QTcpSocket>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Checks what the request engine answers for files, folders, programs, links and malformed
// requests, and what it asks of the requester behind a port. A typical test writes files below a
// temporary root, opens a port on a record for that root, sends requests and compares the answer.
// The fixture keeps two records: m_clRequester lists the paths the engine asked to have brought up
// to date, in order, and m_clHits holds the requests that were logged. Some tests make the
// requester hold its answers or hook into its calls, to look at the engine between request and
// answer. The host name rules are also tested directly, without a socket.
class CAsyncSocketBodyTest : public EngineFixture {};

// Fixes the headers as clients see them: "<html>hello</html>" is 6 + 5 + 7 = 18 bytes, hence the
// Content-length. The file name has a space so that the percent-decoding of the path is covered as
// well.
TEST_F(CAsyncSocketBodyTest, ServesAFileWithTheServersHeaders)
{
    writeFile("root/a b.htm", "<html>hello</html>");
    const unsigned uiPort = openPort(clRecord());
    const CurlResult clGet = runCurl({url(uiPort, "/a%20b.htm")});
    ASSERT_EQ(clGet.iExitCode, 0) << clGet.clErr.constData();
    EXPECT_EQ(clGet.clStatusLine(), "HTTP/1.0 200 OK");
    EXPECT_EQ(clGet.clHeader("Server"), "MS-MFC-HttpSvr/1.0");
    EXPECT_THAT(clGet.clHeader("Date").toStdString(), ::testing::MatchesRegex("[A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} GMT"));
    EXPECT_EQ(clGet.clHeader("Content-type"), "text/html");
    EXPECT_EQ(clGet.clHeader("Content-length"), "18");
    EXPECT_FALSE(clGet.clHeader("Last-Modified").isEmpty());
    EXPECT_EQ(clGet.clBody(), "<html>hello</html>");
    // The exact spelling of the header lines.
    EXPECT_THAT(clGet.clOut.toStdString(), HasSubstr("\r\nContent-type: text/html\r\nContent-length: 18\r\n"));

    // With -I curl sends HEAD. The length must still be the 18 bytes a GET would deliver although
    // no body follows, and the requester is asked again: two requests give two entries, both with
    // the decoded path.
    const CurlResult clHead = runCurl({"-I", url(uiPort, "/a%20b.htm")});
    EXPECT_EQ(clHead.clStatusLine(), "HTTP/1.0 200 OK");
    EXPECT_EQ(clHead.clHeader("Content-length"), "18");
    EXPECT_EQ(clHead.clBody(), "");
    EXPECT_THAT(m_clRequester.m_clStrAryEnsured, ElementsAre("/a b.htm", "/a b.htm"));
}

// The charset in Content-type must fit the bytes of the page, or umlauts show up garbled in the
// browser. A charset the page declares itself goes before what its bytes suggest.
TEST_F(CAsyncSocketBodyTest, APageBeyondAsciiNamesTheCharsetItsBytesAreIn)
{
    // FC DF 80 is not valid UTF-8, so ansi.htm is expected as windows-1252, while the bytes of
    // utf8.htm are valid. The bytes of declared.htm would pass as UTF-8 too, but its meta tag
    // decides. Pure ASCII gets no charset, and neither does the image despite its FF byte. The
    // literals are split before the "e" because a hex escape would otherwise take that letter as a
    // further digit.
    const struct {
        const char* pszFile;
        QByteArray clBytes;
        QByteArray clType;
    } aCases[] = {
        {"utf8.htm", "<p>Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC</p>", "text/html; charset=utf-8"},
        {"ansi.htm", "<p>Gr\xFC\xDF" "e \x80</p>", "text/html; charset=windows-1252"},
        {"bom.htm", "\xEF\xBB\xBF<p>x</p>", "text/html; charset=utf-8"},
        {"declared.htm", "<meta charset=windows-1252><p>\xC3\xBC</p>", "text/html; charset=windows-1252"},
        {"ascii.htm", "<p>Hallo</p>", "text/html"},
        {"bild.gif", "GIF89a\xFF", "image/gif"},
    };
    for (const auto& c : aCases)
        writeFile(QStringLiteral("root/%1").arg(QLatin1String(c.pszFile)), c.clBytes);
    const unsigned uiPort = openPort(clRecord());
    for (const auto& c : aCases) {
        const CurlResult clGet = runCurl({url(uiPort, QStringLiteral("/%1").arg(QLatin1String(c.pszFile)))});
        ASSERT_EQ(clGet.iExitCode, 0) << clGet.clErr.constData();
        EXPECT_EQ(clGet.clHeader("Content-type"), c.clType) << c.pszFile;
        EXPECT_EQ(clGet.clBody(), c.clBytes) << c.pszFile;
    }
    // A page written anew is judged anew.
    writeFile(QStringLiteral("root/ascii.htm"), "<p>K\xC3\xB6ln und mehr</p>");
    // The name is the same as in the loop above, where the type had no charset. The new text
    // differs in length as well as content, 21 bytes against 12.
    EXPECT_EQ(runCurl({url(uiPort, "/ascii.htm")}).clHeader("Content-type"), "text/html; charset=utf-8");
}

TEST_F(CAsyncSocketBodyTest, OnlyRequestsForThisServersOwnHostAreAnswered)
{
    writeFile("root/page.htm", "page");
    const unsigned uiPort = openPort(clRecord());
    const QByteArray clPort = QByteArray::number(uiPort);
    struct Case {
        QByteArray clHostLine;   // empty: no Host header
        QByteArray clStatusLine;
    };
    // A missing Host header is accepted, as HTTP/1.0 does not require one, but an empty one is
    // refused. "localhost" without a port means 80 and so does not match. Putting a 1 before the
    // real port, such as 18081 for 8081, shows that the whole number counts and not just its end.
    const Case aCases[] = {
        {"", "HTTP/1.0 200 OK"},
        {"Host: localhost:" + clPort, "HTTP/1.0 200 OK"},
        {"Host: LocalHost:" + clPort, "HTTP/1.0 200 OK"},
        {"Host: 127.0.0.1:" + clPort, "HTTP/1.0 200 OK"},
        {"Host: [::1]:" + clPort, "HTTP/1.0 200 OK"},
        {"Host: evil.example:" + clPort, "HTTP/1.0 403 Forbidden"},
        {"Host: localhost.evil.example:" + clPort, "HTTP/1.0 403 Forbidden"},
        {"Host: localhost", "HTTP/1.0 403 Forbidden"},   // port 80
        {"Host: localhost:1" + clPort, "HTTP/1.0 403 Forbidden"},
        {"Host: ", "HTTP/1.0 403 Forbidden"},
    };
    for (const Case& c : aCases) {
        // The line break is added only together with a header line. For the case without a header
        // the request line is followed directly by the empty line that ends the request.
        const QByteArray clHeaders = c.clHostLine.isEmpty() ? QByteArray() : c.clHostLine + "\r\n";
        const QByteArray clAnswer = rawRequest(uiPort, {"GET /page.htm HTTP/1.0\r\n" + clHeaders + "\r\n"});
        EXPECT_EQ(clAnswer.left(clAnswer.indexOf("\r\n")), c.clStatusLine) << c.clHostLine.constData();
    }
    // A page of another site gets neither the file nor a regeneration.
    EXPECT_EQ(m_clRequester.m_clStrAryEnsured.size(), 5);
}

// Calls the host and origin checks directly, with listen addresses and ports that the socket tests
// do not open.
TEST(CRequestHost, ListenAddressTable)
{
    struct Case {
        const char* pszListen;
        const char* pszHost;
        bool fOwn;
    };
    // A specific listen address accepts itself and not its neighbour. A loopback listener also
    // accepts the other loopback spellings, [::1] and localhost. A second ":81" makes the text
    // malformed, so it is refused.
    const Case aCases[] = {
        {"192.168.1.5", "192.168.1.5:81", true},   {"192.168.1.5", "192.168.1.6:81", false},
        {"fe80::1", "[fe80::1]:81", true},         {"127.0.0.1", "[::1]:81", true},
        {"127.0.0.1", "localhost:81", true},       {"127.0.0.1", "localhost:81:81", false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CRequestHost::fIsOwnHost(c.pszHost, QHostAddress(c.pszListen), 81), c.fOwn) << c.pszHost;
    // Without a port in the text 80 is assumed, so the same "localhost" is right for a server on
    // 80 and wrong for one on 81.
    EXPECT_TRUE(CRequestHost::fIsOwnHost("localhost", QHostAddress::LocalHost, 80));
    // The same text asked again answers for the port and address asked now.
    EXPECT_FALSE(CRequestHost::fIsOwnHost("localhost", QHostAddress::LocalHost, 81));
    // The same pair of calls for the address: equal text and port, but the listen address changes,
    // so an answer remembered by the text alone would fail here.
    EXPECT_TRUE(CRequestHost::fIsOwnHost("10.0.0.1:81", QHostAddress("10.0.0.1"), 81));
    EXPECT_FALSE(CRequestHost::fIsOwnHost("10.0.0.1:81", QHostAddress("10.0.0.2"), 81));
    // An origin is scheme, host and port and nothing else: https does not match this plain HTTP
    // server, a path behind the port is refused, and so is "null", which browsers send for pages
    // without a usable origin.
    EXPECT_TRUE(CRequestHost::fIsOwnOrigin("http://localhost:81", QHostAddress::LocalHost, 81));
    EXPECT_FALSE(CRequestHost::fIsOwnOrigin("https://localhost:81", QHostAddress::LocalHost, 81));
    EXPECT_FALSE(CRequestHost::fIsOwnOrigin("http://localhost:81/x", QHostAddress::LocalHost, 81));
    EXPECT_FALSE(CRequestHost::fIsOwnOrigin("null", QHostAddress::LocalHost, 81));

    // Listening on every address, the machine's own addresses name it; names
    // and addresses of other machines do not.
    for (const QHostAddress& clOwn : QNetworkInterface::allAddresses()) {
        // An IPv6 address needs brackets in a host text, since its own colons could not be told
        // from the one before the port.
        const QString clStrHost = clOwn.protocol() == QAbstractSocket::IPv6Protocol && clOwn.scopeId().isEmpty()
                                      ? QStringLiteral("[%1]:81").arg(clOwn.toString())
                                      : QStringLiteral("%1:81").arg(clOwn.toString());
        // Addresses with a scope id, such as link-local ones bound to an interface, are left out
        // of the check.
        if (clOwn.scopeId().isEmpty()) {
            EXPECT_TRUE(CRequestHost::fIsOwnHost(clStrHost.toLatin1(), QHostAddress::AnyIPv4, 81)) << clStrHost.toStdString();
        }
    }
    EXPECT_FALSE(CRequestHost::fIsOwnHost("example.com:81", QHostAddress::AnyIPv4, 81));
    EXPECT_FALSE(CRequestHost::fIsOwnHost("192.0.2.1:81", QHostAddress::AnyIPv4, 81));   // a documentation address
    EXPECT_FALSE(CRequestHost::fIsOwnHost("192.0.2.1:81", QHostAddress("10.0.0.1"), 81));
}

// The first root is searched with the whole path, a further root only with the last part of it.
TEST_F(CAsyncSocketBodyTest, FurtherRootsAreTriedWithTheFileNameOnly)
{
    writeFile("r2/x.gif", "GIF89a");
    writeFile("r2/sub/y.gif", "nested");
    CPortRecord clRec = clRecord();
    clRec.m_clStrAryRootDirectorys.append(path("r2"));
    const unsigned uiPort = openPort(clRec);
    // /sub/x.gif is not in the first root, so r2 is tried with x.gif and finds it. /sub/y.gif is
    // looked for as r2/y.gif, which does not exist; that r2/sub/y.gif does must not help, hence
    // the 404.
    EXPECT_EQ(runCurl({url(uiPort, "/sub/x.gif")}).clBody(), "GIF89a");
    EXPECT_EQ(runCurl({url(uiPort, "/sub/y.gif")}).clStatusLine(), "HTTP/1.0 404 Not Found");
}

// One port serves the whole table, so each case also shows that the bad requests before it left
// the server able to answer.
TEST_F(CAsyncSocketBodyTest, AnswersTheErrorStatusesOfBadRequests)
{
    writeFile("root/page.htm", "page");
    writeFile("root/prog.dll", "x");
    writeFile("root/.hidden.htm", "secret");
    writeFile("root/.git/config", "secret");
    writeFile("outside.txt", "outside");
    QDir().mkpath(path("root/sub"));
    // Both links lie inside the root but lead out of it: link.txt to a file beside the root,
    // linkdir to the folder that contains the root. A check of the path text alone would let them
    // through; the resolved target has to be compared.
    QFile::link(path("outside.txt"), path("root/link.txt"));
    QFile::link(path(""), path("root/linkdir"));
    // Opening a FIFO for reading normally blocks until a writer appears, and here none does. An
    // engine that simply opened it would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("root/pipe.htm")).constData(), 0600), 0);
    const unsigned uiPort = openPort(clRecord());
    struct Case {
        QByteArray clRequest;
        QByteArray clStatusLine;
    };
    // Dots and backslashes are tried both plain and percent-encoded, because a path that is
    // checked before decoding would pass. Names starting with a dot give 403 although the files
    // exist, also when only a folder on the way has the dot.
    const Case aCases[] = {
        {"DELETE /page.htm HTTP/1.0\r\n\r\n", "HTTP/1.0 501 Not Implemented"},
        {"GET /page.htm HTTP/1.0\r\nContent-Length: 5\r\n\r\nhello", "HTTP/1.0 501 Not Implemented"},
        {"POST /page.htm HTTP/1.0\r\n\r\n", "HTTP/1.0 501 Not Implemented"},
        {"POST /page.htm HTTP/1.0\r\nContent-Length: 2\r\n\r\nab", "HTTP/1.0 400 Bad Request"},
        {"POST /prog.dll HTTP/1.0\r\nContent-Length: 2\r\n\r\nab", "HTTP/1.0 501 Not Implemented"},
        {"GET /../outside.txt HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /%2e%2e/outside.txt HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /sub/%2E%2E/%2e%2e/outside.txt HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /..%5c..%5coutside.txt HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /sub\\..\\..\\outside.txt HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /page.htm%00.gif HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /link.txt HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /linkdir/outside.txt HTTP/1.0\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /missing.htm HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found"},
        {"GET /sub/missing/deeper.htm HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found"},
        {"GET /.hidden.htm HTTP/1.0\r\n\r\n", "HTTP/1.0 403 Forbidden"},
        {"GET /.git/config HTTP/1.0\r\n\r\n", "HTTP/1.0 403 Forbidden"},
        {"GET /sub/ HTTP/1.0\r\n\r\n", "HTTP/1.0 403 Forbidden"},   // listings are off
        {"GET /pipe.htm HTTP/1.0\r\n\r\n", "HTTP/1.0 503 Service Unavailable"},   // no regular file: never waited for
        {"\r\n", "HTTP/1.0 501 Not Implemented"},
        {"garbage\r\n\r\n", "HTTP/1.0 501 Not Implemented"},
    };
    for (const Case& c : aCases) {
        const QByteArray clAnswer = rawRequest(uiPort, {c.clRequest});
        EXPECT_EQ(clAnswer.left(clAnswer.indexOf("\r\n")), c.clStatusLine) << c.clRequest.constData();
        // Error answers end with the empty line and have no body.
        EXPECT_TRUE(clAnswer.endsWith("\r\n\r\n")) << c.clRequest.constData();
        // "outside" is both the content of the file and part of its name, so this catches a leaked
        // file as well as an answer that repeats the requested path.
        EXPECT_FALSE(clAnswer.contains("outside")) << c.clRequest.constData();
    }
}

// The counterpart of the refused links above: what counts is where a link ends, not that it is
// one.
TEST_F(CAsyncSocketBodyTest, LinksThatStayInsideTheRootAreFollowed)
{
    writeFile("root/sub/page.htm", "inner");
    QFile::link(path("root/sub/page.htm"), path("root/alias.htm"));
    QFile::link(path("root/sub"), path("root/subalias"));
    QFile::link(path("root/subalias"), path("root/sub/back"));   // a chain of links, still inside
    const unsigned uiPort = openPort(clRecord());
    // /sub/back/page.htm goes from back to subalias and from there to sub, so it ends at
    // root/sub/page.htm. The links form a loop, but a request path passes through it only as often
    // as it names back.
    for (const char* pszPath : {"/alias.htm", "/subalias/page.htm", "/sub/back/page.htm"})
        EXPECT_EQ(runCurl({url(uiPort, pszPath)}).clBody(), "inner") << pszPath;
}

// TCP keeps no message boundaries, so the engine must collect input until the empty line. The cuts
// lie within the path and within a header name, where handling a piece by itself would give a
// wrong file or lose the header.
TEST_F(CAsyncSocketBodyTest, ARequestInPiecesIsReadWhole)
{
    writeFile("root/page.htm", "page");
    const unsigned uiPort = openPort(clRecord());
    const QByteArray clAnswer = rawRequest(uiPort, {"GET /pa", "ge.htm HTTP/1.0\r\nUser-Ag", "ent: x\r\n\r\n"});
    EXPECT_THAT(clAnswer.toStdString(), StartsWith("HTTP/1.0 200 OK\r\n"));
    EXPECT_TRUE(clAnswer.endsWith("\r\n\r\npage"));
    ASSERT_EQ(m_clHits.m_aclHits.size(), 1);
    // Sent as "User-Agent" and asked for in lower case: the lookup must ignore case.
    EXPECT_EQ(m_clHits.m_aclHits[0]->clGetHeader("user-agent"), "x");
    EXPECT_EQ(m_clHits.m_aclHits[0]->m_iStatus, 200);
}

// Covers a folder with and without the closing slash. With both documents present default.htm goes
// before index.htm, and a default program gets a "?" appended to its address.
TEST_F(CAsyncSocketBodyTest, AFolderRedirectsToItsDefaultDocumentOrProgram)
{
    writeFile("root/docs/index.htm", "i");
    writeFile("root/docs/default.htm", "d");
    writeFile("root/progs/default.bat", "#!/bin/sh\n");
    const unsigned uiPort = openPort(clRecord());
    const CurlResult clDocs = runCurl({url(uiPort, "/docs")});
    EXPECT_EQ(clDocs.clStatusLine(), "HTTP/1.0 302 Redirection");
    EXPECT_EQ(clDocs.clHeader("Location"), QStringLiteral("http://localhost:%1/docs/default.htm").arg(uiPort).toUtf8());
    EXPECT_EQ(clDocs.clBody(), "");
    EXPECT_EQ(runCurl({url(uiPort, "/progs/")}).clHeader("Location"),
              QStringLiteral("http://localhost:%1/progs/default.bat?").arg(uiPort).toUtf8());
}

// The path is split behind the program file: /prog.exe/extra/info gives the file root/prog.exe and
// the path info /extra/info. The requester is asked first for the whole path and then for the path
// info by itself.
TEST_F(CAsyncSocketBodyTest, PathInfoBehindAProgramIsKeptAndBroughtUpToDate)
{
    writeFile("root/prog.exe", "binary");
    const unsigned uiPort = openPort(clRecord());
    EXPECT_EQ(runCurl({url(uiPort, "/prog.exe/extra/info")}).clBody(), "binary");
    EXPECT_THAT(m_clRequester.m_clStrAryEnsured, ElementsAre("/prog.exe/extra/info", "/extra/info"));
    ASSERT_EQ(m_clHits.m_aclHits.size(), 1);
    EXPECT_EQ(m_clHits.m_aclHits[0]->m_clStrPathInfo, "/extra/info");
    EXPECT_EQ(m_clHits.m_aclHits[0]->m_clStrFilePath, path("root/prog.exe"));
}

// The number in an init call names the info file to ask for: init(12) leads to qkDB12_inf.sdb. The
// requests follow the order of the calls in the page.
TEST_F(CAsyncSocketBodyTest, DataViewsAPageInitialisesAreBroughtUpToDate)
{
    // The second call lies across the first block boundary of the transfer.
    QByteArray clPage = "<script>x.init(12);</script>";
    // The first script has 28 bytes, so 65536 - 28 - 4 = 65504 spaces bring the text to 65532.
    // "y.in" fills the block to exactly 65536 and "it(7);" starts the next one. A search that
    // looks at each block separately would miss this call.
    clPage += QByteArray(64 * 1024 - clPage.size() - 4, ' ') + "y.in" + "it(7);";
    writeFile("root/views.htm", clPage);
    const unsigned uiPort = openPort(clRecord());
    EXPECT_EQ(runCurl({url(uiPort, "/views.htm")}).clBody(), clPage);
    EXPECT_THAT(m_clRequester.m_clStrAryEnsured, ElementsAre("/views.htm", "qkDB12_inf.sdb", "qkDB7_inf.sdb"));
}

// The order matters to the browser: once it has the script it may fetch the info file at once, so
// that file must be up to date before the script leaves the server.
TEST_F(CAsyncSocketBodyTest, ThePageThatInitialisesADataViewGoesOutBehindItsInfoFile)
{
    const QByteArray clPage = "<script>x.init(12);</script>";
    writeFile("root/view.htm", clPage);
    const unsigned uiPort = openPort(clRecord());
    QTcpSocket clSocket;
    clSocket.connectToHost(QHostAddress::LocalHost, quint16(uiPort));
    ASSERT_TRUE(waitFor([&] { return clSocket.state() == QAbstractSocket::ConnectedState; }));
    // What the client has been sent when the requester is asked for the info file.
    QByteArray clSentBefore;
    // The hook refers to locals of this test, so it may run only while the test body does; the
    // wait for the disconnect below keeps the request within that time.
    m_clRequester.m_fnOnEnsure = [&](const QString& clStrPath) {
        if (clStrPath != "qkDB12_inf.sdb")
            return;
        char aBuffer[4096];
        // MSG_PEEK leaves the bytes in place for the socket's own reading later, and MSG_DONTWAIT
        // keeps the hook from blocking the test. With nothing there recv returns -1, which the
        // next line turns into an empty text.
        const ssize_t iPeeked = ::recv(int(clSocket.socketDescriptor()), aBuffer, sizeof aBuffer, MSG_PEEK | MSG_DONTWAIT);
        clSentBefore = QByteArray(aBuffer, qsizetype(qMax<ssize_t>(0, iPeeked)));
    };
    clSocket.write("GET /view.htm HTTP/1.0\r\n\r\n");
    QByteArray clAnswer;
    // The server closes the connection after its answer, so the disconnect marks the end of the
    // data.
    ASSERT_TRUE(waitFor([&] {
        clAnswer += clSocket.readAll();
        return clSocket.state() == QAbstractSocket::UnconnectedState;
    }));
    clAnswer += clSocket.readAll();
    EXPECT_THAT(m_clRequester.m_clStrAryEnsured, ElementsAre("/view.htm", "qkDB12_inf.sdb"));
    // Only the script is looked for, so headers sent earlier would be allowed.
    EXPECT_THAT(clSentBefore.toStdString(), Not(HasSubstr("init(12)")));
    EXPECT_TRUE(clAnswer.endsWith("\r\n\r\n" + clPage));
}

// 300000 bytes are more than four blocks of 65536. The 26 letters do not divide a block evenly,
// 65536 leaves 16, so blocks start at different letters and a swapped or repeated one shows.
TEST_F(CAsyncSocketBodyTest, ALargeFileArrivesWhole)
{
    QByteArray clData;
    for (int i = 0; i < 300000; ++i)
        clData.append(char('a' + i % 26));
    writeFile("root/big.txt", clData);
    const unsigned uiPort = openPort(clRecord());
    const CurlResult clGet = runCurl({url(uiPort, "/big.txt")});
    EXPECT_EQ(clGet.clHeader("Content-length"), "300000");
    EXPECT_EQ(clGet.clBody(), clData);
}

// A requester may take long to bring a file up to date. The engine must not block on it, or one
// slow page would stop the other ports too.
TEST_F(CAsyncSocketBodyTest, OtherConnectionsAreServedWhileTheRequesterWorks)
{
    writeFile("root/page.htm", "page");
    m_clRequester.m_fHoldAnswers = true;
    const unsigned uiPort = openPort(clRecord());
    CPortRecord clOther = clRecord();
    // Without a requester there is nobody to ask, so this port can serve the same file at once.
    clOther.m_hRequester = 0;
    const unsigned uiOther = openPort(clOther);
    // Started as a separate process because runCurl returns only with the finished answer, which
    // is being held back here.
    QProcess clSlow;
    clSlow.start("curl", {"-s", url(uiPort, "/page.htm")});
    ASSERT_TRUE(waitFor([&] { return m_clRequester.m_clStrAryEnsured.size() == 1; }));
    // While the requester has not answered, the other port answers.
    EXPECT_EQ(runCurl({url(uiOther, "/page.htm")}).clBody(), "page");
    // The first client must still be waiting; otherwise the answer on the other port would prove
    // nothing.
    EXPECT_EQ(clSlow.state(), QProcess::Running);
    m_clRequester.vAnswerHeld();
    ASSERT_TRUE(waitFor([&] { return clSlow.state() == QProcess::NotRunning; }));
    EXPECT_EQ(clSlow.readAllStandardOutput(), "page");
}

// The end of the client's input is not the end of the connection. An engine that dropped the
// request on it would lose an answer that is still wanted.
TEST_F(CAsyncSocketBodyTest, AClientThatOnlyStopsSendingStillGetsItsAnswer)
{
    writeFile("root/page.htm", "page");
    m_clRequester.m_fHoldAnswers = true;
    const unsigned uiPort = openPort(clRecord());
    QTcpSocket clSocket;
    clSocket.connectToHost(QHostAddress::LocalHost, quint16(uiPort));
    ASSERT_TRUE(waitFor([&] { return clSocket.state() == QAbstractSocket::ConnectedState; }));
    clSocket.write("GET /page.htm HTTP/1.0\r\n\r\n");
    clSocket.flush();
    // The request is complete, the requester still works: the client shuts its sending side.
    ASSERT_TRUE(waitFor([&] { return m_clRequester.m_clStrAryEnsured.size() == 1; }));
    ::shutdown(int(clSocket.socketDescriptor()), SHUT_WR);
    // Only the sending side was shut, through the descriptor; closing the socket object would have
    // ended receiving as well. The answer is released after that, so it has to go out over the
    // half-closed connection.
    m_clRequester.vAnswerHeld();
    QByteArray clAnswer;
    ASSERT_TRUE(waitFor([&] {
        clAnswer += clSocket.readAll();
        return clSocket.state() == QAbstractSocket::UnconnectedState;
    }));
    clAnswer += clSocket.readAll();
    EXPECT_THAT(clAnswer.toStdString(), StartsWith("HTTP/1.0 200 OK\r\n"));
    EXPECT_TRUE(clAnswer.endsWith("\r\n\r\npage"));
}
