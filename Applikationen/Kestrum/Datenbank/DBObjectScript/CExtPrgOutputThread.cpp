// The output thread: one process-wide instance, made by the first write and
// again by the first write after the user closed the window.
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"

#include "BasicTools/CInteraction.h"
#include "BasicTools/CTextOutView.h"

#include <utility>

namespace {

// The writers' side: the current thread object, guarded so that the module
// exit and a late write cannot meet.
std::mutex s_clInstanceLock;
std::unique_ptr<CExtPrgOutputThread> s_pclInstance;

} // namespace

void CExtPrgOutputThread::vWrite(const QString& clStrText)
{
    const std::lock_guard clGuard(s_clInstanceLock);
    // A thread whose window was closed is ending: text posted to it would be
    // lost, so the write waits for it and opens a new window.
    if (s_pclInstance && s_pclInstance->fIsEnding())
        vRetireInstance();
    if (!s_pclInstance) {
        s_pclInstance.reset(new CExtPrgOutputThread);
        CExtPrgOutputThread* pclThread = s_pclInstance.get();
        pclThread->m_pclWindow = CInteraction::instance().pclOpenOutputWindow(
            [pclThread] { pclThread->vPostMessage(WM_OUTPUT_QUIT); });
        pclThread->vPostMessage(WM_OUTPUT_TEXT, clStrText.left(s_iMaxPiece));
        // The window comes up at once; the next write lowers the thread again.
        pclThread->start(QThread::HighestPriority);
        return;
    }
    s_pclInstance->setPriority(QThread::LowPriority);
    s_pclInstance->vPostMessage(WM_OUTPUT_TEXT, clStrText.left(s_iMaxPiece));
}

void CExtPrgOutputThread::vClearOutput()
{
    const std::lock_guard clGuard(s_clInstanceLock);
    if (s_pclInstance && !s_pclInstance->isFinished())
        s_pclInstance->vPostMessage(WM_OUTPUT_CLEAR);
}

void CExtPrgOutputThread::vShutdown()
{
    const std::lock_guard clGuard(s_clInstanceLock);
    if (!s_pclInstance)
        return;
    s_pclInstance->vPostMessage(WM_OUTPUT_QUIT);
    vRetireInstance();
}

void CExtPrgOutputThread::vRetireInstance()
{
    for (int i = 0; i < 50 && !s_pclInstance->isFinished(); ++i)
        s_pclInstance->wait(QDeadlineTimer(100));
    if (s_pclInstance->isFinished())
        s_pclInstance.reset();
    else
        (void)s_pclInstance.release();   // still running: deleting it would pull the object from under the thread
}

QString CExtPrgOutputThread::cStrGetShownText()
{
    const std::lock_guard clGuard(s_clInstanceLock);
    return s_pclInstance && !s_pclInstance->isFinished() ? s_pclInstance->cStrGetText() : QString();
}

CExtPrgOutputThread::~CExtPrgOutputThread()
{
    vPostMessage(WM_OUTPUT_QUIT);
    wait();
}

void CExtPrgOutputThread::vPostMessage(EMessage eMessage, QString clStrText)
{
    {
        const std::lock_guard clGuard(m_clLock);
        m_aclQueue.push_back({eMessage, std::move(clStrText)});
        if (eMessage == WM_OUTPUT_QUIT)
            m_fQuitQueued = true;
    }
    m_clWake.notify_one();
}

bool CExtPrgOutputThread::fIsEnding() const
{
    const std::lock_guard clGuard(m_clLock);
    return m_fQuitQueued;
}

QString CExtPrgOutputThread::cStrGetText() const
{
    const std::lock_guard clGuard(m_clLock);
    return m_clStrText;
}

void CExtPrgOutputThread::run()
{
    for (;;) {
        std::unique_lock clGuard(m_clLock);
        m_clWake.wait(clGuard, [this] { return !m_aclQueue.empty(); });
        CMessage clMessage = std::move(m_aclQueue.front());
        m_aclQueue.pop_front();
        if (clMessage.eMessage == WM_OUTPUT_QUIT)
            break;
        if (clMessage.eMessage == WM_OUTPUT_TEXT)
            vAppend(clMessage.clStrText);
        else
            m_clStrText.clear();
        vShow();
    }
    // The window goes with the thread.
    m_pclWindow.reset();
}

void CExtPrgOutputThread::vAppend(const QString& clStrText)
{
    m_clStrText += clStrText;
    if (m_clStrText.size() > s_iMaxText)
        m_clStrText.remove(0, s_iTrim);
}

void CExtPrgOutputThread::vShow()
{
    if (m_pclWindow)
        m_pclWindow->vShowProtocol(m_clStrText);
}
