// Makes the script objects of an object-script run (PROG, OBJECT,
// APPLICATION, SCRIPT) and registers the maker with the runner for the
// library's lifetime.
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CObjectScriptObjects.h"

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Application.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Object.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Prog.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Script.h"

namespace ScriptObjects {

namespace {

// A failing OBJECT or SCRIPT initialisation leaves as an exception: the
// runner reports it and runs nothing.
CObjectScriptObjects::CObjects clMakeObjectScriptObjects(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                                         En_DbDataType eObjectTable, long lObjectId, long lScriptId)
{
    auto pclProg = std::make_unique<CScriptObject_Prog>();
    pclProg->vInit(pclDatabase, pclApplicationInterface, nullptr, nullptr);
    auto pclObject = std::make_unique<CScriptObject_Object>();
    pclObject->vInit(eObjectTable, lObjectId, pclDatabase, pclApplicationInterface);
    auto pclApplication = std::make_unique<CScriptObject_Application>();
    pclApplication->vInit(pclDatabase, pclApplicationInterface, nullptr, nullptr);
    auto pclScript = std::make_unique<CScriptObject_Script>();
    pclScript->vInit(lScriptId, pclDatabase, pclApplicationInterface);

    CObjectScriptObjects::CObjects aclObjects;
    aclObjects.emplace_back(QStringLiteral("PROG"), std::move(pclProg));
    aclObjects.emplace_back(QStringLiteral("OBJECT"), std::move(pclObject));
    aclObjects.emplace_back(QStringLiteral("APPLICATION"), std::move(pclApplication));
    aclObjects.emplace_back(QStringLiteral("SCRIPT"), std::move(pclScript));
    return aclObjects;
}

struct CObjectScriptObjectsRegistration {
    CObjectScriptObjectsRegistration() : m_pfnPrevious(CObjectScriptObjects::pfnRegister(&clMakeObjectScriptObjects)) {}
    ~CObjectScriptObjectsRegistration() { CObjectScriptObjects::pfnRegister(m_pfnPrevious); }
    CObjectScriptObjects::FnMake m_pfnPrevious;
};

const CObjectScriptObjectsRegistration s_clObjectScriptObjectsRegistration;

} // namespace

} // namespace ScriptObjects
