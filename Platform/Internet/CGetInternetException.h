// An error of the internet layer in the system's exception family: the
// counterpart of CGetLastErrorException for FTP and HTTP, optionally naming
// the file or folder it concerns. Code 0 means the calling thread's last
// internet error; 12003 shows the server's last reply.
#pragma once

#include "Exception/CPellmoorException.h"

class CGetInternetException : public CPellmoorException {
public:
    CGetInternetException(std::unique_ptr<CException> pclCause, unsigned long ulCode);
    // A null name gives the text alone, as the constructor without a name.
    CGetInternetException(const QString& clStrName, std::unique_ptr<CException> pclCause, unsigned long ulCode);

    unsigned long ulGetCode() const { return m_ulCode; }
    // The file or folder named; null when none is.
    const QString& cStrGetName() const { return m_clStrName; }
    BORVANE_EXCEPTION_CLASS(CGetInternetException)

    // The text of an internet error code; 0 takes the thread's last internet error.
    static void vGetInternetErrorText(QString& clStrOut, unsigned long ulCode);

private:
    unsigned long m_ulCode;
    QString m_clStrName;
};
