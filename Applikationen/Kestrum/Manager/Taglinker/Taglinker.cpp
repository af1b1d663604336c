// The action-tag link manager on the manager frame: display name, type 9, its view.
#include "Applikationen/Kestrum/Manager/Taglinker/CTaglinkerView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwTaglinkerTypes[] = {9};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Tag-Linker", "Taglinker", s_adwTaglinkerTypes, &pclMakeManagerView<CTaglinkerView>};
