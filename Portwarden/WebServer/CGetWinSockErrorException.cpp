// Socket errors with their German texts.
#include "Portwarden/WebServer/CGetWinSockErrorException.h"

CGetWinSockErrorException::CGetWinSockErrorException(const QString& clStrContext, unsigned uiPort, int iError,
                                                     const QString& clStrDetail)
    : m_iError(iError)
{
    QString clStrText = "Fehler in Verbindung mit ";
    if (!clStrContext.isEmpty())
        clStrText += QStringLiteral("der Winsock-Funktion '%1'").arg(clStrContext);
    if (!clStrContext.isEmpty() && uiPort != 0)
        clStrText += " und ";
    if (uiPort != 0)
        clStrText += QStringLiteral("dem Port %1 (%2h)").arg(QString::number(uiPort), QString::number(uiPort, 16));
    clStrText += ".\r\n";
    clStrText += clStrDetail.isEmpty() ? cStrGetWinSockErrorText(iError) : clStrDetail;
    vSetMessage(clStrText);
}

QString CGetWinSockErrorException::cStrGetWinSockErrorText(int iError)
{
    switch (iError) {
    case QAbstractSocket::ConnectionRefusedError: return "Die Verbindung wurde vom Partner abgelehnt.";
    case QAbstractSocket::RemoteHostClosedError: return "Die Verbindung wurde vom Partner geschlossen.";
    case QAbstractSocket::HostNotFoundError: return "Der Rechner wurde nicht gefunden.";
    case QAbstractSocket::SocketAccessError: return "Zugriff verweigert.";
    case QAbstractSocket::SocketResourceError: return "Es stehen keine Socket-Ressourcen mehr zur Verfügung.";
    case QAbstractSocket::SocketTimeoutError: return "Zeitüberschreitung bei der Verbindung.";
    case QAbstractSocket::NetworkError: return "Das Netzwerk ist nicht erreichbar.";
    case QAbstractSocket::AddressInUseError: return "Die Adresse wird bereits verwendet.";
    case QAbstractSocket::SocketAddressNotAvailableError: return "Die Adresse ist nicht verfügbar.";
    case QAbstractSocket::UnsupportedSocketOperationError: return "Die Operation wird nicht unterstützt.";
    case -1: return QString();
    default: return "Unbekannter Socket-Fehler.";
    }
}
