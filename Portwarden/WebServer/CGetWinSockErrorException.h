// An error of a socket operation, in the Windows Sockets numbering the
// program's messages were written for: names the failing function (or what
// was being done) and the port, then the German text of the error code.
// The system's own errors (errno) and Qt's socket errors map onto those codes.
#pragma once

#include "Exception/CPellmoorException.h"

#include <QAbstractSocket>
#include <QHostInfo>

class CGetWinSockErrorException : public CPellmoorException {
public:
    // "Fehler in Verbindung mit der Winsock-Funktion '<function>' und dem
    // Port <port> (<hex>h).\r\n<text>"; each part only when given (a port of
    // 0 is none), and the text alone when neither is.
    CGetWinSockErrorException(const QString& clStrFunction, unsigned uiPort, int iWinSockError,
                              std::unique_ptr<CException> pclCause = nullptr);

    // The title, "\r\n" and the explanation of a Windows Sockets error code;
    // a general text for a code the table does not hold.
    static void vGetWinSockErrorText(QString& clStrText, int iWinSockError);

    // The Windows Sockets code of a system error, of Qt's socket error and
    // of a failed name lookup; 0 (no code of the table) when there is none.
    static int iWinSockErrorOfErrno(int iErrno);
    static int iWinSockErrorOf(QAbstractSocket::SocketError eError);
    static int iWinSockErrorOf(QHostInfo::HostInfoError eError);

    BORVANE_EXCEPTION_CLASS(CGetWinSockErrorException)
};
