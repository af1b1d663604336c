// What Actiondesk tells the manager frame: "Action-Desk", type 21 (actions),
// tab picture 130 and its view.
#include "Applikationen/Kestrum/Manager/Actiondesk/CActiondeskView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwActiondeskTypes[] = {21};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Action-Desk", "Actiondesk", s_adwActiondeskTypes, &pclMakeManagerView<CActiondeskView>};
