/*
 * Starts an FTP server on a folder of the test's temporary folder and hands out connections logged
 * in with that server's own account.
 */
#include "FtpTestSupport.h"

void FtpServerFixture::SetUp()
{
    // The folder is made before the server process is started on it.
    QDir().mkpath(cStrServerPath());
    m_pclServer = std::make_unique<CFtpServerProcess>(cStrServerPath());
    ASSERT_TRUE(m_pclServer->fRunning()) << "pyftpdlib did not start";
}

QString FtpServerFixture::cStrServerPath(const QString& clStrName) const
{
    return clStrName.isEmpty() ? path(QStringLiteral("server")) : path(QStringLiteral("server/") + clStrName);
}

std::unique_ptr<CFtpConnection> FtpServerFixture::pclConnect(bool fPassive)
{
    // Needs a finished SetUp, since the port comes from the running server.
    return m_clSession.pclGetFtpConnection(QStringLiteral("127.0.0.1"), QString::fromLatin1(CFtpServerProcess::s_pszUser),
                                           QString::fromLatin1(CFtpServerProcess::s_pszPassword), m_pclServer->usPort(),
                                           fPassive);
}

