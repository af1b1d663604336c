// Script host failures.
#include "Applikationen/Kestrum/Applikation/Exception/CScriptException.h"

#include "Applikationen/Kestrum/Applikation/Script/CScript.h"
#include "Platform/Script/CScriptError.h"

// Starts with the heading and adds the host's text if there is one. Number and description are
// kept apart from the message, so they can be read without a host too.
CScriptException::CScriptException(const CScriptError& clError, const CExceptionPosition* pclPosition,
                                   const CScript* pclScript)
    : m_lScriptErrorNumber(clError.lNumber()), m_clStrScriptErrorDescription(clError.cStrDescription())
{
    QString clStrMessage = QStringLiteral("Fehler bei der Skriptausführung:\r\n");
    if (pclScript)
        clStrMessage += pclScript->cStrGetErrorText(clError);
    vSetMessage(clStrMessage);
    // The cause is a clone, independent of the caller's record.
    if (pclPosition)
        vSetCause(pclPosition->pclClone());
}
