// Requests per second of the preview server against nginx: wrk sends HTTP/1.0
// requests, one connection each, for a 4 KB and a 200 KB file of the same
// folder to the real Portwarden program (asked for a port over the message
// channel) and to an nginx with one worker on another loopback port, both
// started here and stopped afterwards; prints the ratio of the two. A second
// nginx of the same kind writes an access log, buffered as Portwarden buffers
// its hit log, since Portwarden logs every request: its ratio is printed too.
// The servers are warmed up first, then measured in turns, several rounds
// each, so that a passing load on the machine meets all alike; the median of
// the time per request counts, printed with its spread.
// Each file is asked for by 32 connections at once; the 4 KB file also by
// 1,000, as a page with many parts asks a preview of many pages.
#include "Platform/System/CMessageChannel.h"
#include "Portwarden/WebServer/CPortParameterInterface.h"

#include "bench/support/AlternatingRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int s_iSeconds = 3;
constexpr int s_iWarmUpSeconds = 1;
constexpr int s_iRounds = 7;
constexpr int s_iConnections = 32;
constexpr int s_iManyConnections = 1000;

// What is measured: a file and how many connections ask for it at once.
struct Load {
    const char* pszPath;
    int iConnections;
};
constexpr Load s_aLoads[] = {{"/4k.html", s_iConnections}, {"/200k.bin", s_iConnections},
                             {"/4k.html", s_iManyConnections}};

// The peers: nginx without and with an access log.
constexpr const char* s_apszServers[] = {"portwarden", "nginx", "nginx+log"};
constexpr int s_iServers = 3;

struct Servers {
    QTemporaryDir clDir;
    QProcess clPortwarden;
    QProcess aclNginx[2];
    quint32 hServer = 0;
    unsigned auiPorts[s_iServers] = {};
};

Servers* s_pclServers = nullptr;

unsigned uiFreePort()
{
    QTcpServer clProbe;
    clProbe.listen(QHostAddress::LocalHost, 0);
    return clProbe.serverPort();
}

bool fWaitForPort(unsigned uiPort)
{
    for (int i = 0; i < 200; ++i) {
        QTcpSocket clProbe;
        clProbe.connectToHost(QHostAddress::LocalHost, quint16(uiPort));
        if (clProbe.waitForConnected(100))
            return true;
        QThread::msleep(25);
    }
    return false;
}

// nginx with one worker over the same folder, in a folder of its own, tuned as
// a static server: open files cached, every pending connection accepted in a
// turn, a long backlog, sendfile; no keep-alive, as Portwarden answers one
// request per connection. The second one logs every request (buffered,
// written at least once a second).
bool fStartNginx(Servers& clServers, int iPeer, const QString& clStrRoot)
{
    const QString clStrPrefix = clServers.clDir.filePath(QStringLiteral("nginx%1").arg(iPeer));
    QDir().mkpath(clStrPrefix);
    const unsigned uiPort = uiFreePort();
    const QString clStrLog = iPeer == 0 ? QStringLiteral("off") : clStrPrefix + "/access.log combined buffer=64k flush=1s";
    const QString clStrConf = clStrPrefix + "/nginx.conf";
    QFile clConf(clStrConf);
    clConf.open(QIODevice::WriteOnly);
    clConf.write(QStringLiteral("%1worker_processes 1;\ndaemon off;\npid %2/nginx.pid;\nerror_log %2/error.log;\n"
                                "events { worker_connections 4096; multi_accept on; }\n"
                                "http { access_log %5; sendfile on; tcp_nopush on; tcp_nodelay on; keepalive_timeout 0;\n"
                                "  open_file_cache max=1000 inactive=60s; open_file_cache_valid 60s; open_file_cache_errors on;\n"
                                "  default_type application/octet-stream;\n"
                                "  client_body_temp_path %2/body; proxy_temp_path %2/proxy; fastcgi_temp_path %2/fcgi;\n"
                                "  uwsgi_temp_path %2/uwsgi; scgi_temp_path %2/scgi;\n"
                                "  server { listen 127.0.0.1:%3 backlog=4096; root %4; } }\n")
                     .arg(geteuid() == 0 ? "user root;\n" : "", clStrPrefix, QString::number(uiPort), clStrRoot, clStrLog)
                     .toUtf8());
    clConf.close();
    QProcess& clNginx = clServers.aclNginx[iPeer];
    clNginx.setProcessChannelMode(QProcess::ForwardedChannels);
    clNginx.start("nginx", {"-p", clStrPrefix, "-c", clStrConf});
    clServers.auiPorts[1 + iPeer] = uiPort;
    return clNginx.waitForStarted(10000) && fWaitForPort(uiPort);
}

bool fStartServers(Servers& clServers)
{
    const QString clStrRoot = clServers.clDir.filePath("site");
    QDir().mkpath(clStrRoot);
    // The message channel lives in a runtime folder only this user may enter.
    QDir().mkpath(clServers.clDir.filePath("run"));
    QFile::setPermissions(clServers.clDir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(clServers.clDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther);
    const std::pair<const char*, int> aFiles[] = {{"4k.html", 4 * 1024}, {"200k.bin", 200 * 1024}};
    for (const auto& file : aFiles) {
        QFile clFile(clStrRoot + "/" + file.first);
        clFile.open(QIODevice::WriteOnly);
        clFile.write(QByteArray(file.second, 'x'));
    }
    // Portwarden, asked for a port as the application asks it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", clServers.clDir.filePath("run").toLocal8Bit());
    qputenv("BORVANE_REGISTRY_DIR", clServers.clDir.filePath("registry").toLocal8Bit());
    clServers.clPortwarden.start(PORTWARDEN_EXE, {});
    if (!clServers.clPortwarden.waitForStarted(10000))
        return false;
    for (int i = 0; i < 400 && clServers.hServer == 0; ++i) {
        QThread::msleep(25);
        clServers.hServer = CMessageChannel::hFindWindowContaining("BORVANE WEBSERVER");
    }
    CPortParameterInterface clRequest;
    clRequest.m_clStrAryRootDirectorys.fAdd(clStrRoot);
    clRequest.m_clStrName.vSet("Benchmark");
    clRequest.m_uiPortId = uiFreePort();
    const CChannelReply clReply = CMessageChannel::clSendCopyData(clServers.hServer, 0, 1034, clRequest.baToBytes());
    clServers.auiPorts[0] = clReply.fOk() ? unsigned(clReply.lResult) : 0;

    for (int iPeer = 0; iPeer < 2; ++iPeer) {
        if (!fStartNginx(clServers, iPeer, clStrRoot))
            return false;
    }
    if (clServers.auiPorts[0] == 0)
        std::fprintf(stderr, "http bench: no port from Portwarden (server window %u)\n", clServers.hServer);
    return clServers.auiPorts[0] != 0;
}

void vStopServers(Servers& clServers)
{
    CChannelMessage clRelease;
    clRelease.uiMessage = 1035;
    clRelease.lParam = clServers.auiPorts[0];
    CMessageChannel::clSendMessage(clServers.hServer, clRelease);
    if (!clServers.clPortwarden.waitForFinished(10000))
        clServers.clPortwarden.kill();
    for (QProcess& clNginx : clServers.aclNginx) {
        if (clNginx.state() == QProcess::NotRunning)
            continue;
        clNginx.terminate();
        if (!clNginx.waitForFinished(10000))
            clNginx.kill();
    }
}

// Runs wrk with an HTTP/1.0 request for the path; answers its requests per second (0 on errors).
double dWrk(unsigned uiPort, const QString& clStrPath, int iSeconds, int iConnections)
{
    const QString clStrScript = s_pclServers->clDir.filePath("http10.lua");
    QFile clScript(clStrScript);
    clScript.open(QIODevice::WriteOnly);
    clScript.write(QStringLiteral("request = function() return \"GET %1 HTTP/1.0\\r\\nHost: 127.0.0.1:%2\\r\\n\\r\\n\" end\n")
                       .arg(clStrPath, QString::number(uiPort))
                       .toUtf8());
    clScript.close();
    QProcess clWrk;
    clWrk.start("wrk", {"-t", "2", "-c", QString::number(iConnections), "-d", QString::number(iSeconds) + "s",
                        "-s", clStrScript, QStringLiteral("http://127.0.0.1:%1%2").arg(QString::number(uiPort), clStrPath)});
    clWrk.waitForFinished((iSeconds + 30) * 1000);
    const QString clStrOut = QString::fromUtf8(clWrk.readAllStandardOutput());
    if (clStrOut.contains("Non-2xx"))
        return 0;
    const QRegularExpressionMatch clMatch = QRegularExpression("Requests/sec:\\s+([0-9.]+)").match(clStrOut);
    return clMatch.hasMatch() ? clMatch.captured(1).toDouble() : 0;
}

// The servers warmed up, then measured in turns; each sample is the time of
// one request (the inverse of wrk's rate), negative when wrk reported errors.
std::vector<BenchRuns::CSample> aclMeasure(const Load& clLoad)
{
    std::vector<BenchRuns::CSample> aclTimes(s_iServers);
    for (const unsigned uiPort : s_pclServers->auiPorts)
        dWrk(uiPort, clLoad.pszPath, s_iWarmUpSeconds, clLoad.iConnections);
    for (int iRound = 0; iRound < s_iRounds; ++iRound)
        for (int iServer = 0; iServer < s_iServers; ++iServer) {
            const double dRate = dWrk(s_pclServers->auiPorts[iServer], clLoad.pszPath, s_iSeconds, clLoad.iConnections);
            aclTimes[size_t(iServer)].vAdd(dRate > 0 ? 1 / dRate : -1);
        }
    return aclTimes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    Servers clServers;
    s_pclServers = &clServers;
    if (!fStartServers(clServers)) {
        std::fprintf(stderr, "http bench: the servers did not start\n");
        vStopServers(clServers);
        return 1;
    }
    for (const Load& clLoad : s_aLoads) {
        // The lines of the usual load keep their old form; other loads name their connections.
        const std::string strLoad = std::string(clLoad.pszPath)
                                    + (clLoad.iConnections == s_iConnections
                                           ? std::string()
                                           : " " + std::to_string(clLoad.iConnections) + " connections");
        const std::vector<BenchRuns::CSample> aclTimes = aclMeasure(clLoad);
        for (int iPeer = 1; iPeer < s_iServers; ++iPeer) {
            BenchRuns::SComparison clComparison {aclTimes[0], aclTimes[size_t(iPeer)]};
            clComparison.fFailed = aclTimes[0].dFastest() < 0 || aclTimes[size_t(iPeer)].dFastest() < 0;
            BenchRuns::vPrintRatio("portwarden/" + std::string(s_apszServers[iPeer]) + " " + strLoad + " requests/s", clComparison,
                                   BenchRuns::ERatio::Speed, "portwarden", s_apszServers[iPeer], "(goal >= 1.0)");
        }
    }
    vStopServers(clServers);
    return 0;
}
