// The record class of action groups: creating and changing groups, their
// actions' use, the menu and its commands, the record information and the
// consistency check.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingGroup.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/ImportReplacement.h"
#include "Applikationen/Kestrum/Datenbank/DB/MenuEntries.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

// Manages action groups and hands whatever concerns the actions inside them to CDBCoding. The
// object's own record set holds the groups, while pclActions opens a second set over the table
// CODING, filtered by group id; the usage test, the deletion of unused actions, the export and the
// record information work on that second set. GetContextMenu decides which commands are offered
// and grayed, and DoContextMenuFunction carries them out, so both must agree on what a command id
// means in a folder and on a group. Loops over the own set return to the first record, because
// later code reads the current group from it. The static object registers the class for
// DBD_CodingGroup during program start.
static const CDBRecordClassRegistration<CDBCodingGroup> s_clCDBCodingGroupRegistration(DBD_CodingGroup);

// Sent by the archive view, not offered in the menu: every action of the group goes.
static constexpr int s_iDeleteAllActionsOfGroupCommand = 40002;

CDBCodingGroup::CDBCodingGroup(CDaoDatabase* pclDatabase)
    : CDBNamedGroup(pclDatabase, DBD_CodingGroup, QStringLiteral("CODINGGROUP"))
{
}

// The decision is fixed and asks nobody: the imported group gives way to the existing one.
// pclExisting is dereferenced, so it must not be null.
void CDBCodingGroup::vDecideAbout(CDB* pclExisting)
{
    vReplaceImportedByExisting(*this, *pclExisting);
}

long CDBCodingGroup::lNew(const QString& clStrName, const QString& clStrDescription)
{
    // A separate record set does the work, so the groups loaded in this object and its current
    // record stay as they are.
    CDBCodingGroup clGroup(m_pDatabase);
    clGroup.vInit(m_pDatabase, m_pclApplicationInterface);
    try {
        // The set is only needed for adding: dbAppendOnly opens it without the existing records.
        clGroup.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGGROUP WHERE ID = 0"), dbAppendOnly);
        clGroup.AddNew();
        clGroup.m_clStrName = clStrName;
        clGroup.m_clStrDescription = clStrDescription;
        clGroup.Update();
        // After Update the set does not stand on the added record; the bookmark leads there, so
        // that its id can be read before the set is closed.
        clGroup.SetBookmark(clGroup.GetLastModifiedBookmark());
        const long lId = clGroup.m_lID;
        clGroup.Close();
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        return lId;
    } catch (const CException& e) {
        // Open itself may have failed, so the set is closed only if it is open. The wrapped
        // exception carries the original cause to the caller.
        if (clGroup.IsOpen())
            clGroup.Close();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Anlegen einer neuen Aktionsgruppe fehlgeschlagen"), e);
    }
}

void CDBCodingGroup::vChange(long lGroupId)
{
    CDBCodingGroup clGroup(m_pDatabase);
    clGroup.vInit(m_pDatabase, m_pclApplicationInterface);
    clGroup.vOpen(QStringLiteral("SELECT * FROM CODINGGROUP WHERE (ID = %1)").arg(lGroupId));
    // An unknown id, for instance of a group deleted in the meantime, is shown to the user and
    // ends the method normally; the caller gets no exception and no result.
    if (!clGroup.IsRecord()) {
        CInteraction::instance().iReportException(
            CKestrumException(QStringLiteral("Die Aktionsgruppe mit der ID %1 existiert nicht").arg(lGroupId)), MB_OK,
            CInteraction::ReportTitle::Kestrum);
        return;
    }
    // The overload without an id works on the current record, here the one group just loaded.
    clGroup.vChange();
    clGroup.Close();
}

// Returns an action set that is already open and belongs to the caller. It shares the database and
// application interface of this object. In a chained call such as the one in fDeleteUnused, the
// set lives until the end of the full expression.
std::unique_ptr<CDBCoding> CDBCodingGroup::pclActions(const QString& clStrSql)
{
    auto pclActions = std::make_unique<CDBCoding>(m_pDatabase);
    pclActions->vInit(m_pDatabase, m_pclApplicationInterface);
    pclActions->vOpen(clStrSql);
    return pclActions;
}

bool CDBCodingGroup::fDeleteUnused(bool fSimulate)
{
    // Without groups the list in the IN condition would be empty, which is not valid SQL.
    if (IsEmpty())
        return false;
    return pclActions(QStringLiteral("SELECT * FROM CODING WHERE CodingGroupId IN (%1)").arg(cStrEnumerateIds()))->fDeleteUnused(fSimulate);
}

bool CDBCodingGroup::fIsUsed()
{
    // Without groups there would be no condition, and the statement would end with WHERE.
    if (IsEmpty())
        return false;
    QStringList clStrAryConditions;
    // Each condition starts with a space, so joining with " OR" gives proper SQL: groups 3 and 8
    // become "WHERE CodingGroupId = 3 OR CodingGroupId = 8".
    for (MoveFirst(); !IsEOF(); MoveNext())
        clStrAryConditions << QStringLiteral(" CodingGroupId = %1").arg(m_lID);
    // The loop leaves the set behind its last record; callers go on reading the current group.
    MoveFirst();
    return fIsUsed(QStringLiteral("SELECT * FROM Coding WHERE") + clStrAryConditions.join(QStringLiteral(" OR")));
}

// Does not use the loaded groups, so it answers for any id, whatever this object holds.
bool CDBCodingGroup::fIsUsed(long lGroupId)
{
    return fIsUsed(QStringLiteral("SELECT * FROM Coding WHERE CodingGroupId = %1").arg(lGroupId));
}

bool CDBCodingGroup::fIsUsed(const QString& clStrSql)
{
    // The statement must select whole records of the table CODING, since they are read into a
    // CDBCoding.
    std::unique_ptr<CDBCoding> pclInGroups = pclActions(clStrSql);
    QString clStrUsage;
    // The first used action settles the answer and ends the search. The usage text is only taken
    // because the call demands it, and is dropped.
    for (; !pclInGroups->IsEOF(); pclInGroups->MoveNext())
        if (pclInGroups->fIsUsed(pclInGroups->m_lID, clStrUsage))
            return true;
    return false;
}

// Menu and commands

std::unique_ptr<CMenu> CDBCodingGroup::GetContextMenu(bool fProbe)
{
    auto pclMenu = std::make_unique<CMenu>();
    if (fProbe)
        return pclMenu;
    const bool fEmpty = IsEmpty();
    // The test for an empty set comes first, so the IN list is never built without ids.
    const bool fHasActions =
        !fEmpty && !IsEmptyResult(QStringLiteral("CodingGroupId IN (%1)").arg(cStrEnumerateIds()), DBD_Coding);
    // DB_PopUpId_Child_New stands for a new group in the folder menu and for a new action in the
    // menu of a group. DoContextMenuFunction makes the same distinction by m_fFolder, so a change
    // here needs one there.
    if (m_fFolder)
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Child_Delete, "Aktionsgruppen l&öschen..."},
                                      {DB_PopUpId_Child_New, "&Neue Aktionsgruppe..."},
                                      {DB_PopUpId_SubChild_New, "Neue &Aktion..."},
                                      {DB_PopUpId_Child_Export, "Alle Aktionen &exportieren..."},
                                      {DB_PopUpId_Child_DeleteUnused, "&Unbenutzte Aktionen löschen..."}});
    else
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Delete, "&Löschen..."},
                                      {DB_PopUpId_Change, "&Ändern..."},
                                      {DB_PopUpId_New, "&Neu..."},
                                      {DB_PopUpId_Export, "&Exportieren..."},
                                      {DB_PopUpId_Child_New, "Neue &Aktion..."},
                                      {DB_PopUpId_Child_DeleteUnused, "&Unbenutzte Aktionen löschen..."}});
    // The dry run also returns false without any group, which grays the entry in that case too.
    if (!fDeleteUnused(true))
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_DeleteUnused});
    // The order saves work: fIsUsed goes through the actions one by one and runs only when there
    // are groups with actions.
    if (fEmpty) {
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_Delete, DB_PopUpId_Change, DB_PopUpId_Export});
    } else if (!fHasActions) {
        // Groups without actions can still be deleted, but there is nothing in them to export.
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Export, DB_PopUpId_Child_Export});
    } else if (fIsUsed()) {
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_Delete, DB_PopUpId_Child_DeleteUnused});
    }
    // An empty folder has nothing to export either.
    if (!fHasActions)
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_Export});
    return pclMenu;
}

void CDBCodingGroup::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    // The new action is filed in the current group, or gets group id 0 if there is no current
    // record.
    const auto vNewAction = [&] {
        CDBCoding clAction(m_pDatabase);
        clAction.vInit(m_pDatabase, m_pclApplicationInterface);
        clAction.lNew(pclParent, IsRecord() ? m_lID : 0);
    };
    switch (iCommand) {
    case DB_PopUpId_Delete:
    case DB_PopUpId_Child_Delete:
        // If the deletion does not go through, the method ends here: no changes are sent and the
        // records are not refreshed.
        if (!fAskUserBeforeDeleteAllWithDependents())
            return;
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        vUpdateInvalideRecords();
        break;
    case DB_PopUpId_Change:
        if (IsRecord())
            vChange();
        break;
    case DB_PopUpId_New:
        lNew(pclParent);
        break;
    case DB_PopUpId_Export:
    case DB_PopUpId_Child_Export: {
        std::unique_ptr<CDBCoding> pclInGroups =
            pclActions(QStringLiteral("SELECT * FROM CODING WHERE CodingGroupId IN (%1)").arg(cStrEnumerateIds()));
        CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
        CInteraction::CFileChoice clChoice;
        // Makes the dialog ask for a file to write, not for one to open.
        clChoice.fSave = true;
        clChoice.clStrTitle = QStringLiteral("Aktionen exportieren als :");
        clChoice.clStrFilter = QStringLiteral("Aktionen|*.qka|Alle Dateien|*.*||");
        clChoice.clStrDefaultExtension = QStringLiteral(".qka");
        // A folder stands for many groups, so the general name is suggested; for a group it is the
        // name of the current record.
        clChoice.clStrFileName = m_fFolder || !IsRecord() ? QStringLiteral("Aktionen") : m_clStrName;
        clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ExportDirectory) : QString();
        // Without a chosen file nothing is exported, and the remembered export folder stays
        // unchanged.
        if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
            return;
        if (pclRegistry)
            pclRegistry->vSetString(DBSetting::ExportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
        pclInGroups->vExport(clChoice.clStrChosen, nullptr);
        break;
    }
    case DB_PopUpId_SubChild_New:
        vNewAction();
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        break;
    case DB_PopUpId_Child_New:
        // Follows the two meanings that GetContextMenu gives this id: a group below the folder, an
        // action below a group.
        if (m_fFolder)
            lNew(pclParent);
        else
            vNewAction();
        break;
    case s_iDeleteAllActionsOfGroupCommand:
        // Only the actions are deleted, the group itself stays. IsRecord is tested first because
        // the statement needs the id of a current group.
        if (IsRecord() && pclActions(QStringLiteral("SELECT * FROM CODING WHERE CodingGroupId = %1").arg(m_lID))
                              ->fAskUserBeforeDeleteAllWithDependents())
            vUpdateInvalideRecords();
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        break;
    case DB_PopUpId_Child_DeleteUnused:
        fDeleteUnused(false);
        break;
    default:
        break;
    }
}

// Record information

void CDBCodingGroup::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    // Adds the type code and then an empty list block, the same layout as for a filled list. The
    // returned pointer lets the caller fill in the texts, while the block belongs to the array.
    const auto vAddEmptyList = [&] {
        pclInfo->iAddLong(RIT_CodingList);
        CRecordListInfo* pclList = pclAddInfoBlock(*pclInfo, std::make_unique<CRecordListInfo>());
        pclList->clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/aktionen/eigen_aktion_5.htm");
        return pclList;
    };
    if (IsEmpty()) {
        vAddEmptyList();
        return;
    }
    MoveLast();
    // Counted before the loop below; the number decides later between the texts for one group and
    // those for all.
    const long lGroups = GetRecordCount();
    MoveFirst();
    QStringList clStrAryConditions;
    for (; !IsEOF(); MoveNext())
        clStrAryConditions << QStringLiteral(" CodingGroupId = %1").arg(m_lID);
    // The caption for a single group reads its name and description from the current record, so
    // the set must not stay at its end.
    MoveFirst();
    // Must go in before the action set is asked: CDBCoding::vGetRecordInfo then finds a filled
    // array and adds its list without a type code of its own.
    pclInfo->iAddLong(RIT_CodingList);
    pclActions(QStringLiteral("Select * From [CODING] WHERE") + clStrAryConditions.join(QStringLiteral(" OR")))->vGetRecordInfo(pclInfo);
    CRecordListInfo* pclList = nullptr;
    // If the groups hold no actions, CDBCoding::vGetRecordInfo calls vDeleteInfo and adds no list.
    // The array is then too short, and an empty list takes the place of the missing one.
    if (pclInfo->GetSize() < 2)
        pclList = vAddEmptyList();
    else
        pclList = static_cast<CRecordListInfo*>(pclInfo->GetAt(1)->pvGetPointer());
    // For one group the usage field carries the description of the group, not the users of an
    // action. For several groups it is cleared and only the label remains.
    if (lGroups == 1) {
        pclList->clStrCaption = QStringLiteral("Alle Aktionen der Gruppe '%1'").arg(m_clStrName);
        pclList->clStrUsage = m_clStrDescription;
        pclList->clStrUsageLabel = QStringLiteral("&Beschreibung der Aktionsgruppe '%1':").arg(m_clStrName);
        pclList->clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/aktionen/eigen_aktion_10.htm");
    } else {
        pclList->clStrCaption = QStringLiteral("Alle Aktionen");
        pclList->clStrUsage.clear();
        pclList->clStrUsageLabel = QStringLiteral("&Übersicht aller Aktionen:");
        pclList->clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/aktionen/eigen_aktion_5.htm");
    }
}
