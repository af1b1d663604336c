// The context menu of documents, for one document or a selection of them,
// and its commands.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/MenuEntries.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"

namespace {

// "&Startdokument": not among the shared command ids.
constexpr unsigned s_uiStartDocumentCommand = 40439;

// Each row ties a menu id to the verb used on the document's page file. GetContextMenu greys
// entries by this table and DoContextMenuFunction runs the verb from it, so a new row works in
// both places, but its menu entry still has to be appended in GetContextMenu.
struct CDocumentVerb {
    unsigned uiId;
    const char* pszVerb;
};
constexpr CDocumentVerb s_aclDocumentVerbs[] = {
    {DB_PopUpId_Open, "open"}, {DB_PopUpId_Print, "print"}, {DB_PopUpId_Properties, "properties"}};

} // namespace

// A probe gets an empty menu before the record set is touched. Otherwise m_fOpenedOnIdList decides
// between the menu for one document and the one for a selection, and the cursor ends on the first
// record, wherever it stood before.
std::unique_ptr<CMenu> CDBDocument::GetContextMenu(bool fProbe)
{
    auto pclMenu = std::make_unique<CMenu>();
    if (fProbe)
        return pclMenu;
    CMenu& clMenu = *pclMenu;
    const bool fSingle = !m_fOpenedOnIdList;
    long lCount = 0;
    // DAO counts just the records visited so far, so the set is run to its end before
    // GetRecordCount. MoveFirst then restores a current record, which the field reads below depend
    // on. Moving in an empty set would fail, hence the test.
    if (!IsEmpty()) {
        MoveLast();
        lCount = GetRecordCount();
        MoveFirst();
    }
    // A selection's menu is still empty at the first call, so it does not begin with a separator.
    const auto vSeparator = [&] {
        if (clMenu.GetMenuItemCount() > 1)
            KESTRUM_CHECK(clMenu.AppendMenu(MF_SEPARATOR));
    };
    if (fSingle) {
        vAppendMenuEntries(clMenu, {{DB_PopUpId_Delete, "&Löschen..."},
                                    {DB_PopUpId_Rename, "&Umbenennen..."},
                                    {DB_PopUpId_Replace, "D&okumentenvorlage austauschen..."},
                                    {DB_PopUpId_DataviewMapping, "Daten&basis ändern..."}});
        // IsRecord() is asked first, so that m_lID is only used while there is a current record.
        if (!IsRecord() || !CheckDataviewMapping(0, 0, m_lID, 0))
            vGrayMenuEntries(clMenu, {DB_PopUpId_DataviewMapping});
        if (lCount == 1) {
            KESTRUM_CHECK(clMenu.AppendMenu(MF_STRING | (m_fIsStartdocument ? unsigned(MF_CHECKED) : 0U), s_uiStartDocumentCommand,
                                            QString::fromUtf8("&Startdokument")));
            // The delete entry stays visible but greyed while fIsReferred() holds.
            if (fIsReferred())
                vGrayMenuEntries(clMenu, {DB_PopUpId_Delete});
        }
    }
    vSeparator();
    vAppendMenuEntries(clMenu, {{DB_PopUpId_Refresh, "&Aktualisieren"}, {DB_PopUpId_New, "&Neu..."}});
    vSeparator();
    if (fSingle)
        vAppendMenuEntries(clMenu, {{DB_PopUpId_ToTemplate, "Als &Vorlage benutzen..."}, {DB_PopUpId_Duplicate, "Dupli&zieren..."}});
    if (m_pclApplicationInterface)
        vAppendMenuEntries(clMenu, {{DB_PopUpId_Export, "&Exportieren..."}});
    if (!fSingle) {
        vSeparator();
        vAppendMenuEntries(clMenu, {{DB_PopUpId_Delete, "Dokumente &löschen"}});
    }
    // The delete id is the same in both kinds of menu, so this one call covers either. The export
    // entry is missing without an application interface, and a selection's menu lacks the two ids
    // greyed next, so vGrayMenuEntries has to cope with absent ids.
    if (lCount == 0)
        vGrayMenuEntries(clMenu, {DB_PopUpId_Delete, DB_PopUpId_Export});
    if (lCount != 1)
        vGrayMenuEntries(clMenu, {DB_PopUpId_ToTemplate, DB_PopUpId_Duplicate});
    if (fSingle) {
        KESTRUM_CHECK(clMenu.AppendMenu(MF_SEPARATOR));
        vAppendMenuEntries(clMenu, {{DB_PopUpId_Open, "&Öffnen"}, {DB_PopUpId_Print, "&Drucken"}, {DB_PopUpId_Properties, "&Eigenschaften"}});
        const QString clStrPage = IsRecord() ? cStrSourcePath() : QString();
        // The properties entry is exempt from the check. Open and print are greyed without a path,
        // and the empty test comes first so that bCheckVerbForFile gets no empty path.
        for (const CDocumentVerb& clVerb : s_aclDocumentVerbs)
            if (clVerb.uiId != DB_PopUpId_Properties && (clStrPage.isEmpty() || !bCheckVerbForFile(clStrPage, QLatin1String(clVerb.pszVerb))))
                vGrayMenuEntries(clMenu, {clVerb.uiId});
    }
    if (!m_clParentRef.fIsType(DBD_Template) && !m_fEntryOfNodeHandler)
        AddGotoFunctions(&clMenu, DBD_Document, IsRecord() ? m_lID : 0, QString());
    // The script object lives only as long as the menu is built. A chosen script comes back as a
    // command id, which DoContextMenuFunction hands to a new object set up the same way.
    CDBObjectScript clScripts(m_pDatabase);
    clScripts.vInit(m_pDatabase, m_pclApplicationInterface);
    clScripts.vAddToMenu(this, &clMenu);
    return pclMenu;
}

// Without an application interface there is no registry: the dialog then starts with no folder and
// the choice is not remembered.
void CDBDocument::vExportDocuments(QObject* pclParent)
{
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction::CFileChoice clChoice;
    clChoice.fSave = true;
    clChoice.clStrTitle = QStringLiteral("Dokument exportieren als :");
    clChoice.clStrFilter = QStringLiteral("Dokumente|*.qkd|Alle Dateien|*.*||");
    clChoice.clStrDefaultExtension = QStringLiteral(".qkd");
    clChoice.clStrFileName = IsRecord() ? m_clStrName : QString();
    clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ExportDirectory) : QString();
    if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
        return;
    // The folder is stored before the export runs, so it is remembered even if the export fails. A
    // cancelled dialog leaves the setting as it was.
    if (pclRegistry)
        pclRegistry->vSetString(DBSetting::ExportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
    vExport(clChoice.clStrChosen, nullptr);
}

// Works like the export, but under a setting of its own, so the import and export folders are
// remembered separately.
void CDBDocument::vImportDocuments(QObject* pclParent)
{
    CKestrumRegistryAccess* pclRegistry = m_pclApplicationInterface ? m_pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction::CFileChoice clChoice;
    clChoice.clStrFilter = QStringLiteral("Dokumente|*.qkd|Alle Dateien|*.*||");
    clChoice.clStrDefaultExtension = QStringLiteral(".qkd");
    clChoice.clStrFolder = pclRegistry ? pclRegistry->cStrGetString(DBSetting::ImportDirectory) : QString();
    if (!CInteraction::instance().fChooseFile(clChoice, pclParent))
        return;
    if (pclRegistry)
        pclRegistry->vSetString(DBSetting::ImportDirectory, CPathTools::cStrGetFolder(clChoice.clStrChosen));
    vImport(clChoice.clStrChosen, false);
}

// Marks the labels and then the document as invalid before the update runs, so that the update
// meets all the marks. It needs a current record, which DoContextMenuFunction checks before the
// call.
void CDBDocument::vRefresh()
{
    std::unique_ptr<CDB> pclLabels = GetInstanceFromId(DBD_Variable);
    if (pclLabels) {
        // A snapshot is fixed when opened, so marking the labels does not change the set being
        // walked.
        pclLabels->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM VARIABLE WHERE DocumentId=%1").arg(m_lID), dbReadOnly);
        for (; !pclLabels->IsEOF(); pclLabels->MoveNext())
            pclLabels->vInvalidateWithDependents();
        pclLabels->Close();
    }
    vInvalidate();
    vUpdateInvalideRecords();
    pcGetBOD()->vEnsureUptodate(DBD_Document, m_lID);
    if (m_pclApplicationInterface) {
        // The notices are collected for every record of the set and sent once at the end. The loop
        // leaves the cursor past the last record, so MoveFirst has to bring back a current one.
        for (MoveFirst(); !IsEOF(); MoveNext())
            m_pclApplicationInterface->vNotifyChange(DBD_Document, m_lID, KoC_Modified);
        MoveFirst();
        m_pclApplicationInterface->vSendChanges();
    }
}

// An id is tried as an object script first, then against the verb table, then in the switch. The
// first two return at once, so a case for an id they cover would not be reached, and an unknown id
// does nothing.
void CDBDocument::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    if (iCommand >= static_cast<int>(DB_PopUpId_FirstObjectScript) - 1 && iCommand <= static_cast<int>(DB_PopUpId_LastObjectScript)) {
        CDBObjectScript clScripts(m_pDatabase);
        clScripts.vInit(m_pDatabase, m_pclApplicationInterface);
        clScripts.fExecute(this, iCommand, true);
        return;
    }
    for (const CDocumentVerb& clVerb : s_aclDocumentVerbs)
        if (static_cast<int>(clVerb.uiId) == iCommand) {
            ExecuteVerbForFile(cStrSourcePath(), QLatin1String(clVerb.pszVerb));
            return;
        }
    switch (iCommand) {
    case DB_PopUpId_GotoPreview:
        GotoManager(QStringLiteral("Preview"), DBD_Document, m_lID, static_cast<En_DbDataType>(30), 0);
        break;
    case DB_PopUpId_GotoProperty:
        GotoManager(QStringLiteral("Eigenschaften"), DBD_Document, m_lID, static_cast<En_DbDataType>(30), 0);
        break;
    case DB_PopUpId_GotoSource:
        GotoManager(QStringLiteral("Markupdesk"), DBD_Document, m_lID, static_cast<En_DbDataType>(30), 0);
        break;
    case DB_PopUpId_Child_Import:
        vImportDocuments(pclParent);
        break;
    case DB_PopUpId_Delete:
        // If this returns false, the command ends with nothing sent or updated.
        if (!fAskUserBeforeDeleteAllWithDependents())
            return;
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vSendChanges();
        vInvalidateSTDocument();
        vUpdateInvalideRecords();
        break;
    case s_uiStartDocumentCommand:
        if (!IsRecord())
            return;
        // Toggling can rename two pages of the presentation, so the notice names the presentation
        // and not the single document. It follows the toggle, which has committed its transaction
        // by then; if the toggle throws, no notice goes out.
        vToggleStartDocument();
        if (m_pclApplicationInterface) {
            m_pclApplicationInterface->vNotifyChange(DBD_Presentation, m_lPresentationId, KoC_Modified);
            m_pclApplicationInterface->vSendChanges();
        }
        break;
    case DB_PopUpId_DataviewMapping:
        DoDataviewMapping(0, 0, m_lID, 0, pclParent);
        break;
    // The braces keep pclTemplate local to this case; without them the later case labels would
    // jump past its initialisation, which C++ forbids. If the template row is gone, nothing
    // happens.
    case DB_PopUpId_Replace: {
        std::unique_ptr<CDB> pclTemplate = GetInstanceFromId(DBD_Template);
        if (!pclTemplate)
            return;
        pclTemplate->vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(m_lTemplateId));
        if (pclTemplate->IsRecord())
            CInteraction::instance().vExchangeTemplate(*pclTemplate, m_lID, m_lPresentationId, pclParent);
        break;
    }
    case DB_PopUpId_Rename:
        CInteraction::instance().vRenameDocument(*this, pclParent);
        break;
    case DB_PopUpId_New:
        lNew(m_lPresentationId);
        break;
    case DB_PopUpId_ToTemplate:
        CInteraction::instance().vTemplateFromDocument(*this, pclParent);
        break;
    case DB_PopUpId_Duplicate:
        CInteraction::instance().vDuplicateDocument(*this, pclParent);
        break;
    case DB_PopUpId_Export:
        vExportDocuments(pclParent);
        break;
    case DB_PopUpId_Refresh:
        if (IsRecord())
            vRefresh();
        break;
    default:
        break;
    }
}
