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

    BORVANE_EXCEPTION_CLASS(CScriptException)
};
