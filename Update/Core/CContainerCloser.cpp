/*
 * Finds container windows by their titles, asks each to close and then polls its process until it
 * has ended or the time is up. The window tells whom to ask, but the process decides success,
 * since it may outlive its window and still hold files.
 */
#include "Update/Core/CContainerCloser.h"

#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CMessageChannel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>

namespace {

constexpr quint32 s_uiWmClose = 0x0010;

bool fIsContainerTitle(const QString& clStrTitle)
{
    const QString clStrUpper = clStrTitle.toUpper();
    return clStrUpper.startsWith(QLatin1String("BORVANE")) && clStrUpper.contains(QLatin1String("TELLUVO"))
           && clStrUpper.contains(QChar(0xA0));
}

// A process that has ended but not been reaped by its parent holds no files any more.
bool fProcessGone(qint64 iProcessId)
{
    // Signal 0 only asks whether the process exists. Other errors, such as a missing permission,
    // mean that it is still there.
    if (::kill(pid_t(iProcessId), 0) != 0 && errno == ESRCH)
        return true;
    QFile clStat(QStringLiteral("/proc/%1/stat").arg(iProcessId));
    if (!clStat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray baStat = clStat.readAll();
    // The program name stands in parentheses and may contain one itself, so the last ")" is taken;
    // the state letter follows after a blank, as in "17 (a) b) Z".
    const qsizetype iEnd = baStat.lastIndexOf(')');
    return iEnd > 0 && baStat.mid(iEnd + 2, 1) == "Z";
}

} // namespace

bool CContainerCloser::fCloseRunningContainers(bool& fClosedOne, int iWaitMs)
{
    fClosedOne = false;
    QList<quint32> aiKept;
    for (const CChannelWindow& clWindow : CMessageChannel::clEnumWindows())
        if (fIsContainerTitle(clWindow.clStrTitle))
            aiKept.append(clWindow.hWnd);
    bool fAllClosed = true;
    for (const quint32 hWnd : aiKept) {
        // Closing one container may have taken this window along since the list was made.
        if (!CMessageChannel::fIsWindow(hWnd))
            continue;
        CChannelMessage clClose;
        clClose.uiMessage = s_uiWmClose;
        clClose.wParam = 1;
        CMessageChannel::clSendMessage(hWnd, clClose, iWaitMs);
        fClosedOne = true;
        // The process must be gone, so that no file it holds is replaced under it.
        const qint64 iProcessId = CChannelFolder::iProcessOf(hWnd);
        // The wait for the process gets the full time again, whatever the message took.
        const QDeadlineTimer clDeadline(iWaitMs);
        while (!fProcessGone(iProcessId) && !clDeadline.hasExpired())
            QThread::msleep(20);
        if (!fProcessGone(iProcessId))
            fAllClosed = false;
    }
    return fAllClosed;
}
