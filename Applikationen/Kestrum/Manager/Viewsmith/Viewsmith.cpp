// The data-view grid manager on the manager frame: display name, type 18, its view.
#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwViewsmithTypes[] = {18};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Vorschau/Editieren", "Viewsmith", s_adwViewsmithTypes, &pclMakeManagerView<CViewsmithView>};
