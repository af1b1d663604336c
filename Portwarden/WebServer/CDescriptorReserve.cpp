// The reserved descriptor and the descriptor limit.
#include "Portwarden/WebServer/CDescriptorReserve.h"

#include <QtGlobal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Keeps one descriptor on /dev/null that can be given up when the process has none left.
// fShedWaiting closes it, uses the freed place to accept and close waiting connections one by one,
// then opens it again. The limit read here sets the connection ceiling, with 1 << 20 standing in
// for an unlimited or unreadable one.
int iDescriptorLimit()
{
    rlimit clLimit {};
    if (::getrlimit(RLIMIT_NOFILE, &clLimit) != 0 || clLimit.rlim_cur == RLIM_INFINITY)
        return 1 << 20;
    return int(qMin<rlim_t>(clLimit.rlim_cur, 1 << 20));
}

} // namespace

CDescriptorReserve::CDescriptorReserve()
{
    // A sixteenth of the limit, and never fewer than 32, stays for everything but connections.
    const int iLimit = iDescriptorLimit();
    // A limit of 1024 keeps back 64 and gives 960; a limit of 256 keeps back 32 and gives 224.
    m_iConnectionCeiling = iLimit - qMax(32, iLimit / 16);
    vRefill();
}

CDescriptorReserve::~CDescriptorReserve()
{
    if (m_iSpare >= 0)
        ::close(m_iSpare);
}

void CDescriptorReserve::vRefill()
{
    if (m_iSpare < 0)
        m_iSpare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

bool CDescriptorReserve::fShedWaiting(int iListenSocket, int iMax)
{
    if (m_iSpare < 0) {
        vRefill();
        return false;
    }
    ::close(m_iSpare);
    // vRefill opens a new descriptor only while this is negative.
    m_iSpare = -1;
    for (int i = 0; i < iMax; ++i) {
        const int iSocket = ::accept4(iListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (iSocket < 0)
            break;
        ::close(iSocket);
    }
    vRefill();
    return true;
}

void CDescriptorReserve::vRaiseDescriptorLimit()
{
    rlimit clLimit {};
    if (::getrlimit(RLIMIT_NOFILE, &clLimit) == 0 && clLimit.rlim_cur < clLimit.rlim_max) {
        clLimit.rlim_cur = clLimit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &clLimit);
    }
}
