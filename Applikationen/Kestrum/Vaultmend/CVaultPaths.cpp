#include "Applikationen/Kestrum/Vaultmend/CVaultPaths.h"

#include "BasicTools/CKestrumPathHandler.h"

#include <QDir>

CVaultPaths CVaultPaths::clFrom(const CKestrumPathHandler& clPaths)
{
    CVaultPaths clResult;
    clResult.clStrDatabaseFile = clPaths.cStrGetDatabaseFile();
    clResult.clStrDatabaseFolder = clPaths.cStrGetDatabaseDirectory();
    clResult.clStrResourceFolder = clPaths.cStrGetResourceDirectory();
    clResult.clStrTemplateFolder = clPaths.cStrGetTemplateDirectory();
    clResult.clStrDocumentFolder = clPaths.cStrGetDocumentDirectory();
    clResult.clStrDataFileFolder = clPaths.cStrGetSdbDirectory();
    return clResult;
}

QString CVaultPaths::cStrBackupFolder() const
{
    return QDir(clStrDatabaseFolder).filePath(QStringLiteral("Backup"));
}
