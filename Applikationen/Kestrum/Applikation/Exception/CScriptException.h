// A failure of the script host: "Fehler bei der Skriptausführung:" with the
// script error's text (description, number, line, column, the failing lines
// and a caret) and the position record of the host's call as its cause.
#pragma once

#include "Exception/CKestrumException.h"

class CScript;
class CScriptError;

class CScriptException : public CKestrumException {
public:
    // Without a host the message is the heading alone; without a position there is no cause.
    CScriptException(const CScriptError& clError, const CExceptionPosition* pclPosition = nullptr,
                     const CScript* pclScript = nullptr);

    // The script error's number (28 for a stack overflow, the time-out's own).
    long lGetScriptErrorNumber() const { return m_lScriptErrorNumber; }
    // Its description without place and lines ("Nicht genügend Stapelspeicher").
    const QString& cStrGetScriptErrorDescription() const { return m_clStrScriptErrorDescription; }

    BORVANE_EXCEPTION_CLASS(CScriptException)

private:
    long m_lScriptErrorNumber = 0;
    QString m_clStrScriptErrorDescription;
};
