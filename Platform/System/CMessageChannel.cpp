// Lookups over the channel folder, synchronous and asynchronous sends, and
// the kept connections that carry posted messages.
#include "Platform/System/CMessageChannel.h"

#include "Platform/System/CChannelCall.h"
#include "Platform/System/CChannelEndpoint.h"
#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CChannelFrame.h"
#include "Platform/System/CException.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QLocalSocket>
#include <QPointer>

#include <cerrno>
#include <csignal>

namespace {

// Milliseconds a post may block while it connects; fPostMessage has no time-out parameter of its
// own.
constexpr int s_iPostConnectMs = 2000;

bool fProcessIsGone(qint64 iProcessId)
{
    // Signal 0 delivers nothing and merely tests whether the process exists. Other errors, such as
    // EPERM, do not prove that it is gone, so they count as still running.
    return ::kill(pid_t(iProcessId), 0) != 0 && errno == ESRCH;
}

// The handle is the decimal number before the first dot: "4711.title" gives 4711. Names without a
// number there, and 0, which stands for no window, are refused.
bool fParseHandle(const QString& clStrFileName, quint32& hWnd)
{
    bool fOk = false;
    hWnd = clStrFileName.section(QLatin1Char('.'), 0, 0).toUInt(&fOk);
    return fOk && hWnd != 0;
}

// Keeps the send counter right however the wait ends.
struct CSendWait {
    CSendWait() { CChannelEndpoint::vSendWaitBegins(); }
    ~CSendWait() { CChannelEndpoint::vSendWaitEnds(); }
    CSendWait(const CSendWait&) = delete;
    CSendWait& operator=(const CSendWait&) = delete;
};

// One connection per endpoint for the posted messages of this process, so
// that they arrive in the order they were posted.
QLocalSocket* pclPostSocket(quint32 hWnd, const QString& clStrFolder)
{
    // Each socket deletes itself once it disconnects; the QPointer then turns null, so the next
    // post to that path makes a new connection instead of using a dead pointer.
    static QHash<QString, QPointer<QLocalSocket>> s_clSockets;
    const QString clStrSocketPath = CChannelFolder::clStrSocketPath(clStrFolder, hWnd);
    QPointer<QLocalSocket>& pclSocket = s_clSockets[clStrSocketPath];
    if (pclSocket && pclSocket->state() == QLocalSocket::ConnectedState)
        return pclSocket;
    // A socket found here has lost its connection and may still be inside one of its own signals,
    // so it is released through the event loop.
    if (pclSocket)
        pclSocket->deleteLater();
    pclSocket = new QLocalSocket();
    QLocalSocket* pclNew = pclSocket;
    QObject::connect(pclNew, &QLocalSocket::disconnected, pclNew, &QObject::deleteLater);
    pclNew->connectToServer(CChannelFolder::clStrAddressPath(clStrSocketPath));
    // The peer is checked before the socket is handed out, so no message is written to a program
    // of another user. Deleting the socket also clears the QPointer in the table, and the next
    // post starts afresh.
    if ((pclNew->state() != QLocalSocket::ConnectedState && !pclNew->waitForConnected(s_iPostConnectMs))
        || !CChannelFolder::fPeerIsThisUser(pclNew->socketDescriptor())) {
        // A connection that is not made is not kept either.
        delete pclNew;
        return nullptr;
    }
    return pclNew;
}

} // namespace

// Works in two passes: the titles yield the list and clear endpoints found dead, then sockets
// without a title are checked for leftovers. Each title costs a probe of its endpoint, so a lookup
// by title is not a cheap call.
QList<CChannelWindow> CMessageChannel::clEnumWindows()
{
    const QString clStrFolder = CChannelFolder::clStrPath();
    const QDir clDir(clStrFolder);
    QList<CChannelWindow> clWindows;
    for (const QString& clStrName : clDir.entryList({QStringLiteral("*.title")}, QDir::Files | QDir::System)) {
        quint32 hWnd = 0;
        if (!fParseHandle(clStrName, hWnd))
            continue;
        const CChannelFolder::EProbe eProbe = CChannelFolder::eProbe(CChannelFolder::clStrSocketPath(clStrFolder, hWnd));
        if (eProbe == CChannelFolder::EProbe::eGone) {
            CChannelFolder::vRemoveEndpointFiles(clStrFolder, hWnd);
            continue;
        }
        // A probe that proves neither life nor death leaves the files alone; the endpoint is just
        // not listed.
        if (eProbe != CChannelFolder::EProbe::eAlive)
            continue;
        QFile clTitle(clDir.filePath(clStrName));
        if (clTitle.open(QIODevice::ReadOnly))
            clWindows.append({hWnd, QString::fromUtf8(clTitle.readAll())});
    }
    // A socket without a title belongs to an endpoint being set up, or to a
    // process that died while it set one up.
    for (const QString& clStrName : clDir.entryList({QStringLiteral("*.sock")}, QDir::System | QDir::Files)) {
        quint32 hWnd = 0;
        // The process number comes from the handle itself. The socket alone cannot tell a
        // half-built endpoint from an abandoned one, so the files go only once that process no
        // longer exists.
        if (fParseHandle(clStrName, hWnd) && !QFile::exists(CChannelFolder::clStrTitlePath(clStrFolder, hWnd))
            && fProcessIsGone(CChannelFolder::iProcessOf(hWnd)))
            CChannelFolder::vRemoveEndpointFiles(clStrFolder, hWnd);
    }
    return clWindows;
}

quint32 CMessageChannel::hFindWindow(const QString& clStrTitle)
{
    // With equal titles the first one listed wins, and the folder listing decides which that is.
    for (const CChannelWindow& clWindow : clEnumWindows())
        if (clWindow.clStrTitle.compare(clStrTitle, Qt::CaseInsensitive) == 0)
            return clWindow.hWnd;
    return 0;
}

quint32 CMessageChannel::hFindWindowContaining(const QString& clStrText)
{
    const QString clStrWanted = clStrText.toUpper();
    for (const CChannelWindow& clWindow : clEnumWindows())
        if (clWindow.clStrTitle.toUpper().contains(clStrWanted))
            return clWindow.hWnd;
    return 0;
}

bool CMessageChannel::fIsWindow(quint32 hWnd)
{
    if (hWnd == 0)
        return false;
    // The folder lookup can throw; here that simply means there is no window, so callers need no
    // handler of their own.
    try {
        const QString clStrFolder = CChannelFolder::clStrPath();
        return QFile::exists(CChannelFolder::clStrTitlePath(clStrFolder, hWnd))
            && CChannelFolder::eProbe(CChannelFolder::clStrSocketPath(clStrFolder, hWnd)) == CChannelFolder::EProbe::eAlive;
    } catch (const CFileException&) {
        return false;
    }
}

QString CMessageChannel::clStrGetWindowText(quint32 hWnd)
{
    if (!fIsWindow(hWnd))
        return {};
    QFile clTitle(CChannelFolder::clStrTitlePath(CChannelFolder::clStrPath(), hWnd));
    // The endpoint may vanish between the check and this open; the title is then empty, as for a
    // dead handle.
    return clTitle.open(QIODevice::ReadOnly) ? QString::fromUtf8(clTitle.readAll()) : QString();
}

CChannelReply CMessageChannel::clSendMessage(quint32 hWnd, const CChannelMessage& clMessage, int iTimeoutMs)
{
    CChannelCall clCall(hWnd, clMessage, iTimeoutMs);
    QEventLoop clLoop;
    QObject::connect(&clCall, &CChannelCall::finished, &clLoop, &QEventLoop::quit);
    // Raised before the call starts and lowered when the function is left, also by an exception,
    // so that posted messages are held back for the whole wait.
    const CSendWait clWait;
    clCall.vStart();
    // An application that quits ends every running loop; the call still ends
    // on its own time-out at the latest.
    while (!clCall.fFinished())
        clLoop.exec(QEventLoop::ExcludeUserInputEvents);
    return clCall.clGetReply();
}

CChannelReply CMessageChannel::clSendCopyData(quint32 hWnd, quint32 hWndFrom, quint32 dwData, const QByteArray& baData,
                                              int iTimeoutMs)
{
    CChannelMessage clMessage;
    clMessage.uiMessage = WM_COPYDATA;
    clMessage.wParam = hWndFrom;
    clMessage.dwData = dwData;
    clMessage.baData = baData;
    return clSendMessage(hWnd, clMessage, iTimeoutMs);
}

void CMessageChannel::vSendMessageAsync(quint32 hWnd, const CChannelMessage& clMessage, int iTimeoutMs,
                                        QObject* pclContext, std::function<void(const CChannelReply&)> fnDone)
{
    auto* pclCall = new CChannelCall(hWnd, clMessage, iTimeoutMs, pclContext);
    // The queued connection keeps fnDone from running inside vStart, even when the call fails at
    // once. deleteLater merely schedules the deletion, so the reply can still be read from pclCall
    // afterwards.
    QObject::connect(pclCall, &CChannelCall::finished, pclCall, [pclCall, fnDone = std::move(fnDone)] {
        pclCall->deleteLater();
        if (fnDone)
            fnDone(pclCall->clGetReply());
    }, Qt::QueuedConnection);
    pclCall->vStart();
}

bool CMessageChannel::fPostMessage(quint32 hWnd, const CChannelMessage& clMessage)
{
    if (hWnd == 0)
        return false;
    QString clStrFolder;
    try {
        clStrFolder = CChannelFolder::clStrPath();
    } catch (const CFileException&) {
        return false;
    }
    QLocalSocket* pclSocket = pclPostSocket(hWnd, clStrFolder);
    if (!pclSocket)
        return false;
    // True means that the message was handed to the connection, not that the endpoint has read or
    // handled it.
    pclSocket->write(CChannelFrame::baEncode(CChannelFrame::EKind::ePost, clMessage));
    pclSocket->flush();
    return true;
}
