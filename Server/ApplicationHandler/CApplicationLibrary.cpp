// One loaded application library.
#include "Server/ApplicationHandler/CApplicationLibrary.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

CApplicationLibrary::CApplicationLibrary(const QString& clStrPath)
    : m_clLibrary(clStrPath), m_clStrPath(clStrPath)
{
}

CApplicationLibrary::~CApplicationLibrary()
{
    // A view already deleted by its parent reads as null here, and deleting null does nothing.
    delete m_pclNavigationView.data();
    delete m_pclManagerFrame.data();
    // The interface still holds plain pointers to the views just deleted, so they are cleared
    // before command 19 runs the library's code again.
    if (m_pclInterface) {
        m_pclInterface->m_pclNavigationView = nullptr;
        m_pclInterface->m_pclManagerView = nullptr;
    }
    if (m_pclInterface && m_pclMenu) {
        CApCommand clRelease;
        clRelease.m_iCode = 19;
        clRelease.m_clVDAryAllPara.iAddPointer(m_pclMenu);
        // An exception leaving a destructor would terminate the program.
        try {
            m_pclInterface->vCommand(&clRelease);
        } catch (const CException& clError) {
            CInteraction::instance().iReportException(clError, MB_OK, CInteraction::ReportTitle::Pellmoor);
        }
    }
    m_clLibrary.vRelease();
}
