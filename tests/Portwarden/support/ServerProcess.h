// The real Portwarden program in a separate process, and this test process as
// its requester: an endpoint on the message channel that logs every
// ensure-up-to-date path it is asked for and the splash messages, and asks for
// ports with a port request record.
#pragma once

#include "Platform/System/CChannelEndpoint.h"
#include "Portwarden/WebServer/CPortParameterInterface.h"

#include <QProcess>
#include <QStringList>

#include <memory>

class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();

    // Starts the program and waits for its window; false when it did not appear.
    // An installation root given here replaces the test run's own.
    bool fStart(const QString& clStrInstallRoot = QString());
    // Sends the port request; answers the port (0 on failure).
    unsigned uiRequestPort(const CPortParameterInterface& clRequest);
    // Message 1035 from this requester, or naming another window.
    void vReleasePort(unsigned uiPort);
    void vReleasePortAs(unsigned uiPort, quint32 hRequester);
    // Waits for the program to end; true when it ended by itself.
    bool fWaitForExit(int iTimeoutMs = 30000);
    // The requester goes away (its endpoint closes).
    void vDropRequester() { m_pclRequester.reset(); }

    // The program's environment: the test run's own as the server process was made.
    QProcessEnvironment m_clEnvironment;
    // When set, the program is started through this command (a launcher and its options).
    QStringList m_clStrAryLauncher;
    // When set before the start, what the program logs is kept in m_clLog instead of passed on.
    bool m_fKeepLog = false;
    QByteArray m_clLog;
    quint32 m_hServer = 0;
    QStringList m_clStrAryEnsured;
    int m_iSplashMessages = 0;
    QProcess m_clProcess;
    std::unique_ptr<CChannelEndpoint> m_pclRequester;
};
