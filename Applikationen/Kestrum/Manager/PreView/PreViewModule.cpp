// What the preview plug-in tells the manager frame: "Vorschau", types 3 and 4,
// its view, and its two tab pictures (129 for pages, type 3; 130 otherwise).
#include "Applikationen/Kestrum/Manager/PreView/CBrowserClient.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwPreViewTypes[] = {3, 4};

int iPreViewTabPicture(int iType)
{
    return iType == 3 ? 129 : 130;
}

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Vorschau", "PreView", s_adwPreViewTypes, &pclMakeManagerView<CBrowserClient>, &iPreViewTabPicture};
