// The C exports by which the navigation pane finds the node handler: the
// interface version, the interface object and the display name. Every call
// of the two object exports makes one more interface object; all of them
// live until the library's end, when the navigation lets the library go.
#include "Applikationen/Kestrum/KnotenHandler/Presentation/CPresentationKnotenHandler.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CPresentationKnotenHandler>> g_clObAryKnotenHandlerInterfaces;

CPresentationKnotenHandler& clNewPresentationKnotenHandler()
{
    g_clObAryKnotenHandlerInterfaces.push_back(std::make_unique<CPresentationKnotenHandler>());
    return *g_clObAryKnotenHandlerInterfaces.back();
}

} // namespace

extern "C" Q_DECL_EXPORT int iGetKnotenHandlerInterfaceVersion()
{
    return g_iKnotenHandlerInterfaceVersion;
}

extern "C" Q_DECL_EXPORT void vGetKnotenHandlerInterface(CKnotenHandlerInterface** ppclInterface)
{
    *ppclInterface = &clNewPresentationKnotenHandler();
}

extern "C" Q_DECL_EXPORT void vGetModulBezeichnung(QString* pclStrName)
{
    clNewPresentationKnotenHandler();
    *pclStrName = QString::fromLatin1(g_szPresentationModulBezeichnung);
}

extern "C" Q_DECL_EXPORT void vLibraryDetach()
{
    g_clObAryKnotenHandlerInterfaces.clear();
}
