// What the FTP tests share: a fixture with a real server on loopback serving
// a folder of the test's temporary folder, and a session that ignores the
// environment's proxies.
#pragma once

#include "CFtpServerProcess.h"
#include "support/TempDirFixture.h"

#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CInternetSession.h"

#include <memory>

class FtpServerFixture : public TempDirFixture {
protected:
    void SetUp() override;
    QString cStrServerPath(const QString& clStrName = QString()) const;
    std::unique_ptr<CFtpConnection> pclConnect(bool fPassive = true);

    CInternetSession m_clSession{QStringLiteral("Testagent"), EInternetAccess::eDirect};
    std::unique_ptr<CFtpServerProcess> m_pclServer;
};
