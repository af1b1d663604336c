// How a session reaches the servers: directly, through the proxies the
// environment configures (ftp_proxy, http_proxy, all_proxy, no_proxy), or
// through a named proxy written "host:port" (for every protocol) or as a
// list of "scheme=host:port" entries ("FTP=host:port"), separated by blanks
// or semicolons. The proxies are HTTP proxies; FTP goes through them in a tunnel.
#pragma once

#include <QString>

enum class EInternetAccess { eDirect, ePreconfigured, eNamedProxy };

class CInternetProxy {
public:
    CInternetProxy() = default;
    CInternetProxy(EInternetAccess eAccess, const QString& clStrProxyList);

    EInternetAccess eAccess() const { return m_eAccess; }
    // The named proxy "host:port" for a scheme ("ftp", "http"); empty when
    // the list names none for it, which means a direct connection.
    QString cStrProxyFor(const QString& clStrScheme) const;

private:
    EInternetAccess m_eAccess = EInternetAccess::ePreconfigured;
    QString m_clStrList;
};
