// What the publication plug-in tells the manager frame: "Publikation", types 2 and 7, its view.
#include "Applikationen/Kestrum/Manager/Upload/CUploadView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"

namespace {

constexpr std::uint32_t s_adwUploadTypes[] = {2, 7};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Publikation", "Upload", s_adwUploadTypes, &pclMakeManagerView<CUploadView>};
