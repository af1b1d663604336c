// The server's way back to the programs that asked for its ports, by the
// window handle that came with the port request: whether that window still
// exists, the message that closes its splash window before the server shows
// an error, and the request to bring a path up to date before it is served.
// The answer to that request arrives later; the server goes on serving its
// other connections meanwhile.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class CRequesterLink {
public:
    virtual ~CRequesterLink() = default;

    virtual bool fIsWindow(std::uint64_t hWindow) = 0;
    // True only when the window is known to be gone: a check that could not
    // be made (no descriptor left for it, say) is no answer.
    virtual bool fIsGone(std::uint64_t hWindow) = 0;
    // Message 1104.
    virtual void vKillSplashScreen(std::uint64_t hWindow) = 0;
    // Data message 1036 with the path; fnDone runs once the requester has
    // answered (or cannot answer any more).
    virtual void vEnsureUptodate(std::uint64_t hWindow, const QString& clStrPath, std::function<void()> fnDone) = 0;
};
