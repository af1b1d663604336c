// The one registered set of action-parameter rules.
#include "Applikationen/Kestrum/Datenbank/DBSystem/CActionParameterRules.h"

#include <utility>

namespace {

// Keeps one pointer, null until rules are registered; registering returns the previous pointer, so
// a caller can put it back later.
CActionParameterRules* s_pclActionParameterRules = nullptr;

} // namespace

CActionParameterRules* CActionParameterRules::pclGet()
{
    return s_pclActionParameterRules;
}

CActionParameterRules* CActionParameterRules::pclRegister(CActionParameterRules* pclRules)
{
    return std::exchange(s_pclActionParameterRules, pclRules);
}
