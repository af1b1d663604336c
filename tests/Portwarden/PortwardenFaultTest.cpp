// The real server program under faults and hostile input: a process that
// runs out of descriptors, more connections than it takes, releases from a
// window that did not ask for the port, programs that answer badly or leave
// processes behind, requests with control characters or contradicting lengths. Each server has its own registry store, so that
// the caps a test sets reach only its own server.
#include "Portwarden/support/HttpClient.h"
#include "Portwarden/support/ServerProcess.h"
#include "Portwarden/support/TcpPeers.h"
#include "support/ProcessProbe.h"
#include "support/RegistryDirFixture.h"

#include "BasicTools/CRegistry.h"
#include "Platform/System/CMessageChannel.h"
#include "Portwarden/RegisterDatenbank/CWindowSettingsRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Portwarden::CWindowSettingsRegistry;

using ::testing::HasSubstr;
using ::testing::Not;

class PortwardenFaultTest : public RegistryDirFixture {
protected:
    CPortParameterInterface clRequest(const QString& clStrRoot) const
    {
        CPortParameterInterface clRequest;
        clRequest.m_clStrAryRootDirectorys.fAdd(clStrRoot);
        clRequest.m_clStrName.vSet("Vorschau");
        return clRequest;
    }
    static QString url(unsigned uiPort, const QString& clStrPath)
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(QString::number(uiPort), clStrPath);
    }
    static void vSetServerValue(const char* pszName, std::uint32_t dwValue)
    {
        CRegistry clRegistry;
        clRegistry.REG_vSetKey(CWindowSettingsRegistry::s_pszKey);
        clRegistry.REG_vSetDWord(pszName, dwValue);
    }
    static QString cStrTitle(const ServerProcess& clServer)
    {
        return CMessageChannel::clStrGetWindowText(clServer.m_hServer);
    }
};

TEST_F(PortwardenFaultTest, RunningOutOfDescriptorsShedsNewConnectionsAndKeepsTheOpenOnes)
{
    constexpr int s_iHardLimit = 128;
    writeFile("site/a.htm", "Seite");
    ServerProcess clServer;
    // A soft limit below the hard one: the server raises it to the hard one.
    clServer.m_clStrAryLauncher = {"prlimit", QStringLiteral("--nofile=64:%1").arg(s_iHardLimit)};
    ASSERT_TRUE(clServer.fStart());
    EXPECT_EQ(iSoftDescriptorLimit(clServer.m_clProcess.processId()), s_iHardLimit);
    const unsigned uiPort = clServer.uiRequestPort(clRequest(path("site")));
    ASSERT_NE(uiPort, 0u);
    const int iDescriptorsBefore = iOpenDescriptors(clServer.m_clProcess.processId());

    // More unfinished requests than the server has descriptors for.
    TcpPeers clPeers;
    for (int i = 0; i < s_iHardLimit + 32; ++i)
        ASSERT_TRUE(clPeers.fOpen(uiPort, "GET /a.htm HTTP/1.0\r\n"));
    ASSERT_TRUE(waitFor([&] { return clPeers.iCountEnded() > 0; }, 15000)) << "no connection was refused";
    // Two supervision rounds at least: the requester is still there and keeps its port.
    waitFor([] { return false; }, 7000);
    ASSERT_EQ(clServer.m_clProcess.state(), QProcess::Running);
    EXPECT_THAT(cStrTitle(clServer).toStdString(), HasSubstr("mit 1 aktiven Port(s)"));

    // An open connection is still served.
    const int iFirstOpen = clPeers.iFirstOpen();
    ASSERT_GE(iFirstOpen, 0);
    const QByteArray clAnswer = clPeers.clFinish(iFirstOpen, "\r\n");
    EXPECT_THAT(clAnswer.toStdString(), ::testing::StartsWith("HTTP/1.0 200 OK\r\n"));
    EXPECT_TRUE(clAnswer.endsWith("\r\n\r\nSeite"));

    // With the descriptors free again, new connections are answered.
    clPeers.vCloseAll();
    EXPECT_TRUE(waitFor([&] { return runCurl({url(uiPort, "/a.htm")}).clBody() == "Seite"; }, 15000));
    // Nothing of the flood is left open.
    EXPECT_TRUE(waitFor([&] { return iOpenDescriptors(clServer.m_clProcess.processId()) <= iDescriptorsBefore + 2; }))
        << iOpenDescriptors(clServer.m_clProcess.processId()) << " descriptors, " << iDescriptorsBefore << " before";
    clServer.vReleasePort(uiPort);
    EXPECT_TRUE(clServer.fWaitForExit());
}

TEST_F(PortwardenFaultTest, ConnectionsAboveTheCapAreAnsweredServiceUnavailable)
{
    vSetServerValue("MaxConnections", 3);
    writeFile("site/a.htm", "Seite");
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart());
    const unsigned uiPort = clServer.uiRequestPort(clRequest(path("site")));
    ASSERT_NE(uiPort, 0u);
    TcpPeers clPeers;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(clPeers.fOpen(uiPort, "GET /a.htm HTTP/1.0\r\n"));
    // The fourth gets its answer at once, whatever it sends.
    EXPECT_THAT(rawRequest(uiPort, {}).toStdString(), ::testing::StartsWith("HTTP/1.0 503 Service Unavailable\r\n"));
    EXPECT_EQ(clPeers.iCountEnded(), 0);
    EXPECT_THAT(clPeers.clFinish(0, "\r\n").toStdString(), ::testing::StartsWith("HTTP/1.0 200 OK\r\n"));
    clPeers.vCloseAll();
    EXPECT_TRUE(waitFor([&] { return runCurl({url(uiPort, "/a.htm")}).clBody() == "Seite"; }, 15000));
}

TEST_F(PortwardenFaultTest, OnlyTheRequesterOfAPortReleasesIt)
{
    writeFile("site/a.htm", "Seite");
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart());
    CChannelEndpoint clOther("Anderer Anforderer");
    clOther.vSetHandler([](const CChannelMessage&) { return CChannelAnswer{1, {}}; });
    const unsigned uiOwn = clServer.uiRequestPort(clRequest(path("site")));
    const CChannelReply clOtherPort = CMessageChannel::clSendCopyData(clServer.m_hServer, clOther.hWnd(), 1034,
                                                                      clRequest(path("site")).baToBytes());
    ASSERT_NE(uiOwn, 0u);
    ASSERT_TRUE(clOtherPort.fOk());
    const auto uiOther = unsigned(clOtherPort.lResult);
    ASSERT_NE(uiOther, 0u);

    // Another window's release, and a release naming no window, change nothing.
    clServer.vReleasePortAs(uiOwn, clOther.hWnd());
    clServer.vReleasePortAs(uiOther, 0);
    EXPECT_THAT(cStrTitle(clServer).toStdString(), HasSubstr("mit 2 aktiven Port(s)"));
    EXPECT_EQ(runCurl({url(uiOwn, "/a.htm")}).clBody(), "Seite");
    EXPECT_EQ(runCurl({url(uiOther, "/a.htm")}).clBody(), "Seite");

    clServer.vReleasePortAs(uiOther, clOther.hWnd());
    EXPECT_THAT(cStrTitle(clServer).toStdString(), HasSubstr("mit 1 aktiven Port(s)"));
    clServer.vReleasePort(uiOwn);
    EXPECT_TRUE(clServer.fWaitForExit());
}

class PortwardenProgramFaultTest : public PortwardenFaultTest {
protected:
    void writeScript(const QString& clStrName, const QByteArray& clBody)
    {
        const QString clStrPath = writeFile("site/" + clStrName, "#!/bin/sh\n" + clBody);
        QFile::setPermissions(clStrPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    unsigned uiStart(ServerProcess& clServer)
    {
        clServer.m_fKeepLog = true;
        if (!clServer.fStart())
            return 0;
        return clServer.uiRequestPort(clRequest(path("site")));
    }
    qint64 iWaitForPid(const QString& clStrFile)
    {
        if (!waitFor([&] { return readFile(path(clStrFile)).endsWith('\n'); }))
            return 0;
        return readFile(path(clStrFile)).trimmed().toLongLong();
    }
    // Posts to a program over a connection that stays open; the process id the program wrote to the file, or 0.
    qint64 iStartHeld(TcpPeers& clPeers, unsigned uiPort, const QByteArray& baProgram, const QString& clStrPidFile)
    {
        if (!clPeers.fOpen(uiPort, "POST /" + baProgram + " HTTP/1.0\r\nContent-Length: 1\r\n\r\na"))
            return 0;
        return iWaitForPid(clStrPidFile);
    }
    static bool fKillServer(ServerProcess& clServer)
    {
        ::kill(pid_t(clServer.m_clProcess.processId()), SIGKILL);
        return waitFor([&] { return clServer.m_clProcess.state() == QProcess::NotRunning; });
    }
};

TEST_F(PortwardenProgramFaultTest, ProgramsThatFailOrAnswerBadlyAreInternalErrorsAndLogged)
{
    vSetServerValue("ProgramOutputLimit", 100000);
    struct Case {
        const char* pszName;
        const char* pszScript;
        const char* pszLogged;   // part of the log line
    };
    const Case aCases[] = {
        {"code.exe", "printf 'Content-type: text/plain\\n\\nteilweise'\nexit 3\n", "endete mit dem Code 3."},
        {"signal.exe", "printf 'Content-type: text/plain\\n\\n'\nkill -9 $$\n", "endete durch ein Signal."},
        {"silent.exe", "exit 0\n", "gab keinen gültigen Kopf aus."},
        {"nohead.exe", "echo 'nur Text'\n", "gab keinen gültigen Kopf aus."},
        {"banana.exe", "printf 'Status: banana\\n\\nx'\n", "gab keinen gültigen Kopf aus."},
        {"digits.exe", "printf 'Status: 2000 Zu lang\\n\\nx'\n", "gab keinen gültigen Kopf aus."},
        {"flood.exe", "printf 'Content-type: text/plain\\n\\n'\nhead -c 300000 /dev/zero\n",
         "schrieb mehr als 100000 Bytes"},
    };
    for (const Case& c : aCases)
        writeScript(c.pszName, c.pszScript);
    writeScript("stderr.exe", "echo 'geheime Meldung' >&2\nprintf 'Status: 201 Angelegt\\nContent-type: text/plain\\n\\nok'\n");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    for (const Case& c : aCases) {
        const CurlResult clResult = runCurl({"--data-binary", "a", url(uiPort, QStringLiteral("/") + c.pszName)});
        EXPECT_EQ(clResult.clStatusLine(), "HTTP/1.0 500 Internal Server Error") << c.pszName;
        EXPECT_EQ(clResult.clBody(), "") << c.pszName;
        EXPECT_TRUE(waitFor([&] { return clServer.m_clLog.contains(c.pszLogged); })) << c.pszName;
    }
    // Standard error is logged, never answered; a proper status with its text is taken.
    const CurlResult clResult = runCurl({"--data-binary", "a", url(uiPort, "/stderr.exe")});
    EXPECT_EQ(clResult.clStatusLine(), "HTTP/1.0 201 Angelegt");
    EXPECT_EQ(clResult.clBody(), "ok");
    EXPECT_THAT(clResult.clOut.toStdString(), Not(HasSubstr("geheime")));
    EXPECT_TRUE(waitFor([&] { return clServer.m_clLog.contains("meldet: geheime Meldung"); }));
}

TEST_F(PortwardenProgramFaultTest, AProgramEndsWithItsChildrenAfterTheTimeOut)
{
    vSetServerValue("ProgramTimeout", 1000);
    writeScript("hang.exe", "/bin/sleep 60 &\necho $! > child\nexec /bin/sleep 60\n");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    EXPECT_EQ(runCurl({"--data-binary", "a", url(uiPort, "/hang.exe")}).clStatusLine(),
              "HTTP/1.0 500 Internal Server Error");
    const qint64 iChild = iWaitForPid("site/child");
    ASSERT_GT(iChild, 0);
    EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iChild); }, 10000));
    EXPECT_TRUE(clServer.m_clLog.contains("lief länger als erlaubt"));
}

TEST_F(PortwardenProgramFaultTest, AProgramEndsWithItsChildrenWhenItsClientLeaves)
{
    writeScript("wait.exe", "/bin/sleep 60 &\necho $! > waiting\nwait\n");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    TcpPeers clPeers;
    const qint64 iWaiting = iStartHeld(clPeers, uiPort, "wait.exe", "site/waiting");
    ASSERT_GT(iWaiting, 0);
    clPeers.vCloseAll();
    EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iWaiting); }, 10000));
}

TEST_F(PortwardenProgramFaultTest, ProgramsAboveTheCapAreAnsweredServiceUnavailable)
{
    vSetServerValue("MaxPrograms", 1);
    writeScript("hold.exe", "echo $$ > holding\nexec /bin/sleep 60\n");
    writeScript("quick.exe", "printf 'Content-type: text/plain\\n\\nschnell'\n");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    TcpPeers clPeers;
    ASSERT_TRUE(clPeers.fOpen(uiPort, "POST /hold.exe HTTP/1.0\r\nContent-Length: 1\r\n\r\na"));
    ASSERT_GT(iWaitForPid("site/holding"), 0);
    EXPECT_EQ(runCurl({"--data-binary", "a", url(uiPort, "/quick.exe")}).clStatusLine(),
              "HTTP/1.0 503 Service Unavailable");
    // The place is free again once the first client has gone.
    clPeers.vCloseAll();
    EXPECT_TRUE(waitFor([&] { return runCurl({"--data-binary", "a", url(uiPort, "/quick.exe")}).clBody() == "schnell"; },
                        15000));
}

TEST_F(PortwardenProgramFaultTest, BodiesNoProgramReadsAreRefusedUnreadAndProgramBodiesNeverSitInMemory)
{
    writeScript("count.exe", "printf 'Content-type: text/plain\\n\\n'\n/usr/bin/wc -c\n");
    writeFile("site/page.htm", "Seite");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    const qint64 iPid = clServer.m_clProcess.processId();

    // The answer comes before any of the announced 30 MB was sent.
    struct Case {
        const char* pszRequest;
        const char* pszStatusLine;
    };
    const Case aCases[] = {
        {"POST /page.htm HTTP/1.0\r\nContent-Length: 30000000\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"GET /page.htm HTTP/1.0\r\nContent-Length: 30000000\r\n\r\n", "HTTP/1.0 501 Not Implemented"},
        {"POST /missing.exe HTTP/1.0\r\nContent-Length: 30000000\r\n\r\n", "HTTP/1.0 404 Not Found"},
    };
    for (const Case& c : aCases) {
        TcpPeers clPeers;
        ASSERT_TRUE(clPeers.fOpen(uiPort, c.pszRequest));
        const QByteArray clAnswer = clPeers.clFinish(0, QByteArray());
        EXPECT_EQ(clAnswer.left(clAnswer.indexOf("\r\n")), c.pszStatusLine) << c.pszRequest;
    }

    // Six bodies of 30 MB at once reach the program whole, and the server's memory stays far below them.
    QFile clBody(path("body.bin"));
    ASSERT_TRUE(clBody.open(QIODevice::WriteOnly));
    clBody.write(QByteArray(30 * 1000 * 1000, 'b'));
    clBody.close();
    const qint64 iBeforeKb = iResidentKb(iPid);
    QList<QProcess*> aclCurls;
    for (int i = 0; i < 6; ++i) {
        auto* pclCurl = new QProcess;
        pclCurl->start("curl", {"-s", "--http1.0", "--data-binary", "@" + path("body.bin"), url(uiPort, "/count.exe")});
        aclCurls.append(pclCurl);
    }
    qint64 iPeakKb = iBeforeKb;
    waitFor([&] {
        iPeakKb = qMax(iPeakKb, iResidentKb(iPid));
        return std::all_of(aclCurls.begin(), aclCurls.end(), [](QProcess* p) { return p->state() == QProcess::NotRunning; });
    }, 60000);
    for (QProcess* pclCurl : aclCurls) {
        EXPECT_EQ(pclCurl->readAllStandardOutput().trimmed(), "30000000");
        delete pclCurl;
    }
    EXPECT_LT(iPeakKb - iBeforeKb, 60 * 1024) << "peak " << iPeakKb << " kB, before " << iBeforeKb << " kB";
}

TEST_F(PortwardenFaultTest, RequestsTogetherStayWithinTheRequestMemory)
{
    vSetServerValue("RequestMemoryLimit", 100000);
    writeFile("site/a.htm", "Seite");
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart());
    const unsigned uiPort = clServer.uiRequestPort(clRequest(path("site")));
    ASSERT_NE(uiPort, 0u);
    QByteArray clHeaders = "GET /a.htm HTTP/1.0\r\n";
    for (int i = 0; i < 60; ++i)
        clHeaders += "X-Feld: " + QByteArray(900, 'h') + "\r\n";
    TcpPeers clPeers;
    ASSERT_TRUE(clPeers.fOpen(uiPort, clHeaders));
    ASSERT_TRUE(clPeers.fOpen(uiPort, clHeaders));
    // The one the server reads to the end second goes over the limit: which one that is, is the server's reading order.
    ASSERT_TRUE(waitFor([&] { return clPeers.iCountEnded() == 1; }, 30000));
    const int iHeld = clPeers.iFirstOpen();
    ASSERT_GE(iHeld, 0);
    const QByteArray clRefused = clPeers.clFinish(1 - iHeld, QByteArray());
    EXPECT_EQ(clRefused.left(clRefused.indexOf("\r\n")), "HTTP/1.0 503 Service Unavailable");
    EXPECT_THAT(clPeers.clFinish(iHeld, "\r\n").toStdString(), ::testing::StartsWith("HTTP/1.0 200 OK\r\n"));
    // What the first held is free again.
    EXPECT_THAT(rawRequest(uiPort, {clHeaders + "\r\n"}).toStdString(), ::testing::StartsWith("HTTP/1.0 200 OK\r\n"));
}

TEST_F(PortwardenFaultTest, ANulInAHeaderIsABadRequest)
{
    writeFile("site/a.htm", "Seite");
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart());
    const unsigned uiPort = clServer.uiRequestPort(clRequest(path("site")));
    ASSERT_NE(uiPort, 0u);
    const QByteArray aclHeaders[] = {QByteArray("X-Na\0me: 1", 10), QByteArray("X-Name: we\0rt", 13),
                                     QByteArray("\0: 1", 4)};
    for (const QByteArray& clHeader : aclHeaders) {
        const QByteArray clAnswer = rawRequest(uiPort, {"GET /a.htm HTTP/1.0\r\n" + clHeader + "\r\n\r\n"});
        EXPECT_EQ(clAnswer.left(clAnswer.indexOf("\r\n")), "HTTP/1.0 400 Bad Request") << clHeader.toHex().constData();
    }
    EXPECT_EQ(runCurl({url(uiPort, "/a.htm")}).clBody(), "Seite");
}

TEST_F(PortwardenFaultTest, TheListenQueueIsAsLongAsTheSystemAllows)
{
    const int iSystemMaximum = readFile("/proc/sys/net/core/somaxconn").trimmed().toInt();
    ASSERT_GT(iSystemMaximum, 0);
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart());
    writeFile("site/a.htm", "Seite");
    const unsigned uiPort = clServer.uiRequestPort(clRequest(path("site")));
    ASSERT_NE(uiPort, 0u);
    // For a listening socket, ss shows the queue's length where it shows the send queue of others.
    QProcess clSs;
    clSs.start("ss", {"-Hltn", QStringLiteral("sport = :%1").arg(uiPort)});
    ASSERT_TRUE(clSs.waitForFinished(10000));
    const QStringList clStrAryColumns =
        QString::fromUtf8(clSs.readAllStandardOutput()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(clStrAryColumns.size(), 3) << "ss is missing (scripts/setup installs iproute2)";
    EXPECT_EQ(clStrAryColumns[2].toInt(), iSystemMaximum);
}

TEST_F(PortwardenProgramFaultTest, AControlCharacterDecodedFromThePathIsABadRequestAndRunsNoProgram)
{
    writeScript("echo.bat", "echo x >> ran\nprintf 'Content-type: text/plain\\nX-Info: %s\\nLocation: %s\\n\\n' "
                            "\"$PATH_INFO\" \"$SCRIPT_NAME\"\n");
    QDir().mkpath(path("site/sub"));
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    const char* apszRequests[] = {
        "POST /echo.bat/x%0d%0aSet-Cookie:%20evil=1 HTTP/1.0\r\nContent-Length: 1\r\n\r\na",
        "POST /echo.bat/x%0aSet-Cookie:%20evil=1 HTTP/1.0\r\nContent-Length: 1\r\n\r\na",
        "POST /echo.bat/x%0dSet-Cookie:%20evil=1 HTTP/1.0\r\nContent-Length: 1\r\n\r\na",
        "POST /echo.bat/x%1b[31m HTTP/1.0\r\nContent-Length: 1\r\n\r\na",
        "POST /echo.bat/x%01%09%7f HTTP/1.0\r\nContent-Length: 1\r\n\r\na",
        "POST /echo.bat/x%c2%85 HTTP/1.0\r\nContent-Length: 1\r\n\r\na",
        "GET /sub%0d%0aSet-Cookie:%20evil=1/ HTTP/1.0\r\n\r\n",
    };
    for (const char* pszRequest : apszRequests) {
        const QByteArray clAnswer = rawRequest(uiPort, {pszRequest});
        EXPECT_EQ(clAnswer.left(clAnswer.indexOf("\r\n")), "HTTP/1.0 400 Bad Request") << pszRequest;
        EXPECT_THAT(clAnswer.toStdString(), Not(HasSubstr("evil"))) << pszRequest;
    }
    EXPECT_FALSE(QFileInfo::exists(path("site/ran")));
    // A path without control characters still reaches the program.
    const CurlResult clResult = runCurl({"--data-binary", "a", url(uiPort, "/echo.bat/x%20y")});
    EXPECT_EQ(clResult.clHeader("X-Info"), "/x y");
    EXPECT_EQ(readFile(path("site/ran")), "x\n");
}

TEST_F(PortwardenProgramFaultTest, EveryHeaderLineOfAProgramIsCheckedBeforeItReachesTheClient)
{
    const char* apszBroken[][2] = {
        {"nocolon.exe", "printf 'Content-type: text/plain\\nkein Kopf\\n\\nx'\n"},
        {"escape.exe", "printf 'Content-type: text/plain\\nX-Farbe: \\033[31mrot\\n\\nx'\n"},
        {"soh.exe", "printf 'Content-type: text/plain\\nX-Wert: a\\001b\\n\\nx'\n"},
        {"return.exe", "printf 'Content-type: text/plain\\nX-Wert: a\\rSet-Cookie: b=1\\n\\nx'\n"},
        {"blank.exe", "printf 'Content-type: text/plain\\nX Wert: 1\\n\\nx'\n"},
        {"longline.exe", "printf 'Content-type: text/plain\\nX-Lang: '\nhead -c 1100000 /dev/zero | tr '\\000' a\n"
                         "printf '\\n\\nKoerper'\n"},
        {"longblock.exe", "i=0\nwhile [ $i -lt 2000 ]; do echo \"X-Zeile-$i: 01234567890123456789012345678901234567\"; "
                          "i=$((i+1)); done\nprintf '\\nKoerper'\n"},
    };
    for (const auto& apszCase : apszBroken)
        writeScript(apszCase[0], apszCase[1]);
    writeScript("token.exe", "printf 'X-Mein.Feld~1: a\\tb\\r\\nContent-type: text/plain\\r\\n\\r\\nok'\n");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    for (const auto& apszCase : apszBroken) {
        const CurlResult clResult = runCurl({"--data-binary", "a", url(uiPort, QStringLiteral("/") + apszCase[0])});
        EXPECT_EQ(clResult.clStatusLine(), "HTTP/1.0 500 Internal Server Error") << apszCase[0];
        EXPECT_EQ(clResult.clBody(), "") << apszCase[0];
        const QByteArray clLogged = QByteArray(apszCase[0]) + " gab keinen gültigen Kopf aus.";
        EXPECT_TRUE(waitFor([&] { return clServer.m_clLog.contains(clLogged); })) << apszCase[0];
    }
    // Names of any token characters, and tabs in values, are headers like others.
    const CurlResult clToken = runCurl({"--data-binary", "a", url(uiPort, "/token.exe")});
    EXPECT_EQ(clToken.clStatusLine(), "HTTP/1.0 200 OK");
    EXPECT_EQ(clToken.clHeader("X-Mein.Feld~1"), "a\tb");
    EXPECT_EQ(clToken.clBody(), "ok");
}

TEST_F(PortwardenProgramFaultTest, ContradictingOrMalformedLengthsAreBadRequests)
{
    writeScript("count.exe", "printf 'Content-type: text/plain\\n\\n'\n/usr/bin/wc -c\n");
    writeFile("site/a.htm", "Seite");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    struct Case {
        const char* pszRequest;
        const char* pszStatusLine;
    };
    const Case aCases[] = {
        {"POST /count.exe HTTP/1.0\r\nContent-Length: 3\r\nContent-Length: 30\r\n\r\nabc", "HTTP/1.0 400 Bad Request"},
        {"POST /count.exe HTTP/1.0\r\nContent-Length: 5x\r\n\r\nabcde", "HTTP/1.0 400 Bad Request"},
        {"GET /a.htm HTTP/1.0\r\nContent-Length: 0x\r\n\r\n", "HTTP/1.0 400 Bad Request"},
        {"POST /count.exe HTTP/1.0\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\nabc", "HTTP/1.0 200 OK"},
        {"POST /count.exe HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         "HTTP/1.0 400 Bad Request"},
        {"POST /count.exe HTTP/1.0\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\nabc", "HTTP/1.0 400 Bad Request"},
    };
    for (const Case& c : aCases) {
        const QByteArray clAnswer = rawRequest(uiPort, {c.pszRequest});
        EXPECT_EQ(clAnswer.left(clAnswer.indexOf("\r\n")), c.pszStatusLine) << c.pszRequest;
    }
}

namespace {

// The files below the folder that are no owner locks.
QStringList clStrAryFilesBelow(const QString& clStrFolder)
{
    QStringList clStrAryFiles;
    QDirIterator clIt(clStrFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (clIt.hasNext()) {
        const QString clStrFile = clIt.next();
        if (!clStrFile.endsWith(".lock"))
            clStrAryFiles.append(clStrFile);
    }
    return clStrAryFiles;
}

} // namespace

TEST_F(PortwardenProgramFaultTest, WhatAProgramLeavesRunningEndsWithItsRun)
{
    // The escaped process runs in a session of its own, outside the program's group.
    writeScript("escape.exe", "setsid /bin/sh -c 'echo $$ > escaped; exec /bin/sleep 10001' &\n"
                              "while [ ! -s escaped ]; do :; done\nprintf 'Content-type: text/plain\\n\\nweg'\n");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    EXPECT_EQ(runCurl({"--data-binary", "a", url(uiPort, "/escape.exe")}).clBody(), "weg");
    const qint64 iEscaped = iWaitForPid("site/escaped");
    ASSERT_GT(iEscaped, 0);
    EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iEscaped); }, 10000));
}

namespace {

// The ways a program's child may try to outlive the run: each writes its
// process id to the file given and then sleeps.
struct SEscape {
    const char* pszName;
    const char* pszStart;   // a shell line; %1 is the child's own command
};

const SEscape s_aEscapes[] = {
    {"background", "%1 &"},
    {"setsid", "setsid %1 &"},
    {"double-fork", "( ( %1 & ) & )"},
    {"env-i", "env -i /usr/bin/setsid %1 &"},
    {"mark-unset", "( unset GATEWAY_INTERFACE; setsid %1 & )"},
};

QByteArray baEscapeLine(const SEscape& clEscape)
{
    const QString clStrChild = QStringLiteral("/bin/sh -c 'echo $$ > %1; exec /bin/sleep 10008'").arg(QString::fromLatin1(clEscape.pszName));
    return QString::fromLatin1(clEscape.pszStart).arg(clStrChild).toLatin1() + "\nwhile [ ! -s " + clEscape.pszName + " ]; do :; done\n";
}

} // namespace

TEST_F(PortwardenProgramFaultTest, EveryWayOfEscapingEndsWithTheRun)
{
    ServerProcess clServer;
    for (const SEscape& clEscape : s_aEscapes)
        writeScript(QString::fromLatin1(clEscape.pszName) + ".exe",
                    baEscapeLine(clEscape) + "printf 'Content-type: text/plain\\n\\nweg'\n");
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    for (const SEscape& clEscape : s_aEscapes) {
        SCOPED_TRACE(clEscape.pszName);
        EXPECT_EQ(runCurl({"--data-binary", "a", url(uiPort, QStringLiteral("/%1.exe").arg(clEscape.pszName))}).clBody(), "weg");
        const qint64 iEscaped = iWaitForPid(QStringLiteral("site/") + clEscape.pszName);
        ASSERT_GT(iEscaped, 0);
        EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iEscaped); }, 10000));
    }
}

TEST_F(PortwardenProgramFaultTest, AProgramThatKillsItsGuardianEndsWithAllItStarted)
{
    // Without its guardian, the program and its child come to the server, the child without any program mark.
    const SEscape& clEscape = s_aEscapes[3];
    ASSERT_STREQ(clEscape.pszName, "env-i");
    writeScript("guardless.exe", baEscapeLine(clEscape) + "echo $$ > holding\nkill -9 $PPID\nexec /bin/sleep 10010\n");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    runCurl({"--data-binary", "a", url(uiPort, "/guardless.exe")});
    const qint64 iProgram = iWaitForPid("site/holding");
    const qint64 iEscaped = iWaitForPid("site/env-i");
    ASSERT_GT(iProgram, 0);
    ASSERT_GT(iEscaped, 0);
    EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iProgram); }, 10000));
    EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iEscaped); }, 10000));
}

namespace {

// Still the process the test started: a number freed meanwhile may already name another.
bool fStillRunning(qint64 iPid, const QByteArray& baMark)
{
    QFile clCommand(QStringLiteral("/proc/%1/cmdline").arg(iPid));
    return fProcessAlive(iPid) && clCommand.open(QIODevice::ReadOnly) && clCommand.readAll().contains(baMark);
}

QList<qint64> aiPidsOf(const QByteArray& baLines)
{
    QList<qint64> aiPids;
    for (const QByteArray& baLine : baLines.split('\n'))
        if (!baLine.trimmed().isEmpty())
            aiPids.append(baLine.trimmed().toLongLong());
    return aiPids;
}

} // namespace

TEST_F(PortwardenProgramFaultTest, ARunThatEndsWhileItsGuardianEndsManyLeftoversKeepsTheServerAndEndsThemAll)
{
    enum class EEnd { ClientLeavesAfterTheProgram, ServerStopsAfterTheProgram, ClientWaitsForTheAnswer, ClientLeavesTheRunningProgram };
    struct Case {
        int iLeftovers;
        EEnd eEnd;
    };
    const Case aCases[] = {
        {300, EEnd::ClientLeavesAfterTheProgram},
        {1000, EEnd::ServerStopsAfterTheProgram},
        {2000, EEnd::ClientWaitsForTheAnswer},
        {2000, EEnd::ClientLeavesTheRunningProgram},
    };
    // Starts as many sleeps as its first argument says and ends, or, with a second argument, goes on running.
    writeScript("many.exe", "i=0\nwhile [ $i -lt $1 ]; do /bin/sleep 10020 & echo $! >> left$1$2; i=$((i+1)); done\n"
                            "echo $$ > done$1$2\n[ -z \"$2\" ] || exec /bin/sleep 10021\n"
                            "printf 'Content-type: text/plain\\n\\nfertig'\n");
    writeFile("site/a.htm", "Seite");
    for (const Case& c : aCases) {
        const bool fKeepsRunning = c.eEnd == EEnd::ClientLeavesTheRunningProgram;
        const QString clStrRun = QString::number(c.iLeftovers) + (fKeepsRunning ? "weiter" : "");
        SCOPED_TRACE(clStrRun.toStdString());
        ServerProcess clServer;
        const unsigned uiPort = uiStart(clServer);
        ASSERT_NE(uiPort, 0u);
        TcpPeers clPeers;
        const QByteArray baQuery = QByteArray::number(c.iLeftovers) + (fKeepsRunning ? "+weiter" : "");
        ASSERT_GT(iStartHeld(clPeers, uiPort, "many.exe?" + baQuery, "site/done" + clStrRun), 0);
        const QList<qint64> aiLeftovers = aiPidsOf(readFile(path("site/left" + clStrRun)));
        ASSERT_EQ(aiLeftovers.size(), c.iLeftovers);

        switch (c.eEnd) {
        case EEnd::ClientLeavesAfterTheProgram:
        case EEnd::ClientLeavesTheRunningProgram:
            clPeers.vCloseAll();
            break;
        case EEnd::ServerStopsAfterTheProgram:
            clServer.vReleasePort(uiPort);
            EXPECT_TRUE(clServer.fWaitForExit());
            break;
        case EEnd::ClientWaitsForTheAnswer:
            EXPECT_TRUE(clPeers.clFinish(0, QByteArray()).endsWith("\r\n\r\nfertig"));
            break;
        }
        EXPECT_TRUE(waitFor([&] {
            return std::none_of(aiLeftovers.begin(), aiLeftovers.end(), [](qint64 iPid) { return fStillRunning(iPid, "10020"); });
        }));
        if (c.eEnd != EEnd::ServerStopsAfterTheProgram) {
            EXPECT_EQ(runCurl({url(uiPort, "/a.htm")}).clBody(), "Seite");
            EXPECT_EQ(clServer.m_clProcess.state(), QProcess::Running);
        }
    }
}

TEST_F(PortwardenProgramFaultTest, AProgramThatStopsItsGuardianStillEndsWithItsRun)
{
    enum class EEnd { TimeLimit, ClientsLeave, ServerKilled };
    struct Case {
        const char* pszName;
        EEnd eEnd;
        int iRuns;
    };
    const Case aCases[] = {
        {"time-limit", EEnd::TimeLimit, 1},
        {"clients-leave", EEnd::ClientsLeave, 2},
        {"server-killed", EEnd::ServerKilled, 1},
    };
    // Its first argument names its files: its child's, its guardian's and its own process id.
    writeScript("stop.exe", "/bin/sleep 10030 &\necho $! > child$1\necho $PPID > guard$1\nkill -STOP $PPID\n"
                            "echo $$ > holding$1\nexec /bin/sleep 10031\n");
    writeScript("quick.exe", "printf 'Content-type: text/plain\\n\\nschnell'\n");
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        vSetServerValue("ProgramTimeout", c.eEnd == EEnd::TimeLimit ? 1000 : 120000);
        // Every program place is taken by a stopped guardian.
        vSetServerValue("MaxPrograms", std::uint32_t(c.iRuns));
        ServerProcess clServer;
        const unsigned uiPort = uiStart(clServer);
        ASSERT_NE(uiPort, 0u);
        TcpPeers clPeers;
        QList<qint64> aiProcesses;
        for (int i = 0; i < c.iRuns; ++i) {
            const QString clStrRun = QString::fromLatin1(c.pszName) + QString::number(i);
            ASSERT_GT(iStartHeld(clPeers, uiPort, "stop.exe?" + clStrRun.toLatin1(), "site/holding" + clStrRun), 0);
            const qint64 iGuard = iWaitForPid("site/guard" + clStrRun);
            EXPECT_TRUE(waitFor([&] { return cProcessState(iGuard) == 'T'; }, 10000));
            aiProcesses << iGuard << iWaitForPid("site/holding" + clStrRun) << iWaitForPid("site/child" + clStrRun);
        }
        EXPECT_EQ(runCurl({"--data-binary", "a", url(uiPort, "/quick.exe")}).clStatusLine(),
                  "HTTP/1.0 503 Service Unavailable");

        switch (c.eEnd) {
        case EEnd::TimeLimit:
            EXPECT_THAT(clPeers.clFinish(0, QByteArray()).toStdString(),
                        ::testing::StartsWith("HTTP/1.0 500 Internal Server Error\r\n"));
            break;
        case EEnd::ClientsLeave:
            clPeers.vCloseAll();
            break;
        case EEnd::ServerKilled:
            ASSERT_TRUE(fKillServer(clServer));
            break;
        }
        for (const qint64 iPid : aiProcesses)
            EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iPid); }, 10000)) << iPid;
        if (c.eEnd != EEnd::ServerKilled) {
            // The places are free again.
            EXPECT_TRUE(waitFor([&] { return runCurl({"--data-binary", "a", url(uiPort, "/quick.exe")}).clBody() == "schnell"; },
                                15000));
            EXPECT_EQ(clServer.m_clProcess.state(), QProcess::Running);
        }
    }
}

TEST_F(PortwardenProgramFaultTest, AServerKilledWhileAProgramRunsTakesEveryEscapedChildAlong)
{
    QByteArray baScript;
    for (const SEscape& clEscape : s_aEscapes)
        baScript += baEscapeLine(clEscape);
    writeScript("hang.exe", baScript + "echo $$ > holding\nexec /bin/sleep 60\n");
    ServerProcess clServer;
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    TcpPeers clPeers;
    const qint64 iProgram = iStartHeld(clPeers, uiPort, "hang.exe", "site/holding");
    ASSERT_GT(iProgram, 0);

    ASSERT_TRUE(fKillServer(clServer));
    EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iProgram); }, 10000));
    for (const SEscape& clEscape : s_aEscapes) {
        const qint64 iEscaped = iWaitForPid(QStringLiteral("site/") + clEscape.pszName);
        ASSERT_GT(iEscaped, 0) << clEscape.pszName;
        EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iEscaped); }, 10000)) << clEscape.pszName;
    }
}

TEST_F(PortwardenProgramFaultTest, AKilledServerTakesItsProgramsAlongAndTheNextRemovesItsSpoolFiles)
{
    writeScript("hold.exe", "echo $$ > holding\nexec /bin/sleep 60\n");
    QDir().mkpath(path("tmp"));
    ServerProcess clServer;
    clServer.m_clEnvironment.insert("TMPDIR", path("tmp"));
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    TcpPeers clPeers;
    const qint64 iProgram = iStartHeld(clPeers, uiPort, "hold.exe", "site/holding");
    ASSERT_GT(iProgram, 0);
    ASSERT_FALSE(clStrAryFilesBelow(path("tmp")).isEmpty()) << "the body was not spooled";

    ASSERT_TRUE(fKillServer(clServer));
    EXPECT_TRUE(waitFor([&] { return !fProcessAlive(iProgram); }, 10000));

    ServerProcess clNext;
    clNext.m_clEnvironment.insert("TMPDIR", path("tmp"));
    ASSERT_NE(uiStart(clNext), 0u);
    EXPECT_EQ(clStrAryFilesBelow(path("tmp")), QStringList());
}

TEST_F(PortwardenFaultTest, ALimitLoweredWhileTheServerRunsRefusesNewClientsWithServiceUnavailable)
{
    writeFile("site/a.htm", "Seite");
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart());
    const unsigned uiPort = clServer.uiRequestPort(clRequest(path("site")));
    ASSERT_NE(uiPort, 0u);
    // The page is kept in memory by now: its answer needs no descriptor of its own.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(runCurl({url(uiPort, "/a.htm")}).clBody(), "Seite");
    const QString clStrPid = QString::number(clServer.m_clProcess.processId());
    const int iSoftLimit = iSoftDescriptorLimit(clServer.m_clProcess.processId());
    // Down to the lowest descriptor free: not one is left for a new client.
    const QStringList clStrAryOpen = QDir("/proc/" + clStrPid + "/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    int iLowestFree = 0;
    while (clStrAryOpen.contains(QString::number(iLowestFree)))
        ++iLowestFree;
    ASSERT_EQ(QProcess::execute("prlimit", {"--pid", clStrPid, QStringLiteral("--nofile=%1:").arg(iLowestFree)}), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(rawRequest(uiPort, {"GET /a.htm HTTP/1.0\r\n\r\n"}).toStdString(),
                    ::testing::StartsWith("HTTP/1.0 503 Service Unavailable\r\n"));
    }
    ASSERT_EQ(QProcess::execute("prlimit", {"--pid", clStrPid, QStringLiteral("--nofile=%1:").arg(iSoftLimit)}), 0);
    EXPECT_TRUE(waitFor([&] { return runCurl({url(uiPort, "/a.htm")}).clBody() == "Seite"; }, 15000));
}

TEST_F(PortwardenFaultTest, AServerWhoseRuntimeFolderVanishedEndsAsIfItsRequestersHadGone)
{
    // A session of its own, whose runtime folder goes as a log-out removes it.
    struct RuntimeFolder {
        explicit RuntimeFolder(const QString& clStrFolder)
            : m_clSaved(qgetenv("XDG_RUNTIME_DIR"))
        {
            QDir().mkpath(clStrFolder);
            QFile::setPermissions(clStrFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(clStrFolder));
        }
        ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", m_clSaved); }
        QByteArray m_clSaved;
    };
    const RuntimeFolder clSession(path("session"));
    writeFile("site/a.htm", "Seite");
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart());
    ASSERT_NE(clServer.uiRequestPort(clRequest(path("site"))), 0u);
    ASSERT_TRUE(QDir(path("session")).removeRecursively());
    EXPECT_TRUE(clServer.fWaitForExit());
}

TEST_F(PortwardenProgramFaultTest, ASpoolFolderOthersMayEnterIsNotUsed)
{
    writeScript("count.exe", "printf 'Content-type: text/plain\\n\\n'\n/usr/bin/wc -c\n");
    const QString clStrSpool = path(QStringLiteral("tmp/Portwarden-%1").arg(::getuid()));
    ASSERT_TRUE(QDir().mkpath(clStrSpool));
    ASSERT_TRUE(QFile::setPermissions(clStrSpool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                      | QFile::WriteOther | QFile::ExeOther));
    ServerProcess clServer;
    clServer.m_clEnvironment.insert("TMPDIR", path("tmp"));
    const unsigned uiPort = uiStart(clServer);
    ASSERT_NE(uiPort, 0u);
    EXPECT_EQ(runCurl({"--data-binary", "a", url(uiPort, "/count.exe")}).clStatusLine(), "HTTP/1.0 500 Internal Server Error");
    EXPECT_TRUE(waitFor([&] { return clServer.m_clLog.contains("gehört nicht allein diesem Benutzer"); }));
    EXPECT_EQ(QDir(clStrSpool).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}
