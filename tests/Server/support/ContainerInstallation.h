// A temporary installation for the container program: the folder the staged
// Pellmoor is placed in (BORVANE_INSTALL_ROOT), its own registry folder, the
// staged shared libraries, a stand-in preview server, and in Applikationen
// whichever application libraries a test puts there. Runs the program as a
// real process on the offscreen platform.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class ContainerInstallation {
public:
    // The folders below the root (created).
    explicit ContainerInstallation(const QString& clStrRoot);

    QString cStrGetInstallRoot() const;
    QString cStrGetRegistryDir() const;
    // Puts a library into the installation's Applikationen folder under the name.
    void vAddApplication(const QString& clStrLibrary, const QString& clStrName = QStringLiteral("Kestrum.so")) const;
    QString cStrGetDatabaseFile() const;

    // Starts Pellmoor with the arguments and the extra environment.
    void vStart(const QStringList& clStrAryArguments, const QStringList& clStrAryEnvironment = {});
    // Ends the program at once with SIGKILL, as a crash would, and waits for the end.
    void vKill();
    // Waits for the end; false when the program did not end in time (it is killed then).
    bool fWaitForExit(int iTimeoutMs = 60000);
    int iExitCode() const { return m_clProcess.exitCode(); }
    qint64 iProcessId() const { return m_clProcess.processId(); }
    bool fCrashed() const { return m_clProcess.exitStatus() != QProcess::NormalExit; }
    // Standard error so far, read on the way.
    QByteArray baGetStandardError();

    // The endpoint of the window whose title holds the text, once some program registered it; 0 after the wait.
    static quint32 hWaitForWindowContaining(const QString& clStrTitlePart, int iTimeoutMs = 60000);
    // Posts the window its close message, as the window manager's close button does; false when it could not be sent.
    static bool fCloseWindow(quint32 hWnd);

    // Starts and waits: true when the program ended by itself.
    bool fRun(const QStringList& clStrAryArguments, const QStringList& clStrAryEnvironment = {});

private:
    QString m_clStrRoot;
    QProcess m_clProcess;
    QByteArray m_baStandardError;
};
