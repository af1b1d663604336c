// The resource's context menu and its commands, its information for the
// properties pane and the check (with repairs) of the resource table.
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/MenuEntries.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CTextOutEdit.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"

#include <QFileInfo>

namespace {

// Shared by import and export, so both dialogs offer the same choices. The text holds pairs of
// label and pattern split by "|" and ends with "||"; here two pairs, the .qkr files first and then
// all files. The static is built on the first call, and the reference stays valid after that.
const QString& cStrResourceFilter()
{
    static const QString s_clStrFilter = QStringLiteral("Ressourcen|*.qkr|Alle Dateien|*.*||");
    return s_clStrFilter;
}

} // namespace

// ---- Menu

std::unique_ptr<CMenu> CDBResource::GetContextMenu(bool fProbe)
{
    // A probe gets an empty menu, never a null pointer, and returns before the set is moved or
    // queried.
    auto pclMenu = std::make_unique<CMenu>();
    if (fProbe)
        return pclMenu;
    // A DAO recordset counts only the rows visited so far, so MoveLast must come before
    // GetRecordCount. The IsEmpty test comes first because moving in an empty set throws.
    const long lCount = IsEmpty() ? 0 : (MoveLast(), GetRecordCount());
    if (lCount > 0)
        MoveFirst();
    if (m_fFolder)
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Child_New, "Neue &Resource..."},
                                      {DB_PopUpId_Child_Sammel, "Ressourcen &Sammelerfassung..."},
                                      {DB_PopUpId_Child_DeleteUnused, "&Unbenutzte Ressourcen löschen..."},
                                      {DB_PopUpId_Child_Export, "Ressourcen &exportieren..."}});
    else
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Process, "&Bearbeiten..."},
                                      {DB_PopUpId_New, "&Neu..."},
                                      {DB_PopUpId_Export, "&Exportieren..."},
                                      {DB_PopUpId_Delete, "&Löschen..."}});
    // The id lists cover both the folder menu and the entry menu, though only one of them was
    // built above. fDeleteUnused(true) only asks whether an unused resource is in the set;
    // deleting is greyed when there is none, because the delete command removes nothing else.
    if (lCount == 0)
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_DeleteUnused, DB_PopUpId_Export});
    else if (!fDeleteUnused(true))
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_DeleteUnused});
    // Editing works on the single id in m_lID, so it is offered only when the set holds exactly
    // one row.
    if (lCount != 1)
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Process});
    // Back to the first row, since the question about unused resources may have moved the set and
    // the code below reads m_clStrSource and m_lID.
    if (lCount > 0)
        MoveFirst();
    if (!m_fFolder) {
        KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Open, "&Öffnen"},
                                      {DB_PopUpId_Edit, "Edi&tieren"},
                                      {DB_PopUpId_Play, "&Abspielen"},
                                      {DB_PopUpId_Print, "&Drucken"},
                                      {DB_PopUpId_Properties, "&Eigenschaften"}});
        // The first row's file decides for the whole selection. Without a record, or when Source
        // is not a plain file name, the path stays empty and all four verbs below are greyed
        // without asking about a file. The properties entry is not in the verb list and keeps its
        // state.
        const QString clStrFile = IsRecord() && fIsPlainFileName(m_clStrSource) ? cStrSourcePath() : QString();
        const std::pair<unsigned, const char*> aclVerbs[] = {
            {DB_PopUpId_Open, "open"}, {DB_PopUpId_Edit, "edit"}, {DB_PopUpId_Play, "play"}, {DB_PopUpId_Print, "print"}};
        for (const auto& [uiId, pszVerb] : aclVerbs)
            if (clStrFile.isEmpty() || !bCheckVerbForFile(clStrFile, QString::fromLatin1(pszVerb)))
                pclMenu->EnableMenuItem(uiId, MF_BYCOMMAND | MF_GRAYED);
    }
    // Jumps to other views need one definite resource, so they are added only for a single row
    // that has a parent reference and is not an entry of the node handler.
    if (lCount == 1 && m_clParentRef.fIsSet() && !m_fEntryOfNodeHandler)
        AddGotoFunctions(pclMenu.get(), DBD_Resource, m_lID, QString());
    // Scripts come last and for folders and entries alike. Their commands are recognised by id
    // range at the start of DoContextMenuFunction, not in its switch.
    CDBObjectScript clScripts(m_pDatabase);
    clScripts.vInit(m_pDatabase, m_pclApplicationInterface);
    clScripts.vAddToMenu(this, pclMenu.get());
    return pclMenu;
}

// ---- Commands

void CDBResource::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    // Both ends of the range count, and it starts one below DB_PopUpId_FirstObjectScript. Script
    // commands return here, before MoveFirst, so the script sees the set where the caller left it.
    if (iCommand >= static_cast<int>(DB_PopUpId_FirstObjectScript) - 1 && iCommand <= static_cast<int>(DB_PopUpId_LastObjectScript)) {
        CDBObjectScript clScripts(m_pDatabase);
        clScripts.vInit(m_pDatabase, m_pclApplicationInterface);
        clScripts.fExecute(this, iCommand, true);
        return;
    }
    // The commands below that use a single row read the member fields, so the set is put on its
    // first row; with several rows selected that one stands for them.
    if (!IsEmpty())
        MoveFirst();
    // Called after commands that may have written data; without an interface there is nobody to
    // notify and nothing happens.
    auto vSendChanges = [this] {
        if (m_pclApplicationInterface)
            vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    };
    switch (iCommand) {
    case DB_PopUpId_Child_Import:
        vChooseAndImport(pclParent);
        break;
    case DB_PopUpId_Child_Sammel:
        // Emptied first, so that a capture yielding nothing does not leave the ids of an earlier
        // one. Group and type of the first row are passed along as starting values, or 0 for both
        // when there is no record.
        m_clAryCapturedIds.clear();
        for (const long lId : CInteraction::instance().alCaptureResources(IsRecord() ? m_lResourceGroupId : 0, IsRecord() ? m_lType : 0,
                                                                           pclParent, m_pDatabase, m_pclApplicationInterface))
            m_clAryCapturedIds.Add(lId);
        vSendChanges();
        break;
    case DB_PopUpId_Child_New:
    case DB_PopUpId_New:
        lNew(static_cast<QObject*>(nullptr));
        vSendChanges();
        break;
    case DB_PopUpId_Child_Export:
    case DB_PopUpId_Export:
        vChooseAndExport(pclParent);
        break;
    case DB_PopUpId_Delete:
    case DB_PopUpId_Child_DeleteUnused:
        // Both delete commands end in fDeleteUnused, so even the plain delete entry removes only
        // resources that nothing uses, after the user confirmed. The row and its dependents must
        // be marked invalid beforehand, while the record can still be read; the marked records are
        // updated once the deletion is over.
        if (IsRecord())
            vInvalidateWithDependents();
        fDeleteUnused(false);
        vUpdateInvalideRecords();
        break;
    case DB_PopUpId_Process:
        if (IsRecord()) {
            vChange(m_lID);
            vSendChanges();
        }
        break;
    case DB_PopUpId_GotoPreview:
        GotoManager(QStringLiteral("Preview"), DBD_Resource, m_lID, DBD_Last, 0);
        break;
    case DB_PopUpId_GotoProperty:
        GotoManager(QStringLiteral("Eigenschaften"), DBD_Resource, m_lID, DBD_Last, 0);
        break;
    case DB_PopUpId_GotoSource:
        GotoManager(QStringLiteral("Markupdesk"), DBD_Resource, m_lID, DBD_Last, 0);
        break;
    case DB_PopUpId_Open:
    case DB_PopUpId_Edit:
    case DB_PopUpId_Play:
    case DB_PopUpId_Print:
    case DB_PopUpId_Properties: {
        if (!IsRecord())
            break;
        // The keys must match the case labels above: an id added there but not here would yield an
        // empty verb from value().
        static const QHash<int, QString> s_clVerbs = {{DB_PopUpId_Open, QStringLiteral("open")},
                                                      {DB_PopUpId_Edit, QStringLiteral("edit")},
                                                      {DB_PopUpId_Play, QStringLiteral("play")},
                                                      {DB_PopUpId_Print, QStringLiteral("print")},
                                                      {DB_PopUpId_Properties, QStringLiteral("properties")}};
        ExecuteVerbForFile(cStrSourcePath(), s_clVerbs.value(iCommand));
        break;
    }
    default:
        break;
    }
}

void CDBResource::vChooseAndImport(QObject* pclParent)
{
    // The registry is optional: without it the dialog gets no start folder and the choice is not
    // remembered.
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction::CFileChoice clChoice;
    clChoice.clStrTitle = QStringLiteral("Telluvo! Importdatei wählen :");
    clChoice.clStrFilter = cStrResourceFilter();
    clChoice.clStrDefaultExtension = QStringLiteral(".qkr");
    clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ImportDirectory) : QString();
    if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
        return;
    // Stored only after a real choice, so cancelling keeps the old folder, and before the import,
    // so the folder is remembered even if the import throws.
    if (pclRegistry)
        pclRegistry->vSetString(DBSetting::ImportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
    CDB::vImport(clChoice.clStrChosen, false);
}

void CDBResource::vChooseAndExport(QObject* pclParent)
{
    // With exactly one row the dialog title is singular and the resource's own name is proposed as
    // the file name; otherwise, also for an empty set, the general wording is used. MoveFirst has
    // to follow the count so that m_clStrName belongs to a defined row.
    const bool fOne = !IsEmpty() && (MoveLast(), GetRecordCount() == 1);
    if (!IsEmpty())
        MoveFirst();
    vExportToChosenFile(fOne ? QStringLiteral("Ressource exportieren als :") : QStringLiteral("Ressourcen exportieren als :"), cStrResourceFilter(), QStringLiteral(".qkr"),
                        fOne ? m_clStrName : QStringLiteral("Ressourcen"), pclParent);
}

// ---- Record information

void CDBResource::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    if (IsEmpty()) {
        vDeleteInfo(*pclInfo);
        return;
    }
    MoveLast();
    const long lCount = GetRecordCount();
    MoveFirst();
    // Reads m_lID at the moment of the call, so the set must stand on the wanted row. It is used
    // only where a single resource is described, because fIsUsed has to search for the users each
    // time.
    auto cStrUsageText = [this] {
        QString clStrUsage;
        return fIsUsed(m_lID, &clStrUsage)
                   ? QStringLiteral("Die Ressource wird von folgenden Elementen verwendet:") + clStrUsage
                   : QStringLiteral("Die Ressource wird nicht verwendet.");
    };
    // The caller steers the answer by what the array already holds. If its first entry is
    // RIT_DescriptionInfo, it gets just the description and use of the first row; any other
    // content, or none, leads to the list below. The IsEmpty test guards GetAt(0).
    if (!pclInfo->IsEmpty() && pclInfo->GetAt(0)->lGetLong() == RIT_DescriptionInfo) {
        auto pclUsage = std::make_unique<CRecordUsageInfo>();
        pclUsage->clStrDescription = m_clStrDescription;
        pclUsage->clStrUsage = cStrUsageText();
        pclAddInfoBlock(*pclInfo, std::move(pclUsage));
        return;
    }
    // Noted before anything is appended, since iAddLong below fills the array. Only an array that
    // came empty gets the full form for a single row, with use text, RIT_FileInfo and caption.
    const bool fCameEmpty = pclInfo->IsEmpty();
    auto pclList = std::make_unique<CRecordListInfo>();
    CIdNameMap clGroups;
    // The lists run in parallel: index i in paths, names, ids, table ids, groups, types and
    // descriptions means the same row, so each pass must append to all of them. The use texts are
    // the exception and are filled only in the full form for one row.
    for (; !IsEOF(); MoveNext()) {
        KESTRUM_CHECK(m_lType > RST_First && m_lType < RST_Last);
        // A Source that is not a plain file name is shown as it stands instead of being joined to
        // the resource folder.
        pclList->aclStrPaths << (fIsPlainFileName(m_clStrSource) ? cStrSourcePath() : m_clStrSource);
        pclList->aclStrNames << m_clStrName;
        pclList->alIds << m_lID;
        pclList->aeTableIds << DBD_Resource;
        // Group names are looked up once per group id: 50 rows in 2 groups cost 2 calls of
        // clGetResourceGroupName. The second lookup fetches the pointer to the entry just stored,
        // as the first one returned null.
        const QString* pclStrGroup = clGroups.pclStrLookup(m_lResourceGroupId);
        if (!pclStrGroup) {
            clGroups.vSetAt(m_lResourceGroupId, clGetResourceGroupName());
            pclStrGroup = clGroups.pclStrLookup(m_lResourceGroupId);
        }
        pclList->aclStrGroups << *pclStrGroup;
        pclList->aclStrTypes << cStrTypeName(m_lType);
        pclList->aclStrDescriptions << m_clStrDescription;
        if (lCount == 1 && fCameEmpty)
            pclList->aclStrUsages << cStrUsageText();
    }
    // The loop ended behind the last row; the caption below needs m_clStrName of a real row again.
    MoveFirst();
    pclList->clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/ressourcen/eigen_ressourcen_20.htm");
    if (lCount == 1 && fCameEmpty) {
        pclInfo->iAddLong(RIT_FileInfo);
        pclList->clStrCaption = QStringLiteral("Ressource '%1'").arg(m_clStrName);
        pclList->clStrListLabel = QStringLiteral("&Beschreibung / Verwendung:");
    } else {
        pclList->clStrListLabel = lCount == 1 ? QStringLiteral("&Informationen der Ressource:")
                                              : QStringLiteral("&Informationen der selektierten Ressource(n):");
    }
    pclAddInfoBlock(*pclInfo, std::move(pclList));
}

// ---- Consistency check

bool CDBResource::fCheckFile(CTextOutEdit* pclProtocol, bool fSimulate)
{
    // True means the file was there from the start. A missing file gives false even when it is
    // replaced below, so the check still reports the finding.
    const QString clStrFolder = pcGetKPH()->cStrGetResourceDirectory();
    if (fIsPlainFileName(m_clStrSource) && CPathTools::fIstDateiVorhanden(cStrJoinContained(clStrFolder, m_clStrSource)))
        return true;
    const bool fFileMode = pclProtocol && pclProtocol->fIsFileMode();
    if (pclProtocol)
        pclProtocol->vAddText(toString() +
                              (fFileMode ? QStringLiteral("Die Datei existiert nicht.\r\nBitte rufen Sie die Konsistenzprüfung noch einmal "
                                                          "OHNE Protokoll-Option auf, um eine Datei auszuwählen\r\nDie Datenbank bleibt "
                                                          "in diesem Punkt invalid.\r\n\r\n")
                                         : QStringLiteral("Die Datei existiert nicht. Bitte wählen Sie eine Datei aus\r\n\r\n")));
    // A simulation must change nothing, and a protocol written to a file runs without asking the
    // user, so in both cases the row keeps its Source.
    if (fSimulate || fFileMode)
        return false;
    CInteraction::CFileChoice clChoice;
    clChoice.clStrTitle = QStringLiteral("Wählen sie eine RessourcenDatei");
    clChoice.clStrFilter = QStringLiteral("Alle Dateien|*.*||");
    // Asked again until a file is picked that can be copied (a folder, a
    // device or a pipe, or a file gone meanwhile, is none); Cancel, or a
    // dialog that cannot be shown (no user), leaves the row as it is.
    for (;;) {
        if (!CInteraction::instance().fChooseFile(clChoice, nullptr))
            return false;
        const QFileInfo clChosen(clChoice.clStrChosen);
        if (clChosen.isFile() && clChosen.isReadable())
            break;
        if (pclProtocol)
            pclProtocol->vAddText(QStringLiteral("Die gewählte Datei \"%1\" ist keine lesbare Datei. Bitte wählen Sie eine Datei aus\r\n\r\n")
                                      .arg(clChoice.clStrChosen));
    }
    // Only the last part of the chosen path is kept, so "C:\Bilder\logo.gif" gives "logo.gif". It
    // is made unique among the Source values of the other rows, since two rows with the same file
    // would be reported as a clash by CheckTableConsistency. The row itself is excluded by its id
    // and may keep its name.
    const QString clStrName = cStrGenerateUniqueField(clStrGetFileNameFromPath(clChoice.clStrChosen), false, DBD_Resource,
                                                      QStringLiteral("Source"), QStringLiteral("ID <> %1").arg(m_lID));
    const QString clStrTarget = cStrJoinContained(clStrFolder, clStrName);
    // The copy comes before the edit: if it fails, the exception leaves the row unchanged instead
    // of pointing it to a file that was never created.
    if (!CPathTools::fCopyFile(clChoice.clStrChosen, clStrTarget, false))
        throw CKestrumException(QStringLiteral("Fehler beim Kopieren einer Datei"),
                                std::make_unique<CGetLastErrorException>(clStrTarget, nullptr, 0));
    Edit();
    m_clStrSource = clStrName;
    Update();
    // Puts the set on the row just written, so the check goes on from there.
    SetBookmark(GetLastModifiedBookmark());
    return false;
}

// Checks each row in turn for name, description, type, file and finally a Source shared with
// another row. Findings clear fConsistent even if they are repaired on the spot, so a repaired
// table needs a second run to come out consistent.
bool CDBResource::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    QList<long> alDeleted;
    // Collected once for the whole table, so that the query for a second user of the file runs
    // only for rows whose Source may occur twice.
    const CSharedValues clSources(m_pDatabase, GetDefaultSQL(), QStringLiteral("Source"));
    const bool fConsistent = fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        if (alDeleted.contains(m_lID))
            return;
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDescription, "Die Beschreibung");
        if (m_lType <= RST_First || m_lType >= RST_Last) {
            fConsistent = false;
            const bool fFileMode = pclProtocol && pclProtocol->fIsFileMode();
            if (pclProtocol)
                pclProtocol->vAddText(
                    toString() + (fFileMode ? QStringLiteral("Der Typ ist ungültig.\r\nBitte rufen Sie die Konsistenzprüfung noch "
                                                             "einmal OHNE Protokoll-Option auf, um den Wert per Eingabe zu "
                                                             "korrigieren\r\nDie Datenbank bleibt in diesem Punkt invalid.\r\n\r\n")
                                            : QStringLiteral("Der Typ ist ungültig. Bitte wählen Sie einen gültigen Typen\r\n\r\n")));
            // RST_Other is the value the dialog starts with. The answer is tested again and only 1
            // to 6 is written; in a simulation or with a file protocol the dialog is not reached.
            long lType = RST_Other;
            if (!fSimulate && !fFileMode && CInteraction::instance().fCorrectResourceType(toString(), lType, nullptr) &&
                lType > RST_First && lType < RST_Last) {
                Edit();
                m_lType = lType;
                Update();
                SetBookmark(GetLastModifiedBookmark());
            }
        }
        if (!fCheckFile(pclProtocol, fSimulate))
            fConsistent = false;
        if (!clSources.fMayClash(m_lID, 0, m_clStrSource))
            return;
        // A separate record set finds the other row, so this one keeps its position. The
        // preselection only says that a clash is possible; this query decides, and it also misses
        // a partner already deleted in this run.
        CDBResource clOther(m_pDatabase);
        clOther.vInit(m_pDatabase, m_pclApplicationInterface);
        clOther.vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE (Source = %1 AND ID <> %2)").arg(cStrSqlTextLiteral(m_clStrSource), QString::number(m_lID)));
        if (!clOther.IsRecord())
            return;
        fConsistent = false;
        if (pclProtocol)
            pclProtocol->vAddText(QStringLiteral("Ressource A:\r\n%1Der Dateiname wird von auch von Ressource B :\r\n%2verwendet.\r\n"
                                                 "Ressource A wird gelöscht und alle Referenzen auf sie werden auf Ressource B geändert.\r\n\r\n")
                                      .arg(toString(), clOther.toString()));
        if (fSimulate)
            return;
        // Both steps or neither; the file stays, B uses it.
        CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
        // References move first, so nothing names the row when it goes. With rows 7 and 12 both on
        // logo.gif, the visit to 7 turns its references into 12 and deletes 7; at 12 the query
        // finds no partner and the row stays.
        ReplaceResourceRefs(m_lID, clOther.m_lID);
        alDeleted.append(m_lID);
        // The base version is called on purpose: this class's own Delete would remove the file as
        // well.
        CDB::Delete();
        clTransaction.vCommit();
    });
    return fConsistent;
}
