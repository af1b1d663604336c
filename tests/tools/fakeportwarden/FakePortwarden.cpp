// The fake server as a program: started without arguments like the real one,
// it appends its log lines to the file named by FAKE_PORTWARDEN_LOG, refuses
// every port when FAKE_PORTWARDEN_REFUSE is set, ends without an answer on a
// request while the file FAKE_PORTWARDEN_END_ON_REQUEST names exists (which
// it removes), as a server ending with its last port does when a request
// comes, and ends when its last port is released.
#include "tools/fakeportwarden/CFakePortServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdlib>

namespace {

constexpr int s_iLifetimeMs = 120000;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    CFakePortServer clServer;
    clServer.m_fnLog = [](const QByteArray& baLine) {
        QFile clLog(qEnvironmentVariable("FAKE_PORTWARDEN_LOG"));
        if (clLog.open(QIODevice::Append))
            clLog.write(baLine + '\n');
    };
    clServer.m_fRefuse = qEnvironmentVariableIsSet("FAKE_PORTWARDEN_REFUSE");
    clServer.m_fnLastReleased = [] { QCoreApplication::quit(); };
    clServer.m_fnBeforeRequest = [] {
        const QString clStrMark = qEnvironmentVariable("FAKE_PORTWARDEN_END_ON_REQUEST");
        if (!clStrMark.isEmpty() && QFile::remove(clStrMark))
            std::_Exit(0);
    };
    // A test that failed half-way must not leave a server behind for good.
    QTimer::singleShot(s_iLifetimeMs, &clApp, &QCoreApplication::quit);
    return clApp.exec();
}
