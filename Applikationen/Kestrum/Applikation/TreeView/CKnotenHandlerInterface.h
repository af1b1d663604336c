// What the navigation pane and a node-handler plug-in share: the interface
// object the plug-in hands out and the C exports by which the pane finds it.
// A node handler is a shared library in the installation's node-handler
// folder. The pane asks the version first and calls nothing else of a
// library that answers another one; then it fetches the interface once per
// load and sends it code 1 (build, with the init parameters below) and code
// 6 (refresh after changes of the project database). The interface object
// belongs to the plug-in and outlives every call.
//
// Code 1, clVDAryAllPara: [0] the CTreeCtrlNavigationInterface*, [1] the
// parent item (0: the top level), [2] the row's Bezeichnung, [3] the row's
// ID, [4] the CApplikationInterface*; clVDAryInitPara: [0] the CDaoDatabase*,
// [1] the CKnotenAndManagerTableAccess* (the plug-in lists), [2] the
// CAllPresentationsHandling*. Code 6, with fHasInitPara 0: [0] the
// CApplikationInterface*; the changes are read from its queue.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"

class CKnotenHandlerInterface {
public:
    CKnotenHandlerInterface() = default;
    CKnotenHandlerInterface(const CKnotenHandlerInterface&) = delete;
    CKnotenHandlerInterface& operator=(const CKnotenHandlerInterface&) = delete;

    // Executes one command of the navigation pane; returns 0.
    virtual int HR_KnotenCommand(CManagerCommand* pclCommand) = 0;
    // Never called by the pane.
    virtual int HR_Reserved(void* pvArgument)
    {
        (void)pvArgument;
        return 0;
    }

    // The plug-in's row in MainKnotenHandler (init parameter [3]); the tree
    // reads it from the owner of every inserted entry. 0 until code 1.
    long m_lKnotenHandlerId = 0;

protected:
    // The plug-in destroys its own objects.
    virtual ~CKnotenHandlerInterface() = default;
};

// The version a plug-in must answer; raised whenever anything in this header,
// CTreeCtrlNavigationInterface.h, CTreeViewEntry.h, CManagerCommand.h,
// CKnotenAndManagerTableAccess.h or the slots of CApplikationInterface changes.
inline constexpr int g_iKnotenHandlerInterfaceVersion = 2;

// The exports, resolved by these names (extern "C", no decoration).
inline constexpr char g_szKnotenHandlerVersionExport[] = "iGetKnotenHandlerInterfaceVersion";
inline constexpr char g_szKnotenHandlerInterfaceExport[] = "vGetKnotenHandlerInterface";

// Answers g_iKnotenHandlerInterfaceVersion of the headers the plug-in was built with.
using FnGetKnotenHandlerInterfaceVersion = int (*)();
// Writes the plug-in's interface object.
using FnGetKnotenHandlerInterface = void (*)(CKnotenHandlerInterface** ppclInterface);
// The display name export vGetModulBezeichnung has the manager plug-ins'
// signature (CManagerInterface.h); the pane never calls it of a node handler.
