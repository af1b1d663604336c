// Turns tokens into a compiled unit: top-level statements, procedures with
// their declared locals (slots allocated as they are declared), classes,
// global declarations and constants. Names stay unresolved here; the engine
// binds them once every declaration of the unit is known.
#pragma once

#include "Platform/Script/CScriptLexer.h"
#include "Platform/Script/CScriptNode.h"

#include <QString>

#include <memory>
#include <vector>

class CScriptClass;
class CScriptUnit;
struct CScriptArrayDecl;
struct CScriptProcedure;

struct CScriptParsed {
    struct CDecl {
        QString m_clStrName;
        int m_iLine = 0;
        int m_iColumn = 0;
    };
    struct CConst {
        QString m_clStrName;
        PScriptExpr m_pclValue;
        CScriptProcedure* m_pclProcedure = nullptr; // null: global, or of the class
        CScriptClass* m_pclClass = nullptr;         // declared in a class body
    };
    std::vector<CDecl> m_aGlobals;
    std::vector<CConst> m_aConsts;
    std::vector<std::shared_ptr<CScriptClass>> m_aClasses;
    bool m_fExplicit = false;
};

class CScriptParser {
public:
    // Parses a whole piece of code into rUnit; throws syntax errors (CScriptError with position).
    static CScriptParsed clParse(const QString& clStrCode, CScriptUnit& rUnit);
    // Parses one expression (Eval) into a statement that stores it in slot 0 of the top level.
    static CScriptParsed clParseExpression(const QString& clStrCode, CScriptUnit& rUnit);
};
