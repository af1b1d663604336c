// The registered maker of the object scripts' script objects.
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CObjectScriptObjects.h"

#include "Platform/Script/CScriptDispatch.h"

namespace {

// Keeps one maker function for the whole process; pfnRegister swaps it, and clMake forwards its
// arguments to it or answers an empty list.
CObjectScriptObjects::FnMake s_pfnMake = nullptr;

} // namespace

CObjectScriptObjects::FnMake CObjectScriptObjects::pfnRegister(FnMake pfnMake)
{
    // Getting the old maker back lets a caller reinstate it later.
    return std::exchange(s_pfnMake, pfnMake);
}

CObjectScriptObjects::CObjects CObjectScriptObjects::clMake(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                                            En_DbDataType eObjectTable, long lObjectId, long lScriptId)
{
    return s_pfnMake ? s_pfnMake(pclDatabase, pclApplicationInterface, eObjectTable, lObjectId, lScriptId) : CObjects();
}
