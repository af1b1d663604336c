// The data-view definition form on the manager frame: display name, types 6 and 18, its view.
#include "Applikationen/Kestrum/Manager/ExtDBTable/CExtDBTableView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwLeerTypes[] = {6, 18};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "DatensichtManager", "Leer", s_adwLeerTypes, &pclMakeManagerView<CExtDBTableView>};
