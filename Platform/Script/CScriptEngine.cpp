// The engine: compiling units (parse, declare, bind), running them, the
// global tables, named objects, Eval/Execute and Reset.
#include "Platform/Script/CScriptEngine.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptClass.h"
#include "Platform/Script/CScriptErrObject.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptLexer.h"
#include "Platform/Script/CScriptLocale.h"
#include "Platform/Script/CScriptParser.h"
#include "Platform/Script/CScriptResolver.h"
#include "Platform/Script/CScriptUnit.h"

namespace {

// Makes the engine's locale current for one call from the host and starts
// the time-out clock for the outermost call.
class CEntry {
public:
    // An engine locale that cannot be found falls back to German.
    CEntry(CScriptEngine& rEngine, int& riActive)
        : m_rEngine(rEngine), m_riActive(riActive),
          m_clLocale(CScriptLocale::pclFind(rEngine.iLocale()) ? *CScriptLocale::pclFind(rEngine.iLocale())
                                                                : CScriptLocale::rGerman())
    {
        // A host call made from inside a running script, for example by a message box handler,
        // does not restart the clock and so gains no extra time.
        if (m_riActive == 0)
            m_rEngine.rRuntime().vStartClock(m_rEngine.lTimeout());
        ++m_riActive;
    }
    // Runs on exceptions too, so a failed call does not leave the engine marked as active, which
    // would block vReset.
    ~CEntry() { --m_riActive; }
    CEntry(const CEntry&) = delete;
    CEntry& operator=(const CEntry&) = delete;

private:
    CScriptEngine& m_rEngine;
    int& m_riActive;
    CScriptLocaleScope m_clLocale;
};

} // namespace

CScriptEngine::CScriptEngine() : m_clRuntime(*this)
{
    vInitState();
}

CScriptEngine::~CScriptEngine()
{
    vClearState();
}

void CScriptEngine::vInitState()
{
    // Each reset makes a new token. Objects that outlive it keep the old one, whose engine pointer
    // is null.
    m_pclToken = std::make_shared<CScriptEngineToken>();
    m_pclToken->m_pclEngine = this;
    m_pclErrObject = new CScriptErrObject(m_clRuntime.rErr());
    // This is the engine's own reference, given back in vClearState.
    m_pclErrObject->vAddRef();
    // A script's SetLocale lasts until the next reset, so a host that resets
    // between pages starts every page with the default locale.
    m_iLocale = CScriptLocale::rGerman().m_iLcid;
}

void CScriptEngine::vClearState()
{
    // Values first, while the code of Class_Terminate can still run.
    for (int iPass = 0; iPass < 2; ++iPass)
        for (CScriptGlobal& r : m_aGlobals)
            r.m_clValue.vClear();
    // From here on, objects that survive find no engine behind their token.
    m_pclToken->m_pclEngine = nullptr;
    // Objects that keep each other alive (a cycle) are emptied, so they go too.
    std::vector<CScriptRef<CScriptObject>> aLive(m_pclToken->m_aLive.begin(), m_pclToken->m_aLive.end());
    // aLive holds a reference to each object, so emptying one cannot destroy another in the middle
    // of the loop or disturb the list being walked.
    for (const CScriptRef<CScriptObject>& r : aLive)
        r->vBreakCycles();
    aLive.clear();
    // Gives back the references vAddObject took for objects whose members are global.
    for (CScriptObject* pcl : m_aMemberObjects)
        pcl->vRelease();
    m_aMemberObjects.clear();
    // The lookup tables hold plain pointers into the globals and the units, so they are emptied
    // together with them, and the units go last.
    m_hGlobals.clear();
    m_aGlobals.clear();
    m_hEvalCache.clear();
    m_hClasses.clear();
    m_aUnits.clear();
    m_pclErrObject->vRelease();
    m_pclErrObject = nullptr;
    m_clRuntime.rErr().vClear();
}

void CScriptEngine::vReset()
{
    // Running code still uses the units and globals that clearing would free, so a reset from
    // inside a call is refused.
    if (m_iActive > 0)
        throw CScriptError(5);
    vClearState();
    vInitState();
}

CScriptGlobal* CScriptEngine::pclFindGlobal(const QString& clStrName)
{
    return m_hGlobals.value(CScriptLowerKey(clStrName).cStr(), nullptr);
}

CScriptGlobal& CScriptEngine::rAddGlobal(const QString& clStrName)
{
    const QString clStrKey = CScriptLexer::cStrLowerName(clStrName);
    // An existing entry is returned untouched, so declaring a variable again keeps its value. The
    // generation counter moves only for new names; vAddObject and the procedure loop in rCompile,
    // which give an old name a new meaning, raise it themselves.
    if (CScriptGlobal* pcl = m_hGlobals.value(clStrKey, nullptr))
        return *pcl;
    ++m_uGeneration;
    m_aGlobals.push_back(CScriptGlobal{clStrName, CScriptValue(), false, nullptr});
    // The hash keeps the element's address, so m_aGlobals has to be a container whose elements
    // stay in place when it grows.
    m_hGlobals.insert(clStrKey, &m_aGlobals.back());
    return m_aGlobals.back();
}

std::shared_ptr<CScriptClass> CScriptEngine::pclFindClass(const QString& clStrName) const
{
    return m_hClasses.value(clStrName.toLower());
}

void CScriptEngine::vAddClass(const std::shared_ptr<CScriptClass>& pclClass)
{
    // A class with a name already present, compared without case, replaces the earlier one.
    m_hClasses.insert(pclClass->cStrName().toLower(), pclClass);
}

void CScriptEngine::vAddObject(const QString& clStrName, CScriptObject* pclObject, bool fMembers)
{
    ++m_uGeneration;
    CScriptGlobal& r = rAddGlobal(clStrName);
    // Whatever the name stood for before is replaced, including a procedure.
    r.m_clValue.vSetObject(pclObject);
    r.m_fConstant = true;
    r.m_pclProcedure = nullptr;
    if (fMembers) {
        pclObject->vAddRef();
        m_aMemberObjects.push_back(pclObject);
    }
}

int CScriptEngine::iMessageBox(const QString& clStrText, int iButtons, const QString& clStrTitle)
{
    return m_fnMessageBox ? m_fnMessageBox(clStrText, iButtons, clStrTitle) : 1;
}

// Works in a fixed order: parse, declare names, fix constants, then bind the bodies. Because
// declaring comes first, code can use procedures and classes that appear further down in the text.
// Nothing runs here, so an error found in binding stops the text before its first statement.
CScriptUnit& CScriptEngine::rCompile(const QString& clStrCode, bool fExpression, bool fInCurrentScope)
{
    // The unit is owned here until vClearState, since globals and the eval cache keep plain
    // pointers into it. Holding it by unique_ptr keeps its address when the vector grows.
    m_aUnits.push_back(std::make_unique<CScriptUnit>(clStrCode));
    CScriptUnit& rUnit = *m_aUnits.back();
    CScriptProcedure* pclOuter = nullptr;
    if (fInCurrentScope && m_clRuntime.rFrame().m_pclProcedure)
        pclOuter = const_cast<CScriptProcedure*>(m_clRuntime.rFrame().m_pclProcedure);
    CScriptClass* pclOuterClass = pclOuter ? pclOuter->m_pclClass : nullptr;
    try {
        CScriptParsed clParsed = fExpression ? CScriptParser::clParseExpression(clStrCode, rUnit)
                                             : CScriptParser::clParse(clStrCode, rUnit);
        if (pclOuter) {
            // The code sees the procedure's locals, constants and class as its own.
            rUnit.m_clTopLevel.m_iSlotCount = pclOuter->m_iSlotCount;
            rUnit.m_clTopLevel.m_hLocals = pclOuter->m_hLocals;
            // These are copies, so a Const in the new code enters the unit's own table and not the
            // procedure's.
            rUnit.m_clTopLevel.m_hConsts = pclOuter->m_hConsts;
            rUnit.m_clTopLevel.m_pclClass = pclOuterClass;
        }
        for (const CScriptParsed::CDecl& r : clParsed.m_aGlobals) {
            if (pclOuter) {
                const QString clStrLower = r.m_clStrName.toLower();
                // A Dim inside Execute may not repeat a name the procedure itself declares.
                if (pclOuter->m_hLocals.contains(clStrLower))
                    throw CScriptError::clSyntax(1041, r.m_iLine, r.m_iColumn);
                // Kept with the unit, because vExecute has to add these names to the frame on each
                // run, also when the unit comes from the cache.
                rUnit.m_aFrameLocals.push_back(clStrLower);
                continue;
            }
            rAddGlobal(r.m_clStrName);
        }
        for (const std::shared_ptr<CScriptClass>& pcl : clParsed.m_aClasses) {
            for (const auto& rp : pcl->m_aProcedures)
                rp->m_pclUnit = &rUnit;
            vAddClass(pcl);
        }
        for (const auto& rp : rUnit.m_aProcedures) {
            ++m_uGeneration;
            CScriptGlobal& r = rAddGlobal(rp->m_clStrName);
            // Procedures become global even when the code is executed inside another procedure.
            r.m_pclProcedure = rp.get();
            r.m_fConstant = false;
        }
        // Taken in turn, each stored before the next is resolved, and all before the bodies are
        // bound.
        for (CScriptParsed::CConst& r : clParsed.m_aConsts) {
            CScriptProcedure& rScope = r.m_pclProcedure ? *r.m_pclProcedure : rUnit.m_clTopLevel;
            CScriptResolver clResolver(*this, rScope, r.m_pclClass ? r.m_pclClass : rScope.m_pclClass,
                                       clParsed.m_fExplicit);
            vResolveExpr(r.m_pclValue, clResolver);
            // Null means the expression did not reduce to a fixed value at compile time, which a
            // Const requires.
            const CScriptValue* pclValue = r.m_pclValue->pclConstant();
            if (!pclValue)
                throw CScriptError::clSyntax(1045, r.m_pclValue->m_iLine, r.m_pclValue->m_iColumn);
            // The procedure is asked first, so a Const inside a class method belongs to the method
            // and not to the class. Only code outside procedures and classes, and not executed
            // within a procedure, makes a global constant.
            if (r.m_pclProcedure || (pclOuter && !r.m_pclClass)) {
                rScope.m_hConsts.insert(r.m_clStrName.toLower(), *pclValue);
            } else if (r.m_pclClass) {
                r.m_pclClass->m_hConsts.insert(r.m_clStrName.toLower(), *pclValue);
            } else {
                CScriptGlobal& rGlobal = rAddGlobal(r.m_clStrName);
                rGlobal.m_clValue = *pclValue;
                rGlobal.m_fConstant = true;
            }
        }
        {
            // Only the top-level code is given the surrounding procedure. Procedures declared in
            // the same text are bound below without it.
            CScriptResolver clResolver(*this, rUnit.m_clTopLevel, pclOuterClass, clParsed.m_fExplicit, pclOuter);
            // Declared before the body is bound, so that its uses of these names can be resolved
            // to them.
            for (const QString& r : rUnit.m_aFrameLocals)
                clResolver.vDeclareFrameLocal(r);
            vResolveBlock(rUnit.m_clTopLevel.m_aBody, clResolver);
        }
        for (const auto& rp : rUnit.m_aProcedures) {
            CScriptResolver clResolver(*this, *rp, nullptr, clParsed.m_fExplicit);
            vResolveBlock(rp->m_aBody, clResolver);
        }
        for (const std::shared_ptr<CScriptClass>& pcl : clParsed.m_aClasses) {
            for (const auto& rp : pcl->m_aProcedures) {
                CScriptResolver clResolver(*this, *rp, pcl.get(), clParsed.m_fExplicit);
                vResolveBlock(rp->m_aBody, clResolver);
            }
        }
    } catch (CScriptError& rError) {
        // The unit has the source text, so the line is added here when the error lacks it. The
        // catch is by reference, so the rethrown error carries it.
        if (rError.fHasPosition() && rError.cStrLineText().isEmpty())
            rError.vSetLineText(rUnit.cStrLine(rError.iLine()));
        throw;
    }
    return rUnit;
}

void CScriptEngine::vRunUnit(CScriptUnit& rUnit)
{
    m_clRuntime.vRunTopLevel(rUnit.m_clTopLevel);
}

void CScriptEngine::vAddCode(const QString& clStrCode)
{
    CEntry clEntry(*this, m_iActive);
    // The whole text is compiled before its top-level statements run.
    vRunUnit(rCompile(clStrCode, false, false));
}

// The keys of the compiled texts: "x<scope>:<code>" for Execute, "<scope>:<expression>"
// for Eval, the scope in hexadecimal digits. The kind and the scope end at the
// first colon, so two different texts or scopes never share a key.
QString CScriptEngine::cStrEvalKey(const CScriptProcedure* pclScope, const QString& clStrExpression)
{
    // Outside a procedure the scope is null and is written as 0, so "a + 1" gets the key "0:a +
    // 1".
    return QString::number(quintptr(pclScope), 16) + QLatin1Char(':') + clStrExpression;
}

CScriptValue CScriptEngine::clEval(const QString& clStrExpression)
{
    CEntry clEntry(*this, m_iActive);
    // Compiled as clEvalHere compiles it outside a procedure, so under its key.
    const QString clStrKey = cStrEvalKey(nullptr, clStrExpression);
    CScriptUnit* pclUnit = m_hEvalCache.value(clStrKey, nullptr);
    if (!pclUnit) {
        pclUnit = &rCompile(clStrExpression, true, false);
        // Reached only after a successful compile, so a faulty expression is compiled again and
        // raises its error each time. The pointer stays valid because vClearState empties the
        // cache together with the units.
        m_hEvalCache.insert(clStrKey, pclUnit);
    }
    // The slots belong to this call and not to the cached unit, so the same expression can run
    // again while an earlier run is unfinished.
    CScriptFrameAlloc clFrame(m_clRuntime, size_t(pclUnit->m_clTopLevel.m_iSlotCount));
    CScriptValue clResult;
    m_clRuntime.vRunFrame(pclUnit->m_clTopLevel, nullptr, clFrame.m_pValues, clFrame.m_ppSlots, &clResult);
    return clResult;
}

void CScriptEngine::vExecuteStatement(const QString& clStrCode)
{
    CEntry clEntry(*this, m_iActive);
    // Not cached, unlike vExecute: each call compiles a new unit.
    vRunUnit(rCompile(clStrCode, false, false));
}

CScriptValue CScriptEngine::clRun(const QString& clStrName, std::vector<CScriptValue>& aArgs)
{
    CEntry clEntry(*this, m_iActive);
    CScriptGlobal* pcl = pclFindGlobal(clStrName);
    // A name that exists but is a variable or an object raises the same error as an unknown one.
    if (!pcl || !pcl->m_pclProcedure)
        throw CScriptError(35, clStrName);
    std::vector<CScriptValue*> apArgs;
    // The call gets pointers to the host's own values, so aArgs must not change its size while it
    // runs.
    for (CScriptValue& r : aArgs)
        apArgs.push_back(&r);
    CScriptArgs clArgs(apArgs.data(), int(apArgs.size()), ~uint64_t(0));
    CScriptValue clResult;
    m_clRuntime.vCall(*pcl->m_pclProcedure, nullptr, clArgs, &clResult);
    return clResult;
}

void CScriptEngine::vExecute(const QString& clStrCode, bool fGlobal)
{
    // The same text in the same scope is compiled once (scripts run Execute in loops).
    const CScriptProcedure* pclScope
        = fGlobal || !m_clRuntime.fInProcedureScope() ? nullptr : m_clRuntime.rFrame().m_pclProcedure;
    // The x keeps statements apart from expressions, since the same text means different things:
    // "a = 1" assigns here but compares in Eval.
    const QString clStrKey = QStringLiteral("x%1:").arg(quintptr(pclScope), 0, 16) + clStrCode;
    CScriptUnit* pclUnit = m_hEvalCache.value(clStrKey, nullptr);
    if (!pclUnit) {
        pclUnit = &rCompile(clStrCode, false, pclScope != nullptr);
        m_hEvalCache.insert(clStrKey, pclUnit);
    }
    if (!pclScope) {
        vRunUnit(*pclUnit);
        return;
    }
    CScriptFrameLocals& rLocals = m_clRuntime.rFrameLocals();
    // Declaring again (the same text run twice) keeps the variable.
    for (const QString& r : pclUnit->m_aFrameLocals)
        rLocals.rAdd(r);
    // Runs on the procedure's own frame, which fits because rCompile gave the unit that
    // procedure's slot numbers. The names above must be in the frame by then.
    m_clRuntime.vRunInCurrentScope(pclUnit->m_clTopLevel, nullptr);
}

CScriptValue CScriptEngine::clEvalHere(const QString& clStrExpression)
{
    // Inside a procedure the expression is bound to its locals, so each procedure needs its own
    // compiled form of the same text.
    const CScriptProcedure* pclScope = m_clRuntime.fInProcedureScope() ? m_clRuntime.rFrame().m_pclProcedure : nullptr;
    const QString clStrKey = cStrEvalKey(pclScope, clStrExpression);
    CScriptUnit* pclUnit = m_hEvalCache.value(clStrKey, nullptr);
    if (!pclUnit) {
        pclUnit = &rCompile(clStrExpression, true, pclScope != nullptr);
        m_hEvalCache.insert(clStrKey, pclUnit);
    }
    CScriptValue clResult;
    if (pclScope) {
        m_clRuntime.vRunInCurrentScope(pclUnit->m_clTopLevel, &clResult);
    } else {
        // Outside a procedure there is no frame to borrow, so the unit gets one of its own, as in
        // clEval, whose cached units are shared here.
        CScriptFrameAlloc clFrame(m_clRuntime, size_t(pclUnit->m_clTopLevel.m_iSlotCount));
        m_clRuntime.vRunFrame(pclUnit->m_clTopLevel, nullptr, clFrame.m_pValues, clFrame.m_ppSlots, &clResult);
    }
    return clResult;
}
