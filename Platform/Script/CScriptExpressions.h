// The expression nodes. The parser's nodes carry names (CScriptNameExpr,
// CScriptCallExpr); resolution turns them into bound nodes: local slots,
// global variables (held by address), fields of Me, procedure calls,
// built-in calls, or, for names that only a later piece of code defines,
// dynamic look-ups that bind on first use.
#pragma once

#include "Platform/Script/CScriptNode.h"
#include "Platform/Script/CScriptArgs.h"
#include "Platform/Script/ScriptOperators.h"

#include <QString>

#include <memory>

class CScriptClass;
class CScriptObject;
struct CScriptBuiltin;
struct CScriptProcedure;

// The evaluated arguments of one call: variables by reference, the rest as temporaries.
class CScriptArgPack {
public:
    // iExtra reserves slots after the arguments (the assigned value of a property assignment).
    CScriptArgPack(CScriptRuntime& rRuntime, const CScriptExprList& aArgs, int iExtra = 0);
    ~CScriptArgPack();
    CScriptArgPack(const CScriptArgPack&) = delete;
    CScriptArgPack& operator=(const CScriptArgPack&) = delete;

    CScriptArgs clArgs() const { return CScriptArgs(m_ppArgs, m_iCount, m_uByRef); }
    CScriptValue& rExtra(int i) { return *m_ppArgs[m_iCount - m_iExtra + i]; }

private:
    static constexpr int s_iInline = 6;
    CScriptValue m_aTemps[s_iInline];
    CScriptValue* m_apArgs[s_iInline];
    std::vector<CScriptValue> m_aMoreTemps;
    std::vector<CScriptValue*> m_aMorePtrs;
    std::vector<CScriptArray*> m_aLocked;
    CScriptValue** m_ppArgs = m_apArgs;
    int m_iCount = 0;
    int m_iExtra = 0;
    uint64_t m_uByRef = 0;
};

class CScriptLiteralExpr : public CScriptExpr {
public:
    CScriptLiteralExpr(int iLine, int iColumn, CScriptValue clValue) : CScriptExpr(iLine, iColumn), m_clValue(std::move(clValue)) {}
    void vEval(CScriptRuntime&, CScriptValue& rOut) const override { rOut = m_clValue; }
    const CScriptValue* pclPeek(CScriptRuntime&, CScriptValue&) const override { return &m_clValue; }
    bool fSimple() const override { return true; }
    PScriptExpr pclResolve(CScriptResolver&) override { return nullptr; }
    const CScriptValue* pclConstant() const override { return &m_clValue; }

private:
    CScriptValue m_clValue;
};

// A name as written, before resolution.
class CScriptNameExpr : public CScriptExpr {
public:
    CScriptNameExpr(int iLine, int iColumn, QString clStrName) : CScriptExpr(iLine, iColumn), m_clStrName(std::move(clStrName)) {}
    void vEval(CScriptRuntime&, CScriptValue&) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;
    // Resolution as the target of an assignment or For.
    PScriptExpr pclResolveTarget(CScriptResolver& rResolver);
    const QString& cStrName() const { return m_clStrName; }

private:
    QString m_clStrName;
};

// A name followed by an argument list, before resolution: a call or an index.
class CScriptCallExpr : public CScriptExpr {
public:
    CScriptCallExpr(int iLine, int iColumn, QString clStrName, CScriptExprList aArgs)
        : CScriptExpr(iLine, iColumn), m_clStrName(std::move(clStrName)), m_aArgs(std::move(aArgs)) {}
    void vEval(CScriptRuntime&, CScriptValue&) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;
    PScriptExpr pclResolveTarget(CScriptResolver& rResolver);
    CScriptExprList& rArgs() { return m_aArgs; }

private:
    QString m_clStrName;
    CScriptExprList m_aArgs;
};

// A local variable or parameter: a slot of the current frame.
class CScriptLocalExpr : public CScriptExpr {
public:
    CScriptLocalExpr(int iLine, int iColumn, int iSlot) : CScriptExpr(iLine, iColumn), m_iSlot(iSlot) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    const CScriptValue* pclPeek(CScriptRuntime& rRuntime, CScriptValue&) const override;
    bool fSimple() const override { return true; }
    CScriptValue* pclRef(CScriptRuntime& rRuntime, CScriptArray*&) const override;
    bool fRefable() const override { return true; }
    void vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const override;
    void vExecAsStatement(CScriptRuntime& rRuntime) const override;
    PScriptExpr pclResolve(CScriptResolver&) override { return nullptr; }
    int iSlot() const { return m_iSlot; }

private:
    int m_iSlot;
};

// A global variable, held by address (global storage never moves).
class CScriptGlobalExpr : public CScriptExpr {
public:
    CScriptGlobalExpr(int iLine, int iColumn, CScriptValue* pclValue, QString clStrName, bool fConstant)
        : CScriptExpr(iLine, iColumn), m_pclValue(pclValue), m_clStrName(std::move(clStrName)), m_fConstant(fConstant) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    const CScriptValue* pclPeek(CScriptRuntime&, CScriptValue&) const override { return m_pclValue; }
    bool fSimple() const override { return true; }
    CScriptValue* pclRef(CScriptRuntime& rRuntime, CScriptArray*&) const override;
    bool fRefable() const override { return !m_fConstant; }
    void vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const override;
    void vExecAsStatement(CScriptRuntime& rRuntime) const override;
    PScriptExpr pclResolve(CScriptResolver&) override { return nullptr; }
    CScriptValue* pclValue() const { return m_pclValue; }

private:
    CScriptValue* m_pclValue;
    QString m_clStrName;
    bool m_fConstant;
};

// A field of the instance whose method runs (Me).
class CScriptFieldExpr : public CScriptExpr {
public:
    CScriptFieldExpr(int iLine, int iColumn, int iField) : CScriptExpr(iLine, iColumn), m_iField(iField) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    const CScriptValue* pclPeek(CScriptRuntime& rRuntime, CScriptValue&) const override;
    bool fSimple() const override { return true; }
    CScriptValue* pclRef(CScriptRuntime& rRuntime, CScriptArray*&) const override;
    bool fRefable() const override { return true; }
    void vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const override;
    PScriptExpr pclResolve(CScriptResolver&) override { return nullptr; }
    int iField() const { return m_iField; }

private:
    int m_iField;
};

// A name no code defined when it was compiled: a variable that Execute code
// made in the running procedure, else bound at its first use to a global (or
// procedure) of that name; otherwise, in a procedure, to an implicit local
// (for Execute code in a procedure: a variable of that call); under Option
// Explicit an unknown name raises 500.
class CScriptDynamicExpr : public CScriptExpr {
public:
    CScriptDynamicExpr(int iLine, int iColumn, QString clStrName, CScriptExprList aArgs, bool fHasArgs,
                       int iImplicitSlot, bool fExplicit, bool fFrameLocal = false)
        : CScriptExpr(iLine, iColumn), m_clStrName(std::move(clStrName)), m_clStrLower(m_clStrName.toLower()),
          m_aArgs(std::move(aArgs)), m_fHasArgs(fHasArgs), m_iImplicitSlot(iImplicitSlot), m_fExplicit(fExplicit),
          m_fFrameLocal(fFrameLocal) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    CScriptValue* pclRef(CScriptRuntime& rRuntime, CScriptArray*& rpLocked) const override;
    bool fRefable() const override { return true; }
    void vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const override;
    void vExecAsStatement(CScriptRuntime& rRuntime) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;

private:
    // The variable of that name now, creating an implicit one for assignment; null for a procedure.
    CScriptValue* pclVariable(CScriptRuntime& rRuntime, bool fCreate) const;
    // The variable that Execute code made in the running procedure, if any.
    CScriptValue* pclFrameLocal(CScriptRuntime& rRuntime) const;
    void vCall(CScriptRuntime& rRuntime, CScriptValue* pResult) const;

    QString m_clStrName;
    QString m_clStrLower;
    CScriptExprList m_aArgs;
    bool m_fHasArgs;
    int m_iImplicitSlot;
    bool m_fExplicit;
    bool m_fFrameLocal;
    mutable CScriptValue* m_pclCached = nullptr;
    // The engine generation in which the name was found to be an implicit local.
    mutable unsigned m_uImplicitGeneration = 0;
};

// An index into an array value, or a call of an object's default member.
class CScriptIndexExpr : public CScriptExpr {
public:
    CScriptIndexExpr(int iLine, int iColumn, PScriptExpr pclTarget, CScriptExprList aArgs)
        : CScriptExpr(iLine, iColumn), m_pclTarget(std::move(pclTarget)), m_aArgs(std::move(aArgs)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    const CScriptValue* pclPeek(CScriptRuntime& rRuntime, CScriptValue& rTemp) const override;

    CScriptValue* pclRef(CScriptRuntime& rRuntime, CScriptArray*& rpLocked) const override;
    bool fRefable() const override { return m_pclTarget->fRefable(); }
    void vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const override;
    void vExecAsStatement(CScriptRuntime& rRuntime) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;
    PScriptExpr& rTarget() { return m_pclTarget; }
    CScriptExprList& rArgs() { return m_aArgs; }
    // The element of a one-dimensional array held by a variable, or null.
    const CScriptValue* pclDirect(CScriptRuntime& rRuntime) const;
    bool fDirect() const { return m_fDirect; }
    // Whether the one index is a local (reading the element twice has no side effect).
    bool fLocalIndex() const { return m_iIndexSlot >= 0; }
    // Decides the direct paths once the target and arguments are bound.
    void vPrepare();

private:
    // pclDirect when the target or the index must be evaluated.
    const CScriptValue* pclDirectEvaluated(CScriptRuntime& rRuntime) const;

    PScriptExpr m_pclTarget;
    CScriptExprList m_aArgs;
    // One index into a variable: elements are read in place.
    bool m_fDirect = false;
    // Local slots of the variable and of the index, when they are locals (-1 otherwise).
    int m_iTargetSlot = -1;
    int m_iIndexSlot = -1;
};

// A member of an object: obj.Name or obj.Name(args); a null object means the With object.
class CScriptMemberExpr : public CScriptExpr {
public:
    CScriptMemberExpr(int iLine, int iColumn, PScriptExpr pclObject, QString clStrName, CScriptExprList aArgs)
        : CScriptExpr(iLine, iColumn), m_pclObject(std::move(pclObject)), m_clStrName(std::move(clStrName)),
          m_aArgs(std::move(aArgs)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    void vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const override;
    void vExecAsStatement(CScriptRuntime& rRuntime) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;
    CScriptExprList& rArgs() { return m_aArgs; }
    bool fHasArgs() const { return m_fHasArgs; }
    void vSetArgs(CScriptExprList aArgs) { m_aArgs = std::move(aArgs); m_fHasArgs = true; }

private:
    CScriptObject* pclTarget(CScriptRuntime& rRuntime, CScriptValue& rHolder, int& rMember) const;
    void vInvoke(CScriptRuntime& rRuntime, EScriptInvoke eKind, CScriptValue* pValue, CScriptValue& rOut) const;

    PScriptExpr m_pclObject;
    QString m_clStrName;
    CScriptExprList m_aArgs;
    bool m_fHasArgs = false;
    mutable const void* m_pvCacheKey = nullptr;
    mutable int m_iCacheMember = -1;
};

// A call of a global procedure known at resolution.
class CScriptProcCallExpr : public CScriptExpr {
public:
    // The arguments are bound already (the resolver makes this node).
    CScriptProcCallExpr(int iLine, int iColumn, const CScriptProcedure* pclProcedure, CScriptExprList aArgs);
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    void vExecAsStatement(CScriptRuntime& rRuntime) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;

private:
    void vCall(CScriptRuntime& rRuntime, CScriptValue* pResult) const;
    // Notes for each bound argument how it is passed.
    void vPrepareArgs();

    // How one argument reaches the callee's frame, decided once from the
    // argument and its parameter.
    enum class EPass : uint8_t {
        LocalByRef,    // a local variable: its slot
        LocalByVal,    // a local variable: a copy
        VariableByRef, // any other variable (or array element): its address
        Value,         // an expression: its value
        ValueByVal,    // an expression for a ByVal parameter: its value, arrays unshared
    };
    struct CArgPass {
        EPass m_ePass;
        int m_iSlot; // for the Local kinds
    };

    const CScriptProcedure* m_pclProcedure;
    CScriptExprList m_aArgs;
    std::vector<CArgPass> m_aPasses;
};

// A member of Me called or read by its bare name inside a class.
class CScriptMeCallExpr : public CScriptExpr {
public:
    CScriptMeCallExpr(int iLine, int iColumn, int iMember, CScriptExprList aArgs)
        : CScriptExpr(iLine, iColumn), m_iMember(iMember), m_aArgs(std::move(aArgs)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    void vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const override;
    void vExecAsStatement(CScriptRuntime& rRuntime) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;

private:
    int m_iMember;
    CScriptExprList m_aArgs;
};

class CScriptBuiltinExpr : public CScriptExpr {
public:
    CScriptBuiltinExpr(int iLine, int iColumn, const CScriptBuiltin* pclBuiltin, CScriptExprList aArgs)
        : CScriptExpr(iLine, iColumn), m_pclBuiltin(pclBuiltin), m_aArgs(std::move(aArgs)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;

private:
    const CScriptBuiltin* m_pclBuiltin;
    CScriptExprList m_aArgs;
};

class CScriptUnaryExpr : public CScriptExpr {
public:
    enum class EOp { Negate, Not, Plus };
    CScriptUnaryExpr(int iLine, int iColumn, EOp eOp, PScriptExpr pclOperand)
        : CScriptExpr(iLine, iColumn), m_eOp(eOp), m_pclOperand(std::move(pclOperand)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;

private:
    EOp m_eOp;
    PScriptExpr m_pclOperand;
};

class CScriptBinaryExpr final : public CScriptExpr {
public:
    CScriptBinaryExpr(int iLine, int iColumn, EScriptBinary eOp, PScriptExpr pclLeft, PScriptExpr pclRight)
        : CScriptExpr(iLine, iColumn), m_eOp(eOp), m_pclLeft(std::move(pclLeft)), m_pclRight(std::move(pclRight)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const final;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;
    EScriptBinary eOp() const { return m_eOp; }
    CScriptExpr* pclLeft() const { return m_pclLeft.get(); }
    CScriptExpr* pclRight() const { return m_pclRight.get(); }
    // The operands of a chain of & whose first operand is leftmost.
    void vCollectConcat(std::vector<CScriptExpr*>& aOut) const;

private:
    EScriptBinary m_eOp;
    PScriptExpr m_pclLeft;
    PScriptExpr m_pclRight;
    bool m_fPeekLeft = false;
    // Operands read without a virtual call: local slots, a literal.
    int m_iLeftSlot = -1;
    int m_iRightSlot = -1;
    const CScriptValue* m_pclRightConstant = nullptr;
    // Operands that are operators themselves, evaluated by a direct call (a * 2 + b - 1).
    const CScriptBinaryExpr* m_pclLeftBinary = nullptr;
    const CScriptBinaryExpr* m_pclRightBinary = nullptr;
    // i * 2, n - 1, t Mod 7: a whole literal on the right (Long-sized, not 0 or -1).
    bool m_fRightWhole = false;
    bool m_fRightInteger = false;
    int32_t m_lRight = 0;
};

class CScriptCompareExpr : public CScriptExpr {
public:
    CScriptCompareExpr(int iLine, int iColumn, EScriptCompare eOp, PScriptExpr pclLeft, PScriptExpr pclRight)
        : CScriptExpr(iLine, iColumn), m_eOp(eOp), m_pclLeft(std::move(pclLeft)), m_pclRight(std::move(pclRight)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    bool fTest(CScriptRuntime& rRuntime) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;

private:
    // Sets rOut to the result (Boolean or Null) and returns whether it is True.
    bool fCompare(CScriptRuntime& rRuntime, CScriptValue& rOut) const;

    EScriptCompare m_eOp;
    PScriptExpr m_pclLeft;
    PScriptExpr m_pclRight;
    bool m_fBothVariables = false;
    bool m_fPeekLeft = false;
    // Operands read without a virtual call: local slots, an array element, a literal.
    int m_iLeftSlot = -1;
    int m_iRightSlot = -1;
    const CScriptIndexExpr* m_pclLeftIndex = nullptr;
    const CScriptValue* m_pclRightConstant = nullptr;
};

class CScriptIsExpr : public CScriptExpr {
public:
    CScriptIsExpr(int iLine, int iColumn, PScriptExpr pclLeft, PScriptExpr pclRight)
        : CScriptExpr(iLine, iColumn), m_pclLeft(std::move(pclLeft)), m_pclRight(std::move(pclRight)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;

private:
    PScriptExpr m_pclLeft;
    PScriptExpr m_pclRight;
};

// An operand in parentheses: its value, never its variable (so it goes by
// value; an array as a copy of its own).
class CScriptParenExpr : public CScriptExpr {
public:
    CScriptParenExpr(int iLine, int iColumn, PScriptExpr pclInner) : CScriptExpr(iLine, iColumn), m_pclInner(std::move(pclInner)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;
    const CScriptValue* pclConstant() const override { return m_pclInner->pclConstant(); }
    PScriptExpr& rInner() { return m_pclInner; }

private:
    PScriptExpr m_pclInner;
};

class CScriptNewExpr : public CScriptExpr {
public:
    CScriptNewExpr(int iLine, int iColumn, QString clStrClass) : CScriptExpr(iLine, iColumn), m_clStrClass(std::move(clStrClass)) {}
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    PScriptExpr pclResolve(CScriptResolver&) override { return nullptr; }

private:
    QString m_clStrClass;
};

// The object of ".Name" outside any With: using it is a run-time error (505).
class CScriptUnqualifiedExpr : public CScriptExpr {
public:
    using CScriptExpr::CScriptExpr;
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    PScriptExpr pclResolve(CScriptResolver&) override { return nullptr; }
};

class CScriptMeExpr : public CScriptExpr {
public:
    using CScriptExpr::CScriptExpr;
    void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const override;
    PScriptExpr pclResolve(CScriptResolver& rResolver) override;
};

// Index values of an argument list (rounded to whole numbers).
void vScriptIndexes(CScriptRuntime& rRuntime, const CScriptExprList& aArgs, int64_t* pllOut);
int64_t llScriptIndexOf(const CScriptValue& rValue);
inline int64_t llScriptIndex(const CScriptValue& rValue)
{
    return rValue.fIsWhole() ? rValue.llRaw() : llScriptIndexOf(rValue);
}
