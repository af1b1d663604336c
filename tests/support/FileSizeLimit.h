// A full disk for the test's own process, as far as files grow: while the
// object lives, no file can grow beyond the given size (a write past it
// fails, as on a full disk, with "file too large"), and the signal the
// system sends for it is ignored. Files already larger stay writable below
// their size.
#pragma once

#include <csignal>
#include <sys/resource.h>

class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t uBytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_clBefore);
        m_pfnBefore = std::signal(SIGXFSZ, SIG_IGN);
        rlimit clLimit = m_clBefore;
        clLimit.rlim_cur = uBytes;
        m_fSet = setrlimit(RLIMIT_FSIZE, &clLimit) == 0;
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_clBefore);
        std::signal(SIGXFSZ, m_pfnBefore);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    bool fSet() const { return m_fSet; }

private:
    rlimit m_clBefore{};
    void (*m_pfnBefore)(int) = nullptr;
    bool m_fSet = false;
};
