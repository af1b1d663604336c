// Calls through a GetRef reference.
#include "Platform/Script/CScriptProcRef.h"

#include "Platform/Script/CScriptEngine.h"
#include "Platform/Script/CScriptError.h"

// Runs the referenced procedure on the engine's runtime, without an instance, provided the token
// still points to an engine and the call is a Get.
void CScriptProcRef::vInvoke(int, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult)
{
    // Must come first, because the call below goes through this pointer.
    if (!m_pclToken->m_pclEngine)
        throw CScriptError(-2147417848, QStringLiteral("Das aufgerufene Objekt wurde von den Clients getrennt."),
                           CScriptError::cStrRuntimeSource());
    if (eKind != EScriptInvoke::Get)
        throw CScriptError(445);
    m_pclToken->m_pclEngine->rRuntime().vCall(*m_pclProcedure, nullptr, rArgs, &rResult);
}
