// The record class of resource groups.
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/MenuEntries.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CKestrumException.h"

// Makes the record class known for its table and carries out what a user can do with resource
// groups. With m_fFolder set the object stands for the folder of groups, otherwise for a group
// itself, and menu, commands and export name follow that flag. GetContextMenu offers and greys the
// entries, DoContextMenuFunction runs the chosen one, and both go to the first record so that they
// mean the same group. Resources are reached through separate CDBResource sets opened by
// ResourceGroupId. lNew and vChange announce what they wrote if there is an application interface
// and no transaction is running.
static const CDBRecordClassRegistration<CDBResourceGroup> s_clCDBResourceGroupRegistration(DBD_ResourceGroup);

CDBResourceGroup::CDBResourceGroup(CDaoDatabase* pclDatabase)
    : CDBNamedGroup(pclDatabase, DBD_ResourceGroup, QStringLiteral("ResourceGroup"))
{
}

// GetContextMenu compares groups with the automatic group's id, so a remembered id must not
// outlive its record; it is given up before the base class removes the row.
void CDBResourceGroup::Delete()
{
    vForgetAutomaticResourceGroupId();
    CDB::Delete();
}

// ---- Creating and changing

long CDBResourceGroup::lNew(const QString& clStrName, const QString& clStrDescription)
{
    try {
        // The set is opened on demand, so a caller may use a freshly initialised object. A set
        // that is already open keeps its query.
        if (!IsOpen())
            vOpen();
        AddNew();
        m_clStrName = clStrName;
        m_clStrDescription = clStrDescription;
        Update();
        // After Update a DAO set is back on the record that was current before AddNew. Without the
        // jump to the new row, m_lID below would be the id of that older record.
        SetBookmark(GetLastModifiedBookmark());
        if (m_pclApplicationInterface)
            vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        return m_lID;
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Anlegen einer neuen Ressourcengruppe"), e);
    }
}

// Works in a second set opened on the one id, so this set keeps its own position and may even
// stand on another group. An id without a record throws.
void CDBResourceGroup::vChange(long lId)
{
    CDBResourceGroup clGroup(m_pDatabase);
    clGroup.vInit(m_pDatabase, m_pclApplicationInterface);
    clGroup.vOpen(QStringLiteral("SELECT * FROM RESOURCEGROUP WHERE (ID = %1)").arg(lId));
    if (!clGroup.IsRecord())
        THROW_KESTRUM(QStringLiteral("Die Ressourcengruppe mit der ID %1 existiert nicht").arg(lId));
    // The dialog edits copies. If the user cancels, the record was never put into edit mode and
    // nothing has to be undone.
    QString clStrName = clGroup.m_clStrName;
    QString clStrDescription = clGroup.m_clStrDescription;
    if (!CInteraction::instance().fEditGroupName(DBD_ResourceGroup, clStrName, clStrDescription, nullptr, m_pDatabase,
                                                 m_pclApplicationInterface))
        return;
    // The members have to be assigned between Edit and Update, as DAO sets take changes to the
    // current record just there.
    clGroup.Edit();
    clGroup.m_clStrDescription = clStrDescription;
    clGroup.m_clStrName = clStrName;
    clGroup.Update();
    clGroup.SetBookmark(clGroup.GetLastModifiedBookmark());
    clGroup.vInvalidateAllWithDependents();
    clGroup.Close();
    if (m_pclApplicationInterface)
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}

// ---- Use

bool CDBResourceGroup::fIsUsed()
{
    // The empty test comes first because an empty set has no ids to put into the IN list of the
    // query.
    return !IsEmpty() && fIsUsed(cStrEnumerateIds());
}

bool CDBResourceGroup::fIsUsed(long lId)
{
    return fIsUsed(QString::number(lId));
}

// Takes a comma-separated id list such as "3,7" and answers for the groups together: one used
// group makes the result true. The parameter values are asked first, and the resources are opened
// just when no value names a group.
bool CDBResourceGroup::fIsUsed(const QString& clStrIdList)
{
    if (!IsEmptyResult(QStringLiteral("ResourceGroupId IN (%1)").arg(clStrIdList), DBD_VariableParameter))
        return true;
    CDBResource clResources(m_pDatabase);
    clResources.vInit(m_pDatabase, m_pclApplicationInterface);
    clResources.vOpen(QStringLiteral("SELECT * FROM Resource WHERE ResourceGroupId IN (%1)").arg(clStrIdList));
    bool fUsed = false;
    // Ends at the first used resource. On a hit MoveNext still runs once before the condition is
    // tested, so the set no longer stands on the resource that was found.
    for (; !fUsed && !clResources.IsEOF(); clResources.MoveNext())
        fUsed = clResources.fIsUsed(clResources.m_lID, nullptr);
    clResources.Close();
    return fUsed;
}

// Builds one entry per parameter value that names the group. Without such a value clStrUsage stays
// as the caller passed it, even when the result is true because a resource is used, so a caller
// must test the text as well as the result.
bool CDBResourceGroup::fIsUsed(long lId, QString& clStrUsage, bool fWithResources)
{
    CDaoRecordset clValues(m_pDatabase);
    clValues.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT CodingParameterId, VariableId FROM VARIABLEPARAMETER WHERE ResourceGroupId=%1").arg(lId), dbReadOnly);
    if (clValues.IsEOF()) {
        clValues.Close();
        return fWithResources && fIsUsed(lId);
    }
    // Replaces whatever the caller had in the text. The leading line break lets vGetRecordInfo
    // append it directly behind its own heading.
    clStrUsage = QStringLiteral("\r\nAktionsparameter :");
    for (; !clValues.IsEOF(); clValues.MoveNext()) {
        // The ids arrive as variants and are read as double, which holds a 32-bit id exactly,
        // before they are cast back.
        const long lParameterId = static_cast<long>(clValues.GetFieldValue(0).dGetDouble());
        const long lVariableId = static_cast<long>(clValues.GetFieldValue(1).dGetDouble());
        QString clStrParameter;
        KESTRUM_CHECK(fAddTableNames(QStringLiteral("SELECT Name FROM CODINGPARAMETER WHERE ID=%1").arg(lParameterId), clStrParameter));
        QString clStrLabel;
        fAddTableNames(QStringLiteral("SELECT Name FROM VARIABLE WHERE ID=%1").arg(lVariableId), clStrLabel);
        QString clStrDocument;
        fAddTableNames(QStringLiteral("SELECT Name FROM DOCUMENT WHERE ID=ANY (SELECT DocumentId FROM VARIABLE WHERE ID=%1)").arg(lVariableId),
                       clStrDocument);
        QString clStrPresentation;
        // A value knows just its variable, so the presentation is reached in steps: variable to
        // DocumentId, document to PresentationId, presentation to name.
        KESTRUM_CHECK(fAddTableNames(QStringLiteral("SELECT Name FROM PRESENTATION WHERE ID=ANY (SELECT PresentationId FROM DOCUMENT "
                                                    "WHERE ID=ANY (SELECT DocumentId FROM VARIABLE WHERE ID=%1))")
                                         .arg(lVariableId),
                                     clStrPresentation));
        // The four names go in with a single arg call. Chained calls would also replace a "%2"
        // that happens to be part of a name.
        clStrUsage += QStringLiteral("\r\n-\t%1 in Aktionsmarke \"%2\",\r\n\tim Dokument \"%3\",\r\n\t in der Präsentation \"%4\"")
                          .arg(clStrParameter, clStrLabel, clStrDocument, clStrPresentation);
    }
    clValues.Close();
    return true;
}

// Opens a new set over the resources of the set's groups, not just those of the current one, and
// hands its ownership to the caller.
std::unique_ptr<CDBResource> CDBResourceGroup::pclResourcesOfGroups()
{
    auto pclResources = std::make_unique<CDBResource>(m_pDatabase);
    pclResources->vInit(m_pDatabase, m_pclApplicationInterface);
    pclResources->vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE ResourceGroupId IN (%1)").arg(cStrEnumerateIds()));
    return pclResources;
}

// The second parameter is ignored here. The work is passed on to the resource set, so fSimulate
// decides there whether anything is deleted; GetContextMenu uses the simulation to decide on
// greying.
bool CDBResourceGroup::fDeleteUnused(bool fSimulate, bool)
{
    if (IsEmpty())
        return false;
    std::unique_ptr<CDBResource> pclResources = pclResourcesOfGroups();
    return !pclResources->IsEmpty() && pclResources->fDeleteUnused(fSimulate);
}

// ---- Menu and commands

std::unique_ptr<CMenu> CDBResourceGroup::GetContextMenu(bool fProbe)
{
    auto pclMenu = std::make_unique<CMenu>();
    // A probe gets an empty menu, not a null pointer, and returns before any record is touched.
    if (fProbe)
        return pclMenu;
    const bool fEmpty = IsEmpty();
    if (!fEmpty)
        MoveFirst();
    // The current record must be valid before m_lID is compared, hence the MoveFirst above and the
    // test for an empty set. If the automatic group has id 5 and the set stands on 5, the entries
    // for new, delete and change are left out, and further down those for adding and cleaning up
    // resources.
    const bool fAutomatic = !m_fFolder && !fEmpty && m_lID == lGetAutomaticResourceGroupId();
    if (!m_fFolder && !fAutomatic)
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_New, "&Neu..."}, {DB_PopUpId_Delete, "&Löschen..."}, {DB_PopUpId_Change, "&Ändern..."}});
    if (!m_fFolder) {
        // The automatic group has no entries at this point, so its menu does not start with a
        // separator; other groups already have three.
        if (pclMenu->GetMenuItemCount() > 1)
            KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Export, "&Exportieren..."}});
    }
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
    if (m_fFolder) {
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Child_Export, "Alle Ressourcen &exportieren..."},
                                      {DB_PopUpId_Child_New, "&Neue Ressourcengruppe..."},
                                      {DB_PopUpId_Child_Delete, "Ressourcengruppen l&öschen..."},
                                      {DB_PopUpId_SubChild_New, "Neue &Ressource..."},
                                      {DB_PopUpId_Child_Sammel, "Ressourcen &Sammelerfassung..."}});
        KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
    } else if (!fAutomatic) {
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Child_New, "Neue &Ressource..."},
                                      {DB_PopUpId_Child_Sammel, "Ressourcen &Sammelerfassung..."},
                                      {DB_PopUpId_Child_DeleteUnused, "&Unbenutzte Ressourcen löschen..."}});
    }
    // Greying is asked for by command id without regard to the kind of menu. The lists here and
    // below therefore name folder and group commands side by side, though a menu holds one kind.
    if (!fDeleteUnused(true))
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_DeleteUnused});
    // Without groups the entries that need one are greyed, while those that create something stay
    // available.
    if (fEmpty) {
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_Delete, DB_PopUpId_Change, DB_PopUpId_Export,
                                    DB_PopUpId_Child_Export});
    } else {
        if (IsEmptyResult(QStringLiteral("ResourceGroupId IN (%1)").arg(cStrEnumerateIds()), DBD_Resource))
            vGrayMenuEntries(*pclMenu, {DB_PopUpId_Export, DB_PopUpId_Child_Export});
        // The check covers the whole set: with groups 3 and 7 in the folder, a use of 7 alone
        // greys the deletion for both.
        if (fIsUsed())
            vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_Delete});
    }
    return pclMenu;
}

void CDBResourceGroup::vNewResource(QObject* pclParent)
{
    CDBResource clResource(m_pDatabase);
    clResource.vInit(m_pDatabase, m_pclApplicationInterface);
    // On a record the new resource is started in that group; otherwise the overload without a
    // group is used.
    if (IsRecord())
        clResource.lNew(pclParent, m_lID, RST_First);
    else
        clResource.lNew(pclParent);
}

void CDBResourceGroup::vChooseAndExport(QObject* pclParent)
{
    // Without an application interface there is no registry: the dialog then starts without a
    // folder, and the chosen one is not remembered.
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction::CFileChoice clChoice;
    clChoice.fSave = true;
    clChoice.clStrTitle = QStringLiteral("Ressourcen exportieren als :");
    clChoice.clStrFilter = QStringLiteral("Ressourcen|*.qkr|Alle Dateien|*.*||");
    clChoice.clStrDefaultExtension = QStringLiteral(".qkr");
    clChoice.clStrFileName = m_fFolder || !IsRecord() ? QStringLiteral("Ressourcen") : m_clStrName;
    clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ExportDirectory) : QString();
    if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
        return;
    // The folder is stored before the export runs, so it is remembered even if the export throws.
    if (pclRegistry)
        pclRegistry->vSetString(DBSetting::ExportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
    // The temporary set lives until the end of this statement and so outlasts the export.
    pclResourcesOfGroups()->vExport(clChoice.clStrChosen, nullptr);
}

void CDBResourceGroup::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    // Commands below read m_lID, so the set must stand on the record that the menu was built for.
    if (!IsEmpty())
        MoveFirst();
    auto vSendChanges = [this] {
        if (m_pclApplicationInterface)
            vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    };
    switch (iCommand) {
    case DB_PopUpId_Child_DeleteUnused:
        fDeleteUnused(false);
        break;
    case DB_PopUpId_Child_Delete:
    case DB_PopUpId_Delete:
        // Nothing is sent or refreshed when the call reports false.
        if (fAskUserBeforeDeleteAllWithDependents()) {
            vSendChanges();
            vUpdateInvalideRecords();
        }
        break;
    case DB_PopUpId_Child_Sammel:
        // A group id of 0 is passed when the set has no current record.
        CInteraction::instance().alCaptureResources(IsRecord() ? m_lID : 0, RST_First, pclParent, m_pDatabase, m_pclApplicationInterface);
        vUpdateInvalideRecords();
        vSendChanges();
        break;
    case DB_PopUpId_SubChild_New:
        vNewResource(pclParent);
        break;
    case DB_PopUpId_Child_New:
        // The same command has two meanings: on the folder it creates a group, on a group it
        // creates a resource in it.
        if (m_fFolder)
            lNew(pclParent);
        else
            vNewResource(pclParent);
        break;
    case DB_PopUpId_Child_Export:
    case DB_PopUpId_Export:
        vChooseAndExport(pclParent);
        break;
    case DB_PopUpId_Change:
        if (IsRecord())
            vChange(m_lID);
        break;
    case DB_PopUpId_New:
        lNew(pclParent);
        break;
    default:
        break;
    }
}

// ---- Record information, check, import

void CDBResourceGroup::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    const QString clStrListTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/ressourcen/eigen_ressourcen_5.htm");
    // Appends the type mark and then an empty list block, the pair in which a file list is stored,
    // and returns the block so that captions can still be filled in.
    auto vAddEmptyList = [&] {
        pclInfo->iAddLong(RIT_FileList);
        auto pclList = std::make_unique<CRecordListInfo>();
        pclList->clStrHelpTopic = clStrListTopic;
        return pclAddInfoBlock(*pclInfo, std::move(pclList));
    };
    if (IsEmpty()) {
        vAddEmptyList();
        return;
    }
    // A DAO set counts just the records visited so far, so it has to go to the end before the
    // count is right.
    MoveLast();
    const long lGroups = GetRecordCount();
    MoveFirst();
    QStringList clStrAryConditions;
    // Each condition starts with a blank, so the join gives " ResourceGroupId = 3 OR
    // ResourceGroupId = 7", which fits directly behind WHERE.
    for (; !IsEOF(); MoveNext())
        clStrAryConditions << QStringLiteral(" ResourceGroupId = %1").arg(m_lID);
    // The loop ended behind the last record; the name, description and id used below need the
    // first group again.
    MoveFirst();
    CDBResource clResources(m_pDatabase);
    clResources.vInit(m_pDatabase, m_pclApplicationInterface);
    clResources.vOpen(QStringLiteral("Select * From %1 WHERE%2").arg(clResources.GetDefaultSQL(), clStrAryConditions.join(QStringLiteral(" OR"))));
    CVarDatumArray clOwn;
    clOwn.iAddLong(RIT_FileList);
    clResources.vGetRecordInfo(&clOwn);
    CRecordListInfo* pclList = nullptr;
    // The resources write into a scratch array that already holds the type mark. A size of 2 means
    // they added exactly one block, which is taken over from index 1; with any other size an empty
    // list is shown.
    if (clOwn.GetSize() == 2) {
        pclInfo->iAddLong(RIT_FileList);
        pclList = pclAddInfoBlock(*pclInfo, std::unique_ptr<CRecordListInfo>(static_cast<CRecordListInfo*>(clOwn.GetAt(1)->pvGetPointer())));
    } else {
        pclList = vAddEmptyList();
    }
    QString clStrText;
    QString clStrLabel;
    if (lGroups == 1) {
        const QStringList& clStrAryTypes = pclList->aclStrTypes;
        // True when the first type occurs as often as there are entries: two of two counts as one
        // type, one of two does not. The empty test must come first, since first() needs an
        // element.
        const bool fOneType = !clStrAryTypes.isEmpty() && clStrAryTypes.count(clStrAryTypes.first()) == clStrAryTypes.size();
        pclList->clStrCaption = fOneType ? QStringLiteral("Alle Ressourcen des Types '%1' der Gruppe '%2'").arg(clStrAryTypes.first(), m_clStrName)
                                         : QStringLiteral("Alle Ressourcen der Gruppe '%1'").arg(m_clStrName);
        clStrLabel = clStrAryTypes.isEmpty() || fOneType ? QStringLiteral("&Beschreibung der Resourcengruppe '%1':").arg(m_clStrName)
                                                         : QStringLiteral("&Beschreibung / Typen der Resourcengruppe '%1':").arg(m_clStrName);
        pclList->clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/ressourcen/eigen_ressourcen_10.htm");
        clStrText = m_clStrDescription;
        QString clStrUsage;
        // With false for the resources, the result stands for parameter values alone, which are
        // the uses that come with a text.
        if (fIsUsed(m_lID, clStrUsage, false) && !clStrUsage.isEmpty()) {
            if (!clStrText.isEmpty())
                clStrText += QStringLiteral("\r\n\r\n");
            clStrText += QStringLiteral("Verwendung:\r\nDie Ressourcengruppe wird von folgenden Elementen verwendet:") + clStrUsage;
        }
    } else {
        clStrLabel = QStringLiteral("&Übersicht aller Ressourcen:");
        pclList->clStrCaption = QStringLiteral("Alle Ressourcen");
        pclList->clStrHelpTopic = clStrListTopic;
    }
    // The group's own description and its label go beside the list, as the
    // view's text; the list keeps the label its resources gave it.
    pclList->clStrUsage = clStrText;
    pclList->clStrUsageLabel = clStrLabel;
}

// The first id is the one replaced, the second the one that takes its place: if imported group 12
// meets existing group 4, references to 12 go to 4. Without an id map nothing is recorded.
void CDBResourceGroup::vDecideAbout(CDB* pclExisting)
{
    if (CImportIdMap* pclIds = pcGetImportIdMap())
        pclIds->vSetReplacement(m_lID, pclExisting->GetID());
}
