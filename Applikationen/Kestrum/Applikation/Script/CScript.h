// The script host of the data model: runs VBScript through the engine's
// Script Control facade with the safe subset on. It keeps the last code or
// expression handed over, so that a script error is reported with the
// failing line, and turns every engine failure into a CScriptException.
#pragma once

#include <QString>

#include <memory>

class CScriptControl;
class CScriptDispatch;
class CScriptError;

class CScript {
public:
    CScript();
    ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Drops code and named objects and returns to the default locale, then sets
    // the time-out in milliseconds.
    void vReset(long lTimeoutMs);
    // Registers a host object under the name; with fAddMembers its members are globals too.
    void vAddObject(CScriptDispatch* pclDispatch, const QString& clStrName, bool fAddMembers);
    // Keeps the code for error texts, then compiles and runs it.
    void vAddCode(const QString& clStrCode);
    // The text of a string result, else "".
    QString cStrEval(const QString& clStrExpression);
    // An Integer or Long result unchanged, a Single truncated toward zero, anything else 0.
    long lEval(const QString& clStrExpression);
    // A Boolean result, anything else false.
    bool fEval(const QString& clStrExpression);

    // "%s(%d) in Zeile %d Spalte %d:\r\n", then the line before and the failing
    // line of the kept code with a caret under the column.
    QString cStrGetErrorText(const CScriptError& clError) const;

private:
    [[noreturn]] void vThrow(const CScriptError& clError, int iLine) const;

    QString m_cStrCode;
    std::unique_ptr<CScriptControl> m_pclControl;
};
