// The executable form of a script: expression and statement nodes. The
// parser builds them with names; the resolver then binds every name once
// (local slot, global variable, class member, procedure, built-in), so
// running code does no name look-ups except for names that only exist later.
#pragma once

#include "Platform/Script/CScriptValue.h"

#include <memory>
#include <vector>

class CScriptArray;
class CScriptResolver;
class CScriptRuntime;

class CScriptExpr {
public:
    CScriptExpr(int iLine, int iColumn) : m_iLine(iLine), m_iColumn(iColumn) {}
    virtual ~CScriptExpr() = default;
    CScriptExpr(const CScriptExpr&) = delete;
    CScriptExpr& operator=(const CScriptExpr&) = delete;

    virtual void vEval(CScriptRuntime& rRuntime, CScriptValue& rOut) const = 0;
    // The variable the expression names, for by-reference arguments; null
    // when it names none. An array element sets rpLocked to its array, which
    // the caller locks while the reference lives.
    virtual CScriptValue* pclRef(CScriptRuntime& rRuntime, CScriptArray*& rpLocked) const
    {
        (void)rRuntime;
        (void)rpLocked;
        return nullptr;
    }
    // The value without copying it where the expression names a variable
    // (else it is evaluated into rTemp). Valid until the next assignment.
    virtual const CScriptValue* pclPeek(CScriptRuntime& rRuntime, CScriptValue& rTemp) const
    {
        vEval(rRuntime, rTemp);
        return &rTemp;
    }
    // Whether evaluating has no side effect (so an operand peeked before it stays valid).
    virtual bool fSimple() const { return false; }
    // The value as a condition (If, Do, While): Null is false.
    virtual bool fTest(CScriptRuntime& rRuntime) const;
    // Whether pclRef can give a variable (decided once, at resolution).
    virtual bool fRefable() const { return false; }
    // Assignment with Let or Set; error 501 for expressions that cannot be assigned.
    virtual void vAssign(CScriptRuntime& rRuntime, CScriptValue& rValue, bool fSet) const;
    // The expression as a statement of its own (a call whose result is dropped).
    virtual void vExecAsStatement(CScriptRuntime& rRuntime) const;
    // Binds names; returns a replacement node, or null to keep this one.
    virtual std::unique_ptr<CScriptExpr> pclResolve(CScriptResolver& rResolver) = 0;
    // A literal value known before the run (constants), or null.
    virtual const CScriptValue* pclConstant() const { return nullptr; }

    int m_iLine;
    int m_iColumn;
};

using PScriptExpr = std::unique_ptr<CScriptExpr>;
using CScriptExprList = std::vector<PScriptExpr>;

// Resolves the node in place, replacing it when the resolver says so.
void vResolveExpr(PScriptExpr& rp, CScriptResolver& rResolver);
void vResolveExprs(CScriptExprList& ra, CScriptResolver& rResolver);

// How a statement ends: normally, or leaving a loop or the procedure.
enum class EScriptFlow : uint8_t { Normal, ExitFor, ExitDo, ExitProc };

class CScriptStmt {
public:
    CScriptStmt(int iLine, int iColumn) : m_iLine(iLine), m_iColumn(iColumn) {}
    virtual ~CScriptStmt() = default;
    CScriptStmt(const CScriptStmt&) = delete;
    CScriptStmt& operator=(const CScriptStmt&) = delete;

    virtual EScriptFlow eExec(CScriptRuntime& rRuntime) const = 0;
    virtual void vResolve(CScriptResolver& rResolver) = 0;

    int m_iLine;
    int m_iColumn;
};

using PScriptStmt = std::unique_ptr<CScriptStmt>;
using CScriptBlock = std::vector<PScriptStmt>;

void vResolveBlock(CScriptBlock& ra, CScriptResolver& rResolver);
// Runs the statements; with On Error Resume Next active in the frame a
// trappable error sets Err and the next statement runs.
EScriptFlow eExecBlock(const CScriptBlock& ra, CScriptRuntime& rRuntime);
