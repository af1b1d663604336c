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

    QStringList m_aLines;
    CScriptProcedure m_clTopLevel;
    std::vector<std::unique_ptr<CScriptProcedure>> m_aProcedures;
    // Global arrays declared with bounds, created when the unit starts.
    std::vector<std::pair<CScriptValue*, CScriptArrayDecl>> m_aGlobalArrays;
    // What Execute code inside a procedure declares: variables of that call
    // of the procedure, made each time the code runs.
    struct CFrameLocal {
        QString m_clStrLower;
        bool m_fArray = false;
        CScriptArrayDecl m_clArray;
    };
    std::vector<CFrameLocal> m_aFrameLocals;
};
