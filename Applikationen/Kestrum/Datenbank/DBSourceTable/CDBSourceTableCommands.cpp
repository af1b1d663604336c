// The data views' context menu and its commands: new, edit, duplicate,
// refresh (also asked for from the command line), export, delete, and
// finding the data views nothing uses.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/MenuEntries.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewRequests.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ConnectStringPassword.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/DaoTextCompare.h"

namespace {

// Accepts a null application interface and then does nothing, so the commands below can call it
// after writing without a check of their own.
void vSendDataViewChanges(CApplikationInterface* pclApplicationInterface)
{
    if (pclApplicationInterface)
        vSendChangesUnlessInTransaction(pclApplicationInterface);
}

} // namespace

// ---- Creating and editing

long CDBSourceTable::lNew(QObject* pclParent)
{
    // Returns the ID of the new record, or 0 when the dialog is cancelled or a step throws.
    // Exceptions end here: they are shown to the user and not passed on, so the caller has to test
    // for 0.
    try {
        CDataViewRequests::CDataViewFields clFields;
        if (!CDataViewRequests::instance().fEditDataView(clFields, 0, pclParent, m_pDatabase, m_pclApplicationInterface))
            return 0;
        // The insert runs on a recordset of its own, so the cursor and the field members of this
        // object stay as they are. AddNew needs an open recordset, not rows in it.
        CDBSourceTable clNew(m_pDatabase);
        clNew.vInit(m_pDatabase, m_pclApplicationInterface);
        clNew.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID = 0"));
        clNew.AddNew();
        clNew.m_clStrName = clFields.clStrName;
        clNew.m_clStrDatabasePath = clFields.clStrDatabasePath;
        clNew.vSetDatabaseOpenParameters(clFields.clStrConnect);
        clNew.m_fExclusive = clFields.fExclusive;
        clNew.m_fReadOnly = clFields.fReadOnly;
        clNew.m_fCustomSqlCommand = false;
        // The dialog supplies no table, so the table name and the command start with the same
        // placeholder and agree with each other.
        clNew.m_clStrQueryTable = QStringLiteral("???");
        clNew.m_clStrSqlCommand = QStringLiteral("SELECT * FROM [???]");
        clNew.Update();
        // After AddNew and Update, DAO leaves the cursor on the record that was current before.
        // Without this move, m_lID in the next line would not be the ID of the new record.
        clNew.SetBookmark(clNew.GetLastModifiedBookmark());
        const long lId = clNew.m_lID;
        CDataView clView(true);
        // The query is tested only if the connection can be made. Neither result is kept here: the
        // record is already stored, and its ID is returned even when a test fails.
        if (clView.TestDbConnect(&clNew))
            clView.TestDataView(&clNew, 4, false);
        return lId;
    } catch (CException& e) {
        // Comes before the wrapping below, because the CKestrumException is built from e as it
        // stands at that moment.
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vCompleteDaoException(e);
        CKestrumException(QStringLiteral("Fehler beim Erstellen einer Datensicht"), e).ReportError(MB_OK);
        return 0;
    }
}

// Edits the current record. Until the dialog is confirmed nothing is written, so cancelling leaves
// the record as it was.
void CDBSourceTable::vEdit(QObject* pclParent)
{
    // The full connect string is kept across the dialog. The dialog sees the masked form, and the
    // password is put back from this copy on storing; storing the dialog's string directly would
    // write the mask into the record.
    const QString clStrConnect = cStrGetDatabaseOpenParameters();
    CDataViewRequests::CDataViewFields clFields;
    clFields.clStrName = m_clStrName;
    clFields.clStrDatabasePath = m_clStrDatabasePath;
    clFields.clStrConnect = cStrConnectStringMasked(clStrConnect);
    clFields.fExclusive = m_fExclusive;
    clFields.fReadOnly = m_fReadOnly;
    if (!CDataViewRequests::instance().fEditDataView(clFields, m_lID, pclParent, m_pDatabase, m_pclApplicationInterface))
        return;
    // Edit has to precede the assignments: MFC saves the field members here and compares them at
    // Update to find what changed.
    Edit();
    m_clStrName = clFields.clStrName;
    vSetDatabaseOpenParameters(cStrConnectStringKeepingPassword(clFields.clStrConnect, clStrConnect));
    m_clStrDatabasePath = clFields.clStrDatabasePath;
    m_fExclusive = clFields.fExclusive;
    m_fReadOnly = clFields.fReadOnly;
    Update();
    SetBookmark(GetLastModifiedBookmark());
    // Opening tests the new connection and records the outcome.
    CDataView clView(true);
    InitializeDataView(clView, 4);
    clView.CloseDatabase();
    vSendDataViewChanges(m_pclApplicationInterface);
}

void CDBSourceTable::vDuplicate(QObject* pclParent)
{
    // The proposal starts from the current record's name and is already unique. The dialog may
    // replace it, since clStrName goes in and comes back through the same variable.
    QString clStrName = cStrGenerateUniqueName(m_clStrName, QString());
    // The name is passed as a query parameter and not pasted into the condition, so quotation
    // marks in a name cannot break the SQL.
    const auto fIsTaken = [this](const QString& clStrCandidate) {
        return !IsEmptyResult(QStringLiteral("Name = ?"), DBD_SourceTable, {COleVariant(clStrCandidate)});
    };
    if (!CDataViewRequests::instance().fChooseDuplicateName(clStrName, fIsTaken, pclParent))
        return;
    // The dialog has the same test, but the name it returns is checked once more before anything
    // is written. A taken name ends the command with a message and no copy.
    if (fIsTaken(clStrName)) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Datensichtname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen."),
            MB_OK | MB_ICONHAND, QStringLiteral("Neue Datensicht"));
        return;
    }
    lDuplicate(clStrName);
    vSendDataViewChanges(m_pclApplicationInterface);
}

// ---- The menu

bool CDBSourceTable::fAnyValueUses()
{
    // Tells whether a VARIABLEPARAMETER row names at least one of the views in this recordset. The
    // cursor visits every record and ends on the first. An empty recordset has to leave early, as
    // the WHERE clause would have no condition.
    if (IsEmpty())
        return false;
    QStringList clStrAryConditions;
    for (MoveFirst(); !IsEOF(); MoveNext())
        clStrAryConditions << QStringLiteral("SourceTableId = %1").arg(m_lID);
    MoveFirst();
    CDaoRecordset clValues(m_pDatabase);
    // For views 3 and 7 the condition reads SourceTableId = 3 OR SourceTableId = 7, so a single
    // row for either of them is enough.
    clValues.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE ") + clStrAryConditions.join(QStringLiteral(" OR ")),
                  dbReadOnly);
    const bool fUsed = !clValues.IsEOF();
    clValues.Close();
    return fUsed;
}

// Builds the folder's menu or the menu of the selected views, depending on m_fFolder. A probe gets
// an empty menu, not null, before a query is run. Entries that cannot apply are greyed, not left
// out.
std::unique_ptr<CMenu> CDBSourceTable::GetContextMenu(bool fProbe)
{
    auto pclMenu = std::make_unique<CMenu>();
    if (fProbe)
        return pclMenu;
    const bool fEmpty = IsEmpty();
    if (!fEmpty)
        MoveFirst();
    // A simulated run deletes nothing and reports whether at least one view of the recordset is
    // unused. For an empty recordset it is false, which greys both delete entries.
    const bool fUnused = fDeleteUnused(true);
    if (!m_fFolder) {
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Delete, "&Löschen..."},
                                      {DB_PopUpId_Process, "&Bearbeiten..."},
                                      {DB_PopUpId_Refresh, "&Aktualisieren"},
                                      {DB_PopUpId_New, "&Neu..."},
                                      {DB_PopUpId_Duplicate, "Dupli&zieren..."},
                                      {DB_PopUpId_Export, "&Exportieren..."}});
        // One unused view is not enough when several are selected. If view 3 is unused but a value
        // names view 7, fUnused is true because of view 3, and fAnyValueUses still greys the entry
        // because of view 7.
        if (!fUnused || fEmpty || fAnyValueUses())
            vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete});
        if (fIsDocumentsView())
            vGrayMenuEntries(*pclMenu, {DB_PopUpId_Process});
        if (fEmpty)
            vGrayMenuEntries(*pclMenu, {DB_PopUpId_Refresh, DB_PopUpId_Export});
    } else {
        KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Child_New, "Neue &Datensicht..."},
                                      {DB_PopUpId_Child_DeleteUnused, "&Unbenutzte Datensichten löschen..."},
                                      {DB_PopUpId_Child_Refresh, "Datensichten &aktualisieren"},
                                      {DB_PopUpId_Child_Export, "Alle Datensichten &exportieren..."}});
        if (!fUnused)
            vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_DeleteUnused});
        if (fEmpty)
            vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_Refresh, DB_PopUpId_Child_Export});
    }
    return pclMenu;
}

void CDBSourceTable::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    // Commands such as edit and duplicate work on the current record, so the cursor is put on the
    // first one. DAO throws when asked to move in an empty recordset, hence the test.
    if (!IsEmpty())
        MoveFirst();
    switch (iCommand) {
    case DB_PopUpId_New:
    case DB_PopUpId_Child_New:
        lNew(pclParent);
        vSendDataViewChanges(m_pclApplicationInterface);
        break;
    case DB_PopUpId_Process:
        // The built-in data view is never edited.
        if (IsRecord() && !fIsDocumentsView())
            vEdit(pclParent);
        break;
    case DB_PopUpId_Duplicate:
        if (IsRecord())
            vDuplicate(pclParent);
        break;
    case DB_PopUpId_Refresh:
    case DB_PopUpId_Child_Refresh:
        vRefresh();
        break;
    case DB_PopUpId_Export:
    case DB_PopUpId_Child_Export:
        if (!IsEmpty())
            vChooseAndExport(pclParent);
        break;
    case DB_PopUpId_Delete:
        // The built-in data view is never deleted.
        if (!fIsDocumentsView() && fAskUserBeforeDeleteAllWithDependents())
            vSendDataViewChanges(m_pclApplicationInterface);
        break;
    // Asks the user and sends the changes itself, so nothing is sent here.
    case DB_PopUpId_Child_DeleteUnused:
        fDeleteUnused(false);
        break;
    default:
        // Command IDs without a case above are left to the base class.
        CDB::DoContextMenuFunction(iCommand, pclParent);
        break;
    }
}

// Refreshes every view of the recordset. The records are invalidated and brought up to date first,
// then the build service is called for each view, and its change is announced after that. The
// service may be null, in which case the announcements still go out.
void CDBSourceTable::vRefresh()
{
    if (IsEmpty())
        return;
    vInvalidateAllWithDependents();
    vUpdateInvalideRecords();
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        if (CBOD* pclService = pcGetBOD())
            pclService->vEnsureUptodate(DBD_SourceTable, m_lID);
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vNotifyChange(DBD_SourceTable, m_lID, KoC_Modified);
    }
    MoveFirst();
    vSendDataViewChanges(m_pclApplicationInterface);
}

// Refreshes the views called pclStrName, or all views when the pointer is null. A name that
// matches nothing ends the call silently. Errors are reported here and do not reach the caller.
void CDBSourceTable::vUpdateDataViews(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                      const QString* pclStrName)
{
    try {
        CDBSourceTable clViews(pclDatabase);
        clViews.vInit(pclDatabase, pclApplicationInterface);
        clViews.vOpen();
        if (pclStrName) {
            QStringList clStrAryIds;
            for (; !clViews.IsEOF(); clViews.MoveNext()) {
                // Names are compared in code with DaoTextCompare, and more than one view may
                // match, so IDs are collected instead of stopping at the first hit.
                if (DaoTextCompare::iCompare(clViews.m_clStrName, *pclStrName) == 0)
                    clStrAryIds << QString::number(clViews.m_lID);
            }
            clViews.Close();
            if (clStrAryIds.isEmpty())
                return;
            // The recordset is reopened on the matches alone, for example ID IN (3,7), because the
            // refresh command below works on everything the recordset holds. The return above
            // keeps the list from being empty.
            clViews.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID IN (%1)").arg(clStrAryIds.join(u',')));
        }
        if (!clViews.IsEmpty())
            clViews.DoContextMenuFunction(DB_PopUpId_Refresh, nullptr);
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler beim Aktualisieren der Datensichten"), e).ReportError(MB_OK);
    }
}

void CDBSourceTable::vChooseAndExport(QObject* pclParent)
{
    // DAO counts just the records visited so far, so the cursor has to reach the end before
    // GetRecordCount can tell one view from several. It then returns to the first record, whose
    // name is proposed for a single view.
    MoveLast();
    const bool fOne = GetRecordCount() == 1;
    MoveFirst();
    vExportToChosenFile(fOne ? QStringLiteral("Datensicht exportieren als :") : QStringLiteral("Datensichten exportieren als :"), QStringLiteral("Datensichten|*.qks|Alle Dateien|*.*||"), QStringLiteral(".qks"),
                        fOne ? m_clStrName : QStringLiteral("Datensichten"), pclParent);
}

// ---- Unused data views

bool CDBSourceTable::fDeleteUnused(bool fSimulate)
{
    // With fSimulate the result says whether something unused exists; otherwise it says whether
    // nothing unused is left to delete. An empty recordset gives false in both cases, and no query
    // with an empty ID list is built.
    if (IsEmpty())
        return false;
    CDBSourceTable clUnused(m_pDatabase);
    clUnused.vInit(m_pDatabase, m_pclApplicationInterface);
    // A view is unused when no VARIABLEPARAMETER row names it and no CODINGPARAMETER row of the
    // two listed types does; rows of other types do not count. The search stays within the IDs of
    // this recordset and leaves out the built-in view by name.
    clUnused.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE (NOT ID=ANY (SELECT SourceTableId FROM [VARIABLEPARAMETER])) AND "
                                  "(NOT ID=ANY (SELECT FixedSourceTableId FROM [CODINGPARAMETER] WHERE Type = %1 OR Type = %2)) AND "
                                  "ID IN (%3) AND Name <> \"%4\"")
                       .arg(QString::number(CPT_Auswahl), QString::number(CPT_Datensicht), cStrEnumerateIds(),
                            QString::fromLatin1(s_pszDocumentsView)));
    const bool fFound = !clUnused.IsEmpty();
    if (fSimulate)
        return fFound;
    // Nothing unused is nothing left to delete: done.
    if (!fFound)
        return true;
    // Deletion runs on the recordset of unused views, so the used ones in this object are not
    // touched. False from here means that no changes are sent.
    if (!clUnused.fAskUserBeforeDeleteAllWithDependents())
        return false;
    vSendDataViewChanges(m_pclApplicationInterface);
    return true;
}
