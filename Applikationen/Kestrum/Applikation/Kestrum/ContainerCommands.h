// The contract between the container program and the application library.
// The container loads the library, calls its one export for the record below
// and talks to it with numbered application commands; the application calls
// back with numbered container commands. Both kinds carry their parameters
// as typed values, read by position; results replace a value at their index
// or are appended. Pointers travel as pointer values and stay owned by the
// module that made them.
#pragma once

#include "BasicTools/CVarDatumArray.h"

#include <QString>

class QWidget;

// Container to application.
struct CApCommand {
    int m_iCode = 0;
    CVarDatumArray m_clVDAryAllPara;
};

// Application to container.
struct CCoCommand {
    int m_iCode = 0;
    CVarDatumArray m_clVDAryAllPara;
};

class CContainerCommandInterface {
public:
    virtual ~CContainerCommandInterface() = default;
    // Results travel in the parameters; the container answers false.
    virtual bool vCommand(CCoCommand* pclCoCommandIn)
    {
        (void)pclCoCommandIn;
        return false;
    }
};

// Makes one of the application's views inside the container's window.
using FnCreateView = QWidget* (*)(QWidget* pclParent);

class CApplicationInterfaceForContainer {
public:
    virtual ~CApplicationInterfaceForContainer() = default;
    // True for every code the application knows.
    virtual bool vCommand(CApCommand* pclApCommandIn) = 0;

    FnCreateView m_pclManagerViewClass = nullptr;
    FnCreateView m_pclNavigationViewClass = nullptr;
    // This application gives the container no tool-bar view.
    FnCreateView m_pclToolBarViewClass = nullptr;
    QString m_clStrTitle;
    // Written by the container once it made the views.
    QWidget* m_pclNavigationView = nullptr;
    QWidget* m_pclToolBarView = nullptr;
    QWidget* m_pclManagerView = nullptr;
};

// The application library's export, resolved by this name.
inline constexpr char g_szApplicationExport[] = "pclGetApplicationInterfaceForContainer";
using FnGetApplicationInterfaceForContainer = CApplicationInterfaceForContainer* (*)();

// The main window that the container hands over with command 1 names its
// endpoint on the message channel in this property.
inline constexpr char g_szChannelHandleProperty[] = "channelHandle";
