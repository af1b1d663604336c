// The process-wide script host of page generation with its script objects.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageScripting.h"

#include "Applikationen/Kestrum/Applikation/Script/CScript.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Action.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Common.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Document.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Presentation.h"
#include "Platform/System/CException.h"

namespace {

std::unique_ptr<CPageScripting> s_pclPageScripting;

} // namespace

CPageScripting::CPageScripting()
    : m_pclScript(std::make_unique<CScript>()),
      m_pclCommon(std::make_unique<ScriptObjects::CScriptObject_Common>()),
      m_pclPresentation(std::make_unique<ScriptObjects::CScriptObject_Presentation>()),
      m_pclDocument(std::make_unique<ScriptObjects::CScriptObject_Document>()),
      m_pclAction(std::make_unique<ScriptObjects::CScriptObject_Action>())
{
}

// The host goes before the objects, so that no script holds them any more.
CPageScripting::~CPageScripting()
{
    m_pclScript.reset();
}

CPageScripting& CPageScripting::clGet()
{
    if (!s_pclPageScripting)
        s_pclPageScripting.reset(new CPageScripting);
    return *s_pclPageScripting;
}

bool CPageScripting::fExists()
{
    return s_pclPageScripting != nullptr;
}

void CPageScripting::vShutdown()
{
    if (!s_pclPageScripting)
        return;
    try {
        s_pclPageScripting->m_pclScript->vReset(45000);
    } catch (const CException&) {
        // The objects go in any case; a host that cannot be reset any more holds nothing to keep.
    }
    s_pclPageScripting.reset();
}
