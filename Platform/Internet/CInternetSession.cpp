/*
 * Opens the FTP and HTTP connections of a session, giving each the same settings: agent, proxy,
 * limits and cancel signal. Both ways first turn the server name and port into a base URL and
 * throw when that fails. Only FTP then logs in before the connection is handed out. The caller
 * owns the returned connection.
 */
#include "Platform/Internet/CInternetSession.h"

#include "Platform/Internet/CCancelSignal.h"
#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CHttpConnection.h"
#include "Platform/Internet/InternetErrors.h"
#include "Platform/Internet/InternetServerUrl.h"
#include "Platform/Internet/InternetThreadState.h"

namespace {

constexpr quint16 s_usFtpPort = 21;
constexpr quint16 s_usHttpPort = 80;

// Builds the base URL through fServerUrl; a refused name is reported both in the thread's state
// and as an exception.
QByteArray baServerUrlOrThrow(const char* pszScheme, const QString& clStrServer, quint16 usPort)
{
    QByteArray baUrl;
    if (!fServerUrl(pszScheme, clStrServer, usPort, baUrl)) {
        // Cleared so that a reply left by an earlier operation on this thread is not taken for the
        // reason of this error.
        InternetThreadState::vSetLastReply(QString());
        InternetThreadState::vSetLastError(InternetErrors::ulInvalidName);
        throw CGetInternetException(nullptr, InternetErrors::ulInvalidName);
    }
    return baUrl;
}

} // namespace

CInternetSession::CInternetSession(const QString& clStrAgent, EInternetAccess eAccess, const QString& clStrProxy)
{
    m_clSettings.baAgent = clStrAgent.toUtf8();
    m_clSettings.clProxy = CInternetProxy(eAccess, clStrProxy);
    // Held by shared pointer, so every copy of the settings refers to the one signal that vCancel
    // sets.
    m_clSettings.pclCancel = std::make_shared<CCancelSignal>();
}

CInternetSession::~CInternetSession() = default;

std::unique_ptr<CFtpConnection> CInternetSession::pclGetFtpConnection(const QString& clStrServer, const QString& clStrUser,
                                                                      const QString& clStrPassword, quint16 usPort,
                                                                      bool fPassive)
{
    const QByteArray baUrl = baServerUrlOrThrow("ftp", clStrServer, usPort != 0 ? usPort : s_usFtpPort);
    // Owned before the login is tried, so the throw below also destroys the connection.
    std::unique_ptr<CFtpConnection> pclConnection(
        new CFtpConnection(m_clSettings, baUrl, clStrUser, clStrPassword, fPassive));
    if (!pclConnection->fLogin())
        throw CGetInternetException(nullptr, 0);
    return pclConnection;
}

std::unique_ptr<CHttpConnection> CInternetSession::pclGetHttpConnection(const QString& clStrServer, quint16 usPort,
                                                                        const QString& clStrUser,
                                                                        const QString& clStrPassword)
{
    // Port 0 becomes 80, while 8080 stays as given.
    const QByteArray baUrl = baServerUrlOrThrow("http", clStrServer, usPort != 0 ? usPort : s_usHttpPort);
    return std::unique_ptr<CHttpConnection>(new CHttpConnection(m_clSettings, baUrl, clStrUser, clStrPassword));
}

// Only sets the signal; the session offers no way to clear it again.
void CInternetSession::vCancel()
{
    m_clSettings.pclCancel->vSet();
}
