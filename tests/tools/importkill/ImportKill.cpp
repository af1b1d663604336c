// Imports an archive quietly into a project with the import tests' record
// classes, as the application would, and answers 0 when no error was
// reported. The step named by BORVANE_IMPORT_KILL_AT ends it on the way.
//   ImportKill <module path of the installation> <project database> <archive>
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/support/CFiledResource.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    const QStringList clStrAryArguments = QCoreApplication::arguments();
    if (clStrAryArguments.size() != 4) {
        std::fprintf(stderr, "usage: ImportKill <module path> <project database> <archive>\n");
        return 2;
    }
    CTestRecordClasses clClasses;
    CDBRecordClassRegistration<CFiledResource> clResources{DBD_Resource};
    CFiledResource::s_fnDecide = &CFiledResource::vDecideByContent;
    CScriptedInteraction clUser;
    CKestrumPathHandler clPaths;
    clPaths.vSetModulePath(clStrAryArguments[1]);
    CApplikationInterface clInterface;
    clInterface.m_pclPathHandler = &clPaths;

    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase{&clWorkspace};
    CProjectDatabase::vOpen(clDatabase, clStrAryArguments[2], false, false, &clPaths);
    std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_TemplateGroup, &clDatabase, &clInterface);
    pclAny->vImport(clStrAryArguments[3], true);
    pclAny.reset();
    clDatabase.Close();
    for (const CScriptedInteraction::Report& clReport : clUser.m_aclReports)
        std::fprintf(stderr, "%s\n", qPrintable(clReport.clStrText));
    return clUser.m_aclReports.isEmpty() ? 0 : 1;
}
