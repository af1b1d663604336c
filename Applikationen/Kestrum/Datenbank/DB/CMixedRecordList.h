// A set of records drawn from several tables: one list of record ids per
// table id, each id once, in the order added. It collects records together
// with everything that hangs on them by walking the table relations, turns
// its content into SQL conditions and record sets, and describes its content.
// Export, cascaded deletion, invalidation and the usage texts build on it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDBRelationTypes.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "BasicTools/MyCArray.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class CApplikationInterface;
class CDaoDatabase;
class CDB;

class CMixedRecordList {
public:
    CMixedRecordList() = default;
    CMixedRecordList(const CMixedRecordList&) = delete;
    CMixedRecordList& operator=(const CMixedRecordList&) = delete;
    ~CMixedRecordList() = default;

    // Adds the current record (and remembers the set's database and interface).
    void vAddDBObject(CDB* pclRecord);
    // Adds every record of the set; the position stays.
    void vAddDBObjects(CDB* pclRecords);
    // Adds the current record (fAll: every record of the set) and, through
    // the relations of the kind, every record related to them, each once.
    void vAddDBObjectsAndDependents(CDB* pclRecords, CDBRelationTypes::RELATIONTYPE eType, bool fAll);
    bool bDBObjectExist(CDB* pclRecord);
    MyCArray<long, long> clArrayDBObjectID(En_DbDataType eTableId) const;
    // "(ID NOT IN (…))", or "" when the table lists nothing.
    QString cStrDBObjectsAsSQLExclusion(En_DbDataType eTableId) const;
    // "(<column> IN (…))"; for an empty list "(<column> IN (0))" with the flag, else "".
    QString cStrDBObjectsAsSQLInclusion(En_DbDataType eTableId, const QString& clStrColumn, bool fZeroWhenEmpty) const;
    // The listed records of a table as a new dynaset on the given record's
    // database and interface; null when none are listed.
    std::unique_ptr<CDB> pcDBObjects(En_DbDataType eTableId, CDB* pclRecord, int iOpenOptions) const;
    void vRemoveDBObjects(En_DbDataType eTableId);
    void vRemoveDBObjects();

    // The presentation/document/action-label tree of the listed records.
    QString cStrInfo() const;
    // One line per listed kind of object with its count ("2 Vorlagen").
    QString clStrGetObjectCountText(CDB* pclRecord) const;
    // For every listed record, in display order: its kind's name and its Name.
    void vGetObjectTypeAndNameText(CDB* pclRecord, QStringList& clStrAryTypes, QStringList& clStrAryNames) const;

    // The kinds of object the texts describe, in this order.
    static const QList<En_DbDataType>& clGetDisplayOrder();

private:
    void vRemember(CDB* pclRecord);
    bool fAdd(En_DbDataType eTableId, long lId);
    QString cStrIdList(En_DbDataType eTableId) const;
    bool fIsSlot(En_DbDataType eTableId) const { return eTableId >= 0 && eTableId < g_iTableIdSlots; }

    std::array<QList<long>, g_iTableIdSlots> m_aclIds;
    // The same ids as sets, so that a large list stays quick to test.
    std::array<QSet<long>, g_iTableIdSlots> m_aclIdSets;
    CApplikationInterface* m_pclApplicationInterface = nullptr;
    CDaoDatabase* m_pclDatabase = nullptr;
};
