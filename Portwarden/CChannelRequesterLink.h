// The server's way back to its requesters over the message channel: IsWindow,
// whether it is gone, the splash message 1104 and the data message 1036 with the path to bring up
// to date, whose answer is awaited on the event loop.
#pragma once

#include "Portwarden/WebServer/CRequesterLink.h"

#include <QObject>

class CChannelRequesterLink : public QObject, public CRequesterLink {
    Q_OBJECT
public:
    static constexpr unsigned s_uiKillSplashScreen = 1104;
    static constexpr unsigned s_uiEnsureUptodate = 1036;
    // The requester regenerates the object before it answers; a page may take a while.
    static constexpr int s_iEnsureTimeoutMs = 120000;

    using QObject::QObject;

    bool fIsWindow(std::uint64_t hWindow) override;
    bool fIsGone(std::uint64_t hWindow) override;
    void vKillSplashScreen(std::uint64_t hWindow) override;
    void vEnsureUptodate(std::uint64_t hWindow, const QString& clStrPath, std::function<void()> fnDone) override;
};
