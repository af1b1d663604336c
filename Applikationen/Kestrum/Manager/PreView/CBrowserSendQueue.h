// Data copies to one endpoint of the browser protocol, delivered one after
// the other in the order they were queued, each as a send that does not wait:
// the next goes when the previous one has been answered. So neither side runs
// a nested event loop while it talks to the other, and nothing overtakes.
#pragma once

#include "Platform/System/CChannelMessage.h"

#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>

class CBrowserSendQueue : public QObject {
public:
    // fnGone is told when the peer did not take a copy (no endpoint, went
    // away, no answer in time); the copies still queued are dropped then.
    CBrowserSendQueue(std::function<void()> fnGone, QObject* pclParent = nullptr);

    // The peer's endpoint and this side's own handle (the copies' wParam);
    // a new peer drops what was queued for the old one.
    void vSetPeer(std::uint32_t hPeer, std::uint32_t hOwn);
    std::uint32_t hGetPeer() const { return m_hPeer; }
    void vSend(std::uint32_t dwCode, const QByteArray& baData = {});
    void vClear() { m_qPending.clear(); }
    bool fIsIdle() const { return !m_fInFlight && m_qPending.empty(); }

private:
    void vSendNext();

    std::function<void()> m_fnGone;
    std::uint32_t m_hPeer = 0;
    std::uint32_t m_hOwn = 0;
    std::deque<CChannelMessage> m_qPending;
    bool m_fInFlight = false;
    // Counts the peers, so that an answer from a former peer is not taken for the current one's.
    unsigned m_uiGeneration = 0;
};
