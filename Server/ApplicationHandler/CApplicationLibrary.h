// One loaded application library: the shared library, the record its export
// returned, the views the container made for it and the menu it handed out.
// Released in this order: the views (their code lies in the library), the
// menu back to the library (application command 19), then the library
// itself, whose code stays mapped until the process ends.
#pragma once

#include "Platform/System/CSharedLibrary.h"

#include <QPointer>
#include <QWidget>

class CApplicationInterfaceForContainer;
class CMenu;

class CApplicationLibrary {
public:
    explicit CApplicationLibrary(const QString& clStrPath);
    ~CApplicationLibrary();
    CApplicationLibrary(const CApplicationLibrary&) = delete;
    CApplicationLibrary& operator=(const CApplicationLibrary&) = delete;

    CSharedLibrary m_clLibrary;
    CApplicationInterfaceForContainer* m_pclInterface = nullptr;
    QString m_clStrPath;
    // The application's menu of command 4, owned by the library.
    CMenu* m_pclMenu = nullptr;
    QPointer<QWidget> m_pclNavigationView;
    // The frame that holds the manager view in the manager area.
    QPointer<QWidget> m_pclManagerFrame;
};
