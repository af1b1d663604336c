// The archive root over the record sets of actions, resources, data views and templates.
#include "Applikationen/Kestrum/Datenbank/DBArchiv/CDBArchiv.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DBArchiv/CUnusedObjects.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CheckReport.h"

// Puts four record sets behind one CDB object and lets a context menu act on them together. The
// ways of opening all lead to vInitAndOpenSubDBClasses, which fills the empty slots of m_apclSets;
// building the full menu and running a command call it too, so neither needs an earlier open.
// GetContextMenu finds out by a simulated deletion what to grey, and DoContextMenuFunction carries
// out the chosen command. A slot can stay null, so the sets are tested before use.
static const CDBRecordClassRegistration<CDBArchiv> s_clCDBArchivRegistration(DBD_Archiv);

namespace {

// The tables of the four sets, in the order they are made and asked.
constexpr En_DbDataType s_aeTables[] = {DBD_Coding, DBD_Resource, DBD_SourceTable, DBD_Template};

} // namespace

CDBArchiv::CDBArchiv(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_Archiv;
}

CDBArchiv::~CDBArchiv()
{
    // In a destructor this call goes to this class's own Close, whatever a derived class
    // overrides.
    Close();
}

void CDBArchiv::Open(int, const QString&, int)
{
    vInitAndOpenSubDBClasses();
}

void CDBArchiv::vCreateAndOrOpen(const QString&)
{
    vInitAndOpenSubDBClasses();
}

void CDBArchiv::vOpen(const QString&)
{
    vInitAndOpenSubDBClasses();
}

void CDBArchiv::vInitAndOpenSubDBClasses()
{
    // Slot i belongs to s_aeTables[i], and the accessors in the header rely on the same order:
    // slot 2 is DBD_SourceTable, which pclSourceTables() returns. Change them together. A filled
    // slot is skipped, so calling again does not reopen its set, while a null slot is tried again.
    for (size_t i = 0; i < m_apclSets.size(); ++i) {
        if (m_apclSets[i])
            continue;
        m_apclSets[i] = GetInstanceFromId(s_aeTables[i]);
        if (m_apclSets[i])
            m_apclSets[i]->vOpen();
    }
    // Reached only when no set threw while opening, so a failed first opening leaves the archive
    // marked as closed.
    m_fOpen = true;
}

void CDBArchiv::Close()
{
    for (std::unique_ptr<CDB>& pclSet : m_apclSets)
        CloseAndDeleteDBObject(pclSet);
    m_fOpen = false;
}

QString CDBArchiv::GetDefaultSQL()
{
    return QStringLiteral("[Archiv]");
}

void CDBArchiv::DoFieldExchange(CDaoFieldExchange*) {}

bool CDBArchiv::fDeleteUnused(CDB* pclSet, bool fSimulate)
{
    // The cast asks whether the set's class can look for unused objects at all. A null set gives
    // null here too, so empty slots answer false without a test of their own.
    auto* pclUnused = dynamic_cast<CUnusedObjects*>(pclSet);
    return pclUnused && pclUnused->fDeleteUnused(fSimulate);
}

std::unique_ptr<CMenu> CDBArchiv::GetContextMenu(bool fProbe)
{
    auto pclMenu = std::make_unique<CMenu>();
    // A probe gets an empty menu rather than null, and no set is opened or requeried for it.
    if (fProbe)
        return pclMenu;
    vInitAndOpenSubDBClasses();
    bool fAllEmpty = true;
    for (const std::unique_ptr<CDB>& pclSet : m_apclSets) {
        if (!pclSet)
            continue;
        // Stands apart from the && below, so each existing set is requeried even after one with
        // rows was found. IsEmpty then answers for the current rows.
        pclSet->Requery();
        fAllEmpty = fAllEmpty && pclSet->IsEmpty();
    }
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_STRING, DB_PopUpId_Child_DeleteUnused, QStringLiteral("&Unbenutzte Elemente löschen...")));
    if (pclMenu->GetMenuItemCount() > 1)
        KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_STRING, DB_PopUpId_Child_Refresh, QStringLiteral("Alle Elemente &aktualisieren")));
    KESTRUM_CHECK(pclMenu->AppendMenu(MF_STRING, DB_PopUpId_Child_Export, QStringLiteral("Alle Elemente &exportieren...")));
    // Asking stops at the first class that reports unused objects.
    bool fUnused = false;
    for (const std::unique_ptr<CDB>& pclSet : m_apclSets)
        fUnused = fUnused || fDeleteUnused(pclSet.get(), true);
    if (!fUnused)
        pclMenu->EnableMenuItem(DB_PopUpId_Child_DeleteUnused, MF_BYCOMMAND | MF_GRAYED);
    // Without rows there is nothing to refresh or export either. The delete entry may be grey
    // already; greying it twice does no harm.
    if (fAllEmpty)
        for (const unsigned uiId : {DB_PopUpId_Child_DeleteUnused, DB_PopUpId_Child_Refresh, DB_PopUpId_Child_Export})
            pclMenu->EnableMenuItem(uiId, MF_BYCOMMAND | MF_GRAYED);
    return pclMenu;
}

void CDBArchiv::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    vInitAndOpenSubDBClasses();
    switch (iCommand) {
    case DB_PopUpId_Child_DeleteUnused:
        // The answers are dropped, since the calls are made for the deletion itself.
        for (CDB* pclSet : {pclTemplates(), pclCodings(), pclSourceTables(), pclResources()})
            fDeleteUnused(pclSet, false);
        // Runs once after all the sets had their turn, not after each of them.
        vUpdateInvalideRecords();
        break;
    case DB_PopUpId_Child_Refresh:
        vRefreshAll();
        break;
    case DB_PopUpId_Child_Export:
        vExportAll(pclParent);
        break;
    default:
        break;
    }
}

void CDBArchiv::vRefreshAll()
{
    for (CDB* pclSet : {pclTemplates(), pclSourceTables()}) {
        if (!pclSet)
            continue;
        // The order matters: requery first, so that the invalidation covers the current rows, and
        // update last, because it works on what was marked invalid.
        pclSet->Requery();
        pclSet->vInvalidateAllWithDependents();
        pclSet->vUpdateInvalideRecords();
    }
    CDB* pclViews = pclSourceTables();
    // MoveFirst on a recordset without rows raises a DAO error, so an empty set leaves here.
    if (!pclViews || pclViews->IsEmpty())
        return;
    // The ids are collected first, so the walk through the set is over before the first
    // vEnsureUptodate. Regenerating inside the loop could disturb the cursor it runs on.
    MyCArray<long, long> clIds;
    for (pclViews->MoveFirst(); !pclViews->IsEOF(); pclViews->MoveNext())
        clIds.append(pclViews->GetID());
    for (const long lId : clIds)
        pcGetBOD()->vEnsureUptodate(DBD_SourceTable, lId);
}

void CDBArchiv::vExportAll(QObject* pclParent)
{
    // Filled before the file dialog opens; if the user cancels, the list is dropped and nothing is
    // written.
    CMixedRecordList clList;
    for (CDB* pclSet : {pclTemplates(), pclResources(), pclSourceTables(), pclCodings()})
        if (pclSet)
            clList.vAddDBObjectsAndDependents(pclSet, RELATION_EXPORT, true);
    // Without an application interface or registry the dialog starts with no folder, and the
    // chosen one is not remembered.
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction::CFileChoice clChoice;
    clChoice.fSave = true;
    clChoice.clStrTitle = QStringLiteral("Objekte exportieren als :");
    clChoice.clStrFilter = QStringLiteral("Verschiedene Objekte|*.qkm|Alle Dateien|*.*||");
    clChoice.clStrDefaultExtension = QStringLiteral(".qkm");
    clChoice.clStrFileName = QStringLiteral("Archiv");
    clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ExportDirectory) : QString();
    if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
        return;
    // Stored before the export, so the folder is remembered even when vExport fails.
    if (pclRegistry)
        pclRegistry->vSetString(DBSetting::ExportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
    vExport(clChoice.clStrChosen, &clList);
}
