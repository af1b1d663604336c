// The registered rules of selection parameters.
#include "Applikationen/Kestrum/Datenbank/DBVariable/CSelectionRules.h"

#include <utility>

namespace {

CSelectionRules* s_pclRules = nullptr;

} // namespace

CSelectionRules* CSelectionRules::pclRegister(CSelectionRules* pclRules)
{
    return std::exchange(s_pclRules, pclRules);
}

CSelectionRules* CSelectionRules::pclGet()
{
    return s_pclRules;
}
