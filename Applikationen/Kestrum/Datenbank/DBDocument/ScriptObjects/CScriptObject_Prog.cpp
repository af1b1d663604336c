// The PROG script object: an external program with its standard streams.
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Prog.h"

#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CRunningPrograms.h"
#include "Exception/CKestrumException.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptMemberTable.h"
#include "Platform/Script/ScriptConvert.h"

#include <QProcess>
#include <QStringDecoder>

#include <csignal>

namespace ScriptObjects {

namespace {

enum EProgMember { ProgRunning, ProgOpen, ProgAvail, ProgRead, ProgWrite };

const CScriptMemberTable s_clProgMembers{"Running", "Open", "Avail", "Read", "Write"};

constexpr long s_lProgRedirectError = 1412;
constexpr long s_lProgSendError = 7;
// How long Running waits for the program to end.
constexpr int s_iProgRunningWaitMs = 10;
// How long a write waits for the program to take the bytes.
constexpr int s_iProgWriteWaitMs = 30000;

} // namespace

CScriptObject_Prog::CScriptObject_Prog() = default;

CScriptObject_Prog::~CScriptObject_Prog()
{
    vReleaseProcess();
}

int CScriptObject_Prog::iGetMemberId(const QString& clStrName)
{
    return s_clProgMembers.iFind(clStrName);
}

void CScriptObject_Prog::vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    vRequireGet(eKind);
    switch (EProgMember(iMemberId)) {
    case ProgRunning:
        rResult = CScriptValue::clBoolean(Running());
        return;
    case ProgOpen: {
        const QString clStrCommandLine = ScriptConvert::cStrOf(rArgument(rArgs, 0));
        const bool fVisible = ScriptConvert::fOf(rArgument(rArgs, 1));
        rResult = CScriptValue::clBoolean(Open(clStrCommandLine, fVisible, ScriptConvert::fOf(rArgument(rArgs, 2))));
        return;
    }
    case ProgAvail:
        rResult = CScriptValue::clBoolean(Avail(short(ScriptConvert::iOf(rArgument(rArgs, 0)))));
        return;
    case ProgRead:
        rResult = CScriptValue::clString(Read(short(ScriptConvert::iOf(rArgument(rArgs, 0)))));
        return;
    case ProgWrite: {
        const QString clStrText = ScriptConvert::cStrOf(rArgument(rArgs, 0));
        Write(clStrText, ScriptConvert::fOf(rArgument(rArgs, 1)));
        return;
    }
    }
    CScriptObject::vInvoke(iMemberId, eKind, rArgs, rResult);
}

void CScriptObject_Prog::vReleaseProcess()
{
    m_fRunning = false;
    if (!m_pclProcess)
        return;
    QProcess* pclProcess = m_pclProcess.release();
    if (pclProcess->state() == QProcess::NotRunning) {
        delete pclProcess;
        return;
    }
    // Deleting a QProcess ends its program; this one is deleted once it has ended.
    CRunningPrograms::vKeepUntilFinished(*pclProcess, pclProcess);
}

bool CScriptObject_Prog::Running()
{
    if (!m_fRunning || !m_pclProcess)
        return false;
    if (m_pclProcess->state() != QProcess::NotRunning && !m_pclProcess->waitForFinished(s_iProgRunningWaitMs))
        return true;
    // Ended: the process has taken the rest of both pipes into its buffers,
    // which Avail and Read go on serving; the next Open lets it go.
    m_fRunning = false;
    return false;
}

bool CScriptObject_Prog::Open(const QString& clStrCommandLine, bool fVisible, bool fRedirect)
{
    // A program of ours has no window of its own to show or hide.
    (void)fVisible;
    if (Running())
        throw CKestrumException(QStringLiteral("Programm läuft bereits"));
    vReleaseProcess();
    m_fRedirect = fRedirect;
    // The command line is split into the program and its arguments the way
    // a command line quotes them; no shell sees it.
    QStringList clStrAryArguments = QProcess::splitCommand(clStrCommandLine);
    if (clStrAryArguments.isEmpty())
        return false;
    const QString clStrProgram = clStrAryArguments.takeFirst();
    auto pclProcess = std::make_unique<QProcess>();
    // A program left running after the script must not die of writing into a
    // pipe nobody reads any more.
    pclProcess->setChildProcessModifier([] { std::signal(SIGPIPE, SIG_IGN); });
    if (fRedirect) {
        pclProcess->setProcessChannelMode(QProcess::SeparateChannels);
        m_pclStdOutDecoder = std::make_unique<QStringDecoder>(QStringDecoder::System);
        m_pclStdErrDecoder = std::make_unique<QStringDecoder>(QStringDecoder::System);
    } else {
        // Without redirection what the program writes goes to the output window.
        pclProcess->setProcessChannelMode(QProcess::MergedChannels);
        pclProcess->setStandardInputFile(QProcess::nullDevice());
        QProcess* pclRaw = pclProcess.get();
        auto pclDecoder = std::make_shared<QStringDecoder>(QStringDecoder::System);
        QObject::connect(pclRaw, &QProcess::readyReadStandardOutput, pclRaw, [pclRaw, pclDecoder] {
            const QString clStrText = pclDecoder->decode(pclRaw->readAllStandardOutput());
            for (qsizetype i = 0; i < clStrText.size(); i += CExtPrgOutputThread::s_iMaxPiece)
                CExtPrgOutputThread::vWrite(clStrText.mid(i, CExtPrgOutputThread::s_iMaxPiece));
        });
    }
    pclProcess->start(clStrProgram, clStrAryArguments, fRedirect ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    if (!pclProcess->waitForStarted(-1))
        return false;
    m_pclProcess = std::move(pclProcess);
    m_fRunning = true;
    return true;
}

void CScriptObject_Prog::vRequireRedirect(const QString& clStrMessage) const
{
    if (!m_fRedirect)
        vThrowDispatchError(s_lProgRedirectError, clStrMessage);
}

void CScriptObject_Prog::vCollectWaiting()
{
    // One poll without waiting reads every pipe that has bytes.
    if (m_pclProcess && m_pclProcess->state() != QProcess::NotRunning)
        m_pclProcess->waitForReadyRead(0);
}

bool CScriptObject_Prog::Avail(short sStreams)
{
    vRequireRedirect(QStringLiteral("PROG.Avail ist nur bei eingeschalteter Ausgabeumleitung verfügbar"));
    if (!m_pclProcess)
        return false;
    vCollectWaiting();
    bool fAvailable = false;
    if (sStreams & Stream_StdOut) {
        m_pclProcess->setReadChannel(QProcess::StandardOutput);
        fAvailable = m_pclProcess->bytesAvailable() > 0;
    }
    if (sStreams & Stream_StdErr) {
        m_pclProcess->setReadChannel(QProcess::StandardError);
        fAvailable = fAvailable || m_pclProcess->bytesAvailable() > 0;
    }
    return fAvailable;
}

QString CScriptObject_Prog::Read(short sStream)
{
    vRequireRedirect(QStringLiteral("PROG.Read ist nur bei eingeschalteter Ausgabeumleitung verfügbar."));
    if (!m_pclProcess)
        return QString();
    vCollectWaiting();
    if (sStream == Stream_StdOut)
        return m_pclStdOutDecoder->decode(m_pclProcess->readAllStandardOutput());
    return m_pclStdErrDecoder->decode(m_pclProcess->readAllStandardError());
}

// The end of the input is the pipe's end on this platform: the program then
// reads end-of-file.
void CScriptObject_Prog::Write(const QString& clStrText, bool fSendEndOfFile)
{
    vRequireRedirect(QStringLiteral("PROG.Write ist nur bei eingeschalteter Ausgabeumleitung verfügbar."));
    const QByteArray baText = clStrText.toLocal8Bit();
    bool fSent = m_pclProcess && m_pclProcess->state() == QProcess::Running && m_pclProcess->write(baText) == baText.size();
    while (fSent && m_pclProcess->bytesToWrite() > 0)
        fSent = m_pclProcess->waitForBytesWritten(s_iProgWriteWaitMs);
    if (!fSent)
        vThrowDispatchError(s_lProgSendError, QStringLiteral("Fehler beim Senden der Daten an das gestartete Programm"));
    if (fSendEndOfFile)
        m_pclProcess->closeWriteChannel();
}

} // namespace ScriptObjects
