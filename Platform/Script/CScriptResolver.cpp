// Name binding for compiled code.
#include "Platform/Script/CScriptResolver.h"

#include "Platform/Script/CScriptBuiltins.h"
#include "Platform/Script/CScriptClass.h"
#include "Platform/Script/CScriptEngine.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptExpressions.h"
#include "Platform/Script/CScriptLexer.h"
#include "Platform/Script/CScriptObject.h"
#include "Platform/Script/CScriptProcedure.h"

// Turns a name in script code into the expression node that reads, writes or calls what it stands
// for. pclBind tries one source after another and returns at the first hit, so the order of its
// blocks decides which declaration hides another. A name found nowhere becomes a node that is
// resolved when the code runs. Slot numbers come from the procedure being compiled and, for code
// run inside another procedure, from that outer one too, because both share a frame.
CScriptResolver::CScriptResolver(CScriptEngine& rEngine, CScriptProcedure& rProcedure, CScriptClass* pclClass,
                                 bool fExplicit, const CScriptProcedure* pclOuter)
    : m_rEngine(rEngine), m_rProcedure(rProcedure), m_pclClass(pclClass), m_fExplicit(fExplicit), m_pclOuter(pclOuter)
{
}

// Code run inside a procedure can be unnamed too, so the outer procedure is tested as well.
bool CScriptResolver::fTopLevel() const
{
    return m_rProcedure.m_clStrName.isEmpty() && !m_pclOuter;
}

// The procedure's own names hide the outer ones. An outer slot number can be used unchanged, since
// the runtime puts the outer frame's slots first in the shared one. Gives -1 if neither has the
// name.
int CScriptResolver::iLocal(const QString& clStrLower) const
{
    const int i = m_rProcedure.m_hLocals.value(clStrLower, -1);
    if (i >= 0 || !m_pclOuter)
        return i;
    return m_pclOuter->m_hLocals.value(clStrLower, -1);
}

int CScriptResolver::iNewHiddenSlot()
{
    // Slots below the outer count refer to the outer procedure's variables, so a new one must lie
    // above them. With 5 outer slots and none here, the count rises to 5, this returns 5 and
    // leaves 6.
    if (m_pclOuter && m_rProcedure.m_iSlotCount < m_pclOuter->m_iSlotCount)
        m_rProcedure.m_iSlotCount = m_pclOuter->m_iSlotCount;
    return m_rProcedure.m_iSlotCount++;
}

// A null pArgs means a bare name, while an empty list means a name with empty parentheses. The
// list may be moved from, so the caller must not use it afterwards.
PScriptExpr CScriptResolver::pclBind(const QString& clStrName, int iLine, int iColumn, CScriptExprList* pArgs,
                                     bool fTarget)
{
    const QString clStrLower = CScriptLexer::cStrLowerName(clStrName);
    CScriptExprList aNone;
    CScriptExprList& rArgs = pArgs ? *pArgs : aNone;
    // For sources that hold a value: arguments after the name become an index on that value.
    // Procedures and built-ins take the arguments themselves and do not go through here.
    auto pclIndexed = [&](PScriptExpr pcl) -> PScriptExpr {
        if (!pArgs)
            return pcl;
        auto pclIndex = std::make_unique<CScriptIndexExpr>(iLine, iColumn, std::move(pcl), std::move(rArgs));
        pclIndex->vPrepare();
        return pclIndex;
    };

    // The function's own name inside it is its result, unless it is called with arguments.
    const bool fOwnName = !m_rProcedure.m_clStrName.isEmpty()
        && clStrLower == CScriptLexer::cStrLowerName(m_rProcedure.m_clStrName);
    // Inside a function F, "F(n - 1)" calls it again, while "F" alone or as a target means the
    // result.
    if (fOwnName && pArgs && !fTarget && !m_pclClass) {
        if (CScriptGlobal* pcl = m_rEngine.pclFindGlobal(clStrName); pcl && pcl->m_pclProcedure)
            return std::make_unique<CScriptProcCallExpr>(iLine, iColumn, pcl->m_pclProcedure, std::move(rArgs));
    }
    if (const auto it = m_rProcedure.m_hConsts.constFind(clStrLower); it != m_rProcedure.m_hConsts.constEnd())
        return pclIndexed(std::make_unique<CScriptLiteralExpr>(iLine, iColumn, it.value()));
    // In a class, the own name with arguments passes by the result slot too, and so reaches the
    // member lookup below.
    if (const int iSlot = iLocal(clStrLower); iSlot >= 0 && !(fOwnName && pArgs && !fTarget))
        return pclIndexed(std::make_unique<CScriptLocalExpr>(iLine, iColumn, iSlot));
    // Execute code in a procedure: its own variables live in the procedure's call.
    auto pclFrameLocal = [&] {
        return std::make_unique<CScriptDynamicExpr>(iLine, iColumn, clStrName, std::move(rArgs), pArgs != nullptr, -1,
                                                    m_fExplicit, true);
    };
    if (m_aFrameLocals.contains(clStrLower))
        return pclFrameLocal();

    if (m_pclClass) {
        if (const auto it = m_pclClass->m_hConsts.constFind(clStrLower); it != m_pclClass->m_hConsts.constEnd())
            return pclIndexed(std::make_unique<CScriptLiteralExpr>(iLine, iColumn, it.value()));
        const int iMember = m_pclClass->iFindMember(clStrLower);
        if (iMember >= 0) {
            const CScriptClass::CMember& r = m_pclClass->rMember(iMember);
            if (r.m_eKind == CScriptClass::EMemberKind::Field)
                return pclIndexed(std::make_unique<CScriptFieldExpr>(iLine, iColumn, r.m_iField));
            // Members other than fields get the arguments with the call, even when there are none.
            return std::make_unique<CScriptMeCallExpr>(iLine, iColumn, iMember, std::move(rArgs));
        }
    }

    if (CScriptGlobal* pcl = m_rEngine.pclFindGlobal(clStrName)) {
        // An earlier Execute of the same call may have declared the name over the global.
        if (m_pclOuter && !pcl->m_pclProcedure && !pcl->m_fConstant)
            return pclFrameLocal();
        if (pcl->m_pclProcedure)
            return std::make_unique<CScriptProcCallExpr>(iLine, iColumn, pcl->m_pclProcedure, std::move(rArgs));
        // As a target the constant is not folded into a literal; it goes on as a global node that
        // carries the constant flag.
        if (pcl->m_fConstant && !fTarget)
            return pclIndexed(std::make_unique<CScriptLiteralExpr>(iLine, iColumn, pcl->m_clValue));
        // The node keeps the address of the value, so the global must stay in place as long as the
        // compiled code is used.
        return pclIndexed(std::make_unique<CScriptGlobalExpr>(iLine, iColumn, &pcl->m_clValue, pcl->m_clStrName,
                                                              pcl->m_fConstant));
    }

    // Skipped for targets, so assigning to the name of a built-in binds to a variable instead.
    if (!fTarget) {
        if (const CScriptValue* pclConstant = pclFindScriptConstant(clStrLower))
            return pclIndexed(std::make_unique<CScriptLiteralExpr>(iLine, iColumn, *pclConstant));
        if (const CScriptBuiltin* pclBuiltin = pclFindScriptBuiltin(clStrLower)) {
            const int iCount = int(rArgs.size());
            // Checked while binding, so a wrong count is reported at the name's position before
            // the code runs.
            if (iCount < pclBuiltin->m_iMinArgs || iCount > pclBuiltin->m_iMaxArgs) {
                CScriptError clError(450, clStrName);
                clError.vSetPosition(iLine, iColumn);
                throw clError;
            }
            return std::make_unique<CScriptBuiltinExpr>(iLine, iColumn, pclBuiltin, std::move(rArgs));
        }
    }

    // If several objects have the name, the first in the list wins.
    for (CScriptObject* pclObject : m_rEngine.aMemberObjects()) {
        if (pclObject->iFindMember(clStrName) >= 0) {
            CScriptValue clHolder = CScriptValue::clObject(pclObject);
            return std::make_unique<CScriptMemberExpr>(
                iLine, iColumn, std::make_unique<CScriptLiteralExpr>(iLine, iColumn, std::move(clHolder)), clStrName,
                std::move(rArgs));
        }
    }

    // Unknown now: bound when the code runs. Top-level code creates the global
    // on assignment; procedures fall back to an implicit local, Execute code
    // in a procedure to a variable of the procedure's call.
    // A name that ReDim declares counts as declared.
    const bool fExplicit = m_fExplicit && !m_rProcedure.m_aReDimmed.contains(clStrLower);
    // Stays -1 where no implicit local is allowed: top-level code, explicit declaration, and code
    // sharing an outer procedure's frame.
    int iImplicit = -1;
    if (!fTopLevel() && !fExplicit && !m_pclOuter) {
        // Later uses of the name get the same slot: if the first "x" was given slot 3, the next
        // "x" is bound to 3 as well.
        iImplicit = m_hImplicit.value(clStrLower, -1);
        if (iImplicit < 0) {
            iImplicit = iNewHiddenSlot();
            m_hImplicit.insert(clStrLower, iImplicit);
        }
    }
    return std::make_unique<CScriptDynamicExpr>(iLine, iColumn, clStrName, std::move(rArgs), pArgs != nullptr,
                                                iImplicit, fExplicit, m_pclOuter != nullptr);
}
