// The one entry of the application library for the container: the
// application object, made and bound to its project database on the first
// call. Null when the database cannot be opened (the report is shown), so
// the container has no application to bind. The object ends with the
// library's end, when the container lets the library go, while the program
// and its windows still live.
#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"
#include "Applikationen/Kestrum/Applikation/Module/KestrumModule.h"

#include <QtGlobal>

#include <memory>

namespace {

// The data model's services end while the database is still open.
struct CTheKestrumApp {
    CKestrumApp clApp;
    ~CTheKestrumApp()
    {
        vExitKestrumModule();
        clApp.vExitInstance();
    }
};

std::unique_ptr<CTheKestrumApp>& pclTheApp()
{
    static std::unique_ptr<CTheKestrumApp> s_pclTheApp;
    return s_pclTheApp;
}

} // namespace

extern "C" Q_DECL_EXPORT CApplicationInterfaceForContainer* pclGetApplicationInterfaceForContainer()
{
    std::unique_ptr<CTheKestrumApp>& pclApp = pclTheApp();
    if (!pclApp)
        pclApp = std::make_unique<CTheKestrumApp>();
    return pclApp->clApp.fInitInstance() ? &pclApp->clApp : nullptr;
}

extern "C" Q_DECL_EXPORT void vLibraryDetach()
{
    pclTheApp().reset();
}
