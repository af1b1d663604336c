// Keeps what the server's programs start from outliving their runs. Each
// program runs under a guardian (PortwardenGuard), which is the reaper of
// the program's descendants and ends them all with the run, when the server
// asks and when the server dies by any signal. The server itself is the
// reaper of what a guardian leaves when it is killed before its program:
// when a run ends, the server ends every child outside its own session that
// is neither a running program's guardian nor the keeper of something it
// opened for the user.
#pragma once

#include <QString>
#include <QtGlobal>

class CProgramReaper {
public:
    // Makes this process the reaper of its descendants; called once as the server starts.
    static void vBecomeReaper();
    // The guardian program, staged beside the server.
    static QString cStrGuardProgram();
    // The step a guardian's process takes before it executes: its end with
    // the server's, as a request to end its program.
    static void vPrepareGuardProcess(qint64 iServerPid);
    // The guardians of the running programs, which are the server's children by right.
    static void vAddProgram(qint64 iPid);
    static void vRemoveProgram(qint64 iPid);
    // Ends and reaps the children that killed guardians left behind, with
    // everything below them (nothing unless this process is the reaper).
    static void vEndLeftovers();
    // Kills a program's guardian with everything below it, whatever state the
    // guardian is in (a program may have stopped it).
    static void vKillProgram(qint64 iGuard);
    // Opens a file in the user's viewer under a keeping guardian, so that the
    // viewer outlives the server and never comes back to it as a leftover.
    static void vOpenForUser(const QString& clStrFile);
};
