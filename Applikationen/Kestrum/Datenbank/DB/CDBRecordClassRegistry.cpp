#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <array>

namespace {

// Made on first use, so that registrations from static objects of any
// library find it whatever the order of their initialisation.
std::array<CDBRecordClassRegistry::FnCreate, g_iTableIdSlots>& aclFactories()
{
    static std::array<CDBRecordClassRegistry::FnCreate, g_iTableIdSlots> s_aclFactories{};
    return s_aclFactories;
}

} // namespace

CDBRecordClassRegistry::FnCreate CDBRecordClassRegistry::pfnRegister(En_DbDataType eTableId, FnCreate pfnCreate)
{
    if (!fIsValidTableId(eTableId))
        return nullptr;
    FnCreate pfnPrevious = aclFactories()[eTableId];
    aclFactories()[eTableId] = pfnCreate;
    return pfnPrevious;
}

std::unique_ptr<CDB> CDBRecordClassRegistry::pclCreate(En_DbDataType eTableId)
{
    if (!fHasClass(eTableId))
        return nullptr;
    return aclFactories()[eTableId]();
}

bool CDBRecordClassRegistry::fHasClass(En_DbDataType eTableId)
{
    return fIsValidTableId(eTableId) && aclFactories()[eTableId] != nullptr;
}
