// Clients for the server tests: curl as a separate process and a raw socket
// that sends a request in pieces, both waiting on the event loop so that a
// server in the same process keeps serving meanwhile.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct CurlResult {
    int iExitCode = -1;
    QByteArray clOut;   // with -i: the status line, headers and body
    QByteArray clErr;
    // The status line without its line end.
    QByteArray clStatusLine() const;
    // The value of a header of the answer (case-insensitive name); empty when absent.
    QByteArray clHeader(const QByteArray& clName) const;
    QByteArray clBody() const;
};

// Runs curl with the arguments (prefixed with -s -i --http1.0) and waits for it.
CurlResult runCurl(const QStringList& clStrAryArgs, int iTimeoutMs = 30000);

// Sends the pieces one after another (with a short pause between them) to
// 127.0.0.1:port and answers everything received until the server closes.
QByteArray rawRequest(unsigned uiPort, const QList<QByteArray>& clPieces, int iTimeoutMs = 30000);

// True when the server closed the connection without answering a byte.
bool fClosedWithoutAnswer(unsigned uiPort, const QByteArray& clPartialRequest, int iTimeoutMs = 30000);

// Processes events until the condition holds or the time is up; answers the condition.
bool waitFor(const std::function<bool()>& fnCondition, int iTimeoutMs = 30000);
