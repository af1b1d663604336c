// The C exports by which the navigation pane finds the node handler: the
// interface version, the interface object and the display name. The library
// has one interface object, made when it is loaded; every call hands out
// that same object.
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivKnotenHandler.h"

#include <QtGlobal>

namespace {

CArchivKnotenHandler g_clArchivKnotenHandler;

} // namespace

extern "C" Q_DECL_EXPORT int iGetKnotenHandlerInterfaceVersion()
{
    return g_iKnotenHandlerInterfaceVersion;
}

extern "C" Q_DECL_EXPORT void vGetKnotenHandlerInterface(CKnotenHandlerInterface** ppclInterface)
{
    *ppclInterface = &g_clArchivKnotenHandler;
}

extern "C" Q_DECL_EXPORT void vGetModulBezeichnung(QString* pclStrName)
{
    *pclStrName = QString::fromLatin1(g_szArchivModulBezeichnung);
}
