// The steps of an import around the id bookkeeping: reading the archive's
// body, the record classes' hooks, finding the existing records an imported
// one conflicts with, the folders of imported presentations and the staging
// of the imported files.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileTransaction.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"

namespace {

// m_lFirstImportedId divides the table: if it is 113, ids up to 112 were there before and those
// from 113 on came with the import.
QString cStrImportedFilter(const CDB& clRecords)
{
    return QStringLiteral("ID >= %1").arg(clRecords.m_lFirstImportedId);
}

} // namespace

CKestrumPathHandler* CDB::pclImportPaths() const
{
    if (m_pclApplicationInterface && m_pclApplicationInterface->m_pclPathHandler)
        return m_pclApplicationInterface->m_pclPathHandler;
    return pcGetKPH();
}

// Returns false for an empty record set or an id that is gone. Loops over ids gathered earlier
// depend on that, as a record may have been deleted since.
bool CDB::fMoveToId(long lId)
{
    // ID is the auto-increment field: a look-up of the key, no criteria to compile.
    return !IsEmpty() && FindFirstValue(QStringLiteral("ID"), lId);
}

// Gathers the ids in full before the caller touches a record, so that moving or changing records
// in the caller's loop cannot disturb the search. The cursor ends up elsewhere, and callers go to
// each id with fMoveToId. An empty criterion means each record that is not deleted.
QList<long> CDB::alFindIds(const QString& clStrCriteria)
{
    QList<long> alIds;
    if (IsEmpty())
        return alIds;
    if (clStrCriteria.isEmpty()) {
        for (MoveFirst(); !IsEOF(); MoveNext())
            if (!IsDeleted())
                alIds.append(GetID());
        return alIds;
    }
    for (bool fFound = FindFirst(clStrCriteria); fFound; fFound = FindNext(clStrCriteria))
        alIds.append(GetID());
    return alIds;
}

// Reads one block after another, a table id followed by that table's records, until it meets the
// id 0. The filled record object passes into the archive's ownership, where the later steps fetch
// it by table id.
void CDB::vReadArchiveBody(CQKArchive& clArchive)
{
    while (const std::uint16_t wTableId = clArchive.wReadNextTableId()) {
        PumpWaitingMessages();
        const auto eTableId = static_cast<En_DbDataType>(wTableId);
        // The archive root has no table, and a table without a record
        // class cannot be read: the length of its block is unknown.
        std::unique_ptr<CDB> pclRecords = eTableId == DBD_Archiv ? nullptr : GetInstanceFromId(eTableId);
        if (!pclRecords)
            THROW_KESTRUM(QStringLiteral("Unbekannte Tabellenkennung (%1) im Archiv").arg(wTableId));
        // A second block of a table would take the bookkeeping of the first.
        if (clArchive.pcGetTableRecords(eTableId))
            THROW_KESTRUM(QStringLiteral("Die Tabelle %1 kommt im Archiv mehrfach vor").arg(wTableId));
        pclRecords->vLoadRecords(clArchive);
        clArchive.vAddTableRecords(std::move(pclRecords));
    }
}

// Before the insertion only tables with imported records are called; afterwards each table with a
// record object in the archive is, even if it brought no records.
void CDB::vRunImportHooks(CQKArchive& clArchive, bool fAfterInsert)
{
    for (int iTableId = CQKArchive::s_wFirstTableId; iTableId <= CQKArchive::s_wLastTableId; ++iTableId) {
        CDB* pclRecords = clArchive.pcGetTableRecords(static_cast<En_DbDataType>(iTableId));
        if (!pclRecords || (!fAfterInsert && !fHoldsImportedRecords(pclRecords)))
            continue;
        PumpWaitingMessages();
        if (fAfterInsert)
            pclRecords->vModifyImportedRecordsAfterInsert(clArchive);
        else
            pclRecords->vModifyImportedRecords(clArchive);
    }
}

// Fills the record class's criteria with the values of each imported record and searches the older
// ones; the first match goes to vDecideAbout, with both cursors on the pair. vInsertObjects
// carries out the replacements decided on, so this comes before it.
void CDB::vFindConflicts(CQKArchive& clArchive)
{
    for (int iTableId = CQKArchive::s_wFirstTableId; iTableId <= CQKArchive::s_wLastTableId; ++iTableId) {
        const auto eTableId = static_cast<En_DbDataType>(iTableId);
        CDB* pclImported = clArchive.pcGetTableRecords(eTableId);
        if (!fHoldsImportedRecords(pclImported))
            continue;
        PumpWaitingMessages();
        const QString clStrCriteria = pclImported->cStrGetConflictCriteria();
        if (clStrCriteria.isEmpty())
            continue;
        // The records that were there before the import.
        std::unique_ptr<CDB> pclExisting = pclImported->GetInstanceFromId(eTableId);
        // A record set of its own, so that the search leaves the imported records' cursor alone.
        // It ends below m_lFirstImportedId, so two records of the same archive cannot conflict
        // with each other.
        pclExisting->Open(dbOpenDynaset,
                          QStringLiteral("SELECT * FROM %1 WHERE (ID < %2)").arg(pclExisting->GetDefaultSQL(), QString::number(pclImported->m_lFirstImportedId)),
                          dbReadOnly);
        if (!pclExisting->IsEmpty()) {
            for (const long lId : pclImported->alFindIds(cStrImportedFilter(*pclImported))) {
                PumpWaitingMessages();
                if (!pclImported->fMoveToId(lId))
                    continue;
                if (pclExisting->FindFirst(pclImported->cStrInsertFieldValues(clStrCriteria)))
                    pclImported->vDecideAbout(pclExisting.get());
            }
        }
        CloseAndDeleteDBObject(pclExisting);
    }
}

// Replaces each [column] in the template by the current record's value. With 12 in ParentId,
// "ParentId = [ParentId]" becomes "ParentId = 12". An opening bracket without a closing one ends
// the work and stays in the text.
QString CDB::cStrInsertFieldValues(const QString& clStrTemplate)
{
    QString clStrFilled = clStrTemplate;
    for (qsizetype iFrom = 0;;) {
        const qsizetype iOpen = clStrFilled.indexOf(u'[', iFrom);
        const qsizetype iClose = iOpen < 0 ? -1 : clStrFilled.indexOf(u']', iOpen + 1);
        if (iClose < 0)
            return clStrFilled;
        const QString clStrColumn = clStrFilled.mid(iOpen + 1, iClose - iOpen - 1);
        const int iColumn = iGetFieldIndexFromName(clStrColumn);
        if (iColumn < 0)
            THROW_KESTRUM(QStringLiteral("%1 hat keine Spalte \"%2\"").arg(GetDefaultSQL(), clStrColumn));
        const COleVariant clValue = GetFieldValue(iColumn);
        QString clStrValue;
        // In SQL a comparison with "= Null" is never true, so an empty field finds no match that
        // way.
        if (clValue.IsNull())
            clStrValue = QStringLiteral("Null");
        else if (clValue.vt == VT_I4)
            clStrValue = QString::number(clValue.lVal);
        else
            clStrValue = cStrSqlTextLiteral(clValue.cStrGetText());
        clStrFilled.replace(iOpen, iClose - iOpen + 1, clStrValue);
        // The inserted value is never scanned again.
        iFrom = iOpen + clStrValue.size();
    }
}

// Appends the first column of the rows, one row per line and each line after the first with a
// leading tab: A, B and C give "A\r\n\tB\r\n\tC". Without rows it returns false and leaves
// clStrText as it was.
bool CDB::fAddTableNames(const QString& clStrSql, QString& clStrText)
{
    CDaoRecordset clRows(m_pDatabase);
    clRows.Open(dbOpenDynaset, clStrSql, dbReadOnly);
    if (clRows.IsEOF()) {
        clRows.Close();
        return false;
    }
    for (bool fFirst = true; !clRows.IsEOF(); fFirst = false) {
        if (!fFirst)
            clStrText += u'\t';
        clStrText += clRows.GetFieldValue(0).cStrGetText();
        clRows.MoveNext();
        if (!clRows.IsEOF())
            clStrText += QStringLiteral("\r\n");
    }
    clRows.Close();
    return true;
}

// Gives each imported presentation a folder that neither the disk nor another record claims. If
// two imported ones both say "Kurs", the first finds the second's record holding it and becomes
// "Kurs1", after which the second can keep "Kurs". The archive has to hold a presentation table.
void CDB::vCreatePresentationFolders(CQKArchive& clArchive)
{
    CDB* pclPresentations = clArchive.pcGetTableRecords(DBD_Presentation);
    const QString clStrDocuments = pclImportPaths()->cStrGetDocumentDirectory();
    CFileTransaction& clFiles = clArchive.clGetFileTransaction();
    const int iDestination = pclPresentations->iGetFieldIndexFromName(QStringLiteral("Destination"));
    for (const long lId : pclPresentations->alFindIds(cStrImportedFilter(*pclPresentations))) {
        PumpWaitingMessages();
        pclPresentations->fMoveToId(lId);
        const QString clStrStored = pclPresentations->GetFieldValue(iDestination).cStrGetText();
        // A folder that exists, or the folder of another presentation, is
        // numbered on; the document folder itself is nobody's.
        QString clStrCandidate = clStrStored;
        QString clStrFolder;
        // Each continue leads to the next round, which numbers the name on. An empty Destination
        // is passed over in round 0 and becomes "1" in round 1.
        for (int iRound = 0;; ++iRound) {
            if (iRound > 0)
                vIncrementFileName(clStrCandidate);
            if (clStrCandidate.isEmpty())
                continue;
            clStrFolder = cStrJoinContained(clStrDocuments, clStrCandidate);
            if (clFiles.fIsPathTaken(clStrFolder))
                continue;
            // A record may name a folder that is missing on disk, so the path check alone is not
            // enough.
            if (pclPresentations->IsEmptyResult(QStringLiteral("Destination = ? AND ID <> ?"), DBD_Presentation,
                                                {COleVariant(clStrCandidate), COleVariant(lId)}))
                break;
        }
        // Stored before the next presentation's turn, whose search has to see the new name.
        if (clStrCandidate.compare(clStrStored, Qt::CaseInsensitive) != 0) {
            pclPresentations->fMoveToId(lId);
            pclPresentations->vWriteColumnOnly(iDestination, COleVariant(clStrCandidate));
        }
        if (!clFiles.fCreateFolder(clStrFolder))
            THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Erzeugen eines Präsentationsverzeichnis für eine importierte Präsentation"),
                                  CGetLastErrorException(clStrFolder, nullptr, 0));
    }
}

// Carries out the file decisions that vInsertObjects noted. The three passes per table must keep
// their order: giving up frees names, reserving claims them, and only then are files taken.
void CDB::vStageImportedFiles(CQKArchive& clArchive)
{
    // Templates first, then the other tables in ascending order.
    QList<int> aiOrder{DBD_Template};
    for (int iTableId = CQKArchive::s_wFirstTableId; iTableId <= CQKArchive::s_wLastTableId; ++iTableId)
        if (iTableId != DBD_Template)
            aiOrder.append(iTableId);
    for (const int iTableId : aiOrder) {
        const auto eTableId = static_cast<En_DbDataType>(iTableId);
        CDB* pclRecords = clArchive.pcGetTableRecords(eTableId);
        if (!pclRecords || !pclRecords->fHasFiles() || pclRecords->m_clImportedFiles.empty())
            continue;
        PumpWaitingMessages();
        // What is given up first, so that a take may use its name. Then the
        // names the takes bring are theirs before any take is numbered: only
        // a name that clashes with what lies there moves on.
        for (auto& [lId, pclFiles] : pclRecords->m_clImportedFiles)
            if (pclFiles && pclFiles->eGetDecision() == FCD_Discard)
                pclFiles->vExecuteDecision(clArchive, eTableId, lId);
        for (auto& [lId, pclFiles] : pclRecords->m_clImportedFiles)
            if (pclFiles)
                pclFiles->vReserveTarget(clArchive.clGetFileTransaction());
        for (auto& [lId, pclFiles] : pclRecords->m_clImportedFiles)
            if (pclFiles && pclFiles->eGetDecision() != FCD_Discard)
                pclFiles->vExecuteDecision(clArchive, eTableId, lId);
    }
}
