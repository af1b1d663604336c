// The fake server as a program: started without arguments like the real one,
// it appends its log lines to the file named by FAKE_PORTWARDEN_LOG and ends
// when its last port is released.
#include "tools/fakeportwarden/CFakePortServer.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    CFakePortServer clServer;
    clServer.m_fnLog = [](const QByteArray& baLine) {
        QFile clLog(qEnvironmentVariable("FAKE_PORTWARDEN_LOG"));
        if (clLog.open(QIODevice::Append))
            clLog.write(baLine + '\n');
    };
    clServer.m_fnLastReleased = [] { QCoreApplication::quit(); };
    return clApp.exec();
}
