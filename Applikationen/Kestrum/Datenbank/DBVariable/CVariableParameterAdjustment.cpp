// The registered adjustment of a label's parameter values.
#include "Applikationen/Kestrum/Datenbank/DBVariable/CVariableParameterAdjustment.h"

#include <utility>

namespace {

// Holds one process-wide function pointer, which pfnRegister swaps and vAdjust calls with its
// arguments unchanged.
CVariableParameterAdjustment::FnAdjust s_pfnAdjust = nullptr;

} // namespace

CVariableParameterAdjustment::FnAdjust CVariableParameterAdjustment::pfnRegister(FnAdjust pfnAdjust)
{
    return std::exchange(s_pfnAdjust, pfnAdjust);
}

void CVariableParameterAdjustment::vAdjust(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                           long lCodingId, long lVariableId)
{
    // With nothing registered the call returns without touching the database, so callers need no
    // check of their own.
    if (s_pfnAdjust)
        s_pfnAdjust(pclDatabase, pclApplicationInterface, lCodingId, lVariableId);
}
