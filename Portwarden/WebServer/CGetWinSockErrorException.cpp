// The message of a socket error, and the codes of the system's and Qt's errors.
#include "Portwarden/WebServer/CGetWinSockErrorException.h"

#include <cerrno>

// Builds the German message of a socket error and translates errno values, Qt socket errors and Qt
// lookup errors into the Windows Sockets numbers by which its text is found. A caller maps its
// error with one of the static functions, then passes the number to the constructor together with
// a function name and port. The constructor fetches the text and puts a line naming function and
// port before it if either is given. A 0 from a mapping takes the same path and ends in the
// general text.
CGetWinSockErrorException::CGetWinSockErrorException(const QString& clStrFunction, unsigned uiPort, int iWinSockError,
                                                     std::unique_ptr<CException> pclCause)
{
    m_pclCause = std::move(pclCause);
    QString clStrErrorText;
    vGetWinSockErrorText(clStrErrorText, iWinSockError);
    // The function name is filled into a part of its own and joined by concatenation, so a "%1"
    // inside the name is not taken for a placeholder later.
    const QString clStrFunctionPart =
        clStrFunction.isEmpty() ? QString() : QStringLiteral("der Winsock-Funktion '%1'").arg(clStrFunction);
    // Port 8080 gives "dem Port 8080 (1f90h)".
    const QString clStrPortPart =
        uiPort == 0 ? QString() : QStringLiteral("dem Port %1 (%2h)").arg(QString::number(uiPort), QString::number(uiPort, 16));
    if (clStrFunctionPart.isEmpty() && clStrPortPart.isEmpty()) {
        vSetMessage(clStrErrorText);
        return;
    }
    const QString clStrAnd = !clStrFunctionPart.isEmpty() && !clStrPortPart.isEmpty() ? QStringLiteral(" und ") : QString();
    vSetMessage(QStringLiteral("Fehler in Verbindung mit ") + clStrFunctionPart + clStrAnd + clStrPortPart + QStringLiteral(".\r\n")
                + clStrErrorText);
}

int CGetWinSockErrorException::iWinSockErrorOfErrno(int iErrno)
{
    switch (iErrno) {
    // A descriptor that is not open counts as an invalid handle; one that is open but no socket
    // arrives as ENOTSOCK and gets 10038.
    case EBADF: return 6;
    case EINTR: return 10004;
    case EACCES:
    case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE:
    case ENFILE: return 10024;
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so this case covers it, and a second
    // label for it would not compile there.
    case EAGAIN: return 10035;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    case ECONNRESET: return 10054;
    case ENOBUFS:
    case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    default: return 0;
    }
}

int CGetWinSockErrorException::iWinSockErrorOf(QAbstractSocket::SocketError eError)
{
    switch (eError) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::RemoteHostClosedError: return 10054;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::DatagramTooLargeError: return 10040;
    case QAbstractSocket::NetworkError: return 10050;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;
    case QAbstractSocket::UnfinishedSocketOperationError: return 10036;
    case QAbstractSocket::TemporaryError: return 10035;
    // Proxy, TLS and unknown errors end here and so get the general text.
    default: return 0;
    }
}

int CGetWinSockErrorException::iWinSockErrorOf(QHostInfo::HostInfoError eError)
{
    switch (eError) {
    case QHostInfo::HostNotFound: return 11001;
    // Reported as a failure, a lookup without error found no address.
    case QHostInfo::NoError: return 11004;
    default: return 0;
    }
}
