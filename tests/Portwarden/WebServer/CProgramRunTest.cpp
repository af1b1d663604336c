// Programs (CGI/1.1) run for POST requests: their output becomes the answer.
#include "Portwarden/WebServer/CProgramRun.h"
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"
#include "support/ProcessProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::Not;

// Puts small shell scripts into the served root, posts to them and compares the answer with what
// they printed or left behind. post goes through curl, while rawRequest is used where header lines
// must reach the server byte for byte. Scripts that send no headers print an empty line first, so
// that the rest counts as body. Files they write under a relative name turn up in root/, where the
// tests look for traces that a program ran, how often, or under which process id.
class CProgramRunTest : public EngineFixture {
protected:
    // The #! line lets the kernel run the text whatever its extension, here .bat and .exe. The
    // execute permission has to be added, since a file without it cannot be started.
    void writeScript(const QString& clStrName, const QByteArray& clBody)
    {
        const QString clStrPath = writeFile("root/" + clStrName, "#!/bin/sh\n" + clBody);
        QFile::setPermissions(clStrPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // --data-binary makes curl send a POST with the bytes unchanged. Data must not begin with @,
    // which curl takes as the name of a file to send.
    CurlResult post(unsigned uiPort, const QString& clStrPath, const QByteArray& clData,
                    const QStringList& clStrAryExtra = {})
    {
        return runCurl(clStrAryExtra + QStringList{"--data-binary", QString::fromLatin1(clData), url(uiPort, clStrPath)});
    }
};

TEST_F(CProgramRunTest, TheBodyGoesToTheProgramAndItsOutputComesBack)
{
    // The doubled backslashes leave the escapes to the shell's printf. cat ends only at the end of
    // its input, so the server must close that input behind the body.
    writeScript("echo.bat", "printf 'Content-type: text/plain\\r\\n\\r\\n'\n/bin/cat\n");
    const unsigned uiPort = openPort(clRecord());
    const CurlResult clResult = post(uiPort, "/echo.bat", "hello");
    EXPECT_EQ(clResult.clStatusLine(), "HTTP/1.0 200 OK");
    EXPECT_EQ(clResult.clHeader("Content-type"), "text/plain");
    EXPECT_EQ(clResult.clBody(), "hello");
    // A GET of the program file delivers the file itself.
    EXPECT_THAT(runCurl({url(uiPort, "/echo.bat")}).clBody().toStdString(), HasSubstr("/bin/cat"));
}

TEST_F(CProgramRunTest, StatusAndLocationLinesOfTheProgramMakeTheStatusLine)
{
    // A Status line supplies number and text of the answer's first line. A Location line alone is
    // enough for 302, and a program that gives neither gets 200, as echo.bat shows.
    writeScript("missing.exe", "printf 'Status: 404 Not Found\\nContent-type: text/html\\n\\n<p>weg</p>'\n");
    writeScript("moved.exe", "printf 'Location: /x.htm\\n\\n'\n");
    writeScript("noblank.exe", "printf 'X-One: 1\\nX-Two: 2\\n'\n");
    const unsigned uiPort = openPort(clRecord());
    const CurlResult clMissing = post(uiPort, "/missing.exe", "a");
    EXPECT_EQ(clMissing.clStatusLine(), "HTTP/1.0 404 Not Found");
    EXPECT_EQ(clMissing.clHeader("Content-type"), "text/html");
    EXPECT_EQ(clMissing.clBody(), "<p>weg</p>");
    const CurlResult clMoved = post(uiPort, "/moved.exe", "a");
    EXPECT_EQ(clMoved.clStatusLine(), "HTTP/1.0 302 Redirection");
    EXPECT_EQ(clMoved.clHeader("Location"), "/x.htm");
    // Without an empty line, every line is a header and the body is empty.
    const CurlResult clNoBlank = post(uiPort, "/noblank.exe", "a");
    EXPECT_EQ(clNoBlank.clHeader("X-Two"), "2");
    EXPECT_EQ(clNoBlank.clBody(), "");
}

TEST_F(CProgramRunTest, ArgumentsComeFromAQueryWithoutEqualsSign)
{
    writeScript("args.exe", "printf '\\n'\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\nprintf '|%s' \"$QUERY_STRING\"\n");
    const unsigned uiPort = openPort(clRecord());
    struct Case {
        const char* pszQuery;
        const char* pszBody;
    };
    // The query is split at each plus sign and only then decoded: %24%28id%29 arrives as the
    // literal text $(id), because no shell reads the arguments on their way. An equals sign
    // anywhere means a form, hence no arguments for x=1. QUERY_STRING keeps the undecoded text in
    // every case.
    const Case aCases[] = {
        {"a+b", "[a][b]|a+b"},
        {"x=1", "|x=1"},
        {"%3Bls+%24%28id%29+%60x%60", "[;ls][$(id)][`x`]|%3Bls+%24%28id%29+%60x%60"},
        {"", "|"},
    };
    for (const Case& c : aCases) {
        const QString clStrPath = QStringLiteral("/args.exe?") + c.pszQuery;
        EXPECT_EQ(post(uiPort, clStrPath, "z").clBody(), c.pszBody) << c.pszQuery;
    }
}

TEST_F(CProgramRunTest, TheEnvironmentHoldsOnlyTheCgiVariables)
{
    // The server runs in this very process, so a program that simply inherited its environment
    // would print this variable.
    qputenv("PORTWARDEN_TEST_SECRET", "leak");
    writeScript("env.exe", "printf '\\n'\n/usr/bin/env | /usr/bin/sort\n");
    const unsigned uiPort = openPort(clRecord());
    // The path behind the program's name becomes PATH_INFO and, put under the root,
    // PATH_TRANSLATED, while SCRIPT_NAME keeps both parts. The body has five bytes, hence
    // CONTENT_LENGTH=5.
    const CurlResult clResult = post(uiPort, "/env.exe/more/info?q", "12345",
                                     {"-H", "Content-Type: text/x-test", "-H", "X-Custom-Name: wert", "-H",
                                      "Proxy: http://evil.example/"});
    const QString clStrEnv = QString::fromUtf8(clResult.clBody());
    const QString clStrExpected[] = {
        "CONTENT_LENGTH=5", "CONTENT_TYPE=text/x-test", "GATEWAY_INTERFACE=CGI/1.1", "HTTP_X_CUSTOM_NAME=wert",
        "PATH_INFO=/more/info", "PATH_TRANSLATED=" + path("root/more/info"), "QUERY_STRING=q",
        "REMOTE_ADDR=127.0.0.1", "REQUEST_METHOD=POST", "SCRIPT_NAME=/env.exe/more/info", "SERVER_NAME=testhost",
        QStringLiteral("SERVER_PORT=%1").arg(uiPort), "SERVER_PROTOCOL=HTTP/1.0", "SERVER_SOFTWARE=MS-MFC-HttpSvr/1.0",
    };
    // The shell may add variables of its own, so lines are searched for instead of comparing the
    // whole output. The line end makes sure that a value is not merely the start of a longer one.
    for (const QString& clStrLine : clStrExpected)
        EXPECT_THAT(clStrEnv.toStdString(), HasSubstr(clStrLine.toStdString() + "\n"));
    EXPECT_THAT(clStrEnv.toStdString(), Not(HasSubstr("PORTWARDEN_TEST_SECRET")));
    // A Proxy header would by the usual rule become HTTP_PROXY, which many HTTP clients take as
    // their proxy setting.
    EXPECT_THAT(clStrEnv.toStdString(), Not(HasSubstr("HTTP_PROXY")));
    qunsetenv("PORTWARDEN_TEST_SECRET");
}

TEST_F(CProgramRunTest, TheLengthIsTheParsedNumberAndNamesWithUnderscoresAreLeftOut)
{
    writeScript("env.exe", "printf '\\n'\n/usr/bin/env | /usr/bin/sort\n");
    const unsigned uiPort = openPort(clRecord());
    struct Case {
        QByteArray clHeaders;
        QStringList clStrAryPresent;
        QStringList clStrAryAbsent;
    };
    // The line feed before CONTENT_LENGTH keeps the search from being satisfied by
    // HTTP_CONTENT_LENGTH. X_A and X-A would both become HTTP_X_A, so the name with the underscore
    // is dropped, whichever comes first.
    const Case aCases[] = {
        {"Content-Length: +3\r\n", {"\nCONTENT_LENGTH=3\n", "HTTP_CONTENT_LENGTH=3\n"}, {"=+3"}},
        {"Content-Length: 003\r\n", {"\nCONTENT_LENGTH=3\n", "HTTP_CONTENT_LENGTH=3\n"}, {"=003"}},
        {"Content-Length: 3 \r\n", {"\nCONTENT_LENGTH=3\n", "HTTP_CONTENT_LENGTH=3\n"}, {"=3 "}},
        {"Content-Length: 3\r\nContent_Length: 99\r\n", {"HTTP_CONTENT_LENGTH=3\n"}, {"=99"}},
        {"Content-Length: 3\r\nX_A: falsch\r\nX-A: richtig\r\n", {"HTTP_X_A=richtig\n"}, {"falsch"}},
        {"Content-Length: 3\r\nX-A: richtig\r\nX_A: falsch\r\n", {"HTTP_X_A=richtig\n"}, {"falsch"}},
    };
    for (const Case& c : aCases) {
        const QByteArray clAnswer = rawRequest(uiPort, {"POST /env.exe HTTP/1.0\r\n" + c.clHeaders + "\r\nabc"});
        for (const QString& clStrLine : c.clStrAryPresent)
            EXPECT_THAT(clAnswer.toStdString(), HasSubstr(clStrLine.toStdString())) << c.clHeaders.constData();
        for (const QString& clStrText : c.clStrAryAbsent)
            EXPECT_THAT(clAnswer.toStdString(), Not(HasSubstr(clStrText.toStdString()))) << c.clHeaders.constData();
    }
}

TEST_F(CProgramRunTest, HeadersThatCannotBeVariablesAreRefusedBeforeTheProgramRuns)
{
    writeScript("mark.exe", "printf '\\n'\n: > ran\n");
    const unsigned uiPort = openPort(clRecord());
    // A blank, an equals sign and a semicolon in the name, then a control character in the value.
    // One file, ran, would betray any of the four requests.
    const QByteArray aclBadHeaders[] = {"X Bad: 1", "X=Bad: 1", "X;Bad: 1", "X-Ctl: a\x01z"};
    for (const QByteArray& clHeader : aclBadHeaders) {
        const QByteArray clAnswer = rawRequest(uiPort, {"POST /mark.exe HTTP/1.0\r\nContent-Length: 1\r\n" + clHeader
                                                        + "\r\n\r\nz"});
        EXPECT_EQ(clAnswer.left(clAnswer.indexOf("\r\n")), "HTTP/1.0 400 Bad Request") << clHeader.constData();
    }
    EXPECT_FALSE(QFileInfo::exists(path("root/ran")));
}

TEST_F(CProgramRunTest, AFormOfAnotherSiteRunsNoProgram)
{
    writeScript("count.exe", "printf '\\n'\necho x >> runs\n");
    const unsigned uiPort = openPort(clRecord());
    const QString clStrPort = QString::number(uiPort);
    struct Case {
        QString clStrOrigin;   // empty: no Origin header
        const char* pszStatusLine;
    };
    // A missing Origin is accepted, and so are both loopback names with the server's own port. The
    // digit put before the port makes another port of the same host, 120010 for 20010, which
    // counts as a foreign site. Browsers send null for pages without a usable origin.
    const Case aCases[] = {
        {"", "HTTP/1.0 200 OK"},
        {"http://127.0.0.1:" + clStrPort, "HTTP/1.0 200 OK"},
        {"http://localhost:" + clStrPort, "HTTP/1.0 200 OK"},
        {"http://evil.example", "HTTP/1.0 403 Forbidden"},
        {"http://localhost:1" + clStrPort, "HTTP/1.0 403 Forbidden"},
        {"null", "HTTP/1.0 403 Forbidden"},
    };
    for (const Case& c : aCases) {
        const QStringList clStrAryOrigin =
            c.clStrOrigin.isEmpty() ? QStringList() : QStringList{"-H", "Origin: " + c.clStrOrigin};
        EXPECT_EQ(post(uiPort, "/count.exe", "z", clStrAryOrigin).clStatusLine(), c.pszStatusLine)
            << c.clStrOrigin.toStdString();
    }
    // Three of the six requests were accepted, and each run appends one line; the status alone
    // would not prove that a refused program stayed unstarted.
    EXPECT_EQ(readFile(path("root/runs")), "x\nx\nx\n");
}

TEST_F(CProgramRunTest, AProgramThatHangsIsKilledAfterTheTimeOut)
{
    m_clLimits.iProgramTimeoutMs = 500;
    // The shortened limit reaches the server through a new handler, made before the port is
    // opened.
    m_pclHandler = std::make_unique<CPortHandler>(&m_clRequester, m_clLimits);
    // exec puts sleep in the shell's place, so the process to be killed is the sleeper itself. It
    // has printed nothing, which leaves the status line free for the error.
    writeScript("hang.exe", "exec /bin/sleep 60\n");
    const unsigned uiPort = openPort(clRecord());
    EXPECT_EQ(post(uiPort, "/hang.exe", "a").clStatusLine(), "HTTP/1.0 500 Internal Server Error");
}

TEST_F(CProgramRunTest, AProgramThatCannotRunIsAnInternalError)
{
    writeFile("root/plain.exe", "not executable");
    QDir().mkpath(path("root/nodefault"));
    const unsigned uiPort = openPort(clRecord());
    EXPECT_EQ(post(uiPort, "/plain.exe", "a").clStatusLine(), "HTTP/1.0 500 Internal Server Error");
    EXPECT_EQ(post(uiPort, "/nodefault/", "a").clStatusLine(), "HTTP/1.0 500 Internal Server Error");
}

TEST_F(CProgramRunTest, AClientThatLeavesEndsTheProgram)
{
    // $$ is the shell's own process id, that of the process the server started, not that of the
    // sleep below it.
    writeScript("slow.exe", "echo $$ > pid\n/bin/sleep 60\nprintf '\\nfinished'\n");
    const unsigned uiPort = openPort(clRecord());
    EXPECT_NE(runCurl({"--max-time", "1", "--data-binary", "a", url(uiPort, "/slow.exe")}).iExitCode, 0);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(path("root/pid")); }));
    const qint64 iProgram = readFile(path("root/pid")).trimmed().toLongLong();
    // The server notices the closed connection only after curl has gone, so both the program's end
    // and the finished hit are waited for.
    EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iProgram); }));
    EXPECT_TRUE(waitFor([&] { return !m_clHits.m_aclHits.isEmpty() && m_clHits.m_aclHits[0]->m_fFinished; }));
}

TEST(CProgramRunArguments, QueryWordsTable)
{
    EXPECT_EQ(CProgramRun::clStrAryArguments("a+b"), (QStringList{"a", "b"}));
    // %2B is decoded after the split, so it yields a plus sign inside a word instead of a new
    // word.
    EXPECT_EQ(CProgramRun::clStrAryArguments("a%20b+c%2Bd"), (QStringList{"a b", "c+d"}));
    EXPECT_EQ(CProgramRun::clStrAryArguments("x=1"), QStringList());
    EXPECT_EQ(CProgramRun::clStrAryArguments(""), QStringList());
}
