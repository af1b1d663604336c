// The statement nodes: assignment (with the in-place form of s = s & ...),
// calls, the control structures, ReDim and Erase, On Error, With, Randomize.
#pragma once

#include "Platform/Script/CScriptNode.h"

#include <vector>

class CScriptAssignStmt : public CScriptStmt {
public:
    CScriptAssignStmt(int iLine, int iColumn, PScriptExpr pclTarget, PScriptExpr pclValue, bool fSet)
        : CScriptStmt(iLine, iColumn), m_pclTarget(std::move(pclTarget)), m_pclValue(std::move(pclValue)), m_fSet(fSet) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

private:
    bool fAppendInPlace(CScriptRuntime& rRuntime) const;

    PScriptExpr m_pclTarget;
    PScriptExpr m_pclValue;
    bool m_fSet;
    // s = s & a & b: the pieces after s, appended to the variable in place.
    std::vector<CScriptExpr*> m_aAppend;
    // The frame slot when the target is a local variable (the common case), else -1.
    int m_iLocalSlot = -1;
    // i = i + n or i = i - n on a local with a whole literal n: the step (0: none).
    int64_t m_llStep = 0;
    bool m_fStepInteger = false;
};

class CScriptCallStmt : public CScriptStmt {
public:
    CScriptCallStmt(int iLine, int iColumn, PScriptExpr pclCall) : CScriptStmt(iLine, iColumn), m_pclCall(std::move(pclCall)) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

private:
    PScriptExpr m_pclCall;
};

class CScriptIfStmt : public CScriptStmt {
public:
    struct CBranch {
        PScriptExpr m_pclCondition;
        CScriptBlock m_aBody;
    };
    CScriptIfStmt(int iLine, int iColumn) : CScriptStmt(iLine, iColumn) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

    std::vector<CBranch> m_aBranches;
    CScriptBlock m_aElse;
};

class CScriptSelectStmt : public CScriptStmt {
public:
    struct CCase {
        CScriptExprList m_aValues;
        CScriptBlock m_aBody;
    };
    CScriptSelectStmt(int iLine, int iColumn, PScriptExpr pclTest) : CScriptStmt(iLine, iColumn), m_pclTest(std::move(pclTest)) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

    PScriptExpr m_pclTest;
    std::vector<CCase> m_aCases;
    CScriptBlock m_aElse;

private:
    // Whether a value of a Case list matches the tested value; under Resume Next a failing one does.
    bool fMatches(CScriptRuntime& rRuntime, const CScriptValue& rTest, const CScriptExpr& rValue) const;
};

class CScriptForStmt : public CScriptStmt {
public:
    CScriptForStmt(int iLine, int iColumn) : CScriptStmt(iLine, iColumn) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

    PScriptExpr m_pclVariable;
    PScriptExpr m_pclStart;
    PScriptExpr m_pclEnd;
    PScriptExpr m_pclStep;
    CScriptBlock m_aBody;
};

class CScriptForEachStmt : public CScriptStmt {
public:
    CScriptForEachStmt(int iLine, int iColumn) : CScriptStmt(iLine, iColumn) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

    PScriptExpr m_pclVariable;
    PScriptExpr m_pclCollection;
    CScriptBlock m_aBody;
};

// Do/Loop with its While or Until test before or after the body; While/Wend too.
class CScriptDoStmt : public CScriptStmt {
public:
    CScriptDoStmt(int iLine, int iColumn) : CScriptStmt(iLine, iColumn) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

    PScriptExpr m_pclCondition; // null: no test
    bool m_fUntil = false;
    bool m_fTestAfter = false;
    CScriptBlock m_aBody;

private:
    bool fContinue(CScriptRuntime& rRuntime) const;
};

class CScriptExitStmt : public CScriptStmt {
public:
    CScriptExitStmt(int iLine, int iColumn, EScriptFlow eFlow) : CScriptStmt(iLine, iColumn), m_eFlow(eFlow) {}
    EScriptFlow eExec(CScriptRuntime&) const override { return m_eFlow; }
    void vResolve(CScriptResolver&) override {}

private:
    EScriptFlow m_eFlow;
};

// Dim with bounds: the arrays come into being when the statement runs; run
// again, it leaves a variable that holds an array as it is.
class CScriptDimStmt : public CScriptStmt {
public:
    struct CItem {
        PScriptExpr m_pclTarget;
        std::vector<int32_t> m_aUpper;
        bool m_fDynamic = false; // "Dim a()"
    };
    CScriptDimStmt(int iLine, int iColumn) : CScriptStmt(iLine, iColumn) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

    std::vector<CItem> m_aItems;
};

class CScriptReDimStmt : public CScriptStmt {
public:
    struct CItem {
        PScriptExpr m_pclTarget;
        CScriptExprList m_aBounds;
    };
    CScriptReDimStmt(int iLine, int iColumn, bool fPreserve) : CScriptStmt(iLine, iColumn), m_fPreserve(fPreserve) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

    std::vector<CItem> m_aItems;

private:
    bool m_fPreserve;
};

class CScriptEraseStmt : public CScriptStmt {
public:
    CScriptEraseStmt(int iLine, int iColumn, PScriptExpr pclTarget) : CScriptStmt(iLine, iColumn), m_pclTarget(std::move(pclTarget)) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

private:
    PScriptExpr m_pclTarget;
};

class CScriptOnErrorStmt : public CScriptStmt {
public:
    CScriptOnErrorStmt(int iLine, int iColumn, bool fResumeNext) : CScriptStmt(iLine, iColumn), m_fResumeNext(fResumeNext) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver&) override {}

private:
    bool m_fResumeNext;
};

class CScriptWithStmt : public CScriptStmt {
public:
    CScriptWithStmt(int iLine, int iColumn, PScriptExpr pclObject) : CScriptStmt(iLine, iColumn), m_pclObject(std::move(pclObject)) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

    CScriptBlock m_aBody;

private:
    PScriptExpr m_pclObject;
    int m_iSlot = -1;
};

class CScriptRandomizeStmt : public CScriptStmt {
public:
    CScriptRandomizeStmt(int iLine, int iColumn, PScriptExpr pclSeed) : CScriptStmt(iLine, iColumn), m_pclSeed(std::move(pclSeed)) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

private:
    PScriptExpr m_pclSeed;
};

// Resolves an expression that names a variable to assign (names bind as targets).
void vResolveTarget(PScriptExpr& rp, CScriptResolver& rResolver);

// The value of an Eval expression, kept in a hidden slot as the unit's result.
class CScriptResultStmt : public CScriptStmt {
public:
    CScriptResultStmt(int iLine, int iColumn, PScriptExpr pclValue) : CScriptStmt(iLine, iColumn), m_pclValue(std::move(pclValue)) {}
    EScriptFlow eExec(CScriptRuntime& rRuntime) const override;
    void vResolve(CScriptResolver& rResolver) override;

private:
    PScriptExpr m_pclValue;
    int m_iSlot = -1;
};
