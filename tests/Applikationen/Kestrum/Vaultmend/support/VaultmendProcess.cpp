// The staged repair program as a process on a temporary installation.
#include "Applikationen/Kestrum/Vaultmend/support/VaultmendProcess.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CSqliteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

void vWriteVaultmendIni(const QString& clStrRoot, const CVaultPaths& clPaths)
{
    QFile clIni(QDir(clStrRoot).filePath(QStringLiteral("Applikationen.ini")));
    clIni.open(QIODevice::WriteOnly);
    clIni.write(QStringLiteral("[Kestrum]\r\nDatabaseDirectory=%1\r\nResourceDirectory=%2\r\nTemplateDirectory=%3\r\n"
                               "DocumentDirectory=%4\r\nSdbDirectory=%5\r\n")
                    .arg(clPaths.clStrDatabaseFolder, clPaths.clStrResourceFolder, clPaths.clStrTemplateFolder, clPaths.clStrDocumentFolder,
                         clPaths.clStrDataFileFolder)
                    .toUtf8());
}

SVaultmendRun clRunVaultmend(const QString& clStrRoot, const QStringList& clStrAryArguments, const QStringList& clStrAryClicks,
                             const QStringList& clStrAryLauncher)
{
    QProcess clProcess;
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert(QStringLiteral("BORVANE_INSTALL_ROOT"), clStrRoot);
    clEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    clProcess.setProcessEnvironment(clEnvironment);
    // The clicker goes into the program only, not into the launcher. The
    // loader splits LD_PRELOAD at blanks and colons without any escape, so
    // the clicker is named by its file name and found in its own folder:
    // the build folder's path may hold blanks.
    QStringList clStrAryCommand = clStrAryLauncher;
    clStrAryCommand << QStringLiteral("env");
    if (!clStrAryClicks.isEmpty()) {
        const QFileInfo clClicker(QStringLiteral(DIALOG_CLICKER_PATH));
        clStrAryCommand << QStringLiteral("LD_PRELOAD=") + clClicker.fileName() << QStringLiteral("LD_LIBRARY_PATH=") + clClicker.absolutePath()
                        << QStringLiteral("BORVANE_TEST_CLICKS=") + clStrAryClicks.join(u',');
    }
    clStrAryCommand << QStringLiteral(VAULTMEND_PATH) << clStrAryArguments;
    clProcess.start(clStrAryCommand.takeFirst(), clStrAryCommand);
    SVaultmendRun clRun;
    if (!clProcess.waitForFinished(120000)) {
        clProcess.kill();
        clProcess.waitForFinished();
        clRun.clStrErrors = QStringLiteral("did not end in time\n");
    }
    clRun.fKilled = clProcess.exitStatus() == QProcess::CrashExit;
    clRun.iExitCode = clProcess.exitCode();
    clRun.clStrErrors += QString::fromLocal8Bit(clProcess.readAllStandardError());
    return clRun;
}

namespace {

// strace with the injection (what happens instead of the call) on the n-th call.
QStringList clStrAryInjectingLauncher(const SVaultmendKill& clCall, const QString& clStrInstead)
{
    return {QStringLiteral("strace"),
            QStringLiteral("-f"),
            QStringLiteral("-qq"),
            QStringLiteral("-o"),
            QStringLiteral("/dev/null"),
            QStringLiteral("-e"),
            QStringLiteral("trace=") + clCall.clStrCall,
            QStringLiteral("-e"),
            QStringLiteral("inject=%1:%2:when=%3").arg(clCall.clStrCall, clStrInstead, QString::number(clCall.iNth))};
}

} // namespace

QStringList clStrAryKillingLauncher(const SVaultmendKill& clKill)
{
    return clStrAryInjectingLauncher(clKill, QStringLiteral("signal=KILL"));
}

QStringList clStrAryFailingLauncher(const SVaultmendKill& clCall, const QString& clStrError)
{
    return clStrAryInjectingLauncher(clCall, QStringLiteral("error=") + clStrError);
}

bool fCanKillAtCalls()
{
    QProcess clProcess;
    clProcess.start(QStringLiteral("strace"), {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
    return clProcess.waitForFinished(30000) && clProcess.exitStatus() == QProcess::NormalExit && clProcess.exitCode() == 0;
}

QString cStrIntegrityAsOpened(const QString& clStrDatabase)
{
    try {
        CSqliteConnection clDatabase(clStrDatabase, CSqliteConnection::Mode::Shared);
        CSqliteStatement clCheck = clDatabase.clPrepare(QStringLiteral("PRAGMA integrity_check"));
        QStringList clStrAryLines;
        while (clCheck.fStep())
            clStrAryLines << clCheck.cStrColumnText(0);
        return clStrAryLines.join(u'\n');
    } catch (const CDaoException& e) {
        return e.cStrGetErrorMessage();
    }
}
