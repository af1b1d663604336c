#include "Platform/System/CWorkerThreadScope.h"

namespace {

thread_local bool t_fWorker = false;
thread_local bool t_fRefused = false;

} // namespace

CWorkerThreadScope::CWorkerThreadScope()
{
    t_fWorker = true;
    t_fRefused = false;
}

CWorkerThreadScope::~CWorkerThreadScope()
{
    t_fWorker = false;
}

bool CWorkerThreadScope::fActive()
{
    return t_fWorker;
}

void CWorkerThreadScope::vRefuseOnWorker()
{
    if (!t_fWorker)
        return;
    t_fRefused = true;
    throw CSerialWorkRequired();
}

bool CWorkerThreadScope::fTakeRefused()
{
    const bool fRefused = t_fRefused;
    t_fRefused = false;
    return fRefused;
}
