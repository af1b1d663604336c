// The one registered set of action-parameter rules.
#include "Applikationen/Kestrum/Datenbank/DBSystem/CActionParameterRules.h"

#include <utility>

namespace {

CActionParameterRules* s_pclRules = nullptr;

} // namespace

CActionParameterRules* CActionParameterRules::pclGet()
{
    return s_pclRules;
}

CActionParameterRules* CActionParameterRules::pclRegister(CActionParameterRules* pclRules)
{
    return std::exchange(s_pclRules, pclRules);
}
