// Host and Origin checks of the request engine.
#include "Portwarden/WebServer/CRequestHost.h"

#include <QNetworkInterface>

bool CRequestHost::fIsOwnHost(const QByteArray& clHost, const QHostAddress& clListen, unsigned uiPort)
{
    const QByteArray clText = clHost.trimmed().toLower();
    // An IPv6 address comes in brackets; the port follows the last ":" behind them.
    const qsizetype iBracket = clText.startsWith('[') ? clText.indexOf(']') : -1;
    const qsizetype iColon = clText.indexOf(':', iBracket < 0 ? 0 : iBracket);
    const QByteArray clName = iColon < 0 ? clText : clText.left(iColon);
    bool fPortOk = iColon < 0;
    const unsigned uiGiven = fPortOk ? 80 : clText.mid(iColon + 1).toUInt(&fPortOk);
    if (!fPortOk || uiGiven != uiPort)
        return false;
    if (clName == "localhost" || clName == "127.0.0.1" || clName == "[::1]")
        return true;
    const QString clStrListen = clListen.protocol() == QAbstractSocket::IPv6Protocol
                                    ? '[' + clListen.toString() + ']'
                                    : clListen.toString();
    if (!clListen.isNull() && clName == clStrListen.toLatin1().toLower())
        return true;
    // Listening on every address: an address of one of this machine's
    // interfaces names it too. Names stay refused, so that a name made to
    // point here still gets nothing.
    if (clListen != QHostAddress::Any && clListen != QHostAddress::AnyIPv4 && clListen != QHostAddress::AnyIPv6)
        return false;
    QByteArray clAddress = clName;
    if (clAddress.startsWith('[') && clAddress.endsWith(']'))
        clAddress = clAddress.mid(1, clAddress.size() - 2);
    const QHostAddress clGiven(QString::fromLatin1(clAddress));
    return !clGiven.isNull() && QNetworkInterface::allAddresses().contains(clGiven);
}

bool CRequestHost::fIsOwnOrigin(const QByteArray& clOrigin, const QHostAddress& clListen, unsigned uiPort)
{
    const QByteArray clText = clOrigin.trimmed();
    static const QByteArray s_clScheme = "http://";
    return clText.size() > s_clScheme.size() && clText.left(s_clScheme.size()).toLower() == s_clScheme
           && clText.indexOf('/', s_clScheme.size()) < 0
           && fIsOwnHost(clText.mid(s_clScheme.size()), clListen, uiPort);
}
