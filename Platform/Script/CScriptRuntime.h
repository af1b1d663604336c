// The state of a running script: the current frame, the frame stack, the
// call depth (error 28 past the limit, checked before the C stack could run
// out), the time-out clock, and the Err object's values. Procedure calls go
// through here.
#pragma once

#include "Platform/Script/CScriptArgs.h"
#include "Platform/Script/CScriptStack.h"

#include <QString>

#include <chrono>
#include <memory>
#include <unordered_map>

class CScriptEngine;
class CScriptError;
class CScriptInstance;
class CScriptUnit;
struct CScriptProcedure;

// The variables that Execute code declares in a procedure (Dim, or a first
// assignment): local to that call of the procedure, by lower-case name.
class CScriptFrameLocals {
public:
    CScriptValue* pclFind(const QString& clStrLower)
    {
        const auto it = m_hValues.find(clStrLower);
        return it == m_hValues.end() ? nullptr : &it->second;
    }
    // The variable, created Empty if it does not exist yet (values never move).
    CScriptValue& rAdd(const QString& clStrLower) { return m_hValues[clStrLower]; }

private:
    std::unordered_map<QString, CScriptValue> m_hValues;
};

struct CScriptFrame {
    CScriptValue** m_ppSlots = nullptr;
    CScriptInstance* m_pclMe = nullptr;
    const CScriptProcedure* m_pclProcedure = nullptr;
    bool m_fResumeNext = false;
    // The procedure's Execute variables; Execute frames share their procedure's.
    CScriptFrameLocals* m_pclLocals = nullptr;
    std::unique_ptr<CScriptFrameLocals> m_pclOwnLocals;
};

struct CScriptErrState {
    long m_lNumber = 0;
    QString m_clStrDescription;
    QString m_clStrSource;
    QString m_clStrHelpFile;
    long m_lHelpContext = 0;
    void vClear() { *this = CScriptErrState(); }
};

class CScriptRuntime {
public:
    explicit CScriptRuntime(CScriptEngine& rEngine);

    CScriptEngine& rEngine() const { return m_rEngine; }
    CScriptFrame& rFrame() const { return *m_pFrame; }
    // The slots of the current frame (kept beside the frame: the hottest load of all).
    CScriptValue** ppSlots() const { return m_ppSlots; }
    CScriptStack& rStack() { return m_clStack; }
    CScriptErrState& rErr() { return m_clErr; }

    // Counts loop ends and calls; looks at the clock every few hundred.
    void vTick()
    {
        if ((++m_uTicks & 255u) == 0)
            vCheckTime();
    }
    // Starts the clock of a run; iTimeoutMs < 0 means no limit.
    void vStartClock(long lTimeoutMs);
    void vCheckTime();

    // Calls a procedure with arguments already evaluated.
    void vCall(const CScriptProcedure& rProcedure, CScriptInstance* pclMe, CScriptArgs& rArgs, CScriptValue* pResult);
    // Runs a procedure whose frame the caller has filled (parameters in place).
    void vRunFrame(const CScriptProcedure& rProcedure, CScriptInstance* pclMe, CScriptValue* pValues,
                   CScriptValue** ppSlots, CScriptValue* pResult, CScriptFrameLocals* pclLocals = nullptr);
    // Runs top-level code in a frame of its own.
    void vRunTopLevel(const CScriptProcedure& rProcedure);
    // Runs code compiled into the current frame's scope (Execute inside a procedure).
    void vRunInCurrentScope(const CScriptProcedure& rProcedure, CScriptValue* pResult);
    // Whether Execute and Eval here see a procedure's scope (else the global one).
    bool fInProcedureScope() const;
    // The current procedure's Execute variables, made on first use.
    CScriptFrameLocals& rFrameLocals();

    // Records a trapped error in Err.
    void vTrap(const CScriptError& rError);
    // Fills in where an error happened, unless it already knows.
    void vPlace(CScriptError& rError, int iLine, int iColumn) const;

    // The generator state of Rnd and Randomize.
    uint32_t& rRandomState() { return m_uRandom; }
    float& rLastRandom() { return m_fLastRandom; }

    // Deepest nesting of procedure calls.
    static constexpr int s_iMaxDepth = 1200;

private:
    friend class CScriptFrameScope;
    void vEnter();

    CScriptEngine& m_rEngine;
    CScriptFrame m_clRootFrame;
    CScriptFrame* m_pFrame = &m_clRootFrame;
    CScriptValue** m_ppSlots = nullptr;
    CScriptStack m_clStack;
    CScriptErrState m_clErr;
    int m_iDepth = 0;
    unsigned m_uTicks = 0;
    bool m_fDeadline = false;
    std::chrono::steady_clock::time_point m_tDeadline;
    uint32_t m_uRandom = 0x50000;
    float m_fLastRandom = 0;
    const char* m_pStackBase = nullptr;
    size_t m_uStackBudget = 0;
};

// A procedure frame's values on the stack for the life of one call, and the
// arrays locked because one of their elements is passed by reference.
class CScriptFrameAlloc {
public:
    CScriptFrameAlloc(CScriptRuntime& rRuntime, size_t uCount)
        : m_rStack(rRuntime.rStack()), m_clMark(m_rStack.clMark()), m_uCount(uCount)
    {
        m_rStack.vAlloc(uCount, m_pValues, m_ppSlots);
    }
    ~CScriptFrameAlloc()
    {
        if (m_iLocked)
            vUnlockAll();
        m_rStack.vRelease(m_clMark, m_pValues, m_uCount);
    }
    CScriptFrameAlloc(const CScriptFrameAlloc&) = delete;
    CScriptFrameAlloc& operator=(const CScriptFrameAlloc&) = delete;

    void vLock(CScriptArray* pclArray);

    CScriptValue* m_pValues = nullptr;
    CScriptValue** m_ppSlots = nullptr;

private:
    void vUnlockAll();

    CScriptStack& m_rStack;
    CScriptStack::CMark m_clMark;
    size_t m_uCount;
    CScriptArray* m_apLocked[4]; // the first m_iLocked are set
    int m_iLocked = 0;
    std::vector<CScriptArray*> m_aMoreLocked;
};

namespace ScriptValues {
void vOwnSharedArray(CScriptValue& rValue);
// Gives the value an array of its own when its array is shared (value semantics of arrays).
inline void vOwnArray(CScriptValue& rValue)
{
    if (rValue.fIsArray())
        vOwnSharedArray(rValue);
}
}
