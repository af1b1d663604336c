// What the manager host and a manager plug-in library share: the interface
// through which the host drives the plug-in's view, and the C exports by
// which it finds them. A plug-in is a shared library in the installation's
// manager folder; the host resolves the exports by name, asks the version
// first and calls nothing else of a library that answers another one. The
// view is a QWidget made by the plug-in's factory, which derives from
// CManagerInterface as well; the host owns the pane the view sits in.
//
// Order in which the host uses the exports: version; the tab picture (when
// exported) with the first type code of the selected entry for the plug-in;
// then, at the first activation, the view factory and the interface; then
// the commands through HR_ManagerCommand. vGetModulBezeichnung and
// vGetManagerTypen may be called in a library loaded only for that call.
//
// The contract a plug-in compiles against is this header, CManagerCommand.h,
// TreeView/CTreeViewEntry.h (what CMD_NOTIFY and CMD_ISHIDEABLE point to),
// KnotenAndManager/CKnotenAndManagerTableAccess.h (init parameter [1]),
// PopupManager/CManagerHostInterface.h with PopupManager/CManagerInfo.h
// (what request 1 hands out) and the slots of CApplikationInterface:
// g_iManagerInterfaceVersion covers all of them and is raised on any change
// to any of them.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"

#include <QList>
#include <QString>

#include <cstdint>

class CApplikationInterface;
class CDaoDatabase;
class QImage;
class QWidget;

// The type codes under which an entry shows a manager (growable, 32 bits each).
using CManagerTypeList = QList<std::uint32_t>;

class CManagerInterface {
public:
    CManagerInterface() = default;
    CManagerInterface(const CManagerInterface&) = delete;
    CManagerInterface& operator=(const CManagerInterface&) = delete;
    virtual ~CManagerInterface() = default;

    // Writes the help topic of what the view shows; the base writes "".
    virtual int HR_GetHelpTopic(QString* pclStrTopic)
    {
        pclStrTopic->clear();
        return 0;
    }
    // Executes one host command and returns 0. CMD_ISHIDEABLE is answered in
    // parameter [0] (preset true; false keeps the manager, for example after
    // the user cancelled a save prompt).
    virtual int HR_ManagerCommand(CManagerCommand* pclCommand)
    {
        (void)pclCommand;
        return 0;
    }

    // The project database; null until a command carries init parameters.
    CDaoDatabase* m_pclDaoDatabase = nullptr;
    // The application's services; null until CMD_INIT.
    CApplikationInterface* m_pclApplikationInterface = nullptr;
    CManagerTypeList m_clDWAryManagerTypen;
};

// The version a plug-in must answer; raised whenever anything of the
// contract named at the top of this header changes.
inline constexpr int g_iManagerInterfaceVersion = 2;

// Makes the plug-in's view as a hidden child of the parent; null on failure.
using FnCreateManagerView = QWidget* (*)(QWidget* pclParent);

// The exports, resolved by these names (extern "C", no decoration).
inline constexpr char g_szManagerVersionExport[] = "iGetManagerInterfaceVersion";
inline constexpr char g_szRunTimeClassExport[] = "vGetRunTimeClass";
inline constexpr char g_szModulBezeichnungExport[] = "vGetModulBezeichnung";
inline constexpr char g_szManagerInterfaceExport[] = "vGetManagerInterface";
inline constexpr char g_szManagerTypenExport[] = "vGetManagerTypen";
inline constexpr char g_szTabCtrlBitmapExport[] = "pclBmpGetTabCtrlBitmap";

// Answers g_iManagerInterfaceVersion of the headers the plug-in was built with.
using FnGetManagerInterfaceVersion = int (*)();
// Writes the factory of the plug-in's view.
using FnGetRunTimeClass = void (*)(FnCreateManagerView* ppfnFactory);
// Writes the display name; "Unbekannte Modulbezeichnung" when it has none.
using FnGetModulBezeichnung = void (*)(QString* pclStrName);
// Writes the interface of the view made last; null before any view exists.
using FnGetManagerInterface = void (*)(CManagerInterface** ppclInterface);
// Empties the list, then appends the plug-in's type codes.
using FnGetManagerTypen = void (*)(CManagerTypeList* pclTypes);
// Copies the tab picture for the type into the out picture and returns the
// plug-in's own picture, or null (out left empty) when it has none. Images,
// not pixmaps: the plug-in's picture may outlive the application object.
using FnGetTabCtrlBitmap = const QImage* (*)(int iType, QImage* pclOut);
