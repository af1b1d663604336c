// The declared columns of a table (name, DAO type, size, attributes) and the
// check that brings the stored table into line with them: a missing table is
// created, missing columns are added, a column whose type or size differs is
// rebuilt with its data, undeclared columns are removed. The record bases
// inherit it; the check runs in one workspace transaction, so a failed
// upgrade leaves the table as it was.
#pragma once

#include "Platform/Dao/DaoConstants.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CDaoDatabase;
class CDaoTableDef;

class CTableDeclaration {
public:
    virtual ~CTableDeclaration() = default;

    // Appends one column to the declaration.
    void vAddField(const QString& clStrName, DataTypeEnum nType, long lSize, long lAttributes);
    // Empties the declaration, the ID column included.
    void vRemoveAllFieldsForCreate();

    // Whether the declared table exists in the bound database.
    bool fDoesTableExist();
    // The table's definition, or a new one (in memory until appended) when the
    // table does not exist; true only for a new one. On a database error the
    // user is told, the definition is null and the result false.
    bool fCreateNewTableDef(std::unique_ptr<CDaoTableDef>& pclTableDef);
    // Brings the stored table into line with the declaration; false when no
    // definition could be had. Database errors pass as exceptions, after
    // everything the check changed was rolled back.
    bool fCheckAndOrCreateTable();

    // Empty: the class declares no table, and no check runs for it.
    QString m_clStrTableName;
    // The four parallel column arrays: entry i of each belongs to column i.
    QStringList m_clStrAryFieldNames;
    QList<short> m_clAryFieldTypes;
    QList<long> m_clAryFieldSizes;
    QList<long> m_clAryFieldAttributes;

protected:
    // Declares the first column, the auto-increment long "ID".
    CTableDeclaration();
    CTableDeclaration(const CTableDeclaration&) = default;
    CTableDeclaration& operator=(const CTableDeclaration&) = default;

    // The database the declaration is checked against (null: none bound).
    virtual CDaoDatabase* pclGetDeclaredDatabase() const = 0;

private:
    void vCheckTable(CDaoTableDef& clTableDef, bool fNewTable);
    void vRebuildColumn(CDaoTableDef& clTableDef, int iOldIndex, int iDeclared);
};
