// Execution and resolution of the statement nodes.
#include "Platform/Script/CScriptStatements.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptBuiltins.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptExpressions.h"
#include "Platform/Script/CScriptObject.h"
#include "Platform/Script/CScriptProcedure.h"
#include "Platform/Script/CScriptResolver.h"
#include "Platform/Script/CScriptRuntime.h"
#include "Platform/Script/ScriptConvert.h"

#include <cmath>

namespace {

// The error of a condition: rethrown, or under On Error Resume Next trapped, giving fOnError.
bool fTrapped(CScriptRuntime& rRuntime, CScriptError& rError, const CScriptExpr& rCondition, bool fOnError)
{
    rRuntime.vPlace(rError, rCondition.m_iLine, rCondition.m_iColumn);
    // The bare throw passes on the exception being handled, so this must be called from inside a
    // catch block; outside one it would end the program. The caller caught the error by reference,
    // so the position just filled in travels with it.
    if (!rRuntime.rFrame().m_fResumeNext || !rError.fTrappable())
        throw;
    rRuntime.vTrap(rError);
    return fOnError;
}

// A condition whose error, under On Error Resume Next, gives fOnError and is trapped.
bool fCondition(CScriptRuntime& rRuntime, const CScriptExpr& rCondition, bool fOnError)
{
    try {
        return rCondition.fTest(rRuntime);
    } catch (CScriptError& rError) {
        return fTrapped(rRuntime, rError, rCondition, fOnError);
    }
}

// An error in the header of For, For Each or With: rethrown, or under On
// Error Resume Next trapped. The run resumes at the next statement, which is
// the first of the body: the body runs once.
void vTrapHeader(CScriptRuntime& rRuntime, CScriptError& rError, const CScriptStmt& rStmt)
{
    rRuntime.vPlace(rError, rStmt.m_iLine, rStmt.m_iColumn);
    // As in fTrapped, the bare throw needs an active catch block. A normal return means that the
    // error was trapped, and the caller must then leave its own state such that the body runs once
    // without a loop or object.
    if (!rRuntime.rFrame().m_fResumeNext || !rError.fTrappable())
        throw;
    rRuntime.vTrap(rError);
}

// A key telling two variable nodes apart: the same key means the same variable.
const void* pvVariableKey(const CScriptExpr* pcl)
{
    // Locals get odd keys: slot 0 gives 1 and slot 3 gives 7. They can therefore be neither null
    // nor the aligned address that serves as the key of a global. Other nodes give null, which
    // callers must not take for a match.
    if (auto* p = dynamic_cast<const CScriptLocalExpr*>(pcl))
        return reinterpret_cast<const void*>(intptr_t(p->iSlot()) * 2 + 1);
    if (auto* p = dynamic_cast<const CScriptGlobalExpr*>(pcl))
        return p->pclValue();
    return nullptr;
}

// Finds the storage behind a target for statements that write into it directly. A target without
// storage is error 501, so callers can use the result without a null test.
CScriptValue* pclTargetRef(CScriptRuntime& rRuntime, const CScriptExpr& rTarget)
{
    CScriptArray* pclLocked = nullptr;
    CScriptValue* pcl = rTarget.pclRef(rRuntime, pclLocked);
    if (!pcl)
        throw CScriptError(501);
    return pcl;
}

// Holds an array for the length of a For Each, also when the body throws. While it is locked,
// ReDim and Erase on it fail with error 10. The added reference keeps it alive if the variable is
// given another value, and the unlock comes first because the release may give up the last
// reference. The pointer must not be null.
class CArrayLock {
public:
    explicit CArrayLock(CScriptArray* pcl) : m_pcl(pcl) { m_pcl->vLock(); m_pcl->vAddRef(); }
    ~CArrayLock() { m_pcl->vUnlock(); m_pcl->vRelease(); }
    CArrayLock(const CArrayLock&) = delete;
    CArrayLock& operator=(const CArrayLock&) = delete;

private:
    CScriptArray* m_pcl;
};

// One pass of a For body: false ends the loop, with rFlow the flow that leaves it.
bool fForPass(CScriptRuntime& rRuntime, const CScriptBlock& aBody, EScriptFlow& rFlow)
{
    const EScriptFlow eFlow = eExecBlock(aBody, rRuntime);
    if (eFlow != EScriptFlow::Normal) {
        // Exit For is used up here and becomes Normal, so that it ends this loop but not one
        // around it. Any other flow goes out unchanged for the enclosing code to act on.
        rFlow = eFlow == EScriptFlow::ExitFor ? EScriptFlow::Normal : eFlow;
        return false;
    }
    // Ticking after each completed pass lets the time limit stop a loop whose body is empty or
    // makes no calls.
    rRuntime.vTick();
    return true;
}

// Runs the body for each value; returns the flow that leaves the loop.
// fEmptyAtEnd: a loop that runs out of values leaves its variable Empty.
template <class FNext>
EScriptFlow eEach(CScriptRuntime& rRuntime, const CScriptExpr& rVariable, const CScriptBlock& aBody, bool fEmptyAtEnd,
                  FNext fnNext)
{
    CScriptValue clValue;
    EScriptFlow eFlow = EScriptFlow::Normal;
    for (;;) {
        if (!fnNext(clValue)) {
            // Reached when the values run out. A loop left by Exit For or another flow breaks out
            // further down, so its variable keeps the item it was on.
            if (fEmptyAtEnd) {
                clValue.vClear();
                rVariable.vAssign(rRuntime, clValue, false);
            }
            break;
        }
        // The last argument picks the kind of assignment: an object item is stored as Set would
        // store it, any other item as a plain assignment.
        rVariable.vAssign(rRuntime, clValue, clValue.fIsObject());
        if (!fForPass(rRuntime, aBody, eFlow))
            break;
    }
    return eFlow;
}

std::vector<int32_t> aBounds(CScriptRuntime& rRuntime, const CScriptExprList& aExprs)
{
    std::vector<int32_t> a;
    // Each bound is converted before the next is evaluated, so in ReDim a("x", f()) the first
    // bound's conversion error comes before f is called.
    for (const PScriptExpr& rp : aExprs) {
        CScriptValue cl;
        rp->vEval(rRuntime, cl);
        a.push_back(ScriptConvert::lOf(cl));
    }
    return a;
}

} // namespace

void vResolveTarget(PScriptExpr& rp, CScriptResolver& rResolver)
{
    // Names and calls have their own way of resolving as a target; other nodes resolve as usual. A
    // null result means that the node stays as it is. The replacement is held here until the call
    // has returned, because storing it in rp destroys the node that produced it.
    PScriptExpr pcl;
    if (auto* pName = dynamic_cast<CScriptNameExpr*>(rp.get()))
        pcl = pName->pclResolveTarget(rResolver);
    else if (auto* pCall = dynamic_cast<CScriptCallExpr*>(rp.get()))
        pcl = pCall->pclResolveTarget(rResolver);
    else
        pcl = rp->pclResolve(rResolver);
    if (pcl)
        rp = std::move(pcl);
}

// --- assignment and calls ---

void CScriptAssignStmt::vResolve(CScriptResolver& rResolver)
{
    // Both sides are resolved before the short forms are looked for, since those tests recognise
    // resolved local and global nodes.
    vResolveExpr(m_pclValue, rResolver);
    vResolveTarget(m_pclTarget, rResolver);
    if (auto* pclLocal = dynamic_cast<CScriptLocalExpr*>(m_pclTarget.get()))
        m_iLocalSlot = pclLocal->iSlot();
    // Recognises a counter step such as i = i - 3, which stores -3. The variable must be the left
    // operand, so i = 1 + i is not matched and runs the general way. A literal 0 also does,
    // because a step of 0 stands for no step.
    auto* pclBinary = dynamic_cast<CScriptBinaryExpr*>(m_pclValue.get());
    if (m_iLocalSlot >= 0 && !m_fSet && pclBinary
        && (pclBinary->eOp() == EScriptBinary::Add || pclBinary->eOp() == EScriptBinary::Sub)) {
        auto* pclLeft = dynamic_cast<CScriptLocalExpr*>(pclBinary->pclLeft());
        const CScriptValue* pclStep = pclBinary->pclRight()->pclConstant();
        if (pclLeft && pclLeft->iSlot() == m_iLocalSlot && pclStep
            && (pclStep->eType() == EScriptType::Integer || pclStep->eType() == EScriptType::Long)) {
            m_llStep = pclBinary->eOp() == EScriptBinary::Add ? pclStep->llRaw() : -pclStep->llRaw();
            m_fStepInteger = pclStep->eType() == EScriptType::Integer;
        }
    }
    // For s = s & a & b the collected pieces are s, a and b; the first has the target's key, so a
    // and b are kept. The null test on the key matters: two nodes without a key, such as array
    // elements, would otherwise compare equal. The kept pointers do not own their nodes, which
    // belong to m_pclValue, so that tree must stay in place after resolving.
    auto* pclConcat = dynamic_cast<CScriptBinaryExpr*>(m_pclValue.get());
    if (!m_fSet && pclConcat && pclConcat->eOp() == EScriptBinary::Concat) {
        std::vector<CScriptExpr*> aPieces;
        pclConcat->vCollectConcat(aPieces);
        const void* pvKey = pvVariableKey(m_pclTarget.get());
        if (pvKey && pvVariableKey(aPieces.front()) == pvKey)
            m_aAppend.assign(aPieces.begin() + 1, aPieces.end());
    }
}

bool CScriptAssignStmt::fAppendInPlace(CScriptRuntime& rRuntime) const
{
    CScriptArray* pclLocked = nullptr;
    CScriptValue* pcl = m_pclTarget->pclRef(rRuntime, pclLocked);
    // A variable that holds no string yet, such as an Empty one at its first append, is left to
    // the general path. No piece has been evaluated at this point.
    if (!pcl || !pcl->fIsString())
        return false;
    if (m_aAppend.size() == 1) {
        CScriptValue clPiece;
        m_aAppend.front()->vEval(rRuntime, clPiece);
        if (!pcl->fIsString())
            return false;
        ScriptConvert::vCheckLength(pcl->cStrString().size() + (clPiece.fIsString() ? clPiece.cStrString().size() : 0));
        if (clPiece.fIsString())
            pcl->rString() += clPiece.cStrString();
        else
            pcl->rString() += ScriptConvert::cStrConcat(clPiece);
        return true;
    }
    // The tail is built in full before the variable is touched, so each piece sees the old value.
    // With s = "x" and a = "y", s = s & a & s builds "yx" and gives "xyx"; appending piece by
    // piece would give "xyxy". An error in a later piece also leaves the variable as it was.
    QString clStrTail;
    for (const CScriptExpr* p : m_aAppend) {
        CScriptValue clPiece;
        p->vEval(rRuntime, clPiece);
        clStrTail += ScriptConvert::cStrConcat(clPiece);
        ScriptConvert::vCheckLength(clStrTail.size());
    }
    if (!pcl->fIsString())
        return false;
    ScriptConvert::vCheckLength(pcl->cStrString().size() + clStrTail.size());
    pcl->rString() += clStrTail;
    return true;
}

EScriptFlow CScriptAssignStmt::eExec(CScriptRuntime& rRuntime) const
{
    // Steps a whole-number local without evaluating the expression. Integer 32767 plus an Integer
    // step of 1 is 32768, which no longer fits and is stored as a Long; a Long step gives a Long
    // even for small sums. Sums outside 32 bits and variables of other types fall through to the
    // general path. The sum is formed in 64 bits, so it cannot overflow before the range tests.
    if (m_llStep) {
        CScriptValue& r = *rRuntime.ppSlots()[m_iLocalSlot];
        const EScriptType e = r.eType();
        if (e == EScriptType::Integer || e == EScriptType::Long) {
            const int64_t ll = r.llRaw() + m_llStep;
            if (e == EScriptType::Integer && m_fStepInteger && ll >= -32768 && ll <= 32767) {
                r.vSetWhole(EScriptType::Integer, ll);
                return EScriptFlow::Normal;
            }
            if (ll >= INT32_MIN && ll <= INT32_MAX) {
                r.vSetWhole(EScriptType::Long, ll);
                return EScriptFlow::Normal;
            }
        }
    }
    if (!m_aAppend.empty() && fAppendInPlace(rRuntime))
        return EScriptFlow::Normal;
    // The value is complete and checked before the target is written, so a failing right side or a
    // Set without an object (424) does not store anything.
    CScriptValue cl;
    m_pclValue->vEval(rRuntime, cl);
    if (m_fSet) {
        if (!cl.fIsObject())
            throw CScriptError(424);
    } else {
        if (cl.fIsObject())
            cl = ScriptConvert::clResolve(cl);
        // Without an array of its own, b = a would leave both variables on one array, and a write
        // to an element of b would show in a.
        ScriptValues::vOwnArray(cl);
    }
    // The write goes through the slot pointer, not to a fixed place in the frame, so assigning to
    // a by-reference parameter changes the caller's variable.
    if (m_iLocalSlot >= 0)
        *rRuntime.ppSlots()[m_iLocalSlot] = std::move(cl);
    else
        m_pclTarget->vAssign(rRuntime, cl, m_fSet);
    return EScriptFlow::Normal;
}

EScriptFlow CScriptCallStmt::eExec(CScriptRuntime& rRuntime) const
{
    m_pclCall->vExecAsStatement(rRuntime);
    return EScriptFlow::Normal;
}

void CScriptCallStmt::vResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclCall, rResolver);
}

// --- control structures ---

EScriptFlow CScriptIfStmt::eExec(CScriptRuntime& rRuntime) const
{
    // Conditions are tested in order and those after the chosen branch are not evaluated. The body
    // runs outside the try block of fCondition, so an error in it is not mistaken for a failing
    // condition.
    for (const CBranch& r : m_aBranches) {
        // As in the language, a failing condition under Resume Next enters the branch.
        if (fCondition(rRuntime, *r.m_pclCondition, true))
            return eExecBlock(r.m_aBody, rRuntime);
    }
    return eExecBlock(m_aElse, rRuntime);
}

void CScriptIfStmt::vResolve(CScriptResolver& rResolver)
{
    for (CBranch& r : m_aBranches) {
        vResolveExpr(r.m_pclCondition, rResolver);
        vResolveBlock(r.m_aBody, rResolver);
    }
    vResolveBlock(m_aElse, rResolver);
}

bool CScriptSelectStmt::fMatches(CScriptRuntime& rRuntime, const CScriptValue& rTest, const CScriptExpr& rValue) const
{
    try {
        CScriptValue cl;
        rValue.vEval(rRuntime, cl);
        bool fNull = false;
        const int i = ScriptOperators::iCompare(rTest, cl, m_pclTest->fRefable() && rValue.fRefable(), false, fNull, true);
        // A comparison that reports Null does not match, whatever number it returned.
        return !fNull && i == 0;
    } catch (CScriptError& rError) {
        // Under Resume Next the run goes on with the next statement, the body of this case.
        return fTrapped(rRuntime, rError, rValue, true);
    }
}

EScriptFlow CScriptSelectStmt::eExec(CScriptRuntime& rRuntime) const
{
    CScriptValue clTest;
    // The tested value is evaluated once, and outside a try block, so an error in it leaves the
    // whole statement. The Case values are evaluated one at a time up to the first match: with a
    // test of 1, Case 1, f() does not call f.
    m_pclTest->vEval(rRuntime, clTest);
    for (const CCase& r : m_aCases)
        for (const PScriptExpr& rp : r.m_aValues)
            if (fMatches(rRuntime, clTest, *rp))
                return eExecBlock(r.m_aBody, rRuntime);
    return eExecBlock(m_aElse, rRuntime);
}

void CScriptSelectStmt::vResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclTest, rResolver);
    for (CCase& r : m_aCases) {
        vResolveExprs(r.m_aValues, rResolver);
        vResolveBlock(r.m_aBody, rResolver);
    }
    vResolveBlock(m_aElse, rResolver);
}

EScriptFlow CScriptForStmt::eExec(CScriptRuntime& rRuntime) const
{
    CScriptValue clStart, clEnd, clStep = CScriptValue::clInteger(1);
    CScriptValue* pclVariable = nullptr;
    try {
        // The header is evaluated once, so changing a variable used in the end or step inside the
        // body does not alter the loop. The loop variable is looked up last: a null pclVariable
        // after the try block thus means that some part of the header failed and was trapped.
        m_pclStart->vEval(rRuntime, clStart);
        m_pclEnd->vEval(rRuntime, clEnd);
        if (m_pclStep)
            m_pclStep->vEval(rRuntime, clStep);
        clStart = ScriptConvert::clNumeric(clStart);
        clEnd = ScriptConvert::clNumeric(clEnd);
        clStep = ScriptConvert::clNumeric(clStep);
        if (clStart.fIsNull() || clEnd.fIsNull() || clStep.fIsNull())
            throw CScriptError(94);
        pclVariable = pclTargetRef(rRuntime, *m_pclVariable);
    } catch (CScriptError& rError) {
        vTrapHeader(rRuntime, rError, *this);
    }
    if (!pclVariable) {
        // The body ran without a loop: its Next finds the loop uninitialised.
        const EScriptFlow eFlow = eExecBlock(m_aBody, rRuntime);
        if (eFlow != EScriptFlow::Normal)
            return eFlow == EScriptFlow::ExitFor ? EScriptFlow::Normal : eFlow;
        throw CScriptError(92);
    }
    // The counter's type is settled here for the whole loop: Long if any of the three values is
    // Long, otherwise Integer. It does not widen later.
    if (clStart.fIsWhole() && clEnd.fIsWhole() && clStep.fIsWhole()) {
        const bool fLong = clStart.eType() == EScriptType::Long || clEnd.eType() == EScriptType::Long
            || clStep.eType() == EScriptType::Long;
        const EScriptType eType = fLong ? EScriptType::Long : EScriptType::Integer;
        const int64_t llEnd = clEnd.llRaw(), llStep = clStep.llRaw();
        int64_t ll = clStart.llRaw();
        EScriptFlow eFlow = EScriptFlow::Normal;
        for (;;) {
            // The variable is set before the end test, so it finishes one step past the end: For i
            // = 1 To 3 leaves 4, and For i = 5 To 1 leaves 5 without running the body. A step of 0
            // counts as upward and repeats until the body leaves the loop, an error occurs or the
            // time runs out.
            pclVariable->vSetWhole(eType, ll);
            if ((llStep >= 0 ? ll > llEnd : ll < llEnd) || !fForPass(rRuntime, m_aBody, eFlow))
                break;
            // The next value starts from the variable, not from a private counter, so assignments
            // in the body count: setting i to 10 in For i = 1 To 3 makes the next value 11 and
            // ends the loop.
            ll = (pclVariable->fIsWhole() ? pclVariable->llRaw() : int64_t(ScriptConvert::lOf(*pclVariable))) + llStep;
            // The range is checked before the next end test, so an Integer loop up to 32767 runs
            // its last pass and then fails with error 6, as 32768 does not fit.
            if (eType == EScriptType::Integer && (ll > 32767 || ll < -32768))
                throw CScriptError(6);
            if (ll > INT32_MAX || ll < INT32_MIN)
                throw CScriptError(6);
        }
        return eFlow;
    }
    // Reached when any of the three values is not whole; the variable is then a Double throughout.
    // The step is added each time, so rounding adds up: 0 To 0.3 Step 0.1 makes three passes,
    // because the fourth value is 0.30000000000000004.
    const double dEnd = clEnd.dNumber(), dStep = clStep.dNumber();
    double d = clStart.dNumber();
    EScriptFlow eFlow = EScriptFlow::Normal;
    for (;;) {
        pclVariable->vSetReal(EScriptType::Double, d);
        if ((dStep >= 0 ? d > dEnd : d < dEnd) || !fForPass(rRuntime, m_aBody, eFlow))
            break;
        d = ScriptConvert::dOf(*pclVariable) + dStep;
    }
    return eFlow;
}

void CScriptForStmt::vResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclStart, rResolver);
    vResolveExpr(m_pclEnd, rResolver);
    vResolveExpr(m_pclStep, rResolver);
    vResolveTarget(m_pclVariable, rResolver);
    vResolveBlock(m_aBody, rResolver);
}

EScriptFlow CScriptForEachStmt::eExec(CScriptRuntime& rRuntime) const
{
    CScriptValue clCollection;
    std::vector<CScriptValue> aItems;
    try {
        m_pclCollection->vEval(rRuntime, clCollection);
        if (!clCollection.fIsArray()) {
            if (!clCollection.fIsObject())
                throw CScriptError(451);
            if (!clCollection.pclObject())
                throw CScriptError(91);
            // The items are gathered before the first pass, so the loop walks this list even if
            // the body adds to or removes from the collection.
            if (!clCollection.pclObject()->fEnumerate(aItems))
                throw CScriptError(451);
        }
    } catch (CScriptError& rError) {
        vTrapHeader(rRuntime, rError, *this);
        // Both are emptied so that a trapped failure looks the same wherever it happened. With
        // neither an array nor an object left, the test below chooses the single pass; an object
        // whose enumeration failed would otherwise be taken for an empty collection.
        aItems.clear();
        clCollection.vClear();
    }
    if (!clCollection.fIsArray() && !clCollection.fIsObject()) {
        // The body ran without a loop: its Next finds no collection.
        const EScriptFlow eFlow = eExecBlock(m_aBody, rRuntime);
        if (eFlow != EScriptFlow::Normal)
            return eFlow == EScriptFlow::ExitFor ? EScriptFlow::Normal : eFlow;
        throw CScriptError(451);
    }
    if (clCollection.fIsArray()) {
        // The reference and the lock last until eEach has returned, on every way out of the loop.
        // Each element is copied out, so assigning to the loop variable does not write to the
        // array.
        CScriptRef<CScriptArray> clArray(clCollection.pclArray());
        CArrayLock clLock(clArray.get());
        size_t u = 0;
        return eEach(rRuntime, *m_pclVariable, m_aBody, false, [&](CScriptValue& rOut) {
            if (u >= clArray->uCount())
                return false;
            rOut = clArray->rAt(u++);
            return true;
        });
    }
    // After the last item of a collection the variable is Empty.
    size_t u = 0;
    return eEach(rRuntime, *m_pclVariable, m_aBody, true, [&](CScriptValue& rOut) {
        if (u >= aItems.size())
            return false;
        rOut = aItems[u++];
        return true;
    });
}

void CScriptForEachStmt::vResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclCollection, rResolver);
    vResolveTarget(m_pclVariable, rResolver);
    vResolveBlock(m_aBody, rResolver);
}

bool CScriptDoStmt::fContinue(CScriptRuntime& rRuntime) const
{
    try {
        // One comparison serves both forms: a true test gives true != false for While and goes on,
        // but true != true for Until and stops.
        return m_pclCondition->fTest(rRuntime) != m_fUntil;
    } catch (CScriptError& rError) {
        // Under Resume Next the run goes on with the next statement: after a
        // failing condition at the top that is the body, at the bottom the
        // statement after the loop.
        return fTrapped(rRuntime, rError, *m_pclCondition, !m_fTestAfter);
    }
}

EScriptFlow CScriptDoStmt::eExec(CScriptRuntime& rRuntime) const
{
    for (;;) {
        if (m_pclCondition && !m_fTestAfter && !fContinue(rRuntime))
            break;
        const EScriptFlow eFlow = eExecBlock(m_aBody, rRuntime);
        // Exit Do ends just this loop. Other flows, such as an Exit For meant for a loop around
        // it, are handed outward.
        if (eFlow == EScriptFlow::ExitDo)
            break;
        if (eFlow != EScriptFlow::Normal)
            return eFlow;
        rRuntime.vTick();
        if (m_pclCondition && m_fTestAfter && !fContinue(rRuntime))
            break;
    }
    return EScriptFlow::Normal;
}

void CScriptDoStmt::vResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclCondition, rResolver);
    vResolveBlock(m_aBody, rResolver);
}

// --- arrays ---

EScriptFlow CScriptDimStmt::eExec(CScriptRuntime& rRuntime) const
{
    for (const CItem& r : m_aItems) {
        CScriptValue* pcl = pclTargetRef(rRuntime, *r.m_pclTarget);
        if (pcl->fIsArray())
            continue;
        auto* pclArray = new CScriptArray(r.m_aUpper);
        // The mark decides what may happen later: a fixed array is refused by ReDim with error 10
        // and has its elements reset by Erase, while one from Dim a() can be given new bounds.
        pclArray->vSetFixed(!r.m_fDynamic);
        pcl->vSetArray(pclArray);
    }
    return EScriptFlow::Normal;
}

void CScriptDimStmt::vResolve(CScriptResolver& rResolver)
{
    for (CItem& r : m_aItems)
        vResolveTarget(r.m_pclTarget, rResolver);
}

EScriptFlow CScriptReDimStmt::eExec(CScriptRuntime& rRuntime) const
{
    // A fixed or locked array is refused before the new bounds are converted,
    // as the language does: ReDim a("abc") of a fixed array is 10, not the
    // conversion's 13. ReDim Preserve converts its bounds first: there a bound
    // that is no number is the conversion's error. The bounds may change the
    // variable, so it is looked up again after them. (A locked array also has
    // the lock's reference: it must not count as shared.)
    const auto vRefuseFixed = [](const CScriptValue* pcl) {
        if (pcl->fIsArray() && (pcl->pclArray()->fLocked() || pcl->pclArray()->fFixed()))
            throw CScriptError(10);
    };
    // Items are handled one after the other, so when a later one fails, the earlier ones already
    // have their new bounds.
    for (const CItem& r : m_aItems) {
        if (!m_fPreserve)
            vRefuseFixed(pclTargetRef(rRuntime, *r.m_pclTarget));
        const std::vector<int32_t> aUpper = aBounds(rRuntime, r.m_aBounds);
        CScriptValue* pcl = pclTargetRef(rRuntime, *r.m_pclTarget);
        vRefuseFixed(pcl);
        if (pcl->fIsArray()) {
            // Redimensioning a shared array would change the bounds for the other values that
            // share it, so this variable first gets its own.
            ScriptValues::vOwnArray(*pcl);
            pcl->pclArray()->vRedim(aUpper, m_fPreserve);
        } else {
            pcl->vSetArray(new CScriptArray(aUpper));
        }
    }
    return EScriptFlow::Normal;
}

void CScriptReDimStmt::vResolve(CScriptResolver& rResolver)
{
    for (CItem& r : m_aItems) {
        vResolveExprs(r.m_aBounds, rResolver);
        vResolveTarget(r.m_pclTarget, rResolver);
    }
}

EScriptFlow CScriptEraseStmt::eExec(CScriptRuntime& rRuntime) const
{
    CScriptValue* pcl = pclTargetRef(rRuntime, *m_pclTarget);
    if (!pcl->fIsArray())
        throw CScriptError(13);
    if (pcl->pclArray()->fLocked())
        throw CScriptError(10);
    // A fixed array keeps its bounds and loses its element values; it is made unshared first so
    // that other holders keep theirs. A dynamic one is replaced by a new array without bounds,
    // which leaves other holders untouched without a copy.
    if (pcl->pclArray()->fFixed()) {
        ScriptValues::vOwnArray(*pcl);
        pcl->pclArray()->vResetElements();
    } else {
        pcl->vSetArray(new CScriptArray());
    }
    return EScriptFlow::Normal;
}

void CScriptEraseStmt::vResolve(CScriptResolver& rResolver)
{
    vResolveTarget(m_pclTarget, rResolver);
}

// --- the rest ---

EScriptFlow CScriptOnErrorStmt::eExec(CScriptRuntime& rRuntime) const
{
    // The setting belongs to the current frame, so a called procedure has its own. Both forms of
    // the statement clear Err, so a script must read the error number before running either.
    rRuntime.rFrame().m_fResumeNext = m_fResumeNext;
    rRuntime.rErr().vClear();
    return EScriptFlow::Normal;
}

EScriptFlow CScriptWithStmt::eExec(CScriptRuntime& rRuntime) const
{
    CScriptValue& rSlot = *rRuntime.ppSlots()[m_iSlot];
    try {
        m_pclObject->vEval(rRuntime, rSlot);
        if (!rSlot.fIsObject())
            throw CScriptError(424);
    } catch (CScriptError& rError) {
        // Trapped, the body runs without an object.
        rSlot.vClear();
        vTrapHeader(rRuntime, rError, *this);
    }
    EScriptFlow eFlow;
    try {
        eFlow = eExecBlock(m_aBody, rRuntime);
    } catch (...) {
        // The slot is cleared on both ways out, so the object is not held until the whole frame is
        // released. Exit statements come back as a flow and take the normal way below.
        rRuntime.ppSlots()[m_iSlot]->vClear();
        throw;
    }
    rRuntime.ppSlots()[m_iSlot]->vClear();
    return eFlow;
}

void CScriptWithStmt::vResolve(CScriptResolver& rResolver)
{
    // The object is resolved before its slot is pushed, so in a nested With .Child the leading dot
    // still refers to the outer With.
    vResolveExpr(m_pclObject, rResolver);
    m_iSlot = rResolver.iNewHiddenSlot();
    rResolver.vPushWith(m_iSlot);
    vResolveBlock(m_aBody, rResolver);
    rResolver.vPopWith();
}

EScriptFlow CScriptRandomizeStmt::eExec(CScriptRuntime& rRuntime) const
{
    if (m_pclSeed) {
        CScriptValue cl;
        m_pclSeed->vEval(rRuntime, cl);
        vScriptRandomize(rRuntime, &cl);
    } else {
        // Null stands for Randomize without an argument; a seed that evaluates to Empty is still
        // passed as a value.
        vScriptRandomize(rRuntime, nullptr);
    }
    return EScriptFlow::Normal;
}

void CScriptRandomizeStmt::vResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclSeed, rResolver);
}

EScriptFlow CScriptResultStmt::eExec(CScriptRuntime& rRuntime) const
{
    m_pclValue->vEval(rRuntime, *rRuntime.ppSlots()[m_iSlot]);
    return EScriptFlow::Normal;
}

void CScriptResultStmt::vResolve(CScriptResolver& rResolver)
{
    vResolveExpr(m_pclValue, rResolver);
    m_iSlot = rResolver.iNewHiddenSlot();
    // Recording the slot in the procedure lets the result be found after the code has run. The
    // procedure has room for one such slot, so a second statement of this kind would replace the
    // first.
    rResolver.rProcedure().m_iResultSlot = m_iSlot;
}
