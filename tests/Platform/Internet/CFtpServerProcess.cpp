/*
 * Runs a Python FTP server as a child process for as long as the object lives. Both constructors
 * settle the port, build the argument list and hand it to vStart(), which sets m_fRunning only
 * once the port accepts a connection. A failed start throws nothing, so callers have to ask
 * fRunning().
 */
#include "CFtpServerProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>

namespace {

// Long enough for a slow, loaded machine to start Python.
constexpr int s_iStartAttempts = 600;

bool fPortAccepts(quint16 usPort)
{
    QTcpSocket clProbe;
    clProbe.connectToHost(QHostAddress::LocalHost, usPort);
    return clProbe.waitForConnected(200);
}

} // namespace

quint16 usFreeLoopbackPort()
{
    // Port 0 lets the system choose. The probe gives the port up again on return, so it is free
    // but not reserved.
    QTcpServer clProbe;
    clProbe.listen(QHostAddress::LocalHost, 0);
    return clProbe.serverPort();
}

quint16 usServerPort()
{
    // Below the range the system takes ports for outgoing connections from, so
    // no connection takes the port while a test restarts its server on it.
    int iFirstEphemeral = 32768;
    // The file holds two numbers separated by a tab; simplified() turns the tab into a blank, so
    // that the first part is the lower bound. If it can't be opened, 32768 stays.
    QFile clRange(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (clRange.open(QIODevice::ReadOnly))
        iFirstEphemeral = clRange.readAll().simplified().split(' ').first().toInt();
    const int iFirst = 10000;
    // bounded() excludes its upper end, so the ports tried are 10000 to iFirstEphemeral - 1. If
    // the system's range starts at 10000 or below, the loop is skipped and the system chooses a
    // port.
    for (int i = 0; i < 1000 && iFirstEphemeral > iFirst; ++i) {
        const auto usPort = quint16(iFirst + QRandomGenerator::global()->bounded(iFirstEphemeral - iFirst));
        QTcpServer clProbe;
        if (clProbe.listen(QHostAddress::LocalHost, usPort))
            return usPort;
    }
    return usFreeLoopbackPort();
}

CFtpServerProcess::CFtpServerProcess(const QString& clStrRoot, quint16 usPort, ELogin eLogin)
    : m_usPort(usPort != 0 ? usPort : usServerPort())
{
    QStringList clArguments = {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"),
                               QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_usPort),
                               QStringLiteral("-d"), clStrRoot};
    if (eLogin == ELogin::eUser)
        clArguments << QStringLiteral("-w") << QStringLiteral("-u") << QString::fromLatin1(s_pszUser)
                    << QStringLiteral("-P") << QString::fromLatin1(s_pszPassword);
    vStart(clArguments);
}

CFtpServerProcess::CFtpServerProcess(const QString& clStrRoot, const char* pszMisbehaviour) : m_usPort(usServerPort())
{
    // The script is found through the path of this source file, so the source tree must be present
    // when the tests run.
    const QString clStrScript = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/misbehaving_ftp.py");
    vStart({clStrScript, QString::number(m_usPort), clStrRoot, QString::fromLatin1(s_pszUser), QString::fromLatin1(s_pszPassword),
            QString::fromLatin1(pszMisbehaviour)});
}

void CFtpServerProcess::vStart(const QStringList& clStrAryArguments)
{
    // The system's interpreter, which has pyftpdlib; the one on PATH may be another.
    // It logs every command; the tests look at the files instead.
    m_clProcess.setStandardOutputFile(QProcess::nullDevice());
    m_clProcess.setStandardErrorFile(QProcess::nullDevice());
    m_clProcess.start(QStringLiteral("/usr/bin/python3"), clStrAryArguments);
    // Says only that the interpreter was launched, not that the server listens yet; the loop below
    // finds that out.
    if (!m_clProcess.waitForStarted(30000))
        return;
    // 600 rounds with a pause of 25 ms give the server at least 15 seconds.
    for (int i = 0; i < s_iStartAttempts && m_clProcess.state() == QProcess::Running; ++i) {
        if (fPortAccepts(m_usPort)) {
            m_fRunning = true;
            return;
        }
        QThread::msleep(25);
    }
}

CFtpServerProcess::~CFtpServerProcess()
{
    vStop();
}

void CFtpServerProcess::vStop()
{
    // Must come before the kill: without a running process processId() is 0, and kill(0, ...)
    // would hit the whole process group of the tests.
    if (m_clProcess.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_clProcess.processId()), SIGKILL);
    // Waits for the real end, so that the port is no longer held by the child when a test starts
    // the next server on it.
    m_clProcess.waitForFinished(30000);
    m_fRunning = false;
}
