// The application library's module exit over the data model's.
#include "Applikationen/Kestrum/Applikation/Module/KestrumModule.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

void vExitKestrumModule()
{
    CDB::vExitModule();
}

CKestrumModuleExit::~CKestrumModuleExit()
{
    vExitKestrumModule();
}
