/*
 * Keeps the server, the login and the transport settings, and makes a request object from them
 * once verb and object path have passed the checks. The checks come first because both end up in
 * the request line, where a blank or line end would split it.
 */
#include "Platform/Internet/CHttpConnection.h"

#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CHttpFile.h"
#include "Platform/Internet/InternetErrors.h"
#include "Platform/Internet/InternetThreadState.h"

namespace {

bool fObjectSendable(const QString& clStrObject)
{
    if (!clStrObject.startsWith(QLatin1Char('/')))
        return false;
    // Characters above 0x7F pass; CHttpFile turns them into UTF-8 bytes.
    for (const QChar c : clStrObject)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

bool fVerbSendable(const QString& clStrVerb)
{
    for (const QChar c : clStrVerb)
        if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) && !(c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return false;
    // An empty verb gets through the loop, so it is refused here.
    return !clStrVerb.isEmpty();
}

} // namespace

CHttpConnection::CHttpConnection(const CTransportSettings& clSettings, const QByteArray& baServerUrl,
                                 const QString& clStrUser, const QString& clStrPassword)
    : m_clSettings(clSettings), m_baServerUrl(baServerUrl), m_baUser(clStrUser.toUtf8()),
      m_baPassword(clStrPassword.toUtf8())
{
}

CHttpConnection::~CHttpConnection()
{
    m_baPassword.fill('\0');
}

std::unique_ptr<CHttpFile> CHttpConnection::pclOpenRequest(const QString& clStrVerb, const QString& clStrObject)
{
    if (!fObjectSendable(clStrObject) || !fVerbSendable(clStrVerb)) {
        // The old reply is cleared before the exception is made, because its text would otherwise
        // append that reply to this error.
        InternetThreadState::vSetLastReply(QString());
        InternetThreadState::vSetLastError(InternetErrors::ulInvalidName);
        throw CGetInternetException(clStrObject, nullptr, InternetErrors::ulInvalidName);
    }
    return std::unique_ptr<CHttpFile>(
        new CHttpFile(m_clSettings, m_baServerUrl, clStrObject, clStrVerb.toLatin1(), m_baUser, m_baPassword));
}
