// Collecting records of several tables along their relations, and turning
// the collection into conditions, record sets and usage texts.
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelationArray.h"

// Both description texts walk this list, so a kind missing from it is passed over even when
// records of it are listed. DBD_Variable is such a kind; cStrInfo names it directly instead.
const QList<En_DbDataType>& CMixedRecordList::clGetDisplayOrder()
{
    static const QList<En_DbDataType> s_clOrder = {
        DBD_Presentation, DBD_Publication, DBD_TemplateGroup, DBD_Template,  DBD_DocumentGroup, DBD_Document,
        DBD_CodingGroup,  DBD_Coding,      DBD_ResourceGroup, DBD_Resource, DBD_SourceTable,   DBD_System};
    return s_clOrder;
}

// The most recently added record wins. Only cStrInfo uses these two pointers, since it gets no
// record to take them from; they are not owned, so the database and interface must still exist
// when it is called.
void CMixedRecordList::vRemember(CDB* pclRecord)
{
    m_pclDatabase = pclRecord->m_pDatabase;
    m_pclApplicationInterface = pclRecord->pcGetApplicationInterfaceOfRecord();
}

// True only when the id is new. List and set have to change together: the list keeps the order of
// adding, the set answers whether an id is there. A table id outside the slots is ignored, which
// also keeps the array index in range.
bool CMixedRecordList::fAdd(En_DbDataType eTableId, long lId)
{
    if (!fIsSlot(eTableId) || m_aclIdSets[eTableId].contains(lId))
        return false;
    m_aclIdSets[eTableId].insert(lId);
    m_aclIds[eTableId].append(lId);
    return true;
}

void CMixedRecordList::vAddDBObject(CDB* pclRecord)
{
    vRemember(pclRecord);
    fAdd(pclRecord->eGetTableId(), pclRecord->GetID());
}

void CMixedRecordList::vAddDBObjects(CDB* pclRecords)
{
    vRemember(pclRecords);
    if (pclRecords->IsEmpty())
        return;
    // Only a set standing on a record has a position to come back to; otherwise it is left at its
    // end after the loop.
    const bool fOnRecord = pclRecords->IsRecord();
    const COleVariant clBookmark = fOnRecord ? pclRecords->GetBookmark() : COleVariant();
    for (pclRecords->MoveFirst(); !pclRecords->IsEOF(); pclRecords->MoveNext())
        fAdd(pclRecords->eGetTableId(), pclRecords->GetID());
    if (fOnRecord)
        pclRecords->SetBookmark(clBookmark);
}

// Walks depth first: the records themselves are listed, then each relation yields a set of related
// records, which is walked the same way with fAll true. An empty set ends a branch.
void CMixedRecordList::vAddDBObjectsAndDependents(CDB* pclRecords, CDBRelationTypes::RELATIONTYPE eType, bool fAll)
{
    if (pclRecords->IsEmpty())
        return;
    CTableRelationArray clRelations;
    pclRecords->vGetRelations(eType, &clRelations);

    // Without fAll the set is never moved here, so there is nothing to restore.
    const bool fRestore = fAll && pclRecords->IsRecord();
    const COleVariant clBookmark = fRestore ? pclRecords->GetBookmark() : COleVariant();
    // The test below looks at the current record, so the set has to stand on its first one.
    if (fAll)
        pclRecords->MoveFirst();
    // A set whose first record is listed was walked already.
    if (!bDBObjectExist(pclRecords)) {
        // The records must be listed before their relations are followed. If record 1 leads to
        // record 2 and that one back to 1, the second query already leaves 1 out, comes back empty
        // and the walk ends.
        if (fAll)
            vAddDBObjects(pclRecords);
        else
            vAddDBObject(pclRecords);
        // Records already listed are left out of each query, which also ends
        // the walk over cyclic relations.
        for (int i = 0; i < clRelations.GetRelationCount(); ++i) {
            std::unique_ptr<CDB> pclRelated = clRelations.GetRelation(i)->GetRelatingRecords(pclRecords, nullptr, fAll, this);
            if (pclRelated)
                vAddDBObjectsAndDependents(pclRelated.get(), eType, true);
        }
    }
    if (fRestore)
        pclRecords->SetBookmark(clBookmark);
}

// Tests the record the set stands on, not the whole set.
bool CMixedRecordList::bDBObjectExist(CDB* pclRecord)
{
    const En_DbDataType eTableId = pclRecord->eGetTableId();
    return fIsSlot(eTableId) && m_aclIdSets[eTableId].contains(pclRecord->GetID());
}

MyCArray<long, long> CMixedRecordList::clArrayDBObjectID(En_DbDataType eTableId) const
{
    MyCArray<long, long> clIds;
    if (fIsSlot(eTableId))
        clIds.append(m_aclIds[eTableId]);
    return clIds;
}

// Indexes the array without a range check, so callers test fIsSlot first.
QString CMixedRecordList::cStrIdList(En_DbDataType eTableId) const
{
    QString clStrIds;
    // A guess of six digits and a comma for each id; longer ids merely make the string grow.
    clStrIds.reserve(m_aclIds[eTableId].size() * 7);
    for (long lId : m_aclIds[eTableId]) {
        if (!clStrIds.isEmpty())
            clStrIds += u',';
        clStrIds += QString::number(lId);
    }
    return clStrIds;
}

// An empty list gives no condition at all, because "NOT IN ()" is not valid SQL; the caller has to
// cope with the empty text.
QString CMixedRecordList::cStrDBObjectsAsSQLExclusion(En_DbDataType eTableId) const
{
    if (!fIsSlot(eTableId) || m_aclIds[eTableId].isEmpty())
        return QString();
    return QStringLiteral("(ID NOT IN (%1))").arg(cStrIdList(eTableId));
}

// Ids 3 and 7 with the column DocumentId give "(DocumentId IN (3,7))". For an empty list, the flag
// decides between a condition that still restricts the query to the value 0 and an empty text that
// restricts nothing.
QString CMixedRecordList::cStrDBObjectsAsSQLInclusion(En_DbDataType eTableId, const QString& clStrColumn,
                                                      bool fZeroWhenEmpty) const
{
    if (!fIsSlot(eTableId) || m_aclIds[eTableId].isEmpty())
        return fZeroWhenEmpty ? QStringLiteral("(%1 IN (0))").arg(clStrColumn) : QString();
    return QStringLiteral("(%1 IN (%2))").arg(clStrColumn, cStrIdList(eTableId));
}

// The given record only serves to make an object of the right class; its own position and id play
// no part. The ids are queried afresh, so records deleted since they were listed are missing from
// the result. Null also comes back when no object can be made for the table id.
std::unique_ptr<CDB> CMixedRecordList::pcDBObjects(En_DbDataType eTableId, CDB* pclRecord, int iOpenOptions) const
{
    if (!fIsSlot(eTableId) || m_aclIds[eTableId].isEmpty())
        return nullptr;
    std::unique_ptr<CDB> pclObjects = pclRecord->GetInstanceFromId(eTableId);
    if (!pclObjects)
        return nullptr;
    // In id order, the order in which the records were made.
    pclObjects->Open(dbOpenDynaset,
                     QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY ID")
                         .arg(pclObjects->GetDefaultSQL(), cStrDBObjectsAsSQLInclusion(eTableId, QStringLiteral("ID"), false)),
                     iOpenOptions);
    return pclObjects;
}

void CMixedRecordList::vRemoveDBObjects(En_DbDataType eTableId)
{
    if (!fIsSlot(eTableId))
        return;
    // Clearing only the list would make fAdd refuse these ids later, as the set would still hold
    // them.
    m_aclIds[eTableId].clear();
    m_aclIdSets[eTableId].clear();
}

void CMixedRecordList::vRemoveDBObjects()
{
    for (int i = 0; i < g_iTableIdSlots; ++i)
        vRemoveDBObjects(static_cast<En_DbDataType>(i));
}

// Each level is filtered by the id of its parent, so a listed document appears only below a listed
// presentation, and a listed label only below a document that appears.
QString CMixedRecordList::cStrInfo() const
{
    QString clStrInfo;
    std::unique_ptr<CDB> pclPresentations = CDB::GetInstanceFromId(DBD_Presentation, m_pclDatabase, m_pclApplicationInterface);
    std::unique_ptr<CDB> pclDocuments = CDB::GetInstanceFromId(DBD_Document, m_pclDatabase, m_pclApplicationInterface);
    std::unique_ptr<CDB> pclLabels = CDB::GetInstanceFromId(DBD_Variable, m_pclDatabase, m_pclApplicationInterface);
    if (!pclPresentations || !pclDocuments || !pclLabels)
        return clStrInfo;
    // Documents 3 and 7 below presentation 2 give "WHERE (ID IN (3,7)) AND PresentationId=2 ORDER
    // BY Name". The top level passes no parent condition.
    const auto fnOpen = [this](CDB& clSet, En_DbDataType eTableId, const QString& clStrParent) {
        clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE %2%3 ORDER BY Name")
                                      .arg(clSet.GetDefaultSQL(), cStrDBObjectsAsSQLInclusion(eTableId, QStringLiteral("ID"), false),
                                           clStrParent),
                   dbReadOnly);
    };
    fnOpen(*pclPresentations, DBD_Presentation, QString());
    for (; !pclPresentations->IsEOF(); pclPresentations->MoveNext()) {
        clStrInfo += QStringLiteral("Präsentation:%1\r\n").arg(pclPresentations->GetName());
        fnOpen(*pclDocuments, DBD_Document, QStringLiteral(" AND PresentationId=%1").arg(pclPresentations->GetID()));
        for (; !pclDocuments->IsEOF(); pclDocuments->MoveNext()) {
            clStrInfo += QStringLiteral("  Dokument:%1\r\n").arg(pclDocuments->GetName());
            fnOpen(*pclLabels, DBD_Variable, QStringLiteral(" AND DocumentId=%1").arg(pclDocuments->GetID()));
            for (; !pclLabels->IsEOF(); pclLabels->MoveNext())
                clStrInfo += QStringLiteral("    Aktionsmarke:%1\r\n").arg(pclLabels->GetName());
            // The same object is opened again for the next document, so it is closed first; the
            // document set is handled alike for the next presentation.
            pclLabels->Close();
        }
        pclDocuments->Close();
    }
    return clStrInfo;
}

QString CMixedRecordList::clStrGetObjectCountText(CDB* pclRecord) const
{
    QString clStrText;
    for (En_DbDataType eTableId : clGetDisplayOrder()) {
        std::unique_ptr<CDB> pclObjects = pcDBObjects(eTableId, pclRecord, dbReadOnly);
        if (!pclObjects)
            continue;
        // The line break goes in front of every line but the first, so the text does not end with
        // one.
        if (!clStrText.isEmpty())
            clStrText += QStringLiteral("\r\n");
        const long lCount = pclObjects->GetRecordCount();
        QString clStrPlural;
        const QString clStrSingular = CDB::clStrGetTableName(eTableId, &clStrPlural);
        // Only a count of exactly 1 takes the singular; 0, possible when the listed records are
        // gone, takes the plural.
        clStrText += QStringLiteral("%1 %2").arg(QString::number(lCount), lCount == 1 ? clStrSingular : clStrPlural);
    }
    return clStrText;
}

// Both lists grow in step, so the same index in each describes one record. They are appended to,
// not cleared, so entries the caller already had stay in front.
void CMixedRecordList::vGetObjectTypeAndNameText(CDB* pclRecord, QStringList& clStrAryTypes, QStringList& clStrAryNames) const
{
    for (En_DbDataType eTableId : clGetDisplayOrder()) {
        std::unique_ptr<CDB> pclObjects = pcDBObjects(eTableId, pclRecord, dbReadOnly);
        if (!pclObjects)
            continue;
        const QString clStrType = CDB::clStrGetTableName(eTableId);
        for (; !pclObjects->IsEOF(); pclObjects->MoveNext()) {
            clStrAryTypes.append(clStrType);
            clStrAryNames.append(pclObjects->GetNameValue());
        }
    }
}
