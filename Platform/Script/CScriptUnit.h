// One compiled piece of code (one AddCode, Execute or Eval): its lines for
// error texts, its top-level statements as a procedure of their own, and the
// procedures it declares.
#pragma once

#include "Platform/Script/CScriptProcedure.h"

#include <QStringList>

#include <memory>
#include <vector>

class CScriptUnit {
public:
    explicit CScriptUnit(const QString& clStrCode);

    // The text of line iLine (from 1), or "" when there is none.
    QString cStrLine(int iLine) const;

    // The code as given; split into lines only when an error text needs one.
    QString m_clStrCode;
    CScriptProcedure m_clTopLevel;
    std::vector<std::unique_ptr<CScriptProcedure>> m_aProcedures;
    // What Execute code inside a procedure declares (lower-case names):
    // variables of that call of the procedure, made each time the code runs.
    std::vector<QString> m_aFrameLocals;
};
