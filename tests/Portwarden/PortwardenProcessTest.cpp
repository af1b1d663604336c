// The real server program: asked for ports over the message channel by this
// test process, driven by curl, closed by releases and by vanished requesters.
#include "Portwarden/support/HttpClient.h"
#include "Portwarden/support/ServerProcess.h"
#include "support/TempDirFixture.h"

#include "Platform/System/CMessageChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::HasSubstr;

class PortwardenProcessTest : public TempDirFixture {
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
};

TEST_F(PortwardenProcessTest, ServesThePortsItWasAskedForAndEndsWithTheLast)
{
    writeFile("site/index.htm", "<html>Startseite</html>");
    writeFile("site/run.bat", "#!/bin/sh\nprintf 'Content-type: text/plain\\n\\n'\n/bin/cat\n");
    QFile::setPermissions(path("site/run.bat"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile("help/readme.txt", "Hilfe");
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart(path("Installation")));
    EXPECT_THAT(CMessageChannel::clStrGetWindowText(clServer.m_hServer).toStdString(),
                ::testing::StartsWith("Borvane WebServer"));

    const unsigned uiSite = clServer.uiRequestPort(clRequest(path("site")));
    const unsigned uiHelp = clServer.uiRequestPort(clRequest(path("help")));
    ASSERT_NE(uiSite, 0u);
    ASSERT_NE(uiHelp, 0u);
    EXPECT_THAT(CMessageChannel::clStrGetWindowText(clServer.m_hServer).toStdString(),
                HasSubstr("mit 2 aktiven Port(s)"));

    EXPECT_EQ(runCurl({url(uiSite, "/index.htm")}).clBody(), "<html>Startseite</html>");
    EXPECT_EQ(runCurl({"--data-binary", "12345", url(uiSite, "/run.bat")}).clBody(), "12345");
    EXPECT_EQ(runCurl({url(uiHelp, "/readme.txt")}).clBody(), "Hilfe");
    EXPECT_EQ(runCurl({"--path-as-is", url(uiSite, "/../help/readme.txt")}).clStatusLine(), "HTTP/1.0 400 Bad Request");
    EXPECT_THAT(clServer.m_clStrAryEnsured, Contains("/index.htm"));
    EXPECT_THAT(clServer.m_clStrAryEnsured, Contains("/readme.txt"));

    clServer.vReleasePort(uiSite);
    EXPECT_THAT(CMessageChannel::clStrGetWindowText(clServer.m_hServer).toStdString(),
                HasSubstr("mit 1 aktiven Port(s)"));
    EXPECT_EQ(runCurl({url(uiHelp, "/readme.txt")}).clBody(), "Hilfe");
    clServer.vReleasePort(uiHelp);
    EXPECT_TRUE(clServer.fWaitForExit());

    // The hit log is the installation's data, kept in its work folder; the
    // folder of the program's shared libraries gets nothing.
    const QStringList clStrAryLogs = QDir(path("Installation/Temp")).entryList({"* Log *.hsl"}, QDir::Files);
    ASSERT_EQ(clStrAryLogs.size(), 1);
    EXPECT_THAT(readFile(path("Installation/Temp/" + clStrAryLogs[0])).toStdString(), HasSubstr("/index.htm"));
    const QDir clShared(QFileInfo(PORTWARDEN_EXE).dir().filePath("../SharedDll"));
    EXPECT_THAT(clShared.entryList({"*.hsl"}, QDir::Files), ::testing::IsEmpty());
}

TEST_F(PortwardenProcessTest, AFixedPortTheServerMayNotOpenGoesOnWhereAutomaticPortsAre)
{
    // The system keeps the ports below this one for programs with the right to bind them.
    const int iFirstFree = readFile("/proc/sys/net/ipv4/ip_unprivileged_port_start").trimmed().toInt();
    if (iFirstFree <= 80)
        GTEST_SKIP() << "every port may be bound here";
    writeFile("site/index.htm", "Vorschau");
    ServerProcess clServer;
    if (::geteuid() == 0) {
        // A normal user's server: without the right to bind the privileged ports.
        const QString clStrSetpriv = QStandardPaths::findExecutable("setpriv");
        if (clStrSetpriv.isEmpty())
            GTEST_FAIL() << "setpriv is not installed (Debian package util-linux)";
        clServer.m_clStrAryLauncher = {clStrSetpriv, "--inh-caps", "-net_bind_service", "--bounding-set",
                                       "-net_bind_service"};
    }
    ASSERT_TRUE(clServer.fStart());
    CPortParameterInterface clFixed = clRequest(path("site"));
    clFixed.m_uiPortId = 80;
    const unsigned uiPort = clServer.uiRequestPort(clFixed);
    ASSERT_GE(uiPort, 1024u);
    EXPECT_EQ(runCurl({url(uiPort, "/index.htm")}).clBody(), "Vorschau");
    EXPECT_EQ(clServer.m_iSplashMessages, 0);
    // Automatic ports go on above the one taken.
    EXPECT_GT(clServer.uiRequestPort(clRequest(path("site"))), uiPort);
}

TEST_F(PortwardenProcessTest, ARequesterThatIsGoneLosesItsPort)
{
    writeFile("site/a.htm", "a");
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart());
    const unsigned uiPort = clServer.uiRequestPort(clRequest(path("site")));
    ASSERT_NE(uiPort, 0u);
    clServer.vDropRequester();
    // Within the next supervision round the port goes, and with it the server.
    EXPECT_TRUE(clServer.fWaitForExit(15000));
}

TEST_F(PortwardenProcessTest, AWrongRecordSizeIsAnsweredZero)
{
    ServerProcess clServer;
    ASSERT_TRUE(clServer.fStart());
    const CChannelReply clReply = CMessageChannel::clSendCopyData(clServer.m_hServer, clServer.m_pclRequester->hWnd(),
                                                                  1034, QByteArray(6343, '\0'));
    EXPECT_TRUE(clReply.fOk());
    EXPECT_EQ(clReply.lResult, 0);
    // The server still serves a proper request afterwards.
    writeFile("site/a.htm", "a");
    EXPECT_NE(clServer.uiRequestPort(clRequest(path("site"))), 0u);
}
