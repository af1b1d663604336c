// Opening the project database. A file that does not exist is created first,
// whole or not at all: every table the record classes declare, the tables
// that come with a new database without a record class that declares them,
// the indexes of the relations and the rows a new database holds. Every step
// of the system adds its tables and rows by registering a part (a static
// CProjectDatabasePart in its source file).
#pragma once

#include "Platform/Dao/COleVariant.h"

#include <QString>

#include <initializer_list>
#include <utility>

class CDaoDatabase;
class CKestrumPathHandler;
class CTableDeclaration;

// One contribution to a new project database: a table it declares (when the
// name is not empty and no record class declares it already) and the rows it
// adds once every table exists. Registered for the object's lifetime.
class CProjectDatabasePart {
public:
    using FnDeclare = void (*)(CTableDeclaration& clTable);
    using FnAddRows = void (*)(CDaoDatabase& clDatabase);

    CProjectDatabasePart(const QString& clStrTableName, FnDeclare pfnDeclare, FnAddRows pfnAddRows);
    CProjectDatabasePart(const CProjectDatabasePart&) = delete;
    CProjectDatabasePart& operator=(const CProjectDatabasePart&) = delete;
    ~CProjectDatabasePart();

    QString m_clStrTableName;
    FnDeclare m_pfnDeclare;
    FnAddRows m_pfnAddRows;
};

class CProjectDatabase {
public:
    // Opens the database file, creating it first when it does not exist. With
    // the installation's paths, the unpack folders of imports that no longer
    // run are removed from its temporary folder.
    static void vOpen(CDaoDatabase& clDatabase, const QString& clStrPath, bool fExclusive = false, bool fReadOnly = false,
                      const CKestrumPathHandler* pclPaths = nullptr);
    // Creates a new database at the path (which must not exist) and leaves it open.
    static void vCreate(CDaoDatabase& clDatabase, const QString& clStrPath);
    // Appends a row a new database ships with, when the table as it was
    // declared holds every column of the row (a stand-in may declare fewer).
    static void vAddShippedRow(CDaoDatabase& clDatabase, const QString& clStrTable,
                               std::initializer_list<std::pair<const char*, COleVariant>> aclValues);

private:
    static void vFillNewDatabase(CDaoDatabase& clDatabase);
};
