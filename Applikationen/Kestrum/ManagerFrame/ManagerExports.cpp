// The C exports by which the manager host finds a manager plug-in, the same
// in every plug-in: the interface version, the view factory, the display
// name, the view's interface, the type codes and the tab picture. None lets
// an exception out; none but the factory needs anything beyond the load of
// the library.
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"

#include <QtGlobal>

namespace {

QWidget* pclCreateFramedManagerView(QWidget* pclParent)
{
    return CManagerModulApp::clGet().pclCreateView(pclParent);
}

} // namespace

extern "C" {

Q_DECL_EXPORT int iGetManagerInterfaceVersion()
{
    return g_iManagerInterfaceVersion;
}

Q_DECL_EXPORT void vGetRunTimeClass(FnCreateManagerView* ppfnFactory)
{
    *ppfnFactory = &pclCreateFramedManagerView;
}

Q_DECL_EXPORT void vGetModulBezeichnung(QString* pclStrName)
{
    CManagerModulApp& clApp = CManagerModulApp::clGet();
    vRunManagerGuarded(clApp, [&] { *pclStrName = clApp.cStrGetModulBezeichnung(); });
}

Q_DECL_EXPORT void vGetManagerInterface(CManagerInterface** ppclInterface)
{
    *ppclInterface = CManagerModulApp::clGet().pclGetManagerInterface();
}

Q_DECL_EXPORT void vGetManagerTypen(CManagerTypeList* pclTypes)
{
    CManagerModulApp& clApp = CManagerModulApp::clGet();
    vRunManagerGuarded(clApp, [&] { clApp.vGetManagerTypen(*pclTypes); });
}

Q_DECL_EXPORT const QImage* pclBmpGetTabCtrlBitmap(int iType, QImage* pclOut)
{
    CManagerModulApp& clApp = CManagerModulApp::clGet();
    const QImage* pclPicture = nullptr;
    vRunManagerGuarded(clApp, [&] { pclPicture = clApp.pclBmpGetTabCtrlBitmap(iType, *pclOut); });
    return pclPicture;
}

} // extern "C"
