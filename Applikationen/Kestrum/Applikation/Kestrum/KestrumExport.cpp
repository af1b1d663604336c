// The one entry of the application library for the container: the
// application object, made and bound to its project database on the first
// call. Null when the database cannot be opened (the report is shown), so
// the container has no application to bind.
#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"
#include "Applikationen/Kestrum/Applikation/Module/KestrumModule.h"

#include <QtGlobal>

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

} // namespace

extern "C" Q_DECL_EXPORT CApplicationInterfaceForContainer* pclGetApplicationInterfaceForContainer()
{
    static CTheKestrumApp s_clTheApp;
    return s_clTheApp.clApp.fInitInstance() ? &s_clTheApp.clApp : nullptr;
}
