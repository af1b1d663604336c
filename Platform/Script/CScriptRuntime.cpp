// Procedure calls, frames, the depth and time limits, and trapped errors.
#include "Platform/Script/CScriptRuntime.h"

#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptProcedure.h"
#include "Platform/Script/CScriptUnit.h"

#include <pthread.h>

#include <cstddef>

namespace {

// Leave this much of the C stack unused whatever the depth count says.
constexpr size_t g_uStackMargin = 512 * 1024;

// The lowest address of the calling thread's stack, asked once per thread:
// for the main thread the answer is read from the process's memory map,
// which costs far more than a short script run.
const char* pStackLowest()
{
    thread_local const char* const s_pLowest = [] {
        pthread_attr_t clAttr;
        if (pthread_getattr_np(pthread_self(), &clAttr) != 0)
            return static_cast<const char*>(nullptr);
        void* pAddr = nullptr;
        size_t uSize = 0;
        pthread_attr_getstack(&clAttr, &pAddr, &uSize);
        pthread_attr_destroy(&clAttr);
        return static_cast<const char*>(pAddr);
    }();
    return s_pLowest;
}

size_t uStackLeft(const char* pHere)
{
    const char* const pLowest = pStackLowest();
    if (!pLowest)
        return 4 * 1024 * 1024;
    const size_t uLeft = size_t(pHere - pLowest);
    return uLeft > g_uStackMargin ? uLeft - g_uStackMargin : 0;
}

} // namespace

CScriptRuntime::CScriptRuntime(CScriptEngine& rEngine) : m_rEngine(rEngine) {}

void CScriptRuntime::vStartClock(long lTimeoutMs)
{
    if (m_iDepth == 0) {
        char cHere = 0;
        m_pStackBase = &cHere;
        m_uStackBudget = uStackLeft(&cHere);
        m_fDeadline = lTimeoutMs >= 0;
        if (m_fDeadline)
            m_tDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lTimeoutMs);
    }
}

void CScriptRuntime::vCheckTime()
{
    if (m_fDeadline && std::chrono::steady_clock::now() > m_tDeadline) {
        CScriptError clError(g_lScriptTimeoutError);
        clError.vSetTrappable(false);
        throw clError;
    }
}

void CScriptRuntime::vEnter()
{
    char cHere = 0;
    // The base was taken a little deeper than the first frames, so the distance may be negative.
    if (m_iDepth >= s_iMaxDepth || (m_pStackBase && m_pStackBase - &cHere > std::ptrdiff_t(m_uStackBudget)))
        throw CScriptError(28);
    vTick();
}

void CScriptRuntime::vRunFrame(const CScriptProcedure& rProcedure, CScriptInstance* pclMe, CScriptValue* pValues,
                               CScriptValue** ppSlots, CScriptValue* pResult, CScriptFrameLocals* pclLocals)
{
    (void)pValues;
    vEnter();
    CScriptFrame clFrame;
    clFrame.m_ppSlots = ppSlots;
    clFrame.m_pclMe = pclMe;
    clFrame.m_pclProcedure = &rProcedure;
    clFrame.m_pclLocals = pclLocals;
    CScriptFrame* pclPrevious = m_pFrame;
    m_pFrame = &clFrame;
    m_ppSlots = ppSlots;
    ++m_iDepth;
    EScriptFlow eFlow;
    try {
        eFlow = eExecBlock(rProcedure.m_aBody, *this);
    } catch (...) {
        m_pFrame = pclPrevious;
        m_ppSlots = pclPrevious->m_ppSlots;
        --m_iDepth;
        throw;
    }
    m_pFrame = pclPrevious;
    m_ppSlots = pclPrevious->m_ppSlots;
    --m_iDepth;
    // Exit Sub, Exit Function or Exit Property under the procedure's own On
    // Error Resume Next clears Err; a procedure that runs to its end leaves
    // the error it trapped for its caller to see.
    if (eFlow == EScriptFlow::ExitProc && clFrame.m_fResumeNext)
        m_clErr.vClear();
    if (pResult) {
        if (rProcedure.m_iResultSlot >= 0)
            *pResult = std::move(*ppSlots[rProcedure.m_iResultSlot]);
        else
            pResult->vClear();
    }
}

void CScriptRuntime::vCall(const CScriptProcedure& rProcedure, CScriptInstance* pclMe, CScriptArgs& rArgs,
                           CScriptValue* pResult)
{
    const int iParams = int(rProcedure.m_aParams.size());
    if (rArgs.iCount() != iParams)
        throw CScriptError(450, rProcedure.m_clStrName);
    CScriptFrameAlloc clFrame(*this, size_t(rProcedure.m_iSlotCount));
    for (int i = 0; i < iParams; ++i) {
        if (rProcedure.m_aParams[size_t(i)].m_fByVal) {
            clFrame.m_pValues[i] = rArgs[i];
            ScriptValues::vOwnArray(clFrame.m_pValues[i]);
        } else {
            clFrame.m_ppSlots[i] = rArgs.ppData()[i];
        }
    }
    vRunFrame(rProcedure, pclMe, clFrame.m_pValues, clFrame.m_ppSlots, pResult);
}

void CScriptRuntime::vRunTopLevel(const CScriptProcedure& rProcedure)
{
    CScriptFrameAlloc clFrame(*this, size_t(rProcedure.m_iSlotCount));
    vRunFrame(rProcedure, nullptr, clFrame.m_pValues, clFrame.m_ppSlots, nullptr);
}

void CScriptRuntime::vRunInCurrentScope(const CScriptProcedure& rProcedure, CScriptValue* pResult)
{
    CScriptFrame& rOuter = *m_pFrame;
    const int iOuter = rOuter.m_pclProcedure ? rOuter.m_pclProcedure->m_iSlotCount : 0;
    CScriptFrameAlloc clFrame(*this, size_t(std::max(rProcedure.m_iSlotCount, iOuter)));
    for (int i = 0; i < iOuter; ++i)
        clFrame.m_ppSlots[i] = rOuter.m_ppSlots[i];
    const bool fResume = rOuter.m_fResumeNext;
    vRunFrame(rProcedure, rOuter.m_pclMe, clFrame.m_pValues, clFrame.m_ppSlots, pResult, &rFrameLocals());
    rOuter.m_fResumeNext = fResume;
}

bool CScriptRuntime::fInProcedureScope() const
{
    return m_pFrame->m_pclLocals
        || (m_pFrame->m_pclProcedure && !m_pFrame->m_pclProcedure->m_clStrName.isEmpty());
}

CScriptFrameLocals& CScriptRuntime::rFrameLocals()
{
    if (!m_pFrame->m_pclLocals) {
        m_pFrame->m_pclOwnLocals = std::make_unique<CScriptFrameLocals>();
        m_pFrame->m_pclLocals = m_pFrame->m_pclOwnLocals.get();
    }
    return *m_pFrame->m_pclLocals;
}

void CScriptRuntime::vTrap(const CScriptError& rError)
{
    m_clErr.m_lNumber = rError.lNumber();
    m_clErr.m_clStrDescription = rError.cStrTrappedDescription();
    m_clErr.m_clStrSource = rError.cStrSource();
    m_clErr.m_clStrHelpFile.clear();
    m_clErr.m_lHelpContext = 0;
}

void CScriptRuntime::vPlace(CScriptError& rError, int iLine, int iColumn) const
{
    if (rError.fHasPosition())
        return;
    rError.vSetPosition(iLine, iColumn);
    if (m_pFrame->m_pclProcedure && m_pFrame->m_pclProcedure->m_pclUnit)
        rError.vSetLineText(m_pFrame->m_pclProcedure->m_pclUnit->cStrLine(iLine));
}

void CScriptFrameAlloc::vUnlockAll()
{
    // A locked array also holds a reference, so it outlives a reassigned variable.
    for (int i = 0; i < m_iLocked; ++i) {
        m_apLocked[i]->vUnlock();
        m_apLocked[i]->vRelease();
    }
    for (CScriptArray* p : m_aMoreLocked) {
        p->vUnlock();
        p->vRelease();
    }
}

void CScriptFrameAlloc::vLock(CScriptArray* pclArray)
{
    pclArray->vLock();
    pclArray->vAddRef();
    if (m_iLocked < 4)
        m_apLocked[m_iLocked++] = pclArray;
    else
        m_aMoreLocked.push_back(pclArray);
}

namespace ScriptValues {

void vOwnSharedArray(CScriptValue& rValue)
{
    if (rValue.pclArray()->iRefCount() > 1)
        rValue.vSetArray(rValue.pclArray()->pclClone());
}

} // namespace ScriptValues
