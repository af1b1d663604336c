/*
 * Drives HTTP requests from the thread the tested server may itself be running on. Everything
 * therefore waits through waitFor, which keeps turning the event loop; a blocking wait would stop
 * such a server. runCurl gives curl's exit code and output, while the raw socket functions show
 * exactly which bytes came back and whether the connection was closed.
 */
#include "Portwarden/support/HttpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

bool waitFor(const std::function<bool()>& fnCondition, int iTimeoutMs)
{
    QDeadlineTimer clDeadline(iTimeoutMs);
    // The condition is asked before the clock, so it is tested at least once and an event handled
    // in the last round still counts.
    while (!fnCondition()) {
        if (clDeadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

QByteArray CurlResult::clStatusLine() const
{
    return clOut.left(clOut.indexOf("\r\n"));
}

QByteArray CurlResult::clHeader(const QByteArray& clName) const
{
    const qsizetype iEnd = clOut.indexOf("\r\n\r\n");
    const QList<QByteArray> clLines = clOut.left(iEnd).split('\n');
    // The first header of that name wins. Trimming removes the carriage return that splitting at
    // the line feed leaves behind.
    for (QByteArray clLine : clLines) {
        clLine = clLine.trimmed();
        const qsizetype iColon = clLine.indexOf(':');
        if (iColon > 0 && clLine.left(iColon).toLower() == clName.toLower())
            return clLine.mid(iColon + 1).trimmed();
    }
    return QByteArray();
}

QByteArray CurlResult::clBody() const
{
    const qsizetype iEnd = clOut.indexOf("\r\n\r\n");
    return iEnd < 0 ? QByteArray() : clOut.mid(iEnd + 4);
}

CurlResult runCurl(const QStringList& clStrAryArgs, int iTimeoutMs)
{
    QProcess clCurl;
    // curl gets whole seconds: 2000 ms become 2, and 2500 do too.
    clCurl.start("curl", QStringList{"-s", "-i", "--http1.0", "--max-time", QString::number(iTimeoutMs / 1000)}
                             + clStrAryArgs);
    CurlResult clResult;
    if (!clCurl.waitForStarted(iTimeoutMs)) {
        ADD_FAILURE() << "curl cannot be started (scripts/setup installs it): " << clCurl.errorString().toStdString();
        return clResult;
    }
    // The extra five seconds let curl's own time-out strike first, so that its exit code can be
    // read.
    waitFor([&] { return clCurl.state() == QProcess::NotRunning; }, iTimeoutMs + 5000);
    // A crashed curl has no meaningful exit code and is reported as -1.
    clResult.iExitCode = clCurl.exitStatus() == QProcess::NormalExit ? clCurl.exitCode() : -1;
    clResult.clOut = clCurl.readAllStandardOutput();
    clResult.clErr = clCurl.readAllStandardError();
    return clResult;
}

namespace {

// Connects and collects what the server sends from the first byte on. A server
// that answers and closes at once can pass the connected state within one turn
// of the event loop, so the signal is what counts, not the state seen later.
bool fConnectCollecting(QTcpSocket& clSocket, unsigned uiPort, QByteArray& clAnswer)
{
    bool fConnected = false;
    QObject::connect(&clSocket, &QTcpSocket::connected, [&fConnected] { fConnected = true; });
    QObject::connect(&clSocket, &QTcpSocket::readyRead, [&] { clAnswer += clSocket.readAll(); });
    clSocket.connectToHost(QHostAddress::LocalHost, quint16(uiPort));
    return waitFor([&] { return fConnected; });
}

} // namespace

QByteArray rawRequest(unsigned uiPort, const QList<QByteArray>& clPieces, int iTimeoutMs)
{
    QTcpSocket clSocket;
    QByteArray clAnswer;
    if (!fConnectCollecting(clSocket, uiPort, clAnswer))
        return QByteArray();
    for (const QByteArray& clPiece : clPieces) {
        clSocket.write(clPiece);
        clSocket.flush();
        // Gives a server on this event loop 30 ms to read the piece by itself before the next one
        // follows.
        waitFor([] { return false; }, 30);
    }
    // The outcome is not looked at: when the time runs out, what has arrived so far is still
    // returned.
    waitFor([&] { return clSocket.state() == QAbstractSocket::UnconnectedState; }, iTimeoutMs);
    clAnswer += clSocket.readAll();
    return clAnswer;
}

bool fClosedWithoutAnswer(unsigned uiPort, const QByteArray& clPartialRequest, int iTimeoutMs)
{
    QTcpSocket clSocket;
    QByteArray clAnswer;
    if (!fConnectCollecting(clSocket, uiPort, clAnswer))
        return false;
    clSocket.write(clPartialRequest);
    const bool fClosed = waitFor([&] { return clSocket.state() == QAbstractSocket::UnconnectedState; }, iTimeoutMs);
    // A connection still open at the end of the time is false even if no byte came.
    return fClosed && (clAnswer + clSocket.readAll()).isEmpty();
}
