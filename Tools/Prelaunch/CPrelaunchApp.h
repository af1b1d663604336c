// Prelaunch, the start-up check program: it opens the project database on a
// workspace of its own, loads the consistency-check library by name, runs
// its export (a dialog, or silently into the protocol file) and ends.
// Unattended, with a protocol file, its own messages go to the protocol and
// to standard error instead of message boxes nobody would answer.
#pragma once

#include "Tools/Prelaunch/CPrelaunchCommandLine.h"

class CPrelaunchApp {
public:
    explicit CPrelaunchApp(const CPrelaunchCommandLine& clCommandLine);

    // 0 when the check ran; 1 when it could not.
    int iRun();

private:
    void vMessage(const QString& clStrText);

    CPrelaunchCommandLine m_clCommandLine;
};
