// The C exports by which the navigation pane finds the node handler: the
// interface version, the interface object and the display name. The library
// has one interface object, made on the first call; every call hands out
// that same object until the library's end, when the navigation lets the
// library go.
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivKnotenHandler.h"

#include <QtGlobal>

#include <memory>

namespace {

std::unique_ptr<CArchivKnotenHandler> g_pclArchivKnotenHandler;

} // namespace

extern "C" Q_DECL_EXPORT int iGetKnotenHandlerInterfaceVersion()
{
    return g_iKnotenHandlerInterfaceVersion;
}

extern "C" Q_DECL_EXPORT void vGetKnotenHandlerInterface(CKnotenHandlerInterface** ppclInterface)
{
    if (!g_pclArchivKnotenHandler)
        g_pclArchivKnotenHandler = std::make_unique<CArchivKnotenHandler>();
    *ppclInterface = g_pclArchivKnotenHandler.get();
}

extern "C" Q_DECL_EXPORT void vLibraryDetach()
{
    g_pclArchivKnotenHandler.reset();
}

extern "C" Q_DECL_EXPORT void vGetModulBezeichnung(QString* pclStrName)
{
    *pclStrName = QString::fromLatin1(g_szArchivModulBezeichnung);
}
