// Runs the program of a POST request as a CGI/1.1 program: an argument vector
// (never a shell), a clean environment holding only the CGI variables, the
// request body on its standard input (from the file it was spooled to, or
// from memory) and its standard output in a temporary file, up to a cap. Its
// standard error is logged, never answered. The program runs under its
// guardian, which ends it with everything it started: after the program
// ends, when it runs past the time-out or writes past the cap, when the
// client goes first, and when the server ends. A guardian that does not end
// within a grace time after it was asked (its program may have stopped it) is
// killed with everything below it. A run lives until its guardian has ended,
// and nothing of its process calls back into it once its destruction began.
// Only a program that ended by itself with exit code 0 has an answer; every
// other end is logged.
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
class CCapacity;
class CRequestInfo;
struct CPortRecord;

class CProgramRun : public QObject {
    Q_OBJECT
public:
    // pclSlot: the share of the programs running that the run gives back when it goes.
    CProgramRun(CAsyncSocketBody& clClient, int iTimeoutMs, qint64 iMaxOutputBytes, CCapacity* pclSlot);
    ~CProgramRun() override;

    // pclBody: the spooled request body (read from its start); null: the request's body in memory.
    void vStart(std::unique_ptr<QIODevice> pclBody);
    // The client has ended: the program is ended too, and the run goes when its guardian has.
    void vDetach();

    // The CGI environment of the request.
    static QProcessEnvironment clEnvironment(const CRequestInfo& clRequest, const CPortRecord& clRecord);
    // The arguments: a query without "=" split at "+", each word decoded; else none.
    static QStringList clStrAryArguments(const QByteArray& clQuery);
    // Header names as HTTP tokens; values without control characters other than tab.
    static bool fIsValidHeaderName(const QByteArray& clName);
    static bool fIsValidHeaderValue(const QByteArray& clValue);

private:
    void vOnOutput();
    void vOnErrorOutput();
    void vOnFinished(int iExitCode, QProcess::ExitStatus eStatus);
    void vFinish(bool fOk);
    // Asks the guardian to end; kills it and all below it when it has not within the grace time.
    void vEndProgram();
    void vKillProgram();
    void vLog(const QString& clStrWhat) const;

    static constexpr qsizetype s_iMaxLoggedErrorBytes = 4096;
    static constexpr int s_iGraceMs = 2000;
    // A killed guardian ends at once; this only bounds a wait that cannot be shorter.
    static constexpr int s_iKilledWaitMs = 5000;

    QPointer<CAsyncSocketBody> m_pclClient;
    CCapacity* m_pclSlot;
    QString m_clStrProgram;
    qint64 m_iGuard = 0;   // while the program's guardian runs
    qint64 m_iPid = 0;     // once its process is made
    std::unique_ptr<QTemporaryFile> m_pclOutput;
    std::unique_ptr<QIODevice> m_pclBody;
    qint64 m_iMaxOutputBytes;
    QByteArray m_clErrorOutput;
    QTimer m_clTimeout;
    QTimer m_clGrace;
    bool m_fTimedOut = false;
    bool m_fTooLong = false;
    bool m_fDone = false;
    // Last, so destroyed first, while everything it was connected to still exists.
    QProcess m_clProcess;
};
