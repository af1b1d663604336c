// Requests per second of the preview server against nginx: h2load (HTTP/1.1,
// "--h1") asks for a 4 KB and a 200 KB file of the same folder, one request
// per connection as both servers close after each answer, from the real
// Portwarden program (asked for a port over the message channel, logging
// every hit as it does for its users) and from an nginx with one worker on
// another loopback port. A second nginx of the same kind writes an access
// log, buffered as Portwarden buffers its hit log: its ratio is printed too.
// The servers share one core, h2load has two others (taskset), so neither
// side takes the other's time.
// Equal work is checked: every file is fetched once from each server and
// compared byte for byte, every run must answer all its requests with 2xx and
// bring exactly their bytes, and Portwarden's hit log must hold one line for
// every request it was sent. A failed check prints "not measured" for the
// figures and ends the benchmark non-zero.
// The servers are warmed up first, then measured in turns (Portwarden, nginx,
// nginx with log, again …), so that a passing load on the machine meets all
// alike; the median of the time per request counts, printed with its spread.
// Each file is asked for by 32 connections at once; the 4 KB file also by
// 1,000, as a page with many parts asks a preview of many pages.
#include "Platform/System/CMessageChannel.h"
#include "Portwarden/WebServer/CPortParameterInterface.h"

#include "bench/support/RequiredTools.h"
#include "bench/support/AlternatingRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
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

#include <sched.h>
#include <unistd.h>

namespace {

constexpr int s_iRounds = 9;
constexpr int s_iConnections = 32;
constexpr int s_iManyConnections = 1000;
constexpr int s_iGeneratorThreads = 2;
// Below this share of their core the servers wait for h2load: the rates then compare the load generator.
constexpr double s_dSaturatedPercent = 80;

// What is measured: a file, how many connections ask for it at once, and how many requests a run sends.
struct Load {
    const char* pszPath;
    int iConnections;
    int iRequests;
};
constexpr Load s_aLoads[] = {{"/4k.html", s_iConnections, 20000},
                             {"/200k.bin", s_iConnections, 6000},
                             {"/4k.html", s_iManyConnections, 20000}};
constexpr std::pair<const char*, int> s_aFiles[] = {{"4k.html", 4 * 1024}, {"200k.bin", 200 * 1024}};

// The peers: nginx without and with an access log.
constexpr const char* s_apszServers[] = {"portwarden", "nginx", "nginx+log"};
constexpr int s_iServers = 3;

// The cores: one for the servers, two others for h2load.
struct Cores {
    QString clStrServer;
    QString clStrGenerator;
};

struct Servers {
    QTemporaryDir clDir;
    Cores clCores;
    QProcess clPortwarden;
    QProcess aclNginx[2];
    quint32 hServer = 0;
    unsigned auiPorts[s_iServers] = {};
    qint64 iPortwardenRequests = 0;   // every request sent to Portwarden, to be found in its hit log
};

// Two cores of this process's set, or empty ones when it has fewer than three.
Cores clChooseCores()
{
    cpu_set_t clSet;
    CPU_ZERO(&clSet);
    std::vector<int> aiCores;
    if (sched_getaffinity(0, sizeof clSet, &clSet) == 0) {
        for (int i = 0; i < CPU_SETSIZE; ++i) {
            if (CPU_ISSET(i, &clSet))
                aiCores.push_back(i);
        }
    }
    if (aiCores.size() < 3)
        return {};
    // The first core takes most of the machine's interrupts: the servers take the next one.
    const QString clStrGenerator = aiCores.size() >= 4 ? QStringLiteral("%1,%2").arg(QString::number(aiCores[2]), QString::number(aiCores[3]))
                                                       : QString::number(aiCores[2]);
    return {QString::number(aiCores[1]), clStrGenerator};
}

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

// Starts the program on the servers' core.
void vStartPinned(QProcess& clProcess, const Cores& clCores, const QString& clStrProgram, const QStringList& clStrAryArguments)
{
    clProcess.setProcessChannelMode(QProcess::ForwardedChannels);
    clProcess.start(QStringLiteral("taskset"), QStringList {"-c", clCores.clStrServer, clStrProgram} + clStrAryArguments);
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
    vStartPinned(clServers.aclNginx[iPeer], clServers.clCores, QStringLiteral("nginx"), {"-p", clStrPrefix, "-c", clStrConf});
    clServers.auiPorts[1 + iPeer] = uiPort;
    return clServers.aclNginx[iPeer].waitForStarted(10000) && fWaitForPort(uiPort);
}

// Portwarden's installation is the benchmark's folder: its hit logs go to its Temp folder.
QString cStrHitLogFolder(const Servers& clServers)
{
    return clServers.clDir.filePath("Temp");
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
    for (const auto& file : s_aFiles) {
        QFile clFile(clStrRoot + "/" + file.first);
        clFile.open(QIODevice::WriteOnly);
        // Bytes that differ from place to place, so that a misplaced part shows.
        QByteArray clContent(file.second, '\0');
        for (int i = 0; i < file.second; ++i)
            clContent[i] = char('a' + (i * 7 + i / 251) % 26);
        clFile.write(clContent);
    }
    // Portwarden, asked for a port as the application asks it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", clServers.clDir.filePath("run").toLocal8Bit());
    qputenv("BORVANE_REGISTRY_DIR", clServers.clDir.filePath("registry").toLocal8Bit());
    qputenv("BORVANE_INSTALL_ROOT", clServers.clDir.path().toLocal8Bit());
    QDir().mkpath(clServers.clDir.filePath("Container"));
    QDir().mkpath(cStrHitLogFolder(clServers));
    vStartPinned(clServers.clPortwarden, clServers.clCores, PORTWARDEN_EXE, {});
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

// One HTTP/1.0 request for the path; true when the answer is 200 with the file's bytes as its body.
bool fAnswersFile(Servers& clServers, int iServer, const QString& clStrPath, const QByteArray& clExpected)
{
    if (iServer == 0)
        ++clServers.iPortwardenRequests;
    QTcpSocket clSocket;
    clSocket.connectToHost(QHostAddress::LocalHost, quint16(clServers.auiPorts[iServer]));
    if (!clSocket.waitForConnected(5000))
        return false;
    clSocket.write(QStringLiteral("GET %1 HTTP/1.0\r\nHost: 127.0.0.1:%2\r\n\r\n")
                       .arg(clStrPath, QString::number(clServers.auiPorts[iServer]))
                       .toUtf8());
    QByteArray clAnswer;
    while (clSocket.state() == QAbstractSocket::ConnectedState && clSocket.waitForReadyRead(5000))
        clAnswer += clSocket.readAll();
    clAnswer += clSocket.readAll();
    const qsizetype iBody = clAnswer.indexOf("\r\n\r\n");
    return clAnswer.startsWith("HTTP/1.") && clAnswer.indexOf(" 200 ") == 8 && iBody > 0
           && clAnswer.mid(iBody + 4) == clExpected;
}

bool fAllAnswerFiles(Servers& clServers)
{
    for (const auto& file : s_aFiles) {
        QFile clFile(clServers.clDir.filePath(QStringLiteral("site/") + file.first));
        clFile.open(QIODevice::ReadOnly);
        const QByteArray clExpected = clFile.readAll();
        for (int iServer = 0; iServer < s_iServers; ++iServer) {
            if (!fAnswersFile(clServers, iServer, QStringLiteral("/") + file.first, clExpected)) {
                std::fprintf(stderr, "http bench: %s does not answer /%s with its bytes\n", s_apszServers[iServer], file.first);
                return false;
            }
        }
    }
    return true;
}

qint64 iFileSize(const char* pszPath)
{
    for (const auto& file : s_aFiles) {
        if (QByteArray("/") + file.first == pszPath)
            return file.second;
    }
    return -1;
}

qint64 iCaptured(const QString& clStrOut, const char* pszPattern)
{
    const QRegularExpressionMatch clMatch = QRegularExpression(QString::fromLatin1(pszPattern)).match(clStrOut);
    return clMatch.hasMatch() ? clMatch.captured(1).toLongLong() : -1;
}

// The processor time of a process and of those it started (nginx's worker), in seconds.
double dCpuSeconds(qint64 iPid)
{
    QFile clStat(QStringLiteral("/proc/%1/stat").arg(iPid));
    if (!clStat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray clLine = clStat.readAll();
    // Behind the name: state, …, user time (the 12th), system time (the 13th), in clock ticks.
    const QList<QByteArray> clFields = clLine.mid(clLine.lastIndexOf(')') + 2).split(' ');
    double dSeconds = clFields.size() > 12 ? double(clFields[11].toLongLong() + clFields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK)) : 0;
    QFile clChildren(QStringLiteral("/proc/%1/task/%1/children").arg(iPid));
    if (clChildren.open(QIODevice::ReadOnly)) {
        for (const QByteArray& clChild : clChildren.readAll().simplified().split(' ')) {
            if (!clChild.isEmpty())
                dSeconds += dCpuSeconds(clChild.toLongLong());
        }
    }
    return dSeconds;
}

qint64 iServerPid(const Servers& clServers, int iServer)
{
    return iServer == 0 ? clServers.clPortwarden.processId() : clServers.aclNginx[iServer - 1].processId();
}

// What a server's processes spent on the runs of a load: the processor time per
// request, and how busy its core was; near 100 % the server, not h2load, sets the pace.
struct CpuSamples {
    BenchRuns::CSample aclPerRequest[s_iServers];
    BenchRuns::CSample aclBusy[s_iServers];
};

// Runs h2load on its cores against the server; answers the time of one request
// (the inverse of its rate), or -1 when a request failed or the bytes are not
// the files' (told on stderr).
double dH2load(Servers& clServers, int iServer, const Load& clLoad, CpuSamples* pclCpu = nullptr)
{
    const double dCpuBefore = dCpuSeconds(iServerPid(clServers, iServer));
    if (iServer == 0)
        clServers.iPortwardenRequests += clLoad.iRequests;
    QProcess clH2load;
    clH2load.start(QStringLiteral("taskset"),
                   {"-c", clServers.clCores.clStrGenerator, "h2load", "--h1", "-n", QString::number(clLoad.iRequests), "-c",
                    QString::number(clLoad.iConnections), "-t", QString::number(s_iGeneratorThreads),
                    QStringLiteral("http://127.0.0.1:%1%2").arg(QString::number(clServers.auiPorts[iServer]), clLoad.pszPath)});
    if (!clH2load.waitForFinished(300000)) {
        clH2load.kill();
        clH2load.waitForFinished();
    }
    const QString clStrOut = QString::fromUtf8(clH2load.readAllStandardOutput());
    const qint64 iRequests = clLoad.iRequests;
    const bool fAll = iCaptured(clStrOut, "requests: \\d+ total, \\d+ started, \\d+ done, (\\d+) succeeded, 0 failed, 0 errored, 0 timeout") == iRequests
                      && iCaptured(clStrOut, "status codes: (\\d+) 2xx") == iRequests;
    const qint64 iData = iCaptured(clStrOut, "\\((\\d+)\\) data");
    const QRegularExpressionMatch clRate = QRegularExpression("finished in [0-9.]+m?s, ([0-9.]+) req/s").match(clStrOut);
    if (clH2load.exitStatus() != QProcess::NormalExit || clH2load.exitCode() != 0 || !fAll
        || iData != iRequests * iFileSize(clLoad.pszPath) || !clRate.hasMatch() || clRate.captured(1).toDouble() <= 0) {
        std::fprintf(stderr, "http bench: %s did not answer %lld requests for %s with their bytes:\n%s\n",
                     s_apszServers[iServer], static_cast<long long>(iRequests), clLoad.pszPath, qPrintable(clStrOut));
        return -1;
    }
    const double dPerRequest = 1 / clRate.captured(1).toDouble();
    if (pclCpu) {
        const double dCpu = (dCpuSeconds(iServerPid(clServers, iServer)) - dCpuBefore) / double(iRequests);
        pclCpu->aclPerRequest[iServer].vAdd(dCpu);
        pclCpu->aclBusy[iServer].vAdd(100 * dCpu / dPerRequest);
    }
    return dPerRequest;
}

// The servers warmed up, then measured in turns until a run fails.
std::vector<BenchRuns::SComparison> aclMeasure(Servers& clServers, const Load& clLoad, CpuSamples& clCpu)
{
    std::vector<BenchRuns::SComparison> aclPairs(s_iServers - 1);
    bool fFailed = false;
    for (int iServer = 0; iServer < s_iServers; ++iServer)
        fFailed = fFailed || dH2load(clServers, iServer, clLoad) < 0;
    for (int iRound = 0; iRound < s_iRounds && !fFailed; ++iRound) {
        double adTimes[s_iServers];
        for (int iServer = 0; iServer < s_iServers && !fFailed; ++iServer) {
            adTimes[iServer] = dH2load(clServers, iServer, clLoad, &clCpu);
            fFailed = adTimes[iServer] < 0;
        }
        for (int iPeer = 1; iPeer < s_iServers && !fFailed; ++iPeer) {
            aclPairs[size_t(iPeer - 1)].clFirst.vAdd(adTimes[0]);
            aclPairs[size_t(iPeer - 1)].clSecond.vAdd(adTimes[iPeer]);
        }
    }
    for (BenchRuns::SComparison& clPair : aclPairs)
        clPair.fFailed = fFailed;
    return aclPairs;
}

// The request lines of every hit log in the folder.
qint64 iLoggedHits(const QString& clStrFolder)
{
    qint64 iHits = 0;
    const QRegularExpression clHitLine("^ \\d{3}  \\t", QRegularExpression::MultilineOption);
    QDirIterator it(clStrFolder, {"* Log *.hsl"}, QDir::Files);
    while (it.hasNext()) {
        QFile clLog(it.next());
        clLog.open(QIODevice::ReadOnly);
        const QByteArray clText = clLog.readAll();
        for (auto itMatch = clHitLine.globalMatch(QString::fromLatin1(clText)); itMatch.hasNext(); itMatch.next())
            ++iHits;
    }
    return iHits;
}

std::string strLoadAverage()
{
    QFile clLoad("/proc/loadavg");
    clLoad.open(QIODevice::ReadOnly);
    return clLoad.readAll().trimmed().toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    if (!BenchRuns::fToolsInstalled("http bench", {{"h2load", "nghttp2-client"}, {"nginx", "nginx-light"}, {"taskset", "util-linux"}}))
        return 1;
    Servers clServers;
    clServers.clCores = clChooseCores();
    if (clServers.clCores.clStrServer.isEmpty()) {
        std::printf("ratio portwarden/nginx requests/s: not measured, fewer than three cores for the servers and h2load\n");
        return 1;
    }
    std::printf("http bench: servers on core %s, h2load on cores %s; load %s\n", qPrintable(clServers.clCores.clStrServer),
                qPrintable(clServers.clCores.clStrGenerator), strLoadAverage().c_str());
    bool fMeasured = fStartServers(clServers) && fAllAnswerFiles(clServers);
    if (!fMeasured)
        std::fprintf(stderr, "http bench: the servers did not start or did not answer\n");
    std::vector<std::pair<std::string, std::vector<BenchRuns::SComparison>>> aclResults;
    for (const Load& clLoad : s_aLoads) {
        // The lines of the usual load keep their old form; other loads name their connections.
        const std::string strLoad = std::string(clLoad.pszPath)
                                    + (clLoad.iConnections == s_iConnections
                                           ? std::string()
                                           : " " + std::to_string(clLoad.iConnections) + " connections");
        if (!fMeasured) {
            // Not run after a failure: its lines say so.
            aclResults.emplace_back(strLoad, std::vector<BenchRuns::SComparison>(s_iServers - 1));
            continue;
        }
        CpuSamples clCpu;
        aclResults.emplace_back(strLoad, aclMeasure(clServers, clLoad, clCpu));
        std::printf("http bench: %s measured; load %s; processor time per request (median), core busy:", strLoad.c_str(),
                    strLoadAverage().c_str());
        for (int iServer = 0; iServer < s_iServers; ++iServer)
            std::printf(" %s %.1f us %.0f%%", s_apszServers[iServer], clCpu.aclPerRequest[iServer].dMedian() * 1e6,
                        clCpu.aclBusy[iServer].dMedian());
        std::printf("\n");
        const double dLeastBusy = std::min(clCpu.aclBusy[0].dMedian(), clCpu.aclBusy[1].dMedian());
        if (dLeastBusy < s_dSaturatedPercent)
            std::printf("http bench: note: a server's core was busy only %.0f%% of the time: h2load or the machine's load, "
                        "not the servers, set the pace of %s; compare the processor times\n",
                        dLeastBusy, strLoad.c_str());
        std::fflush(stdout);
        fMeasured = !aclResults.back().second.front().fFailed;
    }
    vStopServers(clServers);
    // Portwarden logs each request once its connection has ended, and writes the rest as it ends.
    const qint64 iLogged = iLoggedHits(cStrHitLogFolder(clServers));
    if (fMeasured && iLogged != clServers.iPortwardenRequests) {
        std::fprintf(stderr, "http bench: Portwarden logged %lld of %lld requests\n", static_cast<long long>(iLogged),
                     static_cast<long long>(clServers.iPortwardenRequests));
        fMeasured = false;
    }
    for (auto& [strLoad, aclPairs] : aclResults) {
        for (int iPeer = 1; iPeer < s_iServers; ++iPeer) {
            BenchRuns::SComparison& clPair = aclPairs[size_t(iPeer - 1)];
            clPair.fFailed = clPair.fFailed || !fMeasured;
            BenchRuns::vPrintRatio("portwarden/" + std::string(s_apszServers[iPeer]) + " " + strLoad + " requests/s", clPair,
                                   BenchRuns::ERatio::Speed, "portwarden", s_apszServers[iPeer], "(goal >= 1.0)");
        }
    }
    return fMeasured ? 0 : 1;
}
