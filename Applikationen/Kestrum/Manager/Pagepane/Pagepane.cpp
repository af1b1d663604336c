// The visual editor on the manager frame: display name, type 27, its view.
#include "Applikationen/Kestrum/Manager/Pagepane/CPagepaneView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwPagepaneTypes[] = {27};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Entwurf", "Pagepane", s_adwPagepaneTypes, &pclMakeManagerView<CPagepaneView>};
