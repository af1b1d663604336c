// Where the update comes from: the server and its folder from section
// [OnlineUpdate] of Applikationen.ini, the proxy from the registry key
// "SOFTWARE\BORVANE\OnlineUpdate" below HKEY_LOCAL_MACHINE.
#pragma once

#include "Platform/Internet/CInternetProxy.h"

#include <QString>

struct CUpdateSettings {
    static const QString s_clStrDefaultServer;

    QString clStrServer;
    QString clStrInitialPath;
    QString clStrProxyServer;
    unsigned uProxyPort = 21;
    int iProxyType = 0;   // 0 direct, 1 the environment's proxies, 2 the named one

    void vReadServer(const QString& clStrIniFile);
    // A stored type above 2 is direct access; port 0 or none is 21.
    void vReadProxySettings();
    void vWriteProxySettings() const;
    // How the session reaches the server, and the named proxy ("FTP=host:port") for type 2.
    EInternetAccess eAccess() const;
    QString cStrProxyList() const;
};
