// The request record: creation time and the finished notification.
#include "Portwarden/WebServer/CRequestInfo.h"

CRequestInfo::CRequestInfo()
    : m_clTime(QDateTime::currentDateTime())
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
