/*
 * Keeps a one-way cancel flag and a list of multi handles under one mutex, so that a handle cannot
 * be unregistered and cleaned up while vSet wakes it.
 */
#include "Platform/Internet/CCancelSignal.h"

#include <algorithm>

void CCancelSignal::vSet()
{
    std::lock_guard<std::mutex> clLock(m_clMutex);
    m_fSet.store(true);
    for (CURLM* pMulti : m_apMultis)
        curl_multi_wakeup(pMulti);
}

void CCancelSignal::vRegister(CURLM* pMulti)
{
    std::lock_guard<std::mutex> clLock(m_clMutex);
    m_apMultis.push_back(pMulti);
}

void CCancelSignal::vUnregister(CURLM* pMulti)
{
    std::lock_guard<std::mutex> clLock(m_clMutex);
    m_apMultis.erase(std::remove(m_apMultis.begin(), m_apMultis.end(), pMulti), m_apMultis.end());
}
