// A preview server without sockets: it registers the server's window, takes
// port requests and releases as the real server does (port 0 means the one
// above the last port chosen that way; a port in use moves on to the next),
// and records what it was sent.
#pragma once

#include "Platform/System/CChannelEndpoint.h"
#include "Portwarden/WebServer/CPortParameterInterface.h"

#include <QList>
#include <QSet>

#include <functional>

class CFakePortServer {
public:
    struct CRequest {
        CPortParameterInterface clRecord;
        quint32 hRequester = 0;
        unsigned uiAnswer = 0;
    };

    CFakePortServer();

    quint32 hWnd() const { return m_clWindow.hWnd(); }

    QList<CRequest> m_aclRequests;
    QList<unsigned> m_auiReleases;
    QSet<unsigned> m_setOpen;
    // Ports some other program holds.
    QSet<unsigned> m_setTaken;
    // Every request fails: message 1104 to the requester first, then 0.
    bool m_fRefuse = false;
    // Called before a port request is handled.
    std::function<void()> m_fnBeforeRequest;
    // Called when a release leaves no port open.
    std::function<void()> m_fnLastReleased;
    // Gets a line per request ("request <answer> <port name>") and release ("release <port>").
    std::function<void(const QByteArray&)> m_fnLog;

private:
    CChannelAnswer clHandle(const CChannelMessage& clMessage);
    unsigned uiOpen(unsigned uiWanted);

    CChannelEndpoint m_clWindow;
    unsigned m_uiLastAutomatic = 80;
};
