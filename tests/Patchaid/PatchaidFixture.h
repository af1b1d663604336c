// A project database one data-model version back, built through the
// record-set layer, and the installation's files the conversion reads: the
// data-model library's version note and the update and rollback lists'
// entries for it.
#pragma once

#include "support/TempDirFixture.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QStringList>

#include <memory>

class PatchaidFixture : public TempDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A table with ID and the fields given as "Name:size" (text), "Name:long" or "Name:date".
    void vCreateTable(const QString& clStrTable, const QStringList& clStrAryTextFields);
    // The installed data-model library of the version.
    void vInstallDbLibrary(const QString& clStrVersion) const;
    // An update list (or the rollback list) naming the data-model library's version.
    void vWriteDbListEntry(const QString& clStrList, const QString& clStrVersion, quint32 dwSize = 1000) const;
    QString cStrInstallRoot() const;
    // The field's DAO type and size, type 0 when the table has no such field.
    std::pair<short, long> clFieldType(const QString& clStrTable, const QString& clStrField);
    QStringList clValues(const QString& clStrSql);
    void vExecute(const QString& clStrSql);
    // Runs SQLite's own SQL on the file, as another program would.
    void vExecuteInFile(const char* pszSql) const;
    // Everything the file holds: its schema, then every row of every table.
    QStringList clFileImage() const;

    CDaoWorkspace m_clWorkspace;
    std::unique_ptr<CDaoDatabase> m_pclDatabase;
};
