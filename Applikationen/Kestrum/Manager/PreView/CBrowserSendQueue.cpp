#include "Applikationen/Kestrum/Manager/PreView/CBrowserSendQueue.h"

#include "Platform/System/CMessageChannel.h"

namespace {

// The other side answers a copy at once and acts later; more than this means it hangs.
constexpr int s_iAnswerTimeoutMs = 10000;

} // namespace

CBrowserSendQueue::CBrowserSendQueue(std::function<void()> fnGone, QObject* pclParent)
    : QObject(pclParent), m_fnGone(std::move(fnGone))
{
}

void CBrowserSendQueue::vSetPeer(std::uint32_t hPeer, std::uint32_t hOwn)
{
    m_hPeer = hPeer;
    m_hOwn = hOwn;
    m_qPending.clear();
    m_fInFlight = false;
    ++m_uiGeneration;
}

void CBrowserSendQueue::vSend(std::uint32_t dwCode, const QByteArray& baData)
{
    if (m_hPeer == 0)
        return;
    CChannelMessage clMessage;
    clMessage.uiMessage = WM_COPYDATA;
    clMessage.wParam = m_hOwn;
    clMessage.dwData = dwCode;
    clMessage.baData = baData;
    m_qPending.push_back(std::move(clMessage));
    if (!m_fInFlight)
        vSendNext();
}

void CBrowserSendQueue::vSendNext()
{
    if (m_qPending.empty() || m_hPeer == 0)
        return;
    m_fInFlight = true;
    const CChannelMessage clMessage = std::move(m_qPending.front());
    m_qPending.pop_front();
    const unsigned uiGeneration = m_uiGeneration;
    CMessageChannel::vSendMessageAsync(m_hPeer, clMessage, s_iAnswerTimeoutMs, this,
                                       [this, uiGeneration](const CChannelReply& clReply) {
                                           if (uiGeneration != m_uiGeneration)
                                               return;
                                           m_fInFlight = false;
                                           if (!clReply.fOk()) {
                                               m_qPending.clear();
                                               if (m_fnGone)
                                                   m_fnGone();
                                               return;
                                           }
                                           vSendNext();
                                       });
}
