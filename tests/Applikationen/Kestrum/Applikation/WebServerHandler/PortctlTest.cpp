// portctl, the requester the server tests drive, as a real process against
// the fake server: the port on its first line, the paths it is asked to bring
// up to date, and the release when it is told to end.
#include "Platform/System/CMessageChannel.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PortctlTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        // QProcess hands the child this process's environment as it stands at start, so the
        // variables have to be set before vStart runs.
        m_baOldRuntime = qgetenv("XDG_RUNTIME_DIR");
        QDir().mkpath(path(QStringLiteral("run")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path(QStringLiteral("run"))));
        qputenv("FAKE_PORTWARDEN_LOG", QFile::encodeName(path(QStringLiteral("server.log"))));
        QDir().mkpath(path(QStringLiteral("server")));
        // The link puts the fake under the name Portwarden in the folder that the first test
        // passes as --server-folder.
        QFile::link(QStringLiteral(FAKE_PORTWARDEN_PATH), path(QStringLiteral("server/Portwarden")));
    }

    void TearDown() override
    {
        // A failed ASSERT leaves a test early with portctl still running, so the process is ended
        // here and not in the test bodies.
        m_clPortctl.kill();
        m_clPortctl.waitForFinished(10000);
        qputenv("XDG_RUNTIME_DIR", m_baOldRuntime);
    }

    // ASSERT_TRUE returns from this helper alone and needs a void function; the calling test goes
    // on after a failed start.
    void vStart(const QStringList& clArguments)
    {
        m_clPortctl.start(QStringLiteral(PORTCTL_PATH), clArguments);
        ASSERT_TRUE(m_clPortctl.waitForStarted(10000));
    }

    QByteArray baReadLine()
    {
        // A line already buffered is returned without waiting. On ten seconds of silence, or when
        // the process has ended, the placeholder comes back and shows up in the failed comparison.
        while (!m_clPortctl.canReadLine())
            if (!m_clPortctl.waitForReadyRead(10000))
                return "(keine Zeile)";
        return m_clPortctl.readLine().trimmed();
    }

    QByteArray m_baOldRuntime;
    QProcess m_clPortctl;
};

} // namespace

TEST_F(PortctlTest, PrintsItsPortLogsEachPathAndReleasesThePortWhenTerminated)
{
    vStart({"serve", "--kind", "T", "--root", path("Vorlagen"), "--listing", "--cgi", "--server-folder", path("server")});
    ASSERT_EQ(baReadLine(), QByteArray("81"));
    const quint32 hPortctl = CMessageChannel::hFindWindow(QStringLiteral("portctl T"));
    ASSERT_NE(hPortctl, 0u);
    // Each path is sent with a closing null byte. \xE4 is the single Windows-1252 byte for ä.
    for (const QByteArray& baPath : {QByteArray("/start.htm"), QByteArray("/Unterordner/\xE4nderung.htm")}) {
        const CChannelReply clReply = CMessageChannel::clSendCopyData(hPortctl, 0, 1036, baPath + '\0');
        EXPECT_TRUE(clReply.fOk());
        EXPECT_EQ(clReply.lResult, 1);
    }
    EXPECT_EQ(baReadLine(), QByteArray("/start.htm"));
    EXPECT_EQ(baReadLine(), QByteArray("/Unterordner/\xC3\xA4nderung.htm")) << "the Windows-1252 path, printed as UTF-8";

    // The handle is fetched while the server still runs, because its end is checked by this handle
    // after portctl has gone.
    const quint32 hServer = CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER"));
    m_clPortctl.terminate();
    ASSERT_TRUE(m_clPortctl.waitForFinished(10000));
    EXPECT_EQ(m_clPortctl.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_clPortctl.exitCode(), 0);
    // The server is a process of its own and may outlive portctl for a moment, hence the polling.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !CMessageChannel::fIsWindow(hServer); }, 10000))
        << "the server ends with its last port";
    EXPECT_EQ(readFile(path("server.log")), QByteArray("request 81 BORVANE Telluvo! Vorlagen\nrelease 81\n"));
}

TEST_F(PortctlTest, RefusesBadCommandLinesAndSaysWhenThereIsNoServer)
{
    struct Case { QStringList clArguments; int iExitCode; };
    // Code 2 stands for a command line that is refused, code 1 for a valid one whose server cannot
    // be started: this test puts nothing into "leer".
    const Case aCases[] = {
        {{"serve", "--kind", "X", "--root", "/tmp"}, 2},
        {{"serve", "--kind", "P"}, 2},
        {{"serve", "--kind", "P", "--root", "/tmp", "--port", "70000"}, 2},
        {{"start", "--kind", "P", "--root", "/tmp"}, 2},
        {{"serve", "--kind", "P", "--root", "/tmp", "--server-folder", path("leer")}, 1},
    };
    for (const Case& c : aCases) {
        vStart(c.clArguments);
        ASSERT_TRUE(m_clPortctl.waitForFinished(20000));
        EXPECT_EQ(m_clPortctl.exitCode(), c.iExitCode) << c.clArguments.join(' ').toStdString();
    }
    // Both streams are read after the loop, so the case without a server has to stay last in the
    // table: it prints port 0 and the error text.
    EXPECT_EQ(m_clPortctl.readAllStandardOutput(), QByteArray("0\n"));
    EXPECT_TRUE(m_clPortctl.readAllStandardError().contains("Fehler beim Starten des Webservers"));
}
