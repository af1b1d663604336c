// The id bookkeeping of an import: references among the imported records
// are rewritten from the archive's ids to the new ones, and the replacements
// the record classes decided are carried out, every reference re-pointed to
// the surviving record. Kept records get unique names and their files.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelationArray.h"
#include "Exception/CKestrumException.h"
#include "Exception/WrapKestrum.h"

// vInsertObjects gives kept imported records a free name only in the tables listed here. A table
// added to the list needs a column called Name, since the new name is written to the column found
// under that text.
bool CDB::fNameIsUnique() const
{
    switch (m_eTableId) {
    case DBD_Presentation:
    case DBD_DocumentGroup:
    case DBD_Resource:
    case DBD_SourceTable:
    case DBD_Template:
    case DBD_TemplateGroup:
    case DBD_System:
    case DBD_Coding:
    case DBD_CodingGroup:
    case DBD_ResourceGroup:
    case DBD_Publication: return true;
    default: return false;
    }
}

CImportIdMap& CDB::clImportIdMap()
{
    if (!m_pclImportIdMap)
        m_pclImportIdMap = std::make_unique<CImportIdMap>();
    return *m_pclImportIdMap;
}

// For each table with imported records this builds a map from archive id to new id and applies it
// to each column that refers to the table. If a record had id 7 in the archive and is now 112,
// imported records that say 7 say 112 afterwards. It has to run before vInsertObjects, whose
// replacements look for references by the new ids.
void CDB::vFixImportIds(CQKArchive& clArchive)
{
    for (int iTableId = CQKArchive::s_wFirstTableId; iTableId <= CQKArchive::s_wLastTableId; ++iTableId) {
        CDB* pclRecords = clArchive.pcGetTableRecords(static_cast<En_DbDataType>(iTableId));
        if (!fHoldsImportedRecords(pclRecords))
            continue;
        PumpWaitingMessages();
        CTableRelationArray clRelations;
        pclRecords->vGetRelations(RELATION_IMPORTIDCHANGE, &clRelations);
        if (clRelations.GetRelationCount() == 0)
            continue;
        QHash<long, long> clNewIds;
        for (const long lNewId : pclRecords->alFindIds(QStringLiteral("ID >= %1").arg(pclRecords->m_lFirstImportedId))) {
            const long lArchiveId = pclRecords->m_pclImportIdMap->lGetImportId(lNewId);
            // Carrying on would leave references holding the archive's id, which may belong to
            // some unrelated record of this database.
            if (lArchiveId == 0)
                THROW_KESTRUM(QStringLiteral("Fehler beim Ändern der ImportIds :\r\nKann ImportId nicht ermitteln."));
            clNewIds.insert(lArchiveId, lNewId);
        }
        for (int i = 0; i < clRelations.GetRelationCount(); ++i) {
            PumpWaitingMessages();
            vFixImportIdsOfRelation(clArchive, static_cast<En_DbDataType>(iTableId), *clRelations.GetRelation(i), clNewIds);
        }
    }
}

// Rewrites one referring column in the imported records of the foreign table. Whole-number columns
// are read in a single walk and looked up in clNewIds; a column of another type takes one search
// per id through vChangeIdReferences. Both ways mark rewritten fields in the same set.
void CDB::vFixImportIdsOfRelation(CQKArchive& clArchive, En_DbDataType eTableId, const CTableRelation& clRelation,
                                  const QHash<long, long>& clNewIds)
{
    const En_DbDataType eTargetTable = clRelation.GetForeignTableId();
    // A table without a record class holds nothing the import can reach.
    CDB* pclTarget = clArchive.pcGetOrCreateTableRecords(eTargetTable);
    if (!pclTarget)
        return;
    QString clStrColumn = clRelation.cStrGetForeignField();
    const int iColumn = pclTarget->iGetFieldIndexFromName(clStrColumn);
    if (iColumn < 0)
        THROW_KESTRUM(QStringLiteral("Fehler beim Ändern der ImportId per RELATION_IMPORTIDCHANGE :\r\nUnbekanntes ForeignField."));
    CDaoFieldInfo clInfo;
    pclTarget->GetFieldInfo(iColumn, clInfo);
    if (clInfo.m_nType != dbLong && clInfo.m_nType != dbInteger && clInfo.m_nType != dbByte) {
        // Ids in a column of another type: the search compares as SQL does.
        CDB* pclRecords = clArchive.pcGetTableRecords(eTableId);
        for (auto it = clNewIds.cbegin(); it != clNewIds.cend(); ++it) {
            PumpWaitingMessages();
            pclRecords->vChangeIdReferences(clArchive, &clRelation, it.key(), it.value(), true, true, false);
        }
        return;
    }
    // One walk over the imported records instead of a search per id: each
    // column is rewritten at most once, so it matters not in which order the
    // ids come.
    QSet<qint64>& clChanged = *clArchive.pcGetChangedFieldSet();
    for (const long lId : pclTarget->alFindIds(QStringLiteral("ID >= %1").arg(pclTarget->m_lFirstImportedId))) {
        PumpWaitingMessages();
        const qint64 i64Key = CQKArchive::i64ChangedFieldKey(eTargetTable, lId, iColumn);
        // Old and new ids can overlap. With 5 → 8 and 8 → 11, a field changed from 5 to 8 must not
        // become 11 when another relation covers the same column, hence the check by table, record
        // and column.
        if (clChanged.contains(i64Key) || !pclTarget->fMoveToId(lId))
            continue;
        const COleVariant clValue = pclTarget->GetFieldValue(iColumn);
        if (clValue.IsNull())
            continue;
        const long lOldId = static_cast<long>(clValue.dGetDouble());
        const auto itNew = clNewIds.constFind(lOldId);
        // A value that is not in the map stays, and the field is not marked: a further relation on
        // the same column may still have the matching id.
        if (itNew == clNewIds.cend())
            continue;
        clChanged.insert(i64Key);
        pclTarget->vChangeIdRef(lOldId, itNew.value(), iColumn, &clStrColumn);
    }
}

// Finds the fields of the relation's foreign table that hold lOldId and sets them to lNewId.
// vFixImportIdsOfRelation uses it for the archive's ids, vReplaceObject and vMergeChildren for
// records that give way; the flags carry the difference.
void CDB::vChangeIdReferences(CQKArchive& clArchive, const CTableRelation* pclRelation, long lOldId, long lNewId,
                              bool fOnlyImported, bool fOnce, bool fInvalidate)
{
    // When a table refers to itself, the target can be this very object, and the loop below moves
    // its cursor. 0 stands for no current record, in which case nothing is restored.
    const long lPosition = IsOpen() && IsRecord() && !IsDeleted() ? GetID() : 0;
    const En_DbDataType eTargetTable = pclRelation->GetForeignTableId();
    // A table without a record class holds nothing the import can reach.
    if (CDB* pclTarget = clArchive.pcGetOrCreateTableRecords(eTargetTable)) {
        QString clStrColumn = pclRelation->cStrGetForeignField();
        const int iColumn = pclTarget->iGetFieldIndexFromName(clStrColumn);
        if (iColumn < 0)
            THROW_KESTRUM(QStringLiteral("Fehler beim Ändern der ImportId per RELATION_IMPORTIDCHANGE :\r\nUnbekanntes ForeignField."));
        QString clStrFilter = QStringLiteral("%1 = %2").arg(clStrColumn, QString::number(lOldId));
        // Older records already hold ids of this database, so a number equal to an archive id is
        // coincidence there. In a replacement they must follow too, and those callers pass false.
        if (fOnlyImported)
            clStrFilter += QStringLiteral(" AND (ID >= %1)").arg(pclTarget->m_lFirstImportedId);
        QSet<qint64>& clChanged = *clArchive.pcGetChangedFieldSet();
        for (const long lId : pclTarget->alFindIds(clStrFilter)) {
            // Once per field fits only the step from archive ids to new ones. A replacement has to
            // change the same field again: if archive id 5 became 112 and 112 gives way to 40, the
            // field must go on to 40.
            if (fOnce) {
                const qint64 i64Key = CQKArchive::i64ChangedFieldKey(eTargetTable, lId, iColumn);
                if (clChanged.contains(i64Key))
                    continue;
                clChanged.insert(i64Key);
            }
            pclTarget->fMoveToId(lId);
            pclTarget->vChangeIdRef(lOldId, lNewId, iColumn, &clStrColumn);
            if (fInvalidate)
                pclTarget->vInvalidateWithDependents();
        }
    }
    if (lPosition != 0)
        fMoveToId(lPosition);
}

// Settles for each record whether it gives way to another or stays. One that gives way is
// reported, its files are marked for discarding and vReplaceObject removes it; an imported one
// that stays gets a free name and has its files marked for taking. The file decisions are only
// noted here: vStageImportedFiles carries them out and so has to follow.
void CDB::vInsertObjects(CQKArchive& clArchive)
{
    vWrapKestrum(QStringLiteral("Fehler beim Einfügen der importierten Objektmenge in die Datenbank"), KESTRUM_HERE, [&] {
        for (int iTableId = CQKArchive::s_wFirstTableId; iTableId <= CQKArchive::s_wLastTableId; ++iTableId) {
            const auto eTableId = static_cast<En_DbDataType>(iTableId);
            CDB* pclRecords = clArchive.pcGetTableRecords(eTableId);
            if (!fHoldsImportedRecords(pclRecords))
                continue;
            clArchive.cStrGetReplacementReport() += CQKArchive::cStrReportSection(eTableId);
            const CImportIdMap& clIds = *pclRecords->m_pclImportIdMap;
            const bool fFiles = pclRecords->fHasFiles() != 0;
            auto& clFiles = pclRecords->m_clImportedFiles;
            const auto fnFilesOf = [&](long lId) -> CFileCollection* {
                const auto it = clFiles.find(lId);
                return it == clFiles.end() ? nullptr : it->second.get();
            };
            // A name no other record shares when the step begins stays so: a
            // record renamed on the way takes a name nobody holds. Only the
            // others need asking.
            const QHash<long, QString> clUniqueNames =
                pclRecords->fNameIsUnique() ? pclRecords->clNamesNobodyShares() : QHash<long, QString>();
            // Pre-existing and imported records alike: either may give way.
            for (const long lId : pclRecords->alFindIds(QString())) {
                PumpWaitingMessages();
                // The id list dates from before the loop, and replacing a record deletes its
                // children, which may lie in this same table.
                if (!pclRecords->fMoveToId(lId)) {
                    // Gone with a replaced record it belonged to.
                    if (CFileCollection* pclGone = fnFilesOf(lId))
                        pclGone->vDecideDiscard();
                    continue;
                }
                if (const long lReplacement = clIds.lGetFinalReplacementId(lId)) {
                    if (const QString* pclStrText = clIds.pcGetReplacementText(lId, lReplacement))
                        clArchive.cStrGetReplacementReport() += *pclStrText;
                    if (fFiles) {
                        // A record from before the import may have no collection among the
                        // imported files. It is fetched while the record still exists, so that its
                        // files can be given up with it.
                        if (!fnFilesOf(lId)) {
                            if (std::unique_ptr<CFileCollection> pclInPlace = pclRecords->pcFCGetFileCollection())
                                clFiles[lId] = std::move(pclInPlace);
                        }
                        if (CFileCollection* pclReplaced = fnFilesOf(lId))
                            pclReplaced->vDecideDiscard();
                        if (CFileCollection* pclReplacing = fnFilesOf(lReplacement))
                            pclReplacing->vDecideTake();
                        // vReplaceObject takes the record to remove from GetID(), so the cursor
                        // must stand on lId whatever the file calls did to it.
                        pclRecords->fMoveToId(lId);
                    }
                    pclRecords->vReplaceObject(clArchive, lReplacement);
                    continue;
                }
                if (lId < pclRecords->m_lFirstImportedId)
                    continue;
                if (pclRecords->fNameIsUnique()) {
                    const QString clStrStored = pclRecords->GetNameValue();
                    QString clStrName = clStrStored;
                    const auto itUnique = clUniqueNames.constFind(lId);
                    // The noted name counts only while the record still bears it; otherwise the
                    // database is asked.
                    const bool fKnownUnique = itUnique != clUniqueNames.cend() && itUnique.value() == clStrStored;
                    // The record itself is left out of the search, or its own name would count as
                    // taken. If others hold "Logo" and "Logo (2)", the loop ends with "Logo (3)".
                    while (!fKnownUnique && !pclRecords->IsEmptyResult(QStringLiteral("Name = ? AND ID <> ?"), eTableId,
                                                      {COleVariant(clStrName), COleVariant(lId)}))
                        vIncrementName(clStrName);
                    if (clStrName.compare(clStrStored, Qt::CaseInsensitive) != 0) {
                        pclRecords->fMoveToId(lId);
                        pclRecords->vWriteColumnOnly(pclRecords->iGetFieldIndexFromName(QStringLiteral("Name")), COleVariant(clStrName));
                    }
                }
                if (CFileCollection* pclKept = fnFilesOf(lId))
                    pclKept->vDecideTake();
                pclRecords->fMoveToId(lId);
                pclRecords->vInvalidate();
            }
        }
    });
}

// Removes the current record in favour of lReplacingId; the cursor must stand on the one to go.
// The children come first, while their parent column still tells the two sets apart: re-pointing
// the references earlier could hand the replaced record's children to the survivor instead of
// merging them.
void CDB::vReplaceObject(CQKArchive& clArchive, long lReplacingId)
{
    vWrapKestrum(QStringLiteral("Fehler beim Ersetzen eines Objektes"), KESTRUM_HERE, [&] {
        const long lReplacedId = GetID();
        CTableRelationArray clChildren;
        vGetRelations(RELATION_IMPORTCHILDREN, &clChildren);
        for (int i = 0; i < clChildren.GetRelationCount(); ++i) {
            PumpWaitingMessages();
            vMergeChildren(clArchive, *clChildren.GetRelation(i), lReplacedId, lReplacingId);
        }
        CTableRelationArray clReferences;
        vGetRelations(RELATION_IMPORTIDCHANGE, &clReferences);
        for (int i = 0; i < clReferences.GetRelationCount(); ++i)
            vChangeIdReferences(clArchive, clReferences.GetRelation(i), lReplacedId, lReplacingId, false, false, false);
        // The deletion takes the current record, and the steps above can move the cursor. Without
        // this check another record could be deleted.
        if (!fMoveToId(lReplacedId))
            THROW_KESTRUM(QStringLiteral("%1 ID %2 nicht vorhanden").arg(GetDefaultSQL(), QString::number(lReplacedId)));
        // The base deletion only: what the record owns outside the database
        // goes through its file collection, inside the import's transaction.
        CDB::Delete();
    });
}

// Of the two sets of children the survivor's stays and the other is deleted. Before that,
// references to a child that goes move to the survivor's child of the same name: if parent 112
// gives way to 40, and "Titel" is 300 under 112 and 25 under 40, references to 300 become 25.
void CDB::vMergeChildren(CQKArchive& clArchive, const CTableRelation& clRelation, long lReplacedId, long lReplacingId)
{
    const En_DbDataType eChildTable = clRelation.GetForeignTableId();
    CDB* pclChildren = clArchive.pcGetOrCreateTableRecords(eChildTable);
    if (!pclChildren)
        return;
    const QString& clStrColumn = clRelation.cStrGetForeignField();
    CTableRelationArray clChildReferences;
    pclChildren->vGetRelations(RELATION_IMPORTIDCHANGE, &clChildReferences);
    const bool fFieldBindings = eChildTable == DBD_FieldBinding;
    const bool fNamed = pclChildren->iGetFieldIndexFromName(QStringLiteral("Name")) >= 0;
    // Without a name there is nothing to pair children by, and without references nothing to
    // re-point, so the deletion below is enough. Field bindings are paired even without
    // references, because their replacement is also entered in the id map.
    if ((clChildReferences.GetRelationCount() > 0 || fFieldBindings) && fNamed) {
        for (const long lChild : pclChildren->alFindIds(QStringLiteral("%1 = %2").arg(clStrColumn, QString::number(lReplacingId)))) {
            PumpWaitingMessages();
            pclChildren->fMoveToId(lChild);
            const QList<long> alNamesakes = pclChildren->alFindIds(QStringLiteral("%1 = %2 AND Name = %3")
                                                                       .arg(clStrColumn, QString::number(lReplacedId), cStrSqlTextLiteral(pclChildren->GetNameValue())));
            if (!alNamesakes.isEmpty()) {
                for (int i = 0; i < clChildReferences.GetRelationCount(); ++i)
                    pclChildren->vChangeIdReferences(clArchive, clChildReferences.GetRelation(i), alNamesakes.first(), lChild,
                                                     false, false, true);
                if (fFieldBindings)
                    pclChildren->clImportIdMap().vSetReplacement(alNamesakes.first(), lChild);
            }
            // The search for namesakes moved the cursor of this same record set away from lChild.
            pclChildren->fMoveToId(lChild);
            pclChildren->vInvalidate();
        }
    }
    // The references have moved by now, so the whole set goes, children without a namesake
    // included.
    for (const long lChild : pclChildren->alFindIds(QStringLiteral("%1 = %2").arg(clStrColumn, QString::number(lReplacedId)))) {
        pclChildren->fMoveToId(lChild);
        pclChildren->CDB::Delete();
    }
}
