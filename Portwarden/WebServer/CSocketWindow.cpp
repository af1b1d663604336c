// The kernel event set of the server's sockets, watched from the event loop.
#include "Portwarden/WebServer/CSocketWindow.h"

#include <sys/epoll.h>
#include <unistd.h>

namespace {

// Registers each socket in the epoll set with its target's pointer; when the notifier fires,
// vDispatch fetches a batch of ready events and calls those targets. A target may forget sockets,
// end objects or destroy the window during its call, so each batch is a Round on the stack,
// chained from m_pRound, where vForget and the destructor can reach it.
std::uint32_t uiEvents(bool fRead, bool fWrite)
{
    return (fRead ? std::uint32_t(EPOLLIN) : 0u) | (fWrite ? std::uint32_t(EPOLLOUT) : 0u);
}

} // namespace

CSocketWindow::CSocketWindow(QObject* pclParent)
    : QObject(pclParent)
    , m_iEventSet(epoll_create1(EPOLL_CLOEXEC))
    , m_clNotifier(QSocketNotifier::Read)
{
    if (m_iEventSet < 0)
        return;   // every watch fails: the server accepts nothing
    m_clNotifier.setSocket(m_iEventSet);
    connect(&m_clNotifier, &QSocketNotifier::activated, this, &CSocketWindow::vDispatch);
    m_clNotifier.setEnabled(true);
}

CSocketWindow::~CSocketWindow()
{
    // The rounds live on the stack of vDispatch calls still running; the mark keeps those from
    // touching the dead window's members.
    for (Round* pRound = m_pRound; pRound; pRound = pRound->pOuter)
        pRound->fWindowGone = true;
    for (const QPointer<QObject>& pclObject : m_aclDoomed)
        delete pclObject.data();
    // Switched off before the close, so the event loop does not watch a closed descriptor.
    m_clNotifier.setEnabled(false);
    if (m_iEventSet >= 0)
        ::close(m_iEventSet);
}

bool CSocketWindow::fWatch(int iSocket, CSocketEventTarget* pclTarget, bool fRead, bool fWrite)
{
    if (m_iEventSet < 0)
        return false;
    epoll_event clEvent {};
    clEvent.events = uiEvents(fRead, fWrite);
    clEvent.data.ptr = pclTarget;
    return epoll_ctl(m_iEventSet, EPOLL_CTL_ADD, iSocket, &clEvent) == 0;
}

void CSocketWindow::vChange(int iSocket, CSocketEventTarget* pclTarget, bool fRead, bool fWrite)
{
    epoll_event clEvent {};
    clEvent.events = uiEvents(fRead, fWrite);
    // EPOLL_CTL_MOD replaces the whole registration, so the pointer has to be given again.
    clEvent.data.ptr = pclTarget;
    epoll_ctl(m_iEventSet, EPOLL_CTL_MOD, iSocket, &clEvent);
}

void CSocketWindow::vForget(int iSocket, CSocketEventTarget* pclTarget)
{
    epoll_ctl(m_iEventSet, EPOLL_CTL_DEL, iSocket, nullptr);
    // Removal from the set does not take back events already fetched: if the first of three ends
    // the third's target, the third is blanked here and skipped.
    for (Round* pRound = m_pRound; pRound; pRound = pRound->pOuter) {
        for (int i = 0; i < pRound->iCount; ++i) {
            if (pRound->pEvents[i].data.ptr == pclTarget)
                pRound->pEvents[i].data.ptr = nullptr;
        }
    }
}

void CSocketWindow::vDeleteLater(QObject* pclObject)
{
    if (m_pRound)
        m_aclDoomed.emplace_back(pclObject);
    else
        pclObject->deleteLater();
}

void CSocketWindow::vDispatch()
{
    epoll_event aEvents[s_iBatch];
    // Does not wait. With 100 sockets ready, 64 are fetched now and the others keep the set
    // readable for another call.
    const int iCount = epoll_wait(m_iEventSet, aEvents, s_iBatch, 0);
    if (iCount <= 0)
        return;
    Round clRound {aEvents, iCount, m_pRound};
    m_pRound = &clRound;
    struct Restore {
        CSocketWindow& clWindow;
        Round& clRound;
        ~Restore()
        {
            if (clRound.fWindowGone)
                return;
            clWindow.m_pRound = clRound.pOuter;
            // Objects ended in the outermost round go now: none of them is on the stack any more.
            if (!clRound.pOuter) {
                // Moved out first: a destructor that calls vDeleteLater finds no round and posts
                // its object, instead of growing the list being walked.
                const auto aclDoomed = std::move(clWindow.m_aclDoomed);
                clWindow.m_aclDoomed.clear();
                for (const QPointer<QObject>& pclObject : aclDoomed)
                    delete pclObject.data();
            }
        }
    } clRestore {*this, clRound};
    for (int i = 0; i < iCount && !clRound.fWindowGone; ++i) {
        auto* pclTarget = static_cast<CSocketEventTarget*>(aEvents[i].data.ptr);
        if (!pclTarget)
            continue;
        const std::uint32_t uiGot = aEvents[i].events;
        const bool fError = (uiGot & EPOLLERR) != 0;
        // A hung-up socket counts as readable: reading it tells the end.
        pclTarget->vOnSocketEvent((uiGot & (EPOLLIN | EPOLLHUP)) != 0, (uiGot & EPOLLOUT) != 0, fError);
    }
}
