// CGI/1.1 program runs.
#include "Portwarden/WebServer/CProgramRun.h"

#include "Portwarden/WebServer/CAsyncSocketBody.h"
#include "Portwarden/WebServer/CCapacity.h"
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CProgramReaper.h"
#include "Portwarden/WebServer/CRequestInfo.h"
#include "Portwarden/WebServer/CRequestParser.h"
#include "Portwarden/WebServer/CSpoolFolder.h"

#include <QDebug>
#include <QFileInfo>

#include <csignal>
#include <unistd.h>

namespace {

QString cStrEnvText(const QByteArray& clBytes)
{
    return QString::fromLocal8Bit(clBytes);
}

} // namespace

// Sets up the timers and signals; nothing runs before vStart. The slot is not taken here but is
// given back by the destructor, so the caller passes one that is already taken, and it stays taken
// until the run object is gone. The run deletes itself once its process has ended or could not
// start.
CProgramRun::CProgramRun(CAsyncSocketBody& clClient, int iTimeoutMs, qint64 iMaxOutputBytes, CCapacity* pclSlot)
    : m_pclClient(&clClient)
    , m_pclSlot(pclSlot)
    , m_iMaxOutputBytes(iMaxOutputBytes)
{
    m_clTimeout.setSingleShot(true);
    m_clTimeout.setInterval(iTimeoutMs);
    // Running out of time only sets the flag and asks for the end. The client is told in
    // vOnFinished, when the process has really ended.
    connect(&m_clTimeout, &QTimer::timeout, this, [this] {
        m_fTimedOut = true;
        vEndProgram();
    });
    m_clGrace.setSingleShot(true);
    m_clGrace.setInterval(s_iGraceMs);
    connect(&m_clGrace, &QTimer::timeout, this, &CProgramRun::vKillProgram);
    connect(&m_clProcess, &QProcess::readyReadStandardOutput, this, &CProgramRun::vOnOutput);
    connect(&m_clProcess, &QProcess::readyReadStandardError, this, &CProgramRun::vOnErrorOutput);
    connect(&m_clProcess, &QProcess::finished, this, &CProgramRun::vOnFinished);
    // After a failed start QProcess sends no finished signal, so the run has to be closed here.
    // The other errors are left to vOnFinished.
    connect(&m_clProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError eError) {
        if (eError == QProcess::FailedToStart) {
            vLog(QStringLiteral("kann nicht gestartet werden: %1").arg(m_clProcess.errorString()));
            vFinish(false);
            deleteLater();
        }
    });
    // The program runs under its guardian: whatever it starts ends with it, and it ends with the server.
    m_clProcess.setChildProcessModifier([iServer = qint64(::getpid())] { CProgramReaper::vPrepareGuardProcess(iServer); });
}

CProgramRun::~CProgramRun()
{
    // Whatever the process reports from here on would reach a run that is going.
    m_clProcess.disconnect(this);
    // Destroyed while the process is running, the run skips the grace period, kills at once and
    // waits for a limited time. The guardian is still listed as a program meanwhile, so
    // vEndLeftovers passes it over.
    if (m_clProcess.state() != QProcess::NotRunning) {
        vKillProgram();
        m_clProcess.waitForFinished(s_iKilledWaitMs);
        CProgramReaper::vEndLeftovers();
    }
    // For a run that went through vOnFinished this is a repetition without effect; one killed just
    // above leaves the list only here.
    CProgramReaper::vRemoveProgram(m_iPid);
    if (m_pclSlot)
        m_pclSlot->vGive();
}

// The gentle of two steps: SIGTERM now, vKillProgram when the grace time has run out. A second
// request during the grace time does nothing, so it cannot put off the kill. After the end
// m_iGuard is 0 and no signal is sent.
void CProgramRun::vEndProgram()
{
    // The guardian ends the program with everything it started, and then itself.
    if (m_iGuard <= 0 || m_clGrace.isActive())
        return;
    ::kill(pid_t(m_iGuard), SIGTERM);
    m_clGrace.start();
}

void CProgramRun::vKillProgram()
{
    CProgramReaper::vKillProgram(m_iGuard);
}

void CProgramRun::vLog(const QString& clStrWhat) const
{
    qWarning().noquote() << QStringLiteral("Programm %1 %2").arg(m_clStrProgram, clStrWhat);
}

// Narrower than CProgramHeaders::fIsTokenName: letters, digits, "-" and "_" only, and never empty.
bool CProgramRun::fIsValidHeaderName(const QByteArray& clName)
{
    if (clName.isEmpty())
        return false;
    for (const char c : clName) {
        const bool fToken = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                            || c == '_';
        if (!fToken)
            return false;
    }
    return true;
}

// Also used by CProgramHeaders for the lines a program writes. The tab is the one control
// character allowed, and an empty value passes. Without the cast, bytes from 0x80 up would be
// negative where char is signed and be refused as control characters.
bool CProgramRun::fIsValidHeaderValue(const QByteArray& clValue)
{
    for (const char c : clValue) {
        const auto uc = static_cast<unsigned char>(c);
        if ((uc < 0x20 && uc != '\t') || uc == 0x7F)
            return false;
    }
    return true;
}

QProcessEnvironment CProgramRun::clEnvironment(const CRequestInfo& clRequest, const CPortRecord& clRecord)
{
    // Starts empty and not as a copy of the server's environment: a further variable that programs
    // need has to be inserted here.
    QProcessEnvironment clEnv;
    clEnv.insert("SERVER_SOFTWARE", "MS-MFC-HttpSvr/1.0");
    clEnv.insert("SERVER_NAME", clRecord.m_clStrServerName);
    clEnv.insert("GATEWAY_INTERFACE", "CGI/1.1");
    clEnv.insert("SERVER_PROTOCOL", "HTTP/1.0");
    clEnv.insert("SERVER_PORT", QString::number(clRecord.m_uiPortId));
    clEnv.insert("REQUEST_METHOD", cStrEnvText(clRequest.m_clMethod));
    clEnv.insert("SCRIPT_NAME", clRequest.m_clStrRequestPath);
    clEnv.insert("QUERY_STRING", cStrEnvText(clRequest.m_clQuery));
    clEnv.insert("REMOTE_ADDR", clRequest.m_clStrClientAddress);
    // Without a body both variables are left out rather than set to 0 or to an empty text.
    if (clRequest.m_iContentLength > 0) {
        clEnv.insert("CONTENT_LENGTH", QString::number(clRequest.m_iContentLength));
        clEnv.insert("CONTENT_TYPE", cStrEnvText(clRequest.clGetHeader("content-type")));
    }
    if (!clRequest.m_clStrPathInfo.isEmpty()) {
        clEnv.insert("PATH_INFO", clRequest.m_clStrPathInfo);
        clEnv.insert("PATH_TRANSLATED", clRequest.m_clStrPathTranslated);
    }
    for (auto it = clRequest.m_clHeaders.cbegin(); it != clRequest.m_clHeaders.cend(); ++it) {
        // "X_A" would take the variable of "X-A": a name with "_" is left out.
        if (it.key().contains('_'))
            continue;
        QByteArray clName = it.key().toUpper();
        // The header "accept-language" thus arrives as HTTP_ACCEPT_LANGUAGE.
        clName.replace('-', '_');
        // HTTP_PROXY would be taken by the program's own HTTP clients as their proxy.
        if (clName == "PROXY")
            continue;
        // The length as the server read it, like CONTENT_LENGTH, not the header's own spelling.
        const QString clStrValue = clName == "CONTENT_LENGTH" ? QString::number(clRequest.m_iContentLength) : cStrEnvText(it.value());
        clEnv.insert("HTTP_" + QString::fromLatin1(clName), clStrValue);
    }
    return clEnv;
}

// A query without "=" is passed as words on the command line: "one+two" gives two arguments, "a=1"
// none. The split comes before the decoding, so a "+" that only decoding brings out separates
// nothing. "a++b" keeps its empty word in the middle and gives three.
QStringList CProgramRun::clStrAryArguments(const QByteArray& clQuery)
{
    QStringList clStrAryArgs;
    if (clQuery.isEmpty() || clQuery.contains('='))
        return clStrAryArgs;
    for (const QByteArray& clWord : clQuery.split('+'))
        clStrAryArgs.append(QString::fromLocal8Bit(CRequestParser::clUrlDecodeBytes(clWord)));
    return clStrAryArgs;
}

// Needs a client that is still attached and has its request. The guardian is the process started;
// the requested program is its first argument and the words of the query follow.
void CProgramRun::vStart(std::unique_ptr<QIODevice> pclBody)
{
    const CRequestInfo& clRequest = *m_pclClient->pclGetRequest();
    m_clStrProgram = clRequest.m_clStrFilePath;
    QString clStrError;
    m_pclOutput = CSpoolFolder::pclCreate(clStrError);
    if (!m_pclOutput) {
        vLog(QStringLiteral("hat keine Datei für seine Ausgabe: %1").arg(clStrError));
        // Queued, so that the client is not called back while it is still inside vStart. The call
        // is dropped if the run is destroyed first.
        QMetaObject::invokeMethod(this, [this] {
            vFinish(false);
            deleteLater();
        }, Qt::QueuedConnection);
        return;
    }
    m_clProcess.setProgram(CProgramReaper::cStrGuardProgram());
    m_clProcess.setArguments(QStringList{m_clStrProgram} + clStrAryArguments(clRequest.m_clQuery));
    m_clProcess.setWorkingDirectory(QFileInfo(m_clStrProgram).absolutePath());
    m_clProcess.setProcessEnvironment(clEnvironment(clRequest, m_pclClient->clGetRecord()));
    // A body in a file becomes the program's standard input by file name, without passing through
    // the server's memory. Any other device, or none, gives null here, and the request's own bytes
    // are written below.
    auto* pclSpool = qobject_cast<QFileDevice*>(pclBody.get());
    if (pclSpool)
        m_clProcess.setStandardInputFile(pclSpool->fileName());
    // Held as a member so that the body's device lives as long as the run.
    m_pclBody = std::move(pclBody);
    // Started before the process: a start that fails at once reaches vFinish, which stops the
    // timer, and starting it afterwards would leave it running.
    m_clTimeout.start();
    m_clProcess.start(QIODevice::ReadWrite);
    // Its number is known from the fork on: a client that goes while it starts still ends it.
    m_iPid = m_clProcess.processId();
    // Two copies of one number with different lives: m_iGuard is where signals go and is cleared
    // at the end, as the system may reuse the number; m_iPid stays for taking the program off the
    // list.
    m_iGuard = m_iPid;
    CProgramReaper::vAddProgram(m_iPid);
    // A body held in memory goes through the process's write buffer, as the program reads it.
    if (!pclSpool)
        m_clProcess.write(clRequest.m_clBody);
    // QProcess closes the channel only after the bytes written above have gone out; the program
    // then reads the end of its input.
    m_clProcess.closeWriteChannel();
}

void CProgramRun::vOnOutput()
{
    // Read before the tests, so that output which is no longer wanted is still taken from the
    // process and does not pile up in its buffer.
    const QByteArray clBytes = m_clProcess.readAllStandardOutput();
    if (m_fTooLong || !m_pclOutput)
        return;
    // Exactly the limit is allowed. With a limit of 1000 and 900 bytes stored, 100 more are
    // written, while 101 are dropped whole and end the program.
    if (m_pclOutput->size() + clBytes.size() > m_iMaxOutputBytes) {
        m_fTooLong = true;
        vEndProgram();
        return;
    }
    m_pclOutput->write(clBytes);
}

void CProgramRun::vOnErrorOutput()
{
    const QByteArray clBytes = m_clProcess.readAllStandardError();
    // The stored text never grows past the limit, so the remainder is never negative; at 0 further
    // text is read and dropped.
    m_clErrorOutput.append(clBytes.left(s_iMaxLoggedErrorBytes - m_clErrorOutput.size()));
}

void CProgramRun::vOnFinished(int iExitCode, QProcess::ExitStatus eStatus)
{
    // The last output is fetched before the outcome is judged: it belongs to the answer and may
    // itself still break the limit.
    vOnOutput();
    vOnErrorOutput();
    if (!m_clErrorOutput.isEmpty())
        vLog(QStringLiteral("meldet: %1").arg(QString::fromLocal8Bit(m_clErrorOutput).trimmed()));
    // Its guardian has ended whatever it left running; what a killed guardian left comes to the server.
    m_iGuard = 0;
    m_clGrace.stop();
    CProgramReaper::vRemoveProgram(m_iPid);
    CProgramReaper::vEndLeftovers();
    // The server's own reasons come first, because a program ended for time or size may also show
    // a signal or an exit code.
    if (m_fTimedOut)
        vLog(QStringLiteral("lief länger als erlaubt und wurde beendet."));
    else if (m_fTooLong)
        vLog(QStringLiteral("schrieb mehr als %1 Bytes und wurde beendet.").arg(m_iMaxOutputBytes));
    else if (eStatus == QProcess::CrashExit)
        vLog(QStringLiteral("endete durch ein Signal."));
    else if (iExitCode != 0)
        vLog(QStringLiteral("endete mit dem Code %1.").arg(iExitCode));
    // Output is handed over only after a normal end with code 0. For a detached run vFinish
    // returns at once.
    vFinish(!m_fTimedOut && !m_fTooLong && eStatus == QProcess::NormalExit && iExitCode == 0);
    // Only now that its guardian has ended: a client that went first left it running until here.
    deleteLater();
}

// Called when the client goes. The run no longer reports to it, but lives on until vOnFinished so
// that the guardian gets its grace time. If the process is not running, no finished signal is to
// come, and the run deletes itself here.
void CProgramRun::vDetach()
{
    m_pclClient = nullptr;
    if (!m_fDone) {
        m_fDone = true;
        m_clTimeout.stop();
        vEndProgram();
    }
    if (m_clProcess.state() == QProcess::NotRunning)
        deleteLater();
}

// Reports to the client at most once: the first call sets m_fDone, before the client is called,
// and later ones return. A null device tells the client that the run failed.
void CProgramRun::vFinish(bool fOk)
{
    if (m_fDone)
        return;
    m_fDone = true;
    m_clTimeout.stop();
    if (m_pclClient) {
        std::unique_ptr<QIODevice> pclOutput;
        if (fOk && m_pclOutput) {
            m_pclOutput->flush();
            // Rewound so that the client reads from the header block on. After the move
            // m_pclOutput is null, and vOnOutput drops whatever might still come.
            m_pclOutput->seek(0);
            pclOutput = std::move(m_pclOutput);
        }
        m_pclClient->vProgramDone(std::move(pclOutput));
    }
}
