// Keeps what the server's programs start from outliving their runs. The
// server is the reaper of its programs' descendants: whatever a program
// leaves running when it ends, even in a session of its own, becomes a child
// of the server instead of the system's first process. When a run ends, the
// server ends such children: those that carry the environment of a program
// (the server's other children, a browser it opened, keep their own).
// Programs get the end of the server as their own end.
#pragma once

#include <QtGlobal>

class CProgramReaper {
public:
    // Makes this process the reaper of its descendants; called once as the server starts.
    static void vBecomeReaper();
    // The step a program's process takes before it executes the program: its
    // own process group, and its end with the server's.
    static void vPrepareProgramProcess(qint64 iServerPid);
    // The server's own programs, which are its children by right.
    static void vAddProgram(qint64 iPid);
    static void vRemoveProgram(qint64 iPid);
    // Ends and reaps the children that programs left behind (nothing unless this process is the reaper).
    static void vEndLeftovers();
};
