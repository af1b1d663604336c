// Starting a configured program and copying its output to the output window.
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgProcess.h"

#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CRunningPrograms.h"

#include <csignal>

bool CExtPrgProcess::fStart(const QString& clStrProgram, const QStringList& clStrAryArguments)
{
    CExtPrgProcess* pclRun = new CExtPrgProcess;
    QProcess& clProcess = pclRun->m_clProcess;
    clProcess.setProcessChannelMode(QProcess::MergedChannels);
    // The program reads nothing from us: it never waits for input that cannot come.
    clProcess.setStandardInputFile(QProcess::nullDevice());
    // The user's program may outlive the application (an editor on the
    // object's file): once nobody reads its output any more, writing must
    // fail for it rather than end it, or unsaved work would be lost.
    clProcess.setChildProcessModifier([] { std::signal(SIGPIPE, SIG_IGN); });
    QObject::connect(&clProcess, &QProcess::readyReadStandardOutput, pclRun, [pclRun] { pclRun->vForwardOutput(); });
    QObject::connect(&clProcess, &QProcess::finished, pclRun, [pclRun] { pclRun->vForwardOutput(); });
    clProcess.start(clStrProgram, clStrAryArguments, QIODevice::ReadOnly);
    if (!clProcess.waitForStarted(-1)) {
        delete pclRun;
        return false;
    }
    CRunningPrograms::vKeepUntilFinished(clProcess, pclRun);
    return true;
}

void CExtPrgProcess::vForwardOutput()
{
    const QString clStrText = m_clDecoder.decode(m_clProcess.readAllStandardOutput());
    // The window takes at most one piece per write.
    for (qsizetype i = 0; i < clStrText.size(); i += CExtPrgOutputThread::s_iMaxPiece)
        CExtPrgOutputThread::vWrite(clStrText.mid(i, CExtPrgOutputThread::s_iMaxPiece));
}
