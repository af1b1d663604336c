// Shared behaviour of nodes: resolution helpers, the default assignment and
// statement forms, and block execution with On Error Resume Next.
#include "Platform/Script/CScriptNode.h"

#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptRuntime.h"
#include "Platform/Script/ScriptConvert.h"

// Gives expression nodes their fallback behaviour and runs the loops that resolve and execute
// lists of nodes. An expression without an assignment of its own refuses one with error 501.
// Resolving swaps in replacement nodes before the run; eExecBlock then executes statements in
// order and decides whether a script error is trapped or passed on.
void CScriptExpr::vAssign(CScriptRuntime&, CScriptValue&, bool) const
{
    throw CScriptError(501);
}

void CScriptExpr::vExecAsStatement(CScriptRuntime& rRuntime) const
{
    CScriptValue clIgnored;
    vEval(rRuntime, clIgnored);
}

bool CScriptExpr::fTest(CScriptRuntime& rRuntime) const
{
    CScriptValue clTemp;
    const CScriptValue& v = *pclPeek(rRuntime, clTemp);
    // Booleans and whole numbers skip the general conversion: zero is false, anything else true.
    if (v.eType() == EScriptType::Boolean || v.fIsWhole())
        return v.llRaw() != 0;
    if (v.fIsNull())
        return false;
    return ScriptConvert::fOf(v);
}

void vResolveExpr(PScriptExpr& rp, CScriptResolver& rResolver)
{
    if (!rp)
        return;
    PScriptExpr pcl = rp->pclResolve(rResolver);
    if (pcl)
        rp = std::move(pcl);
}

void vResolveExprs(CScriptExprList& ra, CScriptResolver& rResolver)
{
    for (PScriptExpr& rp : ra)
        vResolveExpr(rp, rResolver);
}

void vResolveBlock(CScriptBlock& ra, CScriptResolver& rResolver)
{
    for (PScriptStmt& rp : ra)
        rp->vResolve(rResolver);
}

EScriptFlow eExecBlock(const CScriptBlock& ra, CScriptRuntime& rRuntime)
{
    for (const PScriptStmt& rp : ra) {
        EScriptFlow eFlow;
        try {
            eFlow = rp->eExec(rRuntime);
        } catch (CScriptError& rError) {
            // Placed before the decision, so trapped and rethrown errors both pass through vPlace.
            rRuntime.vPlace(rError, rp->m_iLine, rp->m_iColumn);
            if (!rRuntime.rFrame().m_fResumeNext || !rError.fTrappable())
                throw;
            rRuntime.vTrap(rError);
            continue;
        }
        // Exit Do, Exit For and the like skip the remaining statements and travel up to the
        // caller.
        if (eFlow != EScriptFlow::Normal)
            return eFlow;
    }
    return EScriptFlow::Normal;
}
