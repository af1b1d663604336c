// An operating-system error with the system's text, optionally naming the
// file or folder it concerns. Code 0 means the calling thread's last error (errno).
#pragma once

#include "Exception/CPellmoorException.h"

class CGetLastErrorException : public CPellmoorException {
public:
    CGetLastErrorException(std::unique_ptr<CException> pclCause, unsigned long ulCode);
    CGetLastErrorException(const QString& clStrName, std::unique_ptr<CException> pclCause, unsigned long ulCode);

    unsigned long ulGetCode() const { return m_ulCode; }
    BORVANE_EXCEPTION_CLASS(CGetLastErrorException)

private:
    unsigned long m_ulCode;
};

// The system's text for an error code; 0 takes the thread's last error.
void vGetSystemErrorText(QString& clStrOut, unsigned long ulCode);
// The system's own text for an error code (not 0); false when it has none.
bool fGetSystemMessage(QString& clStrOut, unsigned long ulCode);
