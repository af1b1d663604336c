// The request record: creation time and the finished notification.
#include "Portwarden/WebServer/CRequestInfo.h"

namespace {

// Local time now, without a look into the time-zone database for every
// request: the offset from UTC is taken once a second, so a change to or from
// summer time shows within a second.
QDateTime clLocalNow()
{
    thread_local qint64 s_iSecond = -1;
    thread_local int s_iOffset = 0;
    const qint64 iMs = QDateTime::currentMSecsSinceEpoch();
    if (iMs / 1000 != s_iSecond) {
        s_iSecond = iMs / 1000;
        s_iOffset = QDateTime::fromMSecsSinceEpoch(iMs).offsetFromUtc();
    }
    return QDateTime::fromMSecsSinceEpoch(iMs, Qt::OffsetFromUTC, s_iOffset);
}

} // namespace

CRequestInfo::CRequestInfo()
    : m_clTime(clLocalNow())
{
}

void CRequestInfo::vMarkFinished()
{
    if (m_fFinished)
        return;
    m_fFinished = true;
    const auto aclObservers = std::move(m_aclFinishedObservers);
    m_aclFinishedObservers.clear();
    for (const auto& fnObserver : aclObservers)
        fnObserver();
}

void CRequestInfo::vAddFinishedObserver(std::function<void()> fnObserver)
{
    if (m_fFinished)
        fnObserver();
    else
        m_aclFinishedObservers.append(std::move(fnObserver));
}
