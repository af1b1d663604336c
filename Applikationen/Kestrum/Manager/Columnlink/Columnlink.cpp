// The record form on the manager frame: display name, type 18, its view.
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwColumnlinkTypes[] = {18};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Columnlink", "Columnlink", s_adwColumnlinkTypes, &pclMakeManagerView<CColumnlinkView>};
