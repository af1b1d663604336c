// Host and Origin checks of the request engine.
#include "Portwarden/WebServer/CRequestHost.h"

#include <QNetworkInterface>

namespace {

enum class Verdict { Own, Foreign, AnInterfaceAddress };

// What the text alone tells; an address on a server listening on every address is
// its own only while one of the machine's interfaces has it.
Verdict eJudgeHost(const QByteArray& clHost, const QHostAddress& clListen, unsigned uiPort, QHostAddress& clGiven)
{
    const QByteArray clText = clHost.trimmed().toLower();
    // An IPv6 address comes in brackets; the port follows the last ":" behind them.
    const qsizetype iBracket = clText.startsWith('[') ? clText.indexOf(']') : -1;
    const qsizetype iColon = clText.indexOf(':', iBracket < 0 ? 0 : iBracket);
    const QByteArray clName = iColon < 0 ? clText : clText.left(iColon);
    bool fPortOk = iColon < 0;
    const unsigned uiGiven = fPortOk ? 80 : clText.mid(iColon + 1).toUInt(&fPortOk);
    if (!fPortOk || uiGiven != uiPort)
        return Verdict::Foreign;
    if (clName == "localhost" || clName == "127.0.0.1" || clName == "[::1]")
        return Verdict::Own;
    const QString clStrListen = clListen.protocol() == QAbstractSocket::IPv6Protocol
                                    ? '[' + clListen.toString() + ']'
                                    : clListen.toString();
    if (!clListen.isNull() && clName == clStrListen.toLatin1().toLower())
        return Verdict::Own;
    // Listening on every address: an address of one of this machine's
    // interfaces names it too. Names stay refused, so that a name made to
    // point here still gets nothing.
    if (clListen != QHostAddress::Any && clListen != QHostAddress::AnyIPv4 && clListen != QHostAddress::AnyIPv6)
        return Verdict::Foreign;
    QByteArray clAddress = clName;
    if (clAddress.startsWith('[') && clAddress.endsWith(']'))
        clAddress = clAddress.mid(1, clAddress.size() - 2);
    clGiven = QHostAddress(QString::fromLatin1(clAddress));
    return clGiven.isNull() ? Verdict::Foreign : Verdict::AnInterfaceAddress;
}

} // namespace

bool CRequestHost::fIsOwnHost(const QByteArray& clHost, const QHostAddress& clListen, unsigned uiPort)
{
    // A browser names the same host in every request: the last verdict of the text is kept.
    thread_local struct {
        QByteArray clHost;
        QHostAddress clListen;
        unsigned uiPort = 0;
        Verdict eVerdict = Verdict::Foreign;
        QHostAddress clGiven;
    } s_clLast;
    if (s_clLast.clHost.isNull() || s_clLast.clHost != clHost || s_clLast.uiPort != uiPort || s_clLast.clListen != clListen) {
        s_clLast.clGiven = QHostAddress();
        s_clLast.eVerdict = eJudgeHost(clHost, clListen, uiPort, s_clLast.clGiven);
        s_clLast.clHost = clHost;
        s_clLast.clListen = clListen;
        s_clLast.uiPort = uiPort;
    }
    // The interfaces may change while the server runs: they are asked every time.
    return s_clLast.eVerdict == Verdict::Own
           || (s_clLast.eVerdict == Verdict::AnInterfaceAddress && QNetworkInterface::allAddresses().contains(s_clLast.clGiven));
}

bool CRequestHost::fIsOwnOrigin(const QByteArray& clOrigin, const QHostAddress& clListen, unsigned uiPort)
{
    const QByteArray clText = clOrigin.trimmed();
    static const QByteArray s_clScheme = "http://";
    return clText.size() > s_clScheme.size() && clText.left(s_clScheme.size()).toLower() == s_clScheme
           && clText.indexOf('/', s_clScheme.size()) < 0
           && fIsOwnHost(clText.mid(s_clScheme.size()), clListen, uiPort);
}
