// The script engine: global variables and procedures, classes, named host
// objects, compiled code units and the runtime that executes them. It
// compiles each piece of code once (AddCode, Execute, Eval) into resolved
// nodes. CScriptControl is the host-facing facade over it.
#pragma once

#include "Platform/Script/CScriptRuntime.h"
#include "Platform/Script/CScriptValue.h"

#include <QHash>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CScriptClass;
class CScriptObject;
class CScriptUnit;
struct CScriptEngineToken;
struct CScriptProcedure;

struct CScriptGlobal {
    QString m_clStrName;
    CScriptValue m_clValue;
    bool m_fConstant = false;
    const CScriptProcedure* m_pclProcedure = nullptr;
};

class CScriptEngine {
public:
    CScriptEngine();
    ~CScriptEngine();
    CScriptEngine(const CScriptEngine&) = delete;
    CScriptEngine& operator=(const CScriptEngine&) = delete;

    // Drops all code, variables, classes and named objects; the locale is the default again.
    void vReset();
    // A named object; with fMembers its members are reachable as bare names too.
    void vAddObject(const QString& clStrName, CScriptObject* pclObject, bool fMembers);
    // Compiles the code and runs its top-level statements.
    void vAddCode(const QString& clStrCode);
    CScriptValue clEval(const QString& clStrExpression);
    void vExecuteStatement(const QString& clStrCode);
    CScriptValue clRun(const QString& clStrName, std::vector<CScriptValue>& aArgs);

    void vSetTimeout(long lMs) { m_lTimeout = lMs; }
    long lTimeout() const { return m_lTimeout; }
    void vSetSafeSubset(bool f) { m_fSafeSubset = f; }
    bool fSafeSubset() const { return m_fSafeSubset; }
    int iLocale() const { return m_iLocale; }
    void vSetLocale(int iLcid) { m_iLocale = iLcid; }

    // MsgBox and InputBox go to the host; without a handler MsgBox answers OK and InputBox "".
    using FMessageBox = std::function<int(const QString& clStrText, int iButtons, const QString& clStrTitle)>;
    void vSetMessageBoxHandler(FMessageBox fn) { m_fnMessageBox = std::move(fn); }
    int iMessageBox(const QString& clStrText, int iButtons, const QString& clStrTitle);

    // For compiled code.
    CScriptRuntime& rRuntime() { return m_clRuntime; }
    CScriptGlobal* pclFindGlobal(const QString& clStrName);
    CScriptGlobal& rAddGlobal(const QString& clStrName);
    const std::vector<CScriptObject*>& aMemberObjects() const { return m_aMemberObjects; }
    // Changes whenever a global or a named object is added (lets dynamic names cache a miss).
    unsigned uGeneration() const { return m_uGeneration; }
    std::shared_ptr<CScriptClass> pclFindClass(const QString& clStrName) const;
    void vAddClass(const std::shared_ptr<CScriptClass>& pclClass);
    const std::shared_ptr<CScriptEngineToken>& pclToken() const { return m_pclToken; }
    CScriptObject* pclErrObject() const { return m_pclErrObject; }
    // Execute (in the current scope) and ExecuteGlobal.
    void vExecute(const QString& clStrCode, bool fGlobal);
    // Eval in the current scope.
    CScriptValue clEvalHere(const QString& clStrExpression);

private:
    // Compiles code; fExpression compiles one expression whose value is the result.
    CScriptUnit& rCompile(const QString& clStrCode, bool fExpression, bool fInCurrentScope);
    void vRunUnit(CScriptUnit& rUnit);
    static QString cStrEvalKey(const CScriptProcedure* pclScope, const QString& clStrExpression);
    void vClearState();
    void vInitState();

    CScriptRuntime m_clRuntime;
    std::deque<CScriptGlobal> m_aGlobals;
    QHash<QString, CScriptGlobal*> m_hGlobals;
    std::vector<std::unique_ptr<CScriptUnit>> m_aUnits;
    QHash<QString, CScriptUnit*> m_hEvalCache;
    QHash<QString, std::shared_ptr<CScriptClass>> m_hClasses;
    std::vector<CScriptObject*> m_aMemberObjects;
    std::shared_ptr<CScriptEngineToken> m_pclToken;
    CScriptObject* m_pclErrObject = nullptr;
    FMessageBox m_fnMessageBox;
    long m_lTimeout = 10000;
    bool m_fSafeSubset = false;
    int m_iLocale = 0; // set by vInitState
    int m_iActive = 0;
    unsigned m_uGeneration = 1;
};
