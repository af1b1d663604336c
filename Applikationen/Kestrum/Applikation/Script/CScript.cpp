// The script host over the Script Control facade.
#include "Applikationen/Kestrum/Applikation/Script/CScript.h"

#include "Applikationen/Kestrum/Applikation/Exception/CScriptException.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Script/CScriptControl.h"
#include "Platform/Script/CScriptDispatch.h"

#include <cmath>

CScript::CScript() : m_pclControl(std::make_unique<CScriptControl>())
{
    // Language and safe subset are set once here; vReset sets only the time-out again.
    m_pclControl->vSetLanguage(QStringLiteral("VBScript"));
    m_pclControl->vSetUseSafeSubset(true);
    // MsgBox reaches the user through the one interaction interface of the core.
    m_pclControl->vSetMessageBoxHandler([](const QString& clStrText, int iButtons, const QString& clStrTitle) {
        // The handler captures nothing, so it holds no pointer to this host.
        return CInteraction::instance().iMessageBox(clStrText, unsigned(iButtons), clStrTitle);
    });
}

// Defined here because the unique_ptr needs the full CScriptControl to delete it, and the header
// only declares that class.
CScript::~CScript() = default;

// Callers pass their own __LINE__, so the position names the method that caught the error. Since
// this never returns, the catch blocks of the eval methods need no return value.
void CScript::vThrow(const CScriptError& clError, int iLine) const
{
    const CExceptionPosition clPosition(QStringLiteral(__FILE__), iLine);
    throw CScriptException(clError, &clPosition, this);
}

void CScript::vReset(long lTimeoutMs)
{
    // A failed reset leaves the time-out as it was. m_cStrCode keeps the last code in either case.
    try {
        m_pclControl->vReset();
    } catch (const CScriptError& rError) {
        throw CScriptException(rError);
    }
    // Only the reset counts; setting the time-out cannot fail here.
    m_pclControl->vSetTimeout(lTimeoutMs);
}

void CScript::vAddObject(CScriptDispatch* pclDispatch, const QString& clStrName, bool fAddMembers)
{
    try {
        // Raised inside the try, so a null object leaves as a CScriptException just like an engine
        // error.
        if (!pclDispatch)
            throw CScriptError(424, clStrName);
        m_pclControl->vAddObject(clStrName, *pclDispatch, fAddMembers);
    } catch (const CScriptError& rError) {
        vThrow(rError, __LINE__);
    }
}

void CScript::vAddCode(const QString& clStrCode)
{
    // Stored before the run: if that fails, cStrGetErrorText needs this very text to quote the
    // failing line.
    m_cStrCode = clStrCode;
    try {
        m_pclControl->vAddCode(clStrCode);
    } catch (const CScriptError& rError) {
        vThrow(rError, __LINE__);
    }
}

QString CScript::cStrEval(const QString& clStrExpression)
{
    m_cStrCode = clStrExpression;
    try {
        const CScriptValue clResult = m_pclControl->clEval(clStrExpression);
        // Nothing is converted: a result of 5 gives "", not "5".
        return clResult.fIsString() ? clResult.cStrString() : QString();
    } catch (const CScriptError& rError) {
        vThrow(rError, __LINE__);
    }
}

long CScript::lEval(const QString& clStrExpression)
{
    m_cStrCode = clStrExpression;
    try {
        const CScriptValue clResult = m_pclControl->clEval(clStrExpression);
        // The type decides, not the value: VBScript's / yields a Double, so 6 / 2 gives 0, while
        // CLng(6 / 2) gives 3.
        switch (clResult.eType()) {
        case EScriptType::Integer:
        case EScriptType::Long:
            return long(clResult.llRaw());
        case EScriptType::Single:
            return long(std::trunc(clResult.dRaw()));
        default:
            // Doubles included: the host reads only the two integer kinds and singles.
            return 0;
        }
    } catch (const CScriptError& rError) {
        vThrow(rError, __LINE__);
    }
}

bool CScript::fEval(const QString& clStrExpression)
{
    m_cStrCode = clStrExpression;
    try {
        const CScriptValue clResult = m_pclControl->clEval(clStrExpression);
        // A number is not taken as a truth value: 1 and -1 both give false.
        return clResult.eType() == EScriptType::Boolean && clResult.fBoolean();
    } catch (const CScriptError& rError) {
        vThrow(rError, __LINE__);
    }
}

QString CScript::cStrGetErrorText(const CScriptError& clError) const
{
    // One arg call: a "%1" in the script's own description stays as it is.
    QString clStrText = QStringLiteral("%1(%2) in Zeile %3 Spalte %4:\r\n")
                            .arg(clError.cStrDescription(), QString::number(clError.lNumber()),
                                 QString::number(clError.iLine()), QString::number(clError.iColumn()));
    const QStringList aLines = m_cStrCode.split(QStringLiteral("\r\n"));
    const int iLine = clError.iLine();
    // Error lines count from 1. A line outside the kept code has nothing to quote, so the heading
    // stands alone.
    if (iLine < 1 || iLine > aLines.size())
        return clStrText;
    if (iLine >= 2)
        clStrText += QStringLiteral("\r\n") + aLines[iLine - 2];
    clStrText += QStringLiteral("\r\n") + aLines[iLine - 1] + QStringLiteral("\r\n");
    // Column 4 puts four spaces before the caret, which then stands under the fifth character; a
    // negative column counts as 0.
    clStrText += QString(qMax(0, clError.iColumn()), QLatin1Char(' ')) + QStringLiteral("^\r\n");
    return clStrText;
}
