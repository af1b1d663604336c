// The registered rules of selection parameters.
#include "Applikationen/Kestrum/Datenbank/DBVariable/CSelectionRules.h"

#include <utility>

namespace {

// Keeps one process-wide pointer to the selection rules, not owned here: pclRegister swaps it,
// pclGet hands it out, null included.
CSelectionRules* s_pclSelectionRules = nullptr;

} // namespace

CSelectionRules* CSelectionRules::pclRegister(CSelectionRules* pclRules)
{
    return std::exchange(s_pclSelectionRules, pclRules);
}

CSelectionRules* CSelectionRules::pclGet()
{
    return s_pclSelectionRules;
}
