/*
 * Loads and stores the server and proxy settings of the update, and turns the stored proxy choice
 * into what a session needs. The two reading methods fill different members, so neither relies on
 * the other having run. The proxy type and port are put into range when they are read; eAccess and
 * cStrProxyList work out their answers from the members at each call, so a changed setting shows
 * in the next answer.
 */
#include "Update/Core/CUpdateSettings.h"

#include "BasicTools/CRegistry.h"
#include "Platform/System/CProfile.h"

namespace {

const QString s_clStrKey = QStringLiteral("SOFTWARE\\BORVANE\\OnlineUpdate");

} // namespace

const QString CUpdateSettings::s_clStrDefaultServer = QStringLiteral("ftp.borvane.de");

void CUpdateSettings::vReadServer(const QString& clStrIniFile)
{
    const CProfile clIni(clStrIniFile);
    clStrServer = clIni.GetString(QStringLiteral("OnlineUpdate"), QStringLiteral("Server"), s_clStrDefaultServer).left(1023);
    clStrInitialPath = clIni.GetString(QStringLiteral("OnlineUpdate"), QStringLiteral("InitialPath"), QStringLiteral("/Telluvo/")).left(1023);
}

void CUpdateSettings::vReadProxySettings()
{
    CRegistry clRegistry(HKEY_LOCAL_MACHINE);
    clRegistry.REG_vSetKey(s_clStrKey);
    const std::uint32_t dwType = clRegistry.REG_dwQueryDWord(QStringLiteral("ProxyType"));
    // The test is made on the unsigned value before the cast, so a stored 0xFFFFFFFF becomes 0 and
    // not a negative type.
    iProxyType = dwType > 2 ? 0 : int(dwType);
    clStrProxyServer = clRegistry.REG_cStrGetString(QString(), QStringLiteral("ProxyServer"));
    const std::uint32_t dwPort = clRegistry.REG_dwQueryDWord(QStringLiteral("ProxyPort"));
    uProxyPort = dwPort == 0 ? 21 : dwPort;
}

void CUpdateSettings::vWriteProxySettings() const
{
    CRegistry clRegistry(HKEY_LOCAL_MACHINE);
    clRegistry.REG_vCreateKey(s_clStrKey);
    clRegistry.REG_vSetKey(s_clStrKey);
    clRegistry.REG_vSetString(QStringLiteral("ProxyServer"), clStrProxyServer, unsigned(clStrProxyServer.size() + 1));
    clRegistry.REG_vSetDWord(QStringLiteral("ProxyPort"), uProxyPort);
    clRegistry.REG_vSetDWord(QStringLiteral("ProxyType"), std::uint32_t(iProxyType));
}

EInternetAccess CUpdateSettings::eAccess() const
{
    switch (iProxyType) {
    case 1:
        return EInternetAccess::ePreconfigured;
    case 2:
        return EInternetAccess::eNamedProxy;
    default:
        // Direct means direct: the environment's proxies do not apply either.
        return EInternetAccess::eDirect;
    }
}

QString CUpdateSettings::cStrProxyList() const
{
    // Type 2 with server "proxy" and port 8080 gives "FTP=proxy:8080"; the other types give a null
    // string. Both places are filled by one arg call, so a percent sign in the server name is not
    // taken for a placeholder.
    return iProxyType == 2 ? QStringLiteral("FTP=%1:%2").arg(clStrProxyServer, QString::number(uProxyPort)) : QString();
}
