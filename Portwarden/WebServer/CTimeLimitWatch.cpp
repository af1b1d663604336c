// The shared clock of the connections' time limits.
#include "Portwarden/WebServer/CTimeLimitWatch.h"

#include <ctime>

CTimeLimitWatch::CTimeLimitWatch(QObject* pclParent)
    : QObject(pclParent)
{
    m_clTick.setInterval(s_iTickMs);
    connect(&m_clTick, &QTimer::timeout, this, &CTimeLimitWatch::vTick);
}

qint64 CTimeLimitWatch::iNowMs()
{
    timespec tNow {};
    clock_gettime(CLOCK_MONOTONIC, &tNow);
    return qint64(tNow.tv_sec) * 1000 + tNow.tv_nsec / 1000000;
}

void CTimeLimitWatch::vSet(CTimeLimited& clTarget, int iMs)
{
    clTarget.m_iDeadlineMs = iNowMs() + iMs;
    if (clTarget.m_uiSlot == CTimeLimited::s_uiNoSlot) {
        clTarget.m_uiSlot = m_aclWatched.size();
        m_aclWatched.push_back(&clTarget);
        if (!m_clTick.isActive())
            m_clTick.start();
    }
}

void CTimeLimitWatch::vClear(CTimeLimited& clTarget)
{
    const std::size_t uiSlot = clTarget.m_uiSlot;
    if (uiSlot == CTimeLimited::s_uiNoSlot)
        return;
    // The last one takes the freed place.
    CTimeLimited* pclLast = m_aclWatched.back();
    m_aclWatched[uiSlot] = pclLast;
    pclLast->m_uiSlot = uiSlot;
    m_aclWatched.pop_back();
    clTarget.m_uiSlot = CTimeLimited::s_uiNoSlot;
    // The clock stops at its next tick when nothing is watched then: connections
    // come and go all the time, and starting it anew each time costs.
}

void CTimeLimitWatch::vTick()
{
    if (m_aclWatched.empty()) {
        m_clTick.stop();
        return;
    }
    const qint64 iNow = iNowMs();
    // A target told may clear or set others: the search starts again after each.
    for (std::size_t i = 0; i < m_aclWatched.size();) {
        CTimeLimited* pclTarget = m_aclWatched[i];
        if (pclTarget->m_iDeadlineMs > iNow) {
            ++i;
            continue;
        }
        vClear(*pclTarget);
        pclTarget->vOnTimeLimit();
        i = 0;
    }
}
