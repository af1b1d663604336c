// An error of a socket operation: names the operation or context, the port
// and the system's description of the error.
#pragma once

#include "Exception/CPellmoorException.h"

#include <QAbstractSocket>

class CGetWinSockErrorException : public CPellmoorException {
public:
    // An iError of -1 means no socket error code: the description is left out.
    CGetWinSockErrorException(const QString& clStrContext, unsigned uiPort, int iError,
                              const QString& clStrDetail = QString());

    int iGetError() const { return m_iError; }
    // The German description of a socket error.
    static QString cStrGetWinSockErrorText(int iError);
    BORVANE_EXCEPTION_CLASS(CGetWinSockErrorException)

private:
    int m_iError;
};
