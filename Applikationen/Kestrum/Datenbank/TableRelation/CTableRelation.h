// One foreign-key relation of the data model: the records of the foreign
// table whose foreign column equals the own column of a source record. With
// own column "ID" it selects the records that point to the source; with a
// foreign-key own column and foreign column "ID" the record the source points to.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QString>

#include <memory>

class CDB;
class CMixedRecordList;

class CTableRelation {
public:
    CTableRelation(const QString& clStrOwnField, En_DbDataType eForeignTable, const QString& clStrForeignField)
        : m_clStrOwnField(clStrOwnField), m_clStrForeignField(clStrForeignField), m_eForeignTable(eForeignTable)
    {
    }
    CTableRelation(const CTableRelation&) = default;
    CTableRelation& operator=(const CTableRelation&) = default;
    virtual ~CTableRelation() = default;

    En_DbDataType GetForeignTableId() const { return m_eForeignTable; }
    const QString& cStrGetOwnField() const { return m_clStrOwnField; }
    const QString& cStrGetForeignField() const { return m_clStrForeignField; }

    // A new open record object over the related records of the current source
    // record (fAll: of every record of the source set, one query for all),
    // leaving out those the exclusion list holds; null when there are none.
    // pclStrCondition, when given, receives "<foreign column> IN (<values>".
    std::unique_ptr<CDB> GetRelatingRecords(CDB* pclSource, QString* pclStrCondition, bool fAll,
                                            CMixedRecordList* pclExclusion) const;

private:
    QString m_clStrOwnField;
    QString m_clStrForeignField;
    En_DbDataType m_eForeignTable;
};
