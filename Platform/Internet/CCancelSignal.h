// The cancel of a session: any thread may set it, and it wakes every transfer
// of the session's connections at once, blocked in a connect or a transfer;
// from then on their operations end as cancelled.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <vector>

class CCancelSignal {
public:
    bool fIsSet() const { return m_fSet.load(); }
    void vSet();

    // A transfer's wait that the cancel must interrupt, known while it exists.
    void vRegister(CURLM* pMulti);
    void vUnregister(CURLM* pMulti);

private:
    std::atomic<bool> m_fSet{false};
    std::mutex m_clMutex;
    std::vector<CURLM*> m_apMultis;
};
