// Runs the program of a POST request as a CGI/1.1 program: an argument vector
// (never a shell), a clean environment holding only the CGI variables, the
// request body on its standard input (written as the program reads it) and
// everything it writes in a temporary file. A program that runs past the
// time-out is killed. When the client goes first, the run stays until its
// program has ended and then goes away.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>

#include <memory>

class CAsyncSocketBody;
class CRequestInfo;
struct CPortRecord;

class CProgramRun : public QObject {
    Q_OBJECT
public:
    CProgramRun(CAsyncSocketBody& clClient, int iTimeoutMs);
    ~CProgramRun() override;

    void vStart();
    // The client has ended: the program runs on, its answer is thrown away.
    void vDetach();

    // The CGI environment of the request.
    static QProcessEnvironment clEnvironment(const CRequestInfo& clRequest, const CPortRecord& clRecord);
    // The arguments: a query without "=" split at "+", each word decoded; else none.
    static QStringList clStrAryArguments(const QByteArray& clQuery);
    // Header names as HTTP tokens; values without control characters other than tab.
    static bool fIsValidHeaderName(const QByteArray& clName);
    static bool fIsValidHeaderValue(const QByteArray& clValue);

private:
    void vFinish(bool fOk);

    QPointer<CAsyncSocketBody> m_pclClient;
    QProcess m_clProcess;
    std::unique_ptr<QTemporaryFile> m_pclOutput;
    QTimer m_clTimeout;
    bool m_fTimedOut = false;
    bool m_fDone = false;
};
