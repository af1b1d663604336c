// The repair of field-binding references after an import.
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/FieldBindingImportRepair.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ColumnValues.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"

#include <QSet>

namespace {

long lFieldBindingLong(CDB& clRecords, const char* pszColumn)
{
    return lColumnLong(clRecords.GetFieldValue(QLatin1String(pszColumn)));
}

// Writes one text column of the current record, leaving the bound members' changes out.
void vWriteFieldBindingText(CDB& clRecords, const char* pszColumn, const QString& clStrText)
{
    // The order matters: SetFieldValue writes into the buffer Edit opened, and clearing the dirty
    // marks of all bound fields must come before Update, or the members' values could go out along
    // with the one column.
    clRecords.Edit();
    clRecords.SetFieldValue(QLatin1String(pszColumn), COleVariant(clStrText));
    clRecords.SetFieldDirty(nullptr, false);
    clRecords.Update();
}

// Runs fnRow on every imported record of the set that meets the condition.
template <class FnRow>
void vForImportedRows(CDB* pclRecords, const QString& clStrCondition, FnRow fnRow)
{
    // An archive without records for this table simply has nothing to repair.
    if (!pclRecords || !pclRecords->IsOpen())
        return;
    // The brackets keep the caller's condition together, so that the limit to ids from the first
    // imported one applies to the whole of it and older project rows stay untouched.
    const QString clStrCriteria = QStringLiteral("(%1) AND ID >= %2").arg(clStrCondition, QString::number(pclRecords->m_lFirstImportedId));
    // The hits are collected as bookmarks before any is worked on, because fnRow edits and updates
    // records of the same set and would otherwise interfere with the running search.
    QList<COleVariant> aclRows;
    for (bool fFound = pclRecords->FindFirst(clStrCriteria); fFound; fFound = pclRecords->FindNext(clStrCriteria))
        aclRows << pclRecords->GetBookmark();
    for (const COleVariant& clRow : aclRows) {
        pclRecords->SetBookmark(clRow);
        fnRow(*pclRecords);
    }
}

} // namespace

// Walks the new ids upwards from the first imported one and asks the id map for the archive id
// behind each. A binding with archive id 17 stored as 42 gives 17 -> 42; if existing binding 9
// took its place, it gives 17 -> 9. The searches move the current record of clBindings, so callers
// must not rely on its position.
QHash<long, long> clFieldBindingIdMoves(CDB& clBindings)
{
    QHash<long, long> clMoves;
    CImportIdMap* pclIds = clBindings.pcGetImportIdMap();
    if (!pclIds || clBindings.m_lFirstImportedId <= 0)
        return clMoves;
    // The import appended its bindings under consecutive ids.
    for (long lNewId = clBindings.m_lFirstImportedId;; ++lNewId) {
        const long lArchiveId = pclIds->lGetImportId(lNewId);
        // An id the map does not know ends the walk, so a gap in the ids would cut off the
        // bindings after it.
        if (lArchiveId == 0)
            break;
        const long lReplacing = pclIds->lGetFinalReplacementId(lNewId);
        const long lFinalId = lReplacing != 0 ? lReplacing : lNewId;
        // Bindings that kept their id need no entry. Where the final binding is not found,
        // references keep the archive id rather than point to a missing record.
        if (lFinalId != lArchiveId && clBindings.FindFirst(QStringLiteral("ID = %1").arg(lFinalId)))
            clMoves.insert(lArchiveId, lFinalId);
    }
    return clMoves;
}

void vRepairImportedFieldBindingReferences(CDB& clBindings, CQKArchive& clArchive)
{
    const QHash<long, long> clMoves = clFieldBindingIdMoves(clBindings);
    if (clMoves.isEmpty())
        return;
    // A set, so that a data view with several moved bindings is handled once. A second pass over
    // the same rows would move references again: 17 to 42 first, then that 42 on to 50.
    QSet<long> clDataViews;
    for (const long lFinalId : clMoves)
        if (clBindings.FindFirst(QStringLiteral("ID = %1").arg(lFinalId)))
            clDataViews.insert(lFieldBindingLong(clBindings, "SourceTableId"));
    for (const long lDataView : clDataViews) {
        vForImportedRows(clArchive.pcGetTableRecords(DBD_CodingParameter),
                         QStringLiteral("FixedSourceTableId=%1 AND Type=%2").arg(QString::number(lDataView), QString::number(CPT_Auswahl)), [&](CDB& clParameter) {
                             const QString clStrProperties = cStrColumnText(clParameter.GetFieldValue(QStringLiteral("Properties")));
                             CDBSelectionTypeHandler clHandler;
                             clHandler.vSetCodingPara(&clStrProperties);
                             // The handler gets the complete map in one call, and the record is
                             // written only when it reports a change.
                             if (clHandler.fRemapFieldBindingIds(clMoves))
                                 vWriteFieldBindingText(clParameter, "Properties", clHandler.clStrGetCodingPara());
                         });
        // Selection values hold the ids in their own text format, so they go through the static
        // remapping instead of a handler object.
        vForImportedRows(clArchive.pcGetTableRecords(DBD_VariableParameter), QStringLiteral("SourceTableId=%1").arg(lDataView),
                         [&](CDB& clValue) {
                             QString clStrValue = cStrColumnText(clValue.GetFieldValue(QStringLiteral("Value")));
                             if (CDBSelectionTypeHandler::fRemapFieldTableIdsInVariablePara(clStrValue, clMoves))
                                 vWriteFieldBindingText(clValue, "Value", clStrValue);
                         });
    }
}
