// Where the database repair program works: the project database and the
// object folders of the installation, as the application's path handler
// names them, and the "Backup" folder the installation left beside the
// database.
#pragma once

#include <QString>

class CKestrumPathHandler;

struct CVaultPaths {
    QString clStrDatabaseFile;
    QString clStrDatabaseFolder;
    QString clStrResourceFolder;
    QString clStrTemplateFolder;
    QString clStrDocumentFolder;
    QString clStrDataFileFolder;

    static CVaultPaths clFrom(const CKestrumPathHandler& clPaths);
    QString cStrBackupFolder() const;
};
