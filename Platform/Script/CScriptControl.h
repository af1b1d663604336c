// The host's view of the script engine, shaped like a Script Control:
// language, time-out (milliseconds, -1 for none), safe subset, Reset,
// AddObject with or without its members as globals, AddCode, Eval,
// ExecuteStatement, Run, and the Error of the last failed call. Every
// failure is thrown as CScriptError and also kept in rError().
#pragma once

#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptValue.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CScriptDispatch;
class CScriptEngine;

class CScriptControl {
public:
    CScriptControl();
    ~CScriptControl();
    CScriptControl(const CScriptControl&) = delete;
    CScriptControl& operator=(const CScriptControl&) = delete;

    // Only "VBScript" is known; any other name raises error 5.
    void vSetLanguage(const QString& clStrLanguage);
    QString cStrLanguage() const { return QStringLiteral("VBScript"); }
    void vSetTimeout(long lMs);
    long lTimeout() const;
    void vSetUseSafeSubset(bool f);
    bool fUseSafeSubset() const;
    // Drops code, variables and named objects and returns to the default locale;
    // the time-out and language stay.
    void vReset();
    void vAddObject(const QString& clStrName, CScriptDispatch& rObject, bool fAddMembers);
    void vAddCode(const QString& clStrCode);
    CScriptValue clEval(const QString& clStrExpression);
    void vExecuteStatement(const QString& clStrStatement);
    CScriptValue clRun(const QString& clStrProcedure, std::vector<CScriptValue> aArgs = {});

    // The error of the last failed call (number 0 when the last call succeeded).
    const CScriptError& rError() const { return m_clError; }
    // How MsgBox reaches the user (without a handler MsgBox answers OK).
    void vSetMessageBoxHandler(std::function<int(const QString&, int, const QString&)> fn);
    // A value as text, under the locale the scripts use (for host objects that print values).
    QString cStrText(const CScriptValue& rValue) const;

private:
    template <class F>
    auto call(F fn) -> decltype(fn());

    std::unique_ptr<CScriptEngine> m_pclEngine;
    CScriptError m_clError;
};
