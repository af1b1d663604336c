// Evaluation, reference, assignment and resolution of the expression nodes,
// with fast paths for whole numbers, doubles and one-dimensional arrays.
#include "Platform/Script/CScriptExpressions.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptBuiltins.h"
#include "Platform/Script/CScriptClass.h"
#include "Platform/Script/CScriptEngine.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptObject.h"
#include "Platform/Script/CScriptProcedure.h"
#include "Platform/Script/CScriptRegExp.h"
#include "Platform/Script/CScriptResolver.h"
#include "Platform/Script/CScriptRuntime.h"
#include "Platform/Script/ScriptConvert.h"

#include <cmath>

namespace {

// The element of an array value addressed by the argument list.
CScriptValue& rArrayElement(CScriptRuntime& rRuntime, CScriptArray& rArray, const CScriptExprList& aArgs)
{
    // The returned reference points into the array's own storage, so the caller must keep the
    // array alive while using it. Index expressions are evaluated here and can run script code.
    const size_t n = aArgs.size();
    if (n == 1) {
        // A single index is handled without allocating a vector.
        CScriptValue clIndex;
        aArgs[0]->vEval(rRuntime, clIndex);
        const int64_t ll = llScriptIndex(clIndex);
        // lUpper is inclusive: with an upper bound of 4 the indexes 0 to 4 pass, while 5 and -1
        // raise error 9. One index on an array of several dimensions raises the same error.
        if (rArray.iDimensions() != 1 || ll < 0 || ll > rArray.lUpper(0))
            throw CScriptError(9);
        return rArray.rAt(size_t(ll));
    }
    std::vector<int64_t> aIndexes(n);
    // All indexes are evaluated before the element is looked up, so no reference into the array
    // exists while script code runs.
    vScriptIndexes(rRuntime, aArgs, aIndexes.data());
    return rArray.rElement(aIndexes.data(), int(n));
}

// Reads container(args): an array element or the default member of an object.
void vIndexGet(CScriptRuntime& rRuntime, const CScriptValue& rContainer, const CScriptExprList& aArgs, CScriptValue& rOut)
{
    if (rContainer.fIsArray()) {
        // An index expression may call a function that assigns something else to the variable
        // holding this array. The extra reference keeps the array alive until the element has been
        // copied out.
        CScriptRef<CScriptArray> clHold(rContainer.pclArray());
        rOut = rArrayElement(rRuntime, *clHold, aArgs);
        return;
    }
    if (rContainer.fIsObject()) {
        CScriptObject* pcl = rContainer.pclObject();
        // Nothing is an object value with a null pointer; indexing it is error 91, whereas naming
        // a member of it is error 424 in CScriptMemberExpr::pclTarget.
        if (!pcl)
            throw CScriptError(91);
        // Evaluating the arguments or the call itself may drop the container's last reference to
        // the object, so one is held here.
        CScriptRef<CScriptObject> clHold(pcl);
        const int iMember = pcl->iDefaultMember();
        if (iMember < 0)
            throw CScriptError(438);
        CScriptArgPack clPack(rRuntime, aArgs);
        CScriptArgs clArgs = clPack.clArgs();
        pcl->vInvoke(iMember, EScriptInvoke::Get, clArgs, rOut);
        return;
    }
    // Empty parentheses on a plain value give the value itself; with arguments there is nothing to
    // index and error 13 follows.
    if (aArgs.empty()) {
        rOut = rContainer;
        return;
    }
    throw CScriptError(13);
}

// Assigns container(args) = value.
void vIndexSet(CScriptRuntime& rRuntime, CScriptValue& rContainer, const CScriptExprList& aArgs, CScriptValue& rValue,
               bool fSet)
{
    if (rContainer.fIsArray()) {
        CScriptRef<CScriptArray> clHold(rContainer.pclArray());
        // The right side is only a cast; the value is moved after the element was found. An index
        // error therefore leaves rValue intact. fSet makes no difference for array elements.
        rArrayElement(rRuntime, *clHold, aArgs) = std::move(rValue);
        return;
    }
    if (rContainer.fIsObject() && rContainer.pclObject()) {
        CScriptObject* pcl = rContainer.pclObject();
        CScriptRef<CScriptObject> clHold(pcl);
        const int iMember = pcl->iDefaultMember();
        if (iMember < 0)
            throw CScriptError(438);
        // One extra slot behind the index arguments takes the assigned value: d("a") = 5 calls the
        // default member with "a" and 5, in that order.
        CScriptArgPack clPack(rRuntime, aArgs, 1);
        clPack.rExtra(0) = std::move(rValue);
        CScriptArgs clArgs = clPack.clArgs();
        CScriptValue clIgnored;
        pcl->vInvoke(iMember, fSet ? EScriptInvoke::Set : EScriptInvoke::Let, clArgs, clIgnored);
        return;
    }
    // An object value that gets here is Nothing, since live objects were handled above.
    if (rContainer.fIsObject())
        throw CScriptError(91);
    throw CScriptError(13);
}

void vStore(CScriptValue& rTarget, CScriptValue& rValue)
{
    // The value is moved, so callers must not read rValue afterwards.
    rTarget = std::move(rValue);
}

// Calls a procedure with arguments taken from expressions.
void vCallWithExprs(CScriptRuntime& rRuntime, const CScriptProcedure& rProcedure, CScriptInstance* pclMe,
                    const CScriptExprList& aArgs, CScriptValue* pResult)
{
    // The pack owns the temporaries and the array locks, so it has to live until the call has
    // returned.
    CScriptArgPack clPack(rRuntime, aArgs);
    CScriptArgs clArgs = clPack.clArgs();
    rRuntime.vCall(rProcedure, pclMe, clArgs, pResult);
}

bool fFold(CScriptExpr& rNode, CScriptValue& rOut, CScriptRuntime& rRuntime)
{
    try {
        rNode.vEval(rRuntime, rOut);
        return true;
    } catch (const CScriptError&) {
        return false;
    }
}

// The result of whole-number arithmetic takes the narrowest type that holds
// it: Integer only when both operands were Integers, else Long, else Double.
[[gnu::always_inline]] inline void vStoreWholeArithmeticResult(CScriptValue& rOut, int64_t ll, bool fBothInteger)
{
    // Two Integers 32767 + 1 give the Long 32768, and 2147483647 + 1 gives a Double. With one Long
    // operand 1 + 1 stays a Long, because fBothInteger is false.
    if (fBothInteger && ll >= -32768 && ll <= 32767)
        rOut.vSetWhole(EScriptType::Integer, ll);
    else if (ll >= INT32_MIN && ll <= INT32_MAX)
        rOut.vSetWhole(EScriptType::Long, ll);
    else
        rOut.vSetDouble(double(ll));
}

} // namespace

int64_t llScriptIndexOf(const CScriptValue& rValue)
{
    // Null is turned away first so that it reports error 94, whatever the general conversion would
    // do with it.
    if (rValue.fIsNull())
        throw CScriptError(94);
    return ScriptConvert::lOf(rValue);
}

void vScriptIndexes(CScriptRuntime& rRuntime, const CScriptExprList& aArgs, int64_t* pllOut)
{
    // Evaluates from left to right. pllOut must have room for aArgs.size() entries; nothing here
    // checks that.
    for (size_t i = 0; i < aArgs.size(); ++i) {
        CScriptValue cl;
        aArgs[i]->vEval(rRuntime, cl);
        pllOut[i] = llScriptIndex(cl);
    }
}

// --- argument packs ---

CScriptArgPack::CScriptArgPack(CScriptRuntime& rRuntime, const CScriptExprList& aArgs, int iExtra) : m_iExtra(iExtra)
{
    // Collects pointers to the arguments: to the caller's variable where an expression can be
    // referenced, else to a temporary in the pack. Extra slots behind them are for a value to
    // assign.
    const int n = int(aArgs.size());
    m_iCount = n + iExtra;
    CScriptValue* pTemps = m_aTemps;
    // Up to s_iInline arguments live inside the pack. For more, both vectors get their full size
    // before any pointer into them is taken, since growing them later would leave m_ppArgs
    // dangling.
    if (m_iCount > s_iInline) {
        m_aMoreTemps.resize(size_t(m_iCount));
        m_aMorePtrs.resize(size_t(m_iCount));
        pTemps = m_aMoreTemps.data();
        m_ppArgs = m_aMorePtrs.data();
    }
    // The destructor does not run for a constructor that throws, so locks taken for earlier
    // arguments must be undone here if a later argument fails.
    try {
        for (int i = 0; i < n; ++i) {
            const CScriptExpr& r = *aArgs[size_t(i)];
            if (r.fRefable()) {
                CScriptArray* pclLocked = nullptr;
                // A null result means there is no variable to hand out, for example a constant;
                // the argument is then evaluated into a temporary below.
                if (CScriptValue* pcl = r.pclRef(rRuntime, pclLocked)) {
                    if (pclLocked) {
                        // The pointer leads into an array's storage. The lock and the extra
                        // reference keep that storage in place while the callee runs, even if it
                        // assigns to the array variable.
                        pclLocked->vLock();
                        pclLocked->vAddRef();
                        m_aLocked.push_back(pclLocked);
                    }
                    m_ppArgs[i] = pcl;
                    // The mask has 64 bits and a wider shift would be undefined. Arguments from
                    // index 64 on are still passed by pointer, but have no bit set.
                    if (i < 64)
                        m_uByRef |= uint64_t(1) << i;
                    continue;
                }
            }
            r.vEval(rRuntime, pTemps[i]);
            m_ppArgs[i] = &pTemps[i];
        }
    } catch (...) {
        for (CScriptArray* p : m_aLocked) {
            p->vUnlock();
            p->vRelease();
        }
        throw;
    }
    // The extra slots point at temporaries that the caller fills through rExtra before using
    // clArgs.
    for (int i = n; i < m_iCount; ++i)
        m_ppArgs[i] = &pTemps[i];
}

CScriptArgPack::~CScriptArgPack()
{
    // Unlocking comes first because the release may destroy the array.
    for (CScriptArray* p : m_aLocked) {
        p->vUnlock();
        p->vRelease();
    }
}

// --- names before resolution ---

void CScriptNameExpr::vEval(CScriptRuntime&, CScriptValue&) const
{
    // A bare name is only a placeholder from parsing. pclResolve swaps it for the node the
    // resolver binds, so evaluating it means that resolving was left out.
    throw CScriptError(51);
}

PScriptExpr CScriptNameExpr::pclResolve(CScriptResolver& rResolver)
{
    // The null argument list tells the resolver that the name stood without parentheses, which
    // differs from an empty list; the last flag says whether it is an assignment target.
    return rResolver.pclBind(m_clStrName, m_iLine, m_iColumn, nullptr, false);
}

PScriptExpr CScriptNameExpr::pclResolveTarget(CScriptResolver& rResolver)
{
    return rResolver.pclBind(m_clStrName, m_iLine, m_iColumn, nullptr, true);
}

void CScriptCallExpr::vEval(CScriptRuntime&, CScriptValue&) const
{
    throw CScriptError(51);
}

PScriptExpr CScriptCallExpr::pclResolve(CScriptResolver& rResolver)
{
    // The arguments are resolved before binding, so the node built from them starts with their
    // final form.
    vResolveExprs(m_aArgs, rResolver);
    return rResolver.pclBind(m_clStrName, m_iLine, m_iColumn, &m_aArgs, false);
}

PScriptExpr CScriptCallExpr::pclResolveTarget(CScriptResolver& rResolver)
{
    vResolveExprs(m_aArgs, rResolver);
    return rResolver.pclBind(m_clStrName, m_iLine, m_iColumn, &m_aArgs, true);
}

// --- locals, globals, fields ---

void CScriptLocalExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    // A slot is a pointer to a value. For a ByRef parameter it points at the caller's variable, so
    // reads and writes through the slot reach that variable.
    rOut = *rRuntime.ppSlots()[m_iSlot];
}

const CScriptValue* CScriptLocalExpr::pclPeek(CScriptRuntime& rRuntime, CScriptValue&) const
{
    // Hands out the variable itself without a copy. The pointer shows later assignments too, so a
    // caller may keep it only while nothing else can change the variable.
    return rRuntime.ppSlots()[m_iSlot];
}

CScriptValue* CScriptLocalExpr::pclRef(CScriptRuntime& rRuntime, CScriptArray*&) const
{
    return rRuntime.ppSlots()[m_iSlot];
}

void CScriptLocalExpr::vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool) const
{
    vStore(*rRuntime.ppSlots()[m_iSlot], rValue);
}

void CScriptLocalExpr::vExecAsStatement(CScriptRuntime& rRuntime) const
{
    // A variable named as a statement calls its object's default member.
    CScriptValue& r = *rRuntime.ppSlots()[m_iSlot];
    // Only an object can be called this way; a variable holding Nothing passes this test and gets
    // error 91 from vIndexGet.
    if (!r.fIsObject())
        throw CScriptError(13);
    CScriptValue clIgnored;
    vIndexGet(rRuntime, r, {}, clIgnored);
}

void CScriptGlobalExpr::vEval(CScriptRuntime&, CScriptValue& rOut) const
{
    rOut = *m_pclValue;
}

CScriptValue* CScriptGlobalExpr::pclRef(CScriptRuntime&, CScriptArray*&) const
{
    // A constant gives no reference, so argument passing falls back to a copy and a procedure
    // cannot change the constant through a ByRef parameter.
    return m_fConstant ? nullptr : m_pclValue;
}

void CScriptGlobalExpr::vAssign(CScriptRuntime&, CScriptValue& rValue, bool) const
{
    // The check is made at run time, so assigning to a constant is an error that appears only when
    // the statement is executed.
    if (m_fConstant)
        throw CScriptError(501, m_clStrName);
    vStore(*m_pclValue, rValue);
}

void CScriptGlobalExpr::vExecAsStatement(CScriptRuntime& rRuntime) const
{
    if (!m_pclValue->fIsObject())
        throw CScriptError(13, m_clStrName);
    CScriptValue clIgnored;
    vIndexGet(rRuntime, *m_pclValue, {}, clIgnored);
}

void CScriptFieldExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    // m_pclMe is used without a test: this node may only run in a frame that belongs to a class
    // instance.
    rOut = rRuntime.rFrame().m_pclMe->rField(m_iField);
}

const CScriptValue* CScriptFieldExpr::pclPeek(CScriptRuntime& rRuntime, CScriptValue&) const
{
    return &rRuntime.rFrame().m_pclMe->rField(m_iField);
}

CScriptValue* CScriptFieldExpr::pclRef(CScriptRuntime& rRuntime, CScriptArray*&) const
{
    // Unlike an array element, a field needs no lock, so the array parameter stays untouched.
    return &rRuntime.rFrame().m_pclMe->rField(m_iField);
}

void CScriptFieldExpr::vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool) const
{
    vStore(rRuntime.rFrame().m_pclMe->rField(m_iField), rValue);
}

// --- dynamic names ---

CScriptValue* CScriptDynamicExpr::pclFrameLocal(CScriptRuntime& rRuntime) const
{
    // Locals that come into being at run time belong to one frame, and m_pclLocals is null for a
    // frame that has none. They are searched by the lower-case name, which makes the search ignore
    // case.
    CScriptFrameLocals* pcl = rRuntime.rFrame().m_pclLocals;
    return pcl ? pcl->pclFind(m_clStrLower) : nullptr;
}

CScriptValue* CScriptDynamicExpr::pclVariable(CScriptRuntime& rRuntime, bool fCreate) const
{
    // The order decides which variable a name means: a frame's own local, then a global, then the
    // implicit slot. Frame locals come before the cache because the same node runs in many frames,
    // and one frame may have a local that another lacks.
    if (CScriptValue* pcl = pclFrameLocal(rRuntime))
        return pcl;
    if (m_pclCached)
        return m_pclCached;
    CScriptEngine& rEngine = rRuntime.rEngine();
    // The slot may be used without a search only while no global or named object has been added.
    // Any addition changes the generation and forces one full lookup, since the new name could now
    // take precedence.
    if (m_iImplicitSlot >= 0 && m_uImplicitGeneration == rEngine.uGeneration())
        return rRuntime.ppSlots()[m_iImplicitSlot];
    if (CScriptGlobal* pcl = rEngine.pclFindGlobal(m_clStrName)) {
        // A procedure is no variable. Null lets vCall call it and makes vAssign raise error 501.
        if (pcl->m_pclProcedure)
            return nullptr;
        // Globals keep their place until the code itself is dropped.
        m_pclCached = &pcl->m_clValue;
        return m_pclCached;
    }
    // A member of a named object also hides the implicit slot and keeps a new variable from being
    // created.
    for (CScriptObject* pclObject : rEngine.aMemberObjects())
        if (pclObject->iFindMember(m_clStrName) >= 0)
            return nullptr;
    if (m_iImplicitSlot >= 0) {
        m_uImplicitGeneration = rEngine.uGeneration();
        return rRuntime.ppSlots()[m_iImplicitSlot];
    }
    // Under m_fExplicit an unknown name is error 500 even for a plain read, so this test stands
    // before fCreate.
    if (m_fExplicit)
        throw CScriptError(500, m_clStrName);
    if (!fCreate)
        return nullptr;
    // This address is not cached, because it belongs to the current frame only.
    if (m_fFrameLocal)
        return &rRuntime.rFrameLocals().rAdd(m_clStrLower);
    // The engine keeps globals in a deque, where adding at the end does not move existing entries,
    // so the address can be cached.
    m_pclCached = &rEngine.rAddGlobal(m_clStrName).m_clValue;
    return m_pclCached;
}

void CScriptDynamicExpr::vCall(CScriptRuntime& rRuntime, CScriptValue* pResult) const
{
    // Tries a global procedure, then members of named objects, then a variable. A frame local of
    // the same name switches off the first two.
    CScriptEngine& rEngine = rRuntime.rEngine();
    CScriptValue* pclLocal = pclFrameLocal(rRuntime);
    if (CScriptGlobal* pcl = rEngine.pclFindGlobal(m_clStrName); pcl && pcl->m_pclProcedure && !pclLocal) {
        // A procedure found among the globals runs without Me.
        vCallWithExprs(rRuntime, *pcl->m_pclProcedure, nullptr, m_aArgs, pResult);
        return;
    }
    for (CScriptObject* pclObject : rEngine.aMemberObjects()) {
        const int iMember = pclLocal ? -1 : pclObject->iFindMember(m_clStrName);
        if (iMember >= 0) {
            // The called member or an argument expression may release the object, so a reference
            // is held over the call.
            CScriptRef<CScriptObject> clHold(pclObject);
            CScriptArgPack clPack(rRuntime, m_aArgs);
            CScriptArgs clArgs = clPack.clArgs();
            CScriptValue clIgnored;
            pclObject->vInvoke(iMember, EScriptInvoke::Get, clArgs, pResult ? *pResult : clIgnored);
            return;
        }
    }
    // Nothing is created here: calling an unknown name must end in the error below, not in a new
    // empty variable.
    CScriptValue* pclValue = pclVariable(rRuntime, false);
    // Handles an array element or an object's default member; a bare name gets here only if it
    // holds an object.
    if (pclValue && (m_fHasArgs || pclValue->fIsObject())) {
        CScriptValue clIgnored;
        vIndexGet(rRuntime, *pclValue, m_aArgs, pResult ? *pResult : clIgnored);
        return;
    }
    // A plain value can be read but not called, so x as a statement with x = 5 falls through to
    // error 13.
    if (pclValue && pResult) {
        *pResult = *pclValue;
        return;
    }
    // An unknown procedure, as the language reports it.
    throw CScriptError(13, m_clStrName);
}

void CScriptDynamicExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    if (!m_fHasArgs) {
        CScriptValue* pcl = pclVariable(rRuntime, false);
        if (pcl) {
            rOut = *pcl;
            return;
        }
        // Null from pclVariable can mean a procedure, a member or an unknown name. Only when
        // neither a global nor a member bears the name is the result Empty; otherwise vCall deals
        // with it.
        if (!rRuntime.rEngine().pclFindGlobal(m_clStrName)) {
            bool fMember = false;
            for (CScriptObject* pclObject : rRuntime.rEngine().aMemberObjects())
                fMember = fMember || pclObject->iFindMember(m_clStrName) >= 0;
            if (!fMember) {
                rOut.vClear();
                return;
            }
        }
    }
    vCall(rRuntime, &rOut);
}

CScriptValue* CScriptDynamicExpr::pclRef(CScriptRuntime& rRuntime, CScriptArray*& rpLocked) const
{
    // A bare unknown name passed by reference is created, so that what the callee assigns has a
    // place to stay. A name with arguments is never created this way.
    CScriptValue* pcl = pclVariable(rRuntime, !m_fHasArgs);
    if (!pcl || !m_fHasArgs)
        return pcl;
    // With arguments on something that is no array there is no element to point at, and the caller
    // evaluates the expression instead.
    if (!pcl->fIsArray())
        return nullptr;
    // Tells the caller which array owns the element, so that it can lock the array for as long as
    // it keeps the pointer.
    rpLocked = pcl->pclArray();
    return &rArrayElement(rRuntime, *pcl->pclArray(), m_aArgs);
}

void CScriptDynamicExpr::vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const
{
    const bool fLocal = pclFrameLocal(rRuntime) != nullptr;
    for (CScriptObject* pclObject : rRuntime.rEngine().aMemberObjects()) {
        const int iMember = fLocal ? -1 : pclObject->iFindMember(m_clStrName);
        // A global of the same name wins over the object's member, as does a frame local, which
        // turns iMember into -1.
        if (iMember >= 0 && !rRuntime.rEngine().pclFindGlobal(m_clStrName)) {
            CScriptRef<CScriptObject> clHold(pclObject);
            CScriptArgPack clPack(rRuntime, m_aArgs, 1);
            // The arguments are already evaluated when the value is moved in behind them, as its
            // last argument.
            clPack.rExtra(0) = std::move(rValue);
            CScriptArgs clArgs = clPack.clArgs();
            CScriptValue clIgnored;
            pclObject->vInvoke(iMember, fSet ? EScriptInvoke::Set : EScriptInvoke::Let, clArgs, clIgnored);
            return;
        }
    }
    CScriptValue* pcl = pclVariable(rRuntime, true);
    // Only the name of a procedure gets here, since other unknown names were created or raised
    // error 500.
    if (!pcl)
        throw CScriptError(501, m_clStrName);
    if (m_fHasArgs)
        vIndexSet(rRuntime, *pcl, m_aArgs, rValue, fSet);
    else
        vStore(*pcl, rValue);
}

void CScriptDynamicExpr::vExecAsStatement(CScriptRuntime& rRuntime) const
{
    // A null result pointer marks a call as a statement, whose result is dropped.
    vCall(rRuntime, nullptr);
}

PScriptExpr CScriptDynamicExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExprs(m_aArgs, rResolver);
    // Null means that this node stays in the tree; a resolve method that returns a node has itself
    // replaced by it.
    return nullptr;
}

// --- index and members ---

// Inline in this file's callers: the common case is a few loads.
[[gnu::always_inline]] inline const CScriptValue* CScriptIndexExpr::pclDirect(CScriptRuntime& rRuntime) const
{
    // a(i) with both locals: reading i changes nothing, so one look at the array suffices.
    if (m_iTargetSlot >= 0 && m_iIndexSlot >= 0) {
        const CScriptValue& rTarget = *rRuntime.ppSlots()[m_iTargetSlot];
        const CScriptValue& rIndex = *rRuntime.ppSlots()[m_iIndexSlot];
        // A Double index or an array of two dimensions does not match and takes the slower route,
        // which converts the index and reports the errors.
        if (rTarget.fIsArray() && rIndex.fIsWhole() && rTarget.pclArray()->iDimensions() == 1) {
            CScriptArray& rArray = *rTarget.pclArray();
            const int64_t ll = rIndex.llRaw();
            if (ll < 0 || ll > rArray.lUpper(0))
                throw CScriptError(9);
            return &rArray.rAt(size_t(ll));
        }
    }
    return pclDirectEvaluated(rRuntime);
}

void CScriptIndexExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    if (m_fDirect) {
        // Null is no error here; it only says that the target is no plain one-dimensional array. A
        // bad index has already thrown.
        if (const CScriptValue* pcl = pclDirect(rRuntime)) {
            rOut = *pcl;
            return;
        }
    }
    CScriptArray* pclLocked = nullptr;
    // A reference to the variable spares copying its value. The array reported as locked is not
    // needed, because the result is copied out before this method returns.
    CScriptValue* pcl = m_pclTarget->fRefable() ? m_pclTarget->pclRef(rRuntime, pclLocked) : nullptr;
    if (pcl && pcl->fIsArray()) {
        CScriptArray* pclArray = pcl->pclArray();
        if (m_aArgs.size() == 1 && pclArray->iDimensions() == 1) {
            CScriptValue clIndex;
            m_aArgs[0]->vEval(rRuntime, clIndex);
            // The index expression may have replaced the variable's array.
            if (pcl->fIsArray() && pcl->pclArray() == pclArray) {
                const int64_t ll = llScriptIndex(clIndex);
                if (ll < 0 || ll > pclArray->lUpper(0))
                    throw CScriptError(9);
                rOut = pclArray->rAt(size_t(ll));
                return;
            }
        }
        vIndexGet(rRuntime, *pcl, m_aArgs, rOut);
        return;
    }
    if (pcl) {
        // The arguments may assign to the variable pcl points at. The copy keeps the container,
        // and with it a reference to its object, unchanged until the call is done.
        const CScriptValue clContainer = *pcl;
        vIndexGet(rRuntime, clContainer, m_aArgs, rOut);
        return;
    }
    // The target is no variable, for example a function's result, and lives in this temporary for
    // the length of the access.
    CScriptValue clContainer;
    m_pclTarget->vEval(rRuntime, clContainer);
    vIndexGet(rRuntime, clContainer, m_aArgs, rOut);
}

const CScriptValue* CScriptIndexExpr::pclDirectEvaluated(CScriptRuntime& rRuntime) const
{
    // The array is looked at again after the index was evaluated.
    CScriptValue clTarget;
    const CScriptValue* pcl = m_iTargetSlot >= 0 ? rRuntime.ppSlots()[m_iTargetSlot]
                                                 : m_pclTarget->pclPeek(rRuntime, clTarget);
    // If the peek had to fill clTarget, a pointer to an element would outlive its holder on
    // return, so that case is left to vEval.
    if (pcl == &clTarget || !pcl->fIsArray())
        return nullptr;
    CScriptValue clIndex;
    const int64_t ll = llScriptIndex(m_iIndexSlot >= 0 ? *rRuntime.ppSlots()[m_iIndexSlot]
                                                       : *m_aArgs[0]->pclPeek(rRuntime, clIndex));
    if (!pcl->fIsArray() || pcl->pclArray()->iDimensions() != 1)
        return nullptr;
    CScriptArray& rArray = *pcl->pclArray();
    if (ll < 0 || ll > rArray.lUpper(0))
        throw CScriptError(9);
    return &rArray.rAt(size_t(ll));
}

const CScriptValue* CScriptIndexExpr::pclPeek(CScriptRuntime& rRuntime, CScriptValue& rTemp) const
{
    // The result points either into the array or at rTemp, so rTemp must live as long as the
    // caller uses the pointer.
    if (m_fDirect)
        if (const CScriptValue* pcl = pclDirect(rRuntime))
            return pcl;
    vEval(rRuntime, rTemp);
    return &rTemp;
}

CScriptValue* CScriptIndexExpr::pclRef(CScriptRuntime& rRuntime, CScriptArray*& rpLocked) const
{
    CScriptArray* pclInner = nullptr;
    CScriptValue* pcl = m_pclTarget->pclRef(rRuntime, pclInner);
    // Null sends the caller to evaluation: an object's default member has no address that could be
    // passed.
    if (!pcl || !pcl->fIsArray())
        return nullptr;
    rpLocked = pcl->pclArray();
    return &rArrayElement(rRuntime, *pcl->pclArray(), m_aArgs);
}

void CScriptIndexExpr::vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const
{
    if (m_iTargetSlot >= 0 && m_fDirect) {
        CScriptValue* pcl = rRuntime.ppSlots()[m_iTargetSlot];
        if (pcl->fIsArray()) {
            // The index is evaluated before the array is fetched, because a function called in it
            // may put another value into the variable; the test below then looks at what is there
            // now.
            CScriptValue clIndex;
            const int64_t ll = llScriptIndex(m_iIndexSlot >= 0 ? *rRuntime.ppSlots()[m_iIndexSlot]
                                                               : *m_aArgs[0]->pclPeek(rRuntime, clIndex));
            if (pcl->fIsArray() && pcl->pclArray()->iDimensions() == 1) {
                CScriptArray& rArray = *pcl->pclArray();
                if (ll < 0 || ll > rArray.lUpper(0))
                    throw CScriptError(9);
                // The value is moved only after the bounds test, so a failed assignment leaves
                // both the array and rValue as they were.
                rArray.rAt(size_t(ll)) = std::move(rValue);
                return;
            }
        }
    }
    CScriptArray* pclLocked = nullptr;
    CScriptValue* pcl = m_pclTarget->fRefable() ? m_pclTarget->pclRef(rRuntime, pclLocked) : nullptr;
    if (pcl) {
        vIndexSet(rRuntime, *pcl, m_aArgs, rValue, fSet);
        return;
    }
    // There is no variable behind the target, for example when a function returns an object; the
    // value goes to that object's default member.
    CScriptValue clContainer;
    m_pclTarget->vEval(rRuntime, clContainer);
    vIndexSet(rRuntime, clContainer, m_aArgs, rValue, fSet);
}

void CScriptIndexExpr::vExecAsStatement(CScriptRuntime& rRuntime) const
{
    CScriptValue clIgnored;
    // For an object this calls the default member; the result is thrown away.
    vEval(rRuntime, clIgnored);
}

PScriptExpr CScriptIndexExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclTarget, rResolver);
    vResolveExprs(m_aArgs, rResolver);
    // Must follow the resolving of target and arguments, because it looks at the types of their
    // final nodes.
    vPrepare();
    return nullptr;
}

void CScriptIndexExpr::vPrepare()
{
    // The fast path needs one index and a target that fSimple accepts, since the target is looked
    // at before the index expression runs.
    m_fDirect = m_aArgs.size() == 1 && m_pclTarget->fSimple();
    // The target slot is set even without m_fDirect, for instance for a(1, 2), so vAssign tests
    // both. The index slot is set only together with m_fDirect.
    if (auto* pcl = dynamic_cast<CScriptLocalExpr*>(m_pclTarget.get()))
        m_iTargetSlot = pcl->iSlot();
    if (auto* pcl = m_fDirect ? dynamic_cast<CScriptLocalExpr*>(m_aArgs[0].get()) : nullptr)
        m_iIndexSlot = pcl->iSlot();
}

CScriptObject* CScriptMemberExpr::pclTarget(CScriptRuntime& rRuntime, CScriptValue& rHolder, int& rMember) const
{
    // The returned pointer carries no reference of its own; rHolder keeps the object alive, so the
    // caller must hold on to it until the call is over.
    m_pclObject->vEval(rRuntime, rHolder);
    CScriptObject* pcl = rHolder.fIsObject() ? rHolder.pclObject() : nullptr;
    // A member of Nothing, as of any value that is no object, needs an object.
    if (!pcl)
        throw CScriptError(424);
    const void* pvKey = pcl->pvMemberKey();
    // Objects with equal keys must number their members alike. A loop over many instances with one
    // key thus looks the name up once, and an object with another key replaces the entry.
    if (pvKey == m_pvCacheKey) {
        rMember = m_iCacheMember;
        return pcl;
    }
    rMember = pcl->iFindMember(m_clStrName);
    // A failed lookup throws before the cache is written, so the previous entry stays valid.
    if (rMember < 0)
        throw CScriptError(438, m_clStrName);
    m_pvCacheKey = pvKey;
    m_iCacheMember = rMember;
    return pcl;
}

// Shared by reading, assigning and calling. The object is evaluated first, then the arguments;
// pValue is non-null only for an assignment and goes in as the last argument.
void CScriptMemberExpr::vInvoke(CScriptRuntime& rRuntime, EScriptInvoke eKind, CScriptValue* pValue, CScriptValue& rOut) const
{
    CScriptValue clHolder;
    int iMember = -1;
    CScriptObject* pcl = pclTarget(rRuntime, clHolder, iMember);
    CScriptArgPack clPack(rRuntime, m_aArgs, pValue ? 1 : 0);
    if (pValue)
        clPack.rExtra(0) = std::move(*pValue);
    CScriptArgs clArgs = clPack.clArgs();
    pcl->vInvoke(iMember, eKind, clArgs, rOut);
}

void CScriptMemberExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    vInvoke(rRuntime, EScriptInvoke::Get, nullptr, rOut);
}

void CScriptMemberExpr::vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const
{
    CScriptValue clIgnored;
    vInvoke(rRuntime, fSet ? EScriptInvoke::Set : EScriptInvoke::Let, &rValue, clIgnored);
}

void CScriptMemberExpr::vExecAsStatement(CScriptRuntime& rRuntime) const
{
    CScriptValue clIgnored;
    // A method called as a statement uses the same Get kind as a property read; only the result is
    // dropped.
    vInvoke(rRuntime, EScriptInvoke::Get, nullptr, clIgnored);
}

PScriptExpr CScriptMemberExpr::pclResolve(CScriptResolver& rResolver)
{
    // A leading dot inside With reads the object from the local slot the resolver reserved for the
    // block. Outside With, the substitute node compiles but raises error 505 when it runs. Both
    // are final nodes and need no resolving.
    if (!m_pclObject && rResolver.fInWith())
        m_pclObject = std::make_unique<CScriptLocalExpr>(m_iLine, m_iColumn, rResolver.iWithSlot());
    else if (!m_pclObject)
        m_pclObject = std::make_unique<CScriptUnqualifiedExpr>(m_iLine, m_iColumn);
    else
        vResolveExpr(m_pclObject, rResolver);
    vResolveExprs(m_aArgs, rResolver);
    return nullptr;
}

// --- calls ---

CScriptProcCallExpr::CScriptProcCallExpr(int iLine, int iColumn, const CScriptProcedure* pclProcedure, CScriptExprList aArgs)
    : CScriptExpr(iLine, iColumn), m_pclProcedure(pclProcedure), m_aArgs(std::move(aArgs))
{
    // The parameters of the procedure must be known by now, because the way each argument is
    // passed is chosen from them.
    vPrepareArgs();
}

void CScriptProcCallExpr::vPrepareArgs()
{
    // Chooses once how each argument is passed, so that vCall need not ask again. For parameters
    // (a, ByVal b) and the arguments x, y + 1 with a local x, the plan is LocalByRef, then
    // ValueByVal.
    m_aPasses.clear();
    const std::vector<CScriptParam>& aParams = m_pclProcedure->m_aParams;
    for (size_t i = 0; i < m_aArgs.size(); ++i) {
        const CScriptExpr& r = *m_aArgs[i];
        // Arguments beyond the parameter list count as ByRef here, which does no harm because
        // vCall rejects a wrong count before it uses the plan.
        const bool fByVal = i < aParams.size() && aParams[i].m_fByVal;
        if (auto* pcl = dynamic_cast<const CScriptLocalExpr*>(&r))
            m_aPasses.push_back({fByVal ? EPass::LocalByVal : EPass::LocalByRef, pcl->iSlot()});
        else if (fByVal)
            m_aPasses.push_back({EPass::ValueByVal, -1});
        else
            m_aPasses.push_back({r.fRefable() ? EPass::VariableByRef : EPass::Value, -1});
    }
}

void CScriptProcCallExpr::vCall(CScriptRuntime& rRuntime, CScriptValue* pResult) const
{
    const CScriptProcedure& rProcedure = *m_pclProcedure;
    const size_t n = m_aArgs.size();
    // The count must match exactly, and a mismatch is reported before any argument is evaluated.
    if (n != rProcedure.m_aParams.size())
        throw CScriptError(450, rProcedure.m_clStrName);
    // The parameters take the first n slots of the new frame. The branches below either redirect a
    // slot to the caller's variable or fill the frame's own value.
    CScriptFrameAlloc clFrame(rRuntime, size_t(rProcedure.m_iSlotCount));
    for (size_t i = 0; i < n; ++i) {
        const CArgPass& rPass = m_aPasses[i];
        switch (rPass.m_ePass) {
        case EPass::LocalByRef:
            // Sharing the pointer is all that ByRef needs: the callee's assignments land in the
            // caller's local.
            clFrame.m_ppSlots[i] = rRuntime.ppSlots()[rPass.m_iSlot];
            continue;
        case EPass::LocalByVal:
            clFrame.m_pValues[i] = *rRuntime.ppSlots()[rPass.m_iSlot];
            // The parameter gets an array of its own, so that element assignments in the callee do
            // not reach the caller's array.
            ScriptValues::vOwnArray(clFrame.m_pValues[i]);
            continue;
        case EPass::VariableByRef: {
            CScriptArray* pclLocked = nullptr;
            if (CScriptValue* pcl = m_aArgs[i]->pclRef(rRuntime, pclLocked)) {
                // The array must stay locked as long as the callee's slot points at one of its
                // elements; the frame keeps the lock.
                if (pclLocked)
                    clFrame.vLock(pclLocked);
                clFrame.m_ppSlots[i] = pcl;
            } else {
                // There was nothing to refer to, such as an element of something that turned out
                // to be no array, so the parameter gets the value.
                m_aArgs[i]->vEval(rRuntime, clFrame.m_pValues[i]);
            }
            continue;
        }
        case EPass::Value:
            m_aArgs[i]->vEval(rRuntime, clFrame.m_pValues[i]);
            continue;
        case EPass::ValueByVal:
            m_aArgs[i]->vEval(rRuntime, clFrame.m_pValues[i]);
            ScriptValues::vOwnArray(clFrame.m_pValues[i]);
            continue;
        }
    }
    rRuntime.vRunFrame(rProcedure, nullptr, clFrame.m_pValues, clFrame.m_ppSlots, pResult);
}

void CScriptProcCallExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    vCall(rRuntime, &rOut);
}

void CScriptProcCallExpr::vExecAsStatement(CScriptRuntime& rRuntime) const
{
    vCall(rRuntime, nullptr);
}

PScriptExpr CScriptProcCallExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExprs(m_aArgs, rResolver);
    // Resolving may have replaced argument nodes, for example a name by a local, so the plan made
    // in the constructor is out of date.
    vPrepareArgs();
    return nullptr;
}

void CScriptMeCallExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    CScriptInstance* pclMe = rRuntime.rFrame().m_pclMe;
    // Without an instance in the frame there is nothing to call, which is error 424.
    if (!pclMe)
        throw CScriptError(424);
    CScriptArgPack clPack(rRuntime, m_aArgs);
    CScriptArgs clArgs = clPack.clArgs();
    // Goes through the instance's vInvoke with the member index fixed at compile time, so no name
    // is looked up.
    pclMe->vInvoke(m_iMember, EScriptInvoke::Get, clArgs, rOut);
}

void CScriptMeCallExpr::vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const
{
    CScriptInstance* pclMe = rRuntime.rFrame().m_pclMe;
    if (!pclMe)
        throw CScriptError(424);
    CScriptArgPack clPack(rRuntime, m_aArgs, 1);
    // As with other assignments, the value follows the arguments.
    clPack.rExtra(0) = std::move(rValue);
    CScriptArgs clArgs = clPack.clArgs();
    CScriptValue clIgnored;
    pclMe->vInvoke(m_iMember, fSet ? EScriptInvoke::Set : EScriptInvoke::Let, clArgs, clIgnored);
}

void CScriptMeCallExpr::vExecAsStatement(CScriptRuntime& rRuntime) const
{
    CScriptValue clIgnored;
    vEval(rRuntime, clIgnored);
}

PScriptExpr CScriptMeCallExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExprs(m_aArgs, rResolver);
    return nullptr;
}

void CScriptBuiltinExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    CScriptArgPack clPack(rRuntime, m_aArgs);
    CScriptArgs clArgs = clPack.clArgs();
    // The arguments may point at the variable that rOut refers to. The builtin writes to a
    // separate result, so it cannot overwrite its input halfway.
    CScriptValue clResult;
    m_pclBuiltin->m_pfn(rRuntime, clArgs, clResult);
    rOut = std::move(clResult);
}

PScriptExpr CScriptBuiltinExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExprs(m_aArgs, rResolver);
    return nullptr;
}

// --- operators ---

void CScriptUnaryExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    // The operand has its own temporary, so rOut may be written while the operand is still being
    // read.
    CScriptValue cl;
    m_pclOperand->vEval(rRuntime, cl);
    switch (m_eOp) {
    case EOp::Negate:
        ScriptOperators::vNegate(cl, rOut);
        return;
    case EOp::Not:
        ScriptOperators::vNot(cl, rOut);
        return;
    case EOp::Plus:
        // Plus converts nothing: +"5" is still a String.
        rOut = std::move(cl);
        return;
    }
}

PScriptExpr CScriptUnaryExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclOperand, rResolver);
    // A constant operand is computed now, so -5 becomes one literal. If that fails, the node stays
    // and the error comes at run time.
    if (m_pclOperand->pclConstant()) {
        CScriptValue cl;
        if (fFold(*this, cl, rResolver.rEngine().rRuntime()))
            return std::make_unique<CScriptLiteralExpr>(m_iLine, m_iColumn, std::move(cl));
    }
    return nullptr;
}

void CScriptBinaryExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    CScriptValue clLeft;
    const CScriptValue* pa = &clLeft;
    // Takes the left operand the cheapest way: in place through a slot or a peek, else into
    // clLeft. In-place access is set up only if the right side is simple, because the right side
    // is read while pa is still in use.
    if (m_iLeftSlot >= 0)
        pa = rRuntime.ppSlots()[m_iLeftSlot];
    else if (m_pclLeftBinary)
        m_pclLeftBinary->vEval(rRuntime, clLeft);
    else if (m_fPeekLeft)
        pa = m_pclLeft->pclPeek(rRuntime, clLeft);
    else
        m_pclLeft->vEval(rRuntime, clLeft);
    const CScriptValue& a = *pa;
    const EScriptType eLeft = a.eType();
    // The constant right side was checked and unpacked by pclResolve, so only the left type has to
    // be tested here.
    if (m_fRightWhole && (eLeft == EScriptType::Integer || eLeft == EScriptType::Long)) {
        // Both fit 32 bits, and the divisor is neither 0 nor -1.
        const int64_t x = a.llRaw();
        int64_t ll;
        switch (m_eOp) {
        case EScriptBinary::Add: ll = x + m_lRight; break;
        case EScriptBinary::Sub: ll = x - m_lRight; break;
        // The product of two 32-bit numbers fits into 64 bits, so nothing overflows before the
        // result type is chosen: the Integers 300 * 200 give 60000, stored as a Long.
        case EScriptBinary::Mul: ll = x * m_lRight; break;
        case EScriptBinary::IntDiv: ll = int32_t(x) / m_lRight; break;
        default: ll = int32_t(x) % m_lRight; break;
        }
        vStoreWholeArithmeticResult(rOut, ll, eLeft == EScriptType::Integer && m_fRightInteger);
        return;
    }
    CScriptValue clRight;
    // The right operand is fetched after the left one, which keeps the script's order of
    // evaluation when both sides call functions.
    const CScriptValue& b = m_pclRightConstant ? *m_pclRightConstant
                          : m_iRightSlot >= 0  ? *rRuntime.ppSlots()[m_iRightSlot]
                          : m_pclRightBinary   ? (m_pclRightBinary->vEval(rRuntime, clRight), clRight)
                                               : *m_pclRight->pclPeek(rRuntime, clRight);
    const EScriptType ea = a.eType(), eb = b.eType();
    if ((ea == EScriptType::Integer || ea == EScriptType::Long) && (eb == EScriptType::Integer || eb == EScriptType::Long)) {
        const int64_t x = a.llRaw(), y = b.llRaw();
        int64_t ll = 0;
        switch (m_eOp) {
        case EScriptBinary::Add: ll = x + y; break;
        case EScriptBinary::Sub: ll = x - y; break;
        case EScriptBinary::Mul: ll = x * y; break;
        // Both fit 32 bits: the 32-bit division is several times faster.
        case EScriptBinary::IntDiv:
            if (y == 0)
                throw CScriptError(11);
            // In 32 bits, -2147483648 divided by -1 would overflow. Negating in 64 bits gives
            // 2147483648, which is then stored as a Double.
            ll = y == -1 ? -x : int64_t(int32_t(x) / int32_t(y));
            break;
        case EScriptBinary::Mod:
            if (y == 0)
                throw CScriptError(11);
            // Each whole number has remainder 0 for -1; answering directly avoids the same
            // overflow.
            ll = y == -1 ? 0 : int64_t(int32_t(x) % int32_t(y));
            break;
        // Other operators, such as comparisons of bits or a true division, have no short cut for
        // whole numbers.
        default: goto general;
        }
        vStoreWholeArithmeticResult(rOut, ll, ea == EScriptType::Integer && eb == EScriptType::Integer);
        return;
    }
    if (ea == EScriptType::Double && eb == EScriptType::Double) {
        const double x = a.dRaw(), y = b.dRaw();
        double d = 0;
        switch (m_eOp) {
        case EScriptBinary::Add: d = x + y; break;
        case EScriptBinary::Sub: d = x - y; break;
        case EScriptBinary::Mul: d = x * y; break;
        default: goto general;
        }
        // 1E308 * 10 becomes infinite and must be reported as overflow, error 6, instead of being
        // stored.
        if (!std::isfinite(d))
            throw CScriptError(6);
        rOut.vSetDouble(d);
        return;
    }
    if (m_eOp == EScriptBinary::Concat && ea == EScriptType::String && eb == EScriptType::String) {
        // The combined length is tested before any memory is taken for the result.
        ScriptConvert::vCheckLength(a.cStrString().size() + b.cStrString().size());
        // A left side that is a temporary gives up its buffer, so a chain such as a & b & c keeps
        // appending to one string. A variable must keep its text and is copied.
        QString clStr = pa == &clLeft ? std::move(clLeft.rString()) : a.cStrString();
        clStr += b.cStrString();
        rOut.vSetString(std::move(clStr));
        return;
    }
general:
    // Takes mixed types and all operators not handled above.
    ScriptOperators::vBinary(m_eOp, a, b, rOut);
}

PScriptExpr CScriptBinaryExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclLeft, rResolver);
    vResolveExpr(m_pclRight, rResolver);
    // Recorded after both sides are resolved: the left may be read without a copy only if reading
    // the right is simple.
    m_fPeekLeft = m_pclRight->fSimple();
    if (m_pclLeft->pclConstant() && m_pclRight->pclConstant()) {
        CScriptValue cl;
        if (fFold(*this, cl, rResolver.rEngine().rRuntime()))
            return std::make_unique<CScriptLiteralExpr>(m_iLine, m_iColumn, std::move(cl));
    }
    // A local read in place is only safe while the right side changes nothing.
    if (auto* pcl = dynamic_cast<const CScriptLocalExpr*>(m_pclLeft.get()); pcl && m_fPeekLeft)
        m_iLeftSlot = pcl->iSlot();
    // The right side needs no such condition, because no other operand is evaluated after it.
    if (auto* pcl = dynamic_cast<const CScriptLocalExpr*>(m_pclRight.get()))
        m_iRightSlot = pcl->iSlot();
    // These pointers are borrowed from the child nodes and would dangle if a child were replaced
    // later, so they are taken only after resolving.
    m_pclLeftBinary = dynamic_cast<const CScriptBinaryExpr*>(m_pclLeft.get());
    m_pclRightBinary = dynamic_cast<const CScriptBinaryExpr*>(m_pclRight.get());
    m_pclRightConstant = m_pclRight->pclConstant();
    if (const CScriptValue* pcl = m_pclRightConstant;
        pcl && (pcl->eType() == EScriptType::Integer || pcl->eType() == EScriptType::Long)) {
        const bool fDivides = m_eOp == EScriptBinary::IntDiv || m_eOp == EScriptBinary::Mod;
        const bool fArithmetic = fDivides || m_eOp == EScriptBinary::Add || m_eOp == EScriptBinary::Sub
            || m_eOp == EScriptBinary::Mul;
        m_fRightWhole = fArithmetic && !(fDivides && (pcl->llRaw() == 0 || pcl->llRaw() == -1));
        m_fRightInteger = pcl->eType() == EScriptType::Integer;
        m_lRight = int32_t(pcl->llRaw());
    }
    return nullptr;
}

void CScriptBinaryExpr::vCollectConcat(std::vector<CScriptExpr*>& aOut) const
{
    // Flattens the left side of a chain: ((a & b) & c) & d yields a, b, c, d in order of
    // evaluation. A concatenation on the right side, as in a & (b & c), stays one part. The tree
    // keeps ownership of the nodes.
    if (auto* pcl = dynamic_cast<CScriptBinaryExpr*>(m_pclLeft.get()); pcl && pcl->m_eOp == EScriptBinary::Concat)
        pcl->vCollectConcat(aOut);
    else
        aOut.push_back(m_pclLeft.get());
    aOut.push_back(m_pclRight.get());
}

bool CScriptCompareExpr::fCompare(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    CScriptValue clLeft, clRight;
    const CScriptValue* pa = nullptr;
    if (m_iLeftSlot >= 0)
        pa = rRuntime.ppSlots()[m_iLeftSlot];
    else if (m_pclLeftIndex)
        pa = m_pclLeftIndex->pclDirect(rRuntime);
    // Also reached when the indexed element could not be read directly; the left side is then
    // fetched the general way.
    if (!pa) {
        if (m_fPeekLeft) {
            pa = m_pclLeft->pclPeek(rRuntime, clLeft);
        } else {
            m_pclLeft->vEval(rRuntime, clLeft);
            pa = &clLeft;
        }
    }
    const CScriptValue& a = *pa;
    // By now the left operand may be a pointer into a variable or array; pclResolve allowed that
    // only for a simple right side.
    const CScriptValue& b = m_iRightSlot >= 0 ? *rRuntime.ppSlots()[m_iRightSlot]
                          : m_pclRightConstant ? *m_pclRightConstant
                                               : *m_pclRight->pclPeek(rRuntime, clRight);
    int i = 0;
    // Raw values are compared only within one kind. A whole number against a Double goes to
    // vCompare.
    if (a.fIsWhole() && b.fIsWhole()) {
        i = a.llRaw() < b.llRaw() ? -1 : a.llRaw() > b.llRaw() ? 1 : 0;
    } else if (a.eType() == EScriptType::Double && b.eType() == EScriptType::Double) {
        i = a.dRaw() < b.dRaw() ? -1 : a.dRaw() > b.dRaw() ? 1 : 0;
    } else {
        ScriptOperators::vCompare(m_eOp, a, b, m_fBothVariables, rOut);
        // The comparison may give something other than a Boolean, such as Null when an operand is
        // Null. rOut keeps that result, but as a condition it counts as false.
        return rOut.eType() == EScriptType::Boolean && rOut.fBoolean();
    }
    // Decided before rOut is written, since rOut may be the variable that one of the operands
    // points at.
    const bool f = ScriptOperators::fHolds(m_eOp, i);
    rOut.vSetBoolean(f);
    return f;
}

void CScriptCompareExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    fCompare(rRuntime, rOut);
}

bool CScriptCompareExpr::fTest(CScriptRuntime& rRuntime) const
{
    // Loop conditions over whole numbers in locals, array elements at a local
    // index and literals: decided without making a value.
    const CScriptValue* pa = m_iLeftSlot >= 0 ? rRuntime.ppSlots()[m_iLeftSlot]
                           : m_pclLeftIndex && m_pclLeftIndex->fLocalIndex() ? m_pclLeftIndex->pclDirect(rRuntime)
                                                                              : nullptr;
    // A null pointer on either side means there is no short cut. The left index must be a local
    // one, because fCompare fetches the operands again and an index with side effects would then
    // run twice.
    const CScriptValue* pb = m_iRightSlot >= 0 ? rRuntime.ppSlots()[m_iRightSlot] : m_pclRightConstant;
    if (pa && pb && pa->fIsWhole() && pb->fIsWhole()) {
        const int64_t x = pa->llRaw(), y = pb->llRaw();
        return ScriptOperators::fHolds(m_eOp, x < y ? -1 : x > y ? 1 : 0);
    }
    // The result value is needed only by fCompare; the condition uses the returned bool.
    CScriptValue clResult;
    return fCompare(rRuntime, clResult);
}

PScriptExpr CScriptCompareExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclLeft, rResolver);
    vResolveExpr(m_pclRight, rResolver);
    // Handed on to vCompare, which has to know whether both sides are variables rather than
    // literals or computed values.
    m_fBothVariables = m_pclLeft->fRefable() && m_pclRight->fRefable();
    m_fPeekLeft = m_pclRight->fSimple();
    // The left side may be kept as a pointer only if reading the right side cannot change it.
    if (m_fPeekLeft) {
        if (auto* pcl = dynamic_cast<CScriptLocalExpr*>(m_pclLeft.get()))
            m_iLeftSlot = pcl->iSlot();
        else if (auto* pclIndex = dynamic_cast<CScriptIndexExpr*>(m_pclLeft.get()); pclIndex && pclIndex->fDirect())
            m_pclLeftIndex = pclIndex;
    }
    if (auto* pcl = dynamic_cast<CScriptLocalExpr*>(m_pclRight.get()))
        m_iRightSlot = pcl->iSlot();
    else if (dynamic_cast<CScriptLiteralExpr*>(m_pclRight.get()))
        m_pclRightConstant = m_pclRight->pclConstant();
    // Two constant operands are compared now and the node becomes a literal, unless the comparison
    // raises an error.
    if (m_pclLeft->pclConstant() && m_pclRight->pclConstant()) {
        CScriptValue cl;
        if (fFold(*this, cl, rResolver.rEngine().rRuntime()))
            return std::make_unique<CScriptLiteralExpr>(m_iLine, m_iColumn, std::move(cl));
    }
    return nullptr;
}

void CScriptIsExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    CScriptValue a, b;
    m_pclLeft->vEval(rRuntime, a);
    m_pclRight->vEval(rRuntime, b);
    // Nothing counts as an object here, so x Is Nothing is allowed, while a number or Empty on
    // either side is error 424.
    if (!a.fIsObject() || !b.fIsObject())
        throw CScriptError(424);
    // Compares identities instead of object addresses, so an object type decides what counts as
    // the same object. Nothing has a null identity, which makes Nothing Is Nothing true.
    const void* pa = a.pclObject() ? a.pclObject()->pvIdentity() : nullptr;
    const void* pb = b.pclObject() ? b.pclObject()->pvIdentity() : nullptr;
    rOut.vSetBoolean(pa == pb);
}

PScriptExpr CScriptIsExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclLeft, rResolver);
    vResolveExpr(m_pclRight, rResolver);
    return nullptr;
}

void CScriptParenExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    m_pclInner->vEval(rRuntime, rOut);
    // A parenthesised array must not share its elements with the variable inside, so the result
    // gets an array of its own.
    ScriptValues::vOwnArray(rOut);
}

PScriptExpr CScriptParenExpr::pclResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclInner, rResolver);
    // Parentheses matter only around a variable, where they turn a reference into a value: p (x)
    // cannot change x. Around 1 + y they have no effect, so the inner node takes this one's place.
    if (!m_pclInner->fRefable())
        return std::move(m_pclInner);
    return nullptr;
}

void CScriptNewExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    // RegExp is the built-in class, even where a script declares one of that name.
    if (m_clStrClass.compare(QLatin1String("RegExp"), Qt::CaseInsensitive) == 0) {
        rOut.vSetObject(new CScriptRegExp());
        return;
    }
    CScriptEngine& rEngine = rRuntime.rEngine();
    // The class is looked up on each evaluation, so a class added by later code is found too.
    std::shared_ptr<CScriptClass> pclClass = rEngine.pclFindClass(m_clStrClass);
    if (!pclClass)
        throw CScriptError(506, m_clStrClass);
    auto* pclInstance = new CScriptInstance(pclClass, rEngine.pclToken());
    // This reference must exist before vInitialize: the script code it runs may take and drop
    // references to Me, and without a holder the count could fall to zero and destroy the
    // instance.
    CScriptValue clValue = CScriptValue::clObject(pclInstance);
    pclInstance->vInitialize();
    // The target is set only after initialisation succeeded. If that throws, rOut keeps its old
    // value and clValue releases the instance.
    rOut = std::move(clValue);
}

void CScriptUnqualifiedExpr::vEval(CScriptRuntime&, CScriptValue&) const
{
    // Stands in for the missing object of a leading dot outside With, so the error comes when the
    // statement runs.
    throw CScriptError(505);
}

void CScriptMeExpr::vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const
{
    CScriptInstance* pcl = rRuntime.rFrame().m_pclMe;
    // pclResolve admits Me only in class code, but the frame may still have no instance, so it is
    // tested again at run time.
    if (!pcl)
        throw CScriptError(424, QStringLiteral("Me"));
    rOut.vSetObject(pcl);
}

PScriptExpr CScriptMeExpr::pclResolve(CScriptResolver& rResolver)
{
    // Me outside a class is refused while compiling, with the position of the word, so none of the
    // code runs.
    if (!rResolver.pclClass())
        throw CScriptError::clSyntax(1037, m_iLine, m_iColumn);
    return nullptr;
}
