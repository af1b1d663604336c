// What the publication transfer asks of its surroundings while it runs on
// its worker thread: the protocol window and the user's answer when a
// single file fails. The transfer dialog hands both to the user-interface
// thread and waits for it; tests and batch runs answer as scripted.
#pragma once

#include <QString>

class CTransferHost {
public:
    virtual ~CTransferHost() = default;

    // Empties the protocol for a new run.
    virtual void vStartProtocol() = 0;
    virtual void vLog(const QString& clStrText) = 0;
    // The error dialog: true to try again; fSilence when the user asked not
    // to see that error again during the run.
    virtual bool fRetryAfterError(const QString& clStrMessage, bool& fSilence) = 0;
    // The run is over (state 10): the cancel button becomes "&Beenden".
    virtual void vFinished() = 0;
};
