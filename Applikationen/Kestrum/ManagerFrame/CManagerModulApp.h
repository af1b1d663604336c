// The module object of a manager plug-in: the display name, the type codes,
// the tab pictures read from the plug-in's own resources, and the interface
// of the view made last. Images, not pixmaps: the library may be unloaded
// after the application object is gone, and an image may be destroyed then.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"
#include "Applikationen/Kestrum/ManagerFrame/CModulApp.h"

#include <QHash>
#include <QImage>

class CManagerModulApp : public CModulApp {
public:
    explicit CManagerModulApp(const CManagerModulDescription& clDescription);

    // The one module object of this library.
    static CManagerModulApp& clGet();

    // Empties the list, then appends the plug-in's type codes.
    void vGetManagerTypen(CManagerTypeList& clTypes) const;
    // Copies the type's tab picture into the out image and returns the kept
    // one (read once per picture id); null, the out image left empty, when
    // the plug-in has no such picture.
    const QImage* pclBmpGetTabCtrlBitmap(int iType, QImage& clOut);
    // Makes the view and makes its interface the module's; null (reported)
    // when the plug-in's factory fails.
    QWidget* pclCreateView(QWidget* pclParent);
    CManagerInterface* pclGetManagerInterface() const { return m_pclManagerInterface; }

private:
    const CManagerModulDescription& m_clDescription;
    // Picture id -> the image read from the resources.
    QHash<int, QImage> m_clBmpTabCtrl;
    // The interface of the view made last; null until a view exists.
    CManagerInterface* m_pclManagerInterface = nullptr;
};
