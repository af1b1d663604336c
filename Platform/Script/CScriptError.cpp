// Script errors: construction from the error number table and the message.
#include "Platform/Script/CScriptError.h"

#include "Platform/Script/ScriptErrorTexts.h"

// Builds script errors from a number, taking the text from the error table unless the caller
// brings its own, and marks them as run-time or syntax errors through the source text. Positions
// and the source line are filled in later by setters, except that clSyntax sets the position at
// once.
CScriptError::CScriptError(long lNumber)
    : m_lNumber(lNumber), m_clStrDescription(cStrScriptErrorText(lNumber)), m_clStrSource(cStrRuntimeSource())
{
}

// The name is baked into the description, so m_fNamed has to record it for cStrTrappedDescription.
CScriptError::CScriptError(long lNumber, const QString& clStrName)
    : m_lNumber(lNumber),
      m_clStrDescription(cStrScriptErrorText(lNumber) + QStringLiteral(": '") + clStrName + QLatin1Char('\'')),
      m_clStrSource(cStrRuntimeSource()), m_fNamed(true)
{
}

CScriptError::CScriptError(long lNumber, const QString& clStrDescription, const QString& clStrSource)
    : m_lNumber(lNumber), m_clStrDescription(clStrDescription), m_clStrSource(clStrSource)
{
}

CScriptError CScriptError::clSyntax(long lNumber, int iLine, int iColumn)
{
    CScriptError cl(lNumber, cStrScriptErrorText(lNumber), cStrSyntaxSource());
    cl.vSetPosition(iLine, iColumn);
    return cl;
}

QString CScriptError::cStrTrappedDescription() const
{
    // Only a named 500 goes back to the bare table text; other named errors keep their name when
    // trapped.
    return m_fNamed && m_lNumber == 500 ? cStrScriptErrorText(m_lNumber) : m_clStrDescription;
}

bool CScriptError::GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext) const
{
    vCopyMessage(clStrOut, m_clStrDescription, iCapacity);
    if (puiHelpContext)
        *puiHelpContext = 0;
    return true;
}

const QString& CScriptError::cStrRuntimeSource()
{
    // A local static is built on first use, so the returned reference stays valid for later
    // callers.
    static const QString s_clStr = QStringLiteral("Laufzeitfehler in VBScript");
    return s_clStr;
}

const QString& CScriptError::cStrSyntaxSource()
{
    static const QString s_clStr = QStringLiteral("Kompilierungsfehler in VBScript");
    return s_clStr;
}
