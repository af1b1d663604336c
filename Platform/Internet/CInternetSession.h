// An internet session: the agent text, the way to the servers (direct, the
// environment's proxies, or a named proxy) and the limits every connection
// keeps (CInternetLimits). Nothing is cached. vCancel, from any thread, ends
// at once whatever the session's connections are doing (a connect, a wait for
// a reply, a transfer), and every operation after it fails as cancelled
// (12017); a session is not used again after a cancel.
#pragma once

#include "Platform/Internet/CTransportSettings.h"

#include <QString>

#include <memory>

class CFtpConnection;
class CHttpConnection;

class CInternetSession {
public:
    explicit CInternetSession(const QString& clStrAgent, EInternetAccess eAccess = EInternetAccess::ePreconfigured,
                              const QString& clStrProxy = QString());
    ~CInternetSession();
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // For the connections opened afterwards.
    void vSetLimits(const CInternetLimits& clLimits) { m_clSettings.clLimits = clLimits; }

    // Logs in (no user: anonymous; port 0: 21); throws CGetInternetException
    // with the reason and the server's reply when the server cannot be
    // reached or refuses the login.
    std::unique_ptr<CFtpConnection> pclGetFtpConnection(const QString& clStrServer, const QString& clStrUser = QString(),
                                                        const QString& clStrPassword = QString(), quint16 usPort = 0,
                                                        bool fPassive = false);
    // Port 0: 80. Throws CGetInternetException for a server name that is not one.
    std::unique_ptr<CHttpConnection> pclGetHttpConnection(const QString& clStrServer, quint16 usPort = 0,
                                                          const QString& clStrUser = QString(),
                                                          const QString& clStrPassword = QString());

    void vCancel();

private:
    CTransportSettings m_clSettings;
};
