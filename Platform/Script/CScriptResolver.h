// Binds the names of one procedure's (or one unit's top-level) code, in the
// language's order: locals, members of the class, globals and procedures,
// built-in constants and functions, members of named objects added with
// their members; anything else becomes a dynamic name (an implicit variable).
#pragma once

#include "Platform/Script/CScriptNode.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

class CScriptClass;
class CScriptEngine;
class CScriptUnit;
struct CScriptProcedure;

class CScriptResolver {
public:
    // pclOuter: the procedure whose frame Execute/Eval code shares (its locals are visible).
    CScriptResolver(CScriptEngine& rEngine, CScriptProcedure& rProcedure, CScriptClass* pclClass, bool fExplicit,
                    const CScriptProcedure* pclOuter = nullptr);

    CScriptEngine& rEngine() const { return m_rEngine; }
    CScriptProcedure& rProcedure() const { return m_rProcedure; }
    CScriptClass* pclClass() const { return m_pclClass; }
    bool fExplicit() const { return m_fExplicit; }
    bool fTopLevel() const;

    // A bare name (pArgs null) or a name with arguments; fTarget for the target of an assignment.
    PScriptExpr pclBind(const QString& clStrName, int iLine, int iColumn, CScriptExprList* pArgs, bool fTarget);

    // A variable that Execute code declares in the procedure it runs in.
    void vDeclareFrameLocal(const QString& clStrLower) { m_aFrameLocals.insert(clStrLower); }

    int iNewHiddenSlot();
    void vPushWith(int iSlot) { m_aWith.push_back(iSlot); }
    void vPopWith() { m_aWith.pop_back(); }
    bool fInWith() const { return !m_aWith.empty(); }
    // The slot of the innermost With (only inside one).
    int iWithSlot() const { return m_aWith.back(); }

private:
    int iLocal(const QString& clStrLower) const;

    CScriptEngine& m_rEngine;
    CScriptProcedure& m_rProcedure;
    CScriptClass* m_pclClass;
    bool m_fExplicit;
    const CScriptProcedure* m_pclOuter;
    std::vector<int> m_aWith;
    // Implicit locals: names first seen in this procedure without a declaration.
    QHash<QString, int> m_hImplicit;
    QSet<QString> m_aFrameLocals;
};
