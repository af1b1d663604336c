// The Script Control facade over the engine.
#include "Platform/Script/CScriptControl.h"

#include "Platform/Script/CScriptDispatch.h"
#include "Platform/Script/CScriptEngine.h"
#include "Platform/Script/CScriptHostObject.h"
#include "Platform/Script/CScriptLocale.h"
#include "Platform/Script/ScriptConvert.h"

namespace {

// The state "no error": number 0 with empty texts.
const CScriptError& rNoError()
{
    static const CScriptError s_cl(0, QString(), QString());
    return s_cl;
}

} // namespace

CScriptControl::CScriptControl() : m_pclEngine(std::make_unique<CScriptEngine>()), m_clError(rNoError()) {}

CScriptControl::~CScriptControl() = default;

// Runs one engine call and turns the failures caught here into a single CScriptError, which is
// both kept in m_clError and thrown. Exceptions of other types pass through unchanged and leave
// m_clError cleared.
template <class F>
auto CScriptControl::call(F fn) -> decltype(fn())
{
    // Cleared first, so that after a successful call the error of an earlier one is no longer
    // reported.
    m_clError = rNoError();
    try {
        return fn();
    } catch (const CScriptError& rError) {
        m_clError = rError;
    } catch (const std::bad_alloc&) {
        m_clError = CScriptError(7);
    } catch (const CException& rException) {
        // Errors of the application's own classes reach the caller as error 440 with their message
        // kept.
        m_clError = CScriptError(440, rException.cStrGetErrorMessage(), CScriptError::cStrRuntimeSource());
    }
    // Reached only from the handlers above. It throws a copy, so m_clError can still be read after
    // the caller has caught it.
    throw m_clError;
}

void CScriptControl::vSetLanguage(const QString& clStrLanguage)
{
    // This does not go through call(), so it records the error itself, and an accepted name leaves
    // an earlier error in place.
    if (clStrLanguage.compare(QLatin1String("VBScript"), Qt::CaseInsensitive) != 0) {
        m_clError = CScriptError(5);
        throw m_clError;
    }
}

void CScriptControl::vSetTimeout(long lMs)
{
    // The settings go straight to the engine and do not touch m_clError.
    m_pclEngine->vSetTimeout(lMs);
}

long CScriptControl::lTimeout() const
{
    return m_pclEngine->lTimeout();
}

void CScriptControl::vSetUseSafeSubset(bool f)
{
    m_pclEngine->vSetSafeSubset(f);
}

bool CScriptControl::fUseSafeSubset() const
{
    return m_pclEngine->fSafeSubset();
}

void CScriptControl::vReset()
{
    call([&] { m_pclEngine->vReset(); });
}

void CScriptControl::vAddObject(const QString& clStrName, CScriptDispatch& rObject, bool fAddMembers)
{
    call([&] {
        // The local value holds the object while the engine takes over the plain pointer.
        CScriptValue clValue = rObject.clValue();
        m_pclEngine->vAddObject(clStrName, clValue.pclObject(), fAddMembers);
    });
}

void CScriptControl::vAddCode(const QString& clStrCode)
{
    call([&] { m_pclEngine->vAddCode(clStrCode); });
}

CScriptValue CScriptControl::clEval(const QString& clStrExpression)
{
    // The lambda's result is passed through call(), which returns whatever type the lambda has,
    // nothing included.
    return call([&] { return m_pclEngine->clEval(clStrExpression); });
}

void CScriptControl::vExecuteStatement(const QString& clStrStatement)
{
    call([&] { m_pclEngine->vExecuteStatement(clStrStatement); });
}

CScriptValue CScriptControl::clRun(const QString& clStrProcedure, std::vector<CScriptValue> aArgs)
{
    return call([&] { return m_pclEngine->clRun(clStrProcedure, aArgs); });
}

void CScriptControl::vSetMessageBoxHandler(std::function<int(const QString&, int, const QString&)> fn)
{
    m_pclEngine->vSetMessageBoxHandler(std::move(fn));
}

QString CScriptControl::cStrText(const CScriptValue& rValue) const
{
    const CScriptLocale* pcl = CScriptLocale::pclFind(m_pclEngine->iLocale());
    // The scope must exist before the conversion, so that the text follows the engine's locale; it
    // ends with this function. A locale that is not found falls back to German.
    CScriptLocaleScope clScope(pcl ? *pcl : CScriptLocale::rGerman());
    return ScriptConvert::cStrConcat(rValue);
}
