// Manager plug-ins built without the frame that answer the host wrongly:
// TEST_MANAGER_WRONG_VERSION answers another interface version,
// TEST_MANAGER_WITHOUT_VERSION lacks that export. The host must call
// nothing else of either.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"

#include <QString>
#include <QtGlobal>

extern "C" {

#ifdef TEST_MANAGER_WRONG_VERSION
Q_DECL_EXPORT int iGetManagerInterfaceVersion()
{
    return g_iManagerInterfaceVersion + 1;
}
#endif

Q_DECL_EXPORT void vGetModulBezeichnung(QString* pclStrName)
{
    *pclStrName = QStringLiteral("Defekter Testmanager");
}

} // extern "C"
