// The command record the manager host hands a manager plug-in (and the
// navigation pane a node handler) for one call: the code, and the parameters
// as typed values read by position. The caller builds it on its stack for one
// call; the callee never keeps a pointer to it or to its elements, and writes
// an answer only into an element the caller put in. Part of the plug-in
// contract (see CManagerInterface.h and CKnotenHandlerInterface.h).
#pragma once

#include "BasicTools/CVarDatumArray.h"

// Command codes; 0 and 2 are never sent (a plug-in may take 0 like 1).
enum : int {
    CMD_INIT = 1,
    CMD_SHOW = 3,
    CMD_HIDE = 4,
    CMD_NOTIFY = 5,
    CMD_DbChanged = 6,
    CMD_ISHIDEABLE = 7,
    CMD_HELP = 8,
    CMD_TOOLBAR = 9,
    CMD_COLORCHANGED = 10,
};

// The seven tool-bar buttons of the manager pane, one bit each (parameter [0] of CMD_TOOLBAR).
enum : int {
    TOOLBAR_RESTORE = 1,
    TOOLBAR_APPLY = 2,
    TOOLBAR_HOME = 4,
    TOOLBAR_FORWARD = 8,
    TOOLBAR_BACK = 16,
    TOOLBAR_STOP = 32,
    TOOLBAR_REFRESH = 64,
};

// What a host's send answers when it refuses to deliver (another command runs).
inline constexpr int E_ACCESSDENIED = static_cast<int>(0x80070005u);

struct CManagerCommand {
    int iCommand = 0;
    // 1 when clVDAryInitPara carries [0] the CDaoDatabase*, [1] the
    // CKnotenAndManagerTableAccess* (the plug-in lists, read-only for
    // plug-ins), [2] the CAllPresentationsHandling*.
    int fHasInitPara = 0;
    CVarDatumArray clVDAryAllPara;
    CVarDatumArray clVDAryInitPara;
};
