// The reserved descriptor and the descriptor limit.
#include "Platform/System/CDescriptorReserve.h"

#include <QtGlobal>

#include <mutex>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Guards s_iSpare, which the listeners of the process share, whatever thread they run on.
std::mutex s_clSpareMutex;
int s_iSpare = -1;

// Called with the mutex held.
void vRefillSpare()
{
    // If open fails, s_iSpare stays negative and the next call tries again.
    if (s_iSpare < 0)
        s_iSpare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

} // namespace

void CDescriptorReserve::vKeep()
{
    const std::lock_guard clLock(s_clSpareMutex);
    vRefillSpare();
}

bool CDescriptorReserve::fShedWaiting(int iListenSocket, int iMax, void (*pfnAnswer)(int iSocket))
{
    const std::lock_guard clLock(s_clSpareMutex);
    // Nothing to give up: a new reserve is tried for the next call, and no connection is taken.
    if (s_iSpare < 0) {
        vRefillSpare();
        return false;
    }
    ::close(s_iSpare);
    // The slot just freed serves one accept after another below, because each connection is closed
    // before the next is taken.
    s_iSpare = -1;
    for (int i = 0; i < iMax; ++i) {
        const int iSocket = ::accept4(iListenSocket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (iSocket < 0)
            break;
        if (pfnAnswer)
            pfnAnswer(iSocket);
        ::close(iSocket);
    }
    vRefillSpare();
    return true;
}

int CDescriptorReserve::iDescriptorLimit()
{
    rlimit clLimit {};
    if (::getrlimit(RLIMIT_NOFILE, &clLimit) != 0 || clLimit.rlim_cur == RLIM_INFINITY)
        return 1 << 20;
    // No limit, a failed query and larger values all give 1048576, so the result fits an int.
    return int(qMin<rlim_t>(clLimit.rlim_cur, 1 << 20));
}

void CDescriptorReserve::vRaiseDescriptorLimit()
{
    rlimit clLimit {};
    if (::getrlimit(RLIMIT_NOFILE, &clLimit) == 0 && clLimit.rlim_cur < clLimit.rlim_max) {
        clLimit.rlim_cur = clLimit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &clLimit);
    }
}
