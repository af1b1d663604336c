// The HTML source manager on the manager frame: display name, type 26, its view.
#include "Applikationen/Kestrum/Manager/Markupdesk/CMarkupdeskView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwMarkupdeskTypes[] = {26};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Markupdesk", "Markupdesk", s_adwMarkupdeskTypes, &pclMakeManagerView<CMarkupdeskView>};
