// The installation layout with the project database: the database file and
// its folder, which the application's path handler supplies.
#pragma once

#include "BasicTools/CPathHandler.h"

class CDatabasePathHandler : public CPathHandler {
public:
    ~CDatabasePathHandler() override = default;

    virtual QString cStrGetDatabaseFile() const = 0;
    virtual QString cStrGetDatabaseDirectory() const = 0;
    virtual QString cStrGetDatabaseDirectoryDebug(const QString& clStrModulePath) const = 0;
    virtual QString cStrGetDatabaseDirectoryRelease(const QString& clStrModulePath) const = 0;

protected:
    // Caches of the database folder and file; empty means not yet known.
    mutable QString m_clStrDatabaseDirectory;
    mutable QString m_clStrDatabaseFile;
};
