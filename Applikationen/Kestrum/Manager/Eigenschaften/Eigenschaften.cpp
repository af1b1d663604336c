// The properties manager on the manager frame: display name, type 25, its view.
#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwEigenschaftenTypes[] = {25};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Eigenschaften-Manager", "Eigenschaften", s_adwEigenschaftenTypes, &pclMakeManagerView<CEigenschaftenView>};
