/*
 * A lock file in the channel folder marks the running container, and the process number recorded
 * in it leads a second start to the right window. The window is looked up by process and title,
 * then asked to restore itself through a posted message.
 */
#include "Server/CRunningContainer.h"

#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CMessageChannel.h"
#include "Server/CMainFrame.h"

#include <QDir>

namespace {

QString cStrLockPath()
{
    return QDir(CChannelFolder::clStrPath()).filePath(QStringLiteral("Pellmoor.lock"));
}

} // namespace

bool CRunningContainer::fTakeLock()
{
    m_pclLock = std::make_unique<QLockFile>(cStrLockPath());
    // A lock left by a container that died is taken over (QLockFile checks its process).
    m_pclLock->setStaleLockTime(0);
    // Answers at once instead of waiting for the holder to end.
    return m_pclLock->tryLock(0);
}

bool CRunningContainer::fBringToFront()
{
    qint64 iProcess = 0;
    QString clStrHost;
    QString clStrProgram;
    // This temporary object only reads who holds the lock; it never locks, so its destruction
    // leaves the holder's file in place.
    if (!QLockFile(cStrLockPath()).getLockInfo(&iProcess, &clStrHost, &clStrProgram))
        return false;
    CChannelMessage clRestore;
    clRestore.uiMessage = CMainFrame::WM_SYSCOMMAND;
    clRestore.wParam = CMainFrame::SC_RESTORE;
    for (const CChannelWindow& clWindow : CMessageChannel::clEnumWindows()) {
        if (CChannelFolder::iProcessOf(clWindow.hWnd) == iProcess && clWindow.clStrTitle.startsWith(CMainFrame::s_clStrTitle))
            return CMessageChannel::fPostMessage(clWindow.hWnd, clRestore);
    }
    return false;
}
