// What one manager plug-in tells the frame it is built on: its display name,
// the folder of its pictures among the Qt resources, its type codes, its view
// and, where it has more than one, which tab picture serves which type. Every
// manager plug-in defines g_clManagerModulDescription once; the frame's
// module object and exports do the rest.
#pragma once

#include <cstdint>
#include <span>

class CManagerInterface;
class QWidget;

struct CManagerModulDescription {
    // The display name (UTF-8); empty or null gives "Unbekannte Modulbezeichnung".
    const char* pszModulBezeichnung;
    // The plug-in's pictures are the resources ":/<folder>/<id>.png".
    const char* pszResourceFolder;
    // The type codes vGetManagerTypen hands out, in this order.
    std::span<const std::uint32_t> clTypes;
    // Makes the view as a child of the parent and returns its interface; the
    // view itself goes to the out pointer. May throw.
    CManagerInterface* (*pfnMakeView)(QWidget* pclParent, QWidget** ppclView);
    // The tab picture's resource id for a type; null: 130 for every type.
    int (*pfnTabPictureId)(int iType) = nullptr;
};

// Defined by the plug-in.
extern const CManagerModulDescription g_clManagerModulDescription;

// The usual pfnMakeView: a view class that derives from QWidget and CManagerInterface.
template <class TView>
CManagerInterface* pclMakeManagerView(QWidget* pclParent, QWidget** ppclView)
{
    auto* pclView = new TView(pclParent);
    *ppclView = pclView;
    return pclView;
}
