// A temporary installation for the container program.
#include "Server/support/ContainerInstallation.h"

#include "Platform/System/CMessageChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

ContainerInstallation::ContainerInstallation(const QString& clStrRoot)
    : m_clStrRoot(clStrRoot)
{
    QDir clRoot(m_clStrRoot);
    for (const char* pszFolder : {"Installation/Container", "Installation/Applikationen/Manager", "Registry"})
        clRoot.mkpath(QLatin1String(pszFolder));
    // The application library finds the staged shared libraries beside its own folder.
    QFile::link(QStringLiteral(STAGED_SHARED_DLL), clRoot.filePath(QStringLiteral("Installation/SharedDll")));
    QFile::link(QStringLiteral(FAKE_PORTWARDEN), clRoot.filePath(QStringLiteral("Installation/Container/Portwarden")));
}

QString ContainerInstallation::cStrGetInstallRoot() const
{
    return QDir(m_clStrRoot).filePath(QStringLiteral("Installation"));
}

QString ContainerInstallation::cStrGetRegistryDir() const
{
    return QDir(m_clStrRoot).filePath(QStringLiteral("Registry"));
}

void ContainerInstallation::vAddApplication(const QString& clStrLibrary, const QString& clStrName) const
{
    QFile::link(clStrLibrary, QDir(cStrGetInstallRoot()).filePath(QStringLiteral("Applikationen/") + clStrName));
}

QString ContainerInstallation::cStrGetDatabaseFile() const
{
    return QDir(cStrGetInstallRoot()).filePath(QStringLiteral("Applikationen/Kestrum/Datenbank/Kestrum.mdb"));
}

void ContainerInstallation::vStart(const QStringList& clStrAryArguments, const QStringList& clStrAryEnvironment)
{
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    clEnvironment.insert(QStringLiteral("BORVANE_INSTALL_ROOT"), cStrGetInstallRoot());
    clEnvironment.insert(QStringLiteral("BORVANE_REGISTRY_DIR"), cStrGetRegistryDir());
    clEnvironment.insert(QStringLiteral("FAKE_PORTWARDEN_LOG"), QDir(m_clStrRoot).filePath(QStringLiteral("portwarden.log")));
    for (const QString& clStrSetting : clStrAryEnvironment) {
        const qsizetype iEquals = clStrSetting.indexOf(u'=');
        if (iEquals < 0)
            clEnvironment.remove(clStrSetting);
        else
            clEnvironment.insert(clStrSetting.left(iEquals), clStrSetting.mid(iEquals + 1));
    }
    m_clProcess.setProcessEnvironment(clEnvironment);
    m_clProcess.setWorkingDirectory(m_clStrRoot);
    m_baStandardError.clear();
    m_clProcess.start(QStringLiteral(PELLMOOR_EXE), clStrAryArguments);
    m_clProcess.waitForStarted();
}

void ContainerInstallation::vKill()
{
    m_clProcess.kill();
    m_clProcess.waitForFinished();
}

bool ContainerInstallation::fWaitForExit(int iTimeoutMs)
{
    if (m_clProcess.waitForFinished(iTimeoutMs))
        return true;
    m_clProcess.kill();
    m_clProcess.waitForFinished();
    return false;
}

QByteArray ContainerInstallation::baGetStandardError()
{
    m_baStandardError += m_clProcess.readAllStandardError();
    return m_baStandardError;
}

bool ContainerInstallation::fRun(const QStringList& clStrAryArguments, const QStringList& clStrAryEnvironment)
{
    vStart(clStrAryArguments, clStrAryEnvironment);
    return fWaitForExit();
}

quint32 ContainerInstallation::hWaitForWindowContaining(const QString& clStrTitlePart, int iTimeoutMs)
{
    const QDeadlineTimer clDeadline(iTimeoutMs);
    while (!clDeadline.hasExpired()) {
        if (const quint32 hWnd = CMessageChannel::hFindWindowContaining(clStrTitlePart))
            return hWnd;
        QThread::msleep(20);
    }
    return 0;
}

bool ContainerInstallation::fCloseWindow(quint32 hWnd)
{
    CChannelMessage clClose;
    clClose.uiMessage = 0x0010;
    return CMessageChannel::fPostMessage(hWnd, clClose);
}
