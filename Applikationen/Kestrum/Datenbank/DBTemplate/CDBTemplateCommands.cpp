// The commands of templates: the context menu and what its items do, new
// templates, duplicates, deleting the unused ones, replacing a resource name
// in a template's file and the export into an object file.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CGroupNameRules.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CObjectUsage.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/MenuEntries.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Datenbank/DBTResource/CDBTResource.h"
#include "Applikationen/Kestrum/Datenbank/DBTVariable/CDBTVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ActionLabelStyle.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ResourceReferences.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CheckReport.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CAtomicFile.h"

#include <QFile>

namespace {

// The shell verbs of the items that open the template's file.
struct CVerbItem {
    unsigned uiId;
    const char* pszVerb;
};
// The same table decides which items GetContextMenu grays and which verb DoContextMenuFunction
// runs, so an item added here also needs its entry in the menu.
constexpr CVerbItem s_aclVerbItems[] = {
    {DB_PopUpId_Open, "open"}, {DB_PopUpId_Edit, "edit"}, {DB_PopUpId_Print, "print"}, {DB_PopUpId_Properties, "properties"}};

} // namespace

// Menu

std::unique_ptr<CMenu> CDBTemplate::GetContextMenu(bool fProbe)
{
    auto pclMenu = std::make_unique<CMenu>();
    // A probe gets an empty menu, not null: the caller learns that there is a menu without the
    // cost of the queries below.
    if (fProbe)
        return pclMenu;
    CMenu& clMenu = *pclMenu;
    const bool fPresentation = fInPresentation();
    if (!m_fFolder) {
        // Below a presentation these two are left out, as the menu there acts on documents through
        // the Child items.
        if (m_clParentRef.fIsSet() && !fPresentation) {
            vAppendMenuEntries(clMenu, {{DB_PopUpId_Delete, "&Löschen..."}, {DB_PopUpId_New, "&Neu..."}});
        } else if (!m_clParentRef.fIsSet()) {
            // A template that is neither in a folder view nor has a parent is reported as an
            // undefined state, but the menu is still built.
            KESTRUM_UNDEFINED_STATE();
            vAppendMenuEntries(clMenu, {{DB_PopUpId_Delete, "&Löschen..."}});
        }
        vAppendMenuEntries(clMenu, {{DB_PopUpId_Change, "&Ändern..."}, {DB_PopUpId_Layoutsettings, "&Grundeinstellung..."}});
        if (fPresentation) {
            KESTRUM_CHECK(clMenu.AppendMenu(MF_SEPARATOR));
            vAppendMenuEntries(clMenu, {{DB_PopUpId_Child_Delete, "Dokumente l&öschen..."},
                                        {DB_PopUpId_Replace, "Vorlage au&stauschen..."},
                                        {DB_PopUpId_Child_DataviewMapping, "Daten&basis ändern..."},
                                        {DB_PopUpId_Child_New, "Neues D&okument..."}});
            if (!CheckDataviewMapping(m_clParentRef.lGetId(), m_lID, 0, 0))
                vGrayMenuEntries(clMenu, {DB_PopUpId_Child_DataviewMapping});
        }
        vAppendMenuEntries(clMenu, {{DB_PopUpId_Refresh, "&Aktualisieren"},
                                    {DB_PopUpId_Duplicate, "Dupli&zieren..."},
                                    {DB_PopUpId_Export, "&Exportieren..."}});
    } else {
        // The folder uses the Child ids, since its items act on the templates inside it.
        // DoContextMenuFunction leads most of them to the same code as the ids of a single
        // template.
        vAppendMenuEntries(clMenu, {{DB_PopUpId_Child_New, "Neue &Vorlage..."},
                                    {DB_PopUpId_Child_Delete, "&Unbenutzte Vorlagen löschen..."},
                                    {DB_PopUpId_Child_Export, "Vorlagen &exportieren..."},
                                    {DB_PopUpId_Child_Layoutsettings, "&Grundeinstellung aller Vorlagen..."},
                                    {DB_PopUpId_Child_Refresh, "Vorlagen &aktualisieren"}});
    }

    // Stays 0 for an empty set, so the items for exactly one template are left out further down.
    long lCount = 0;
    if (IsEmpty()) {
        vGrayMenuEntries(clMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_Delete, DB_PopUpId_Export, DB_PopUpId_Child_Layoutsettings,
                                  DB_PopUpId_Child_Refresh});
    } else {
        // The count is complete only after a visit to the last record. The move back matters too:
        // the code below reads the members of the first template.
        MoveLast();
        lCount = GetRecordCount();
        MoveFirst();
        // The presentation is asked about first, so that the search for unused templates is not
        // run where the menu deletes documents. With true the call only looks and deletes nothing.
        if (fPresentation || fDeleteUnused(true)) {
            if (fPresentation) {
                // Documents that others link to are not deleted from here.
                std::unique_ptr<CDB> pclDocuments = pclDocumentsInPresentation();
                // Gives null for a null set and for a record class that offers no usage check. The
                // loop then ends before its first step and the item stays enabled.
                auto* pclUsage = dynamic_cast<CObjectUsage*>(pclDocuments.get());
                bool fReferenced = false;
                // One document in use is enough, so the search ends with the first one found.
                for (; pclUsage && !fReferenced && !pclDocuments->IsEOF(); pclDocuments->MoveNext())
                    fReferenced = pclUsage->fIsUsed(pclDocuments->GetID(), nullptr);
                if (fReferenced)
                    vGrayMenuEntries(clMenu, {DB_PopUpId_Child_Delete});
            }
        } else {
            vGrayMenuEntries(clMenu, {DB_PopUpId_Delete});
        }
    }
    if (lCount == 1) {
        KESTRUM_CHECK(clMenu.AppendMenu(MF_SEPARATOR));
        vAppendMenuEntries(clMenu, {{DB_PopUpId_Open, "&Öffnen"}, {DB_PopUpId_Edit, "Edi&tieren"}, {DB_PopUpId_Print, "&Drucken"},
                                    {DB_PopUpId_Properties, "&Eigenschaften"}});
        // A template that names no file has nothing to open.
        const QString clStrFile = cStrSourcePath();
        // Properties is not tested and stays available. For the other verbs an empty path grays
        // the item without asking the system about it.
        for (const CVerbItem& clItem : s_aclVerbItems)
            if (clItem.uiId != DB_PopUpId_Properties
                && (clStrFile.isEmpty() || !bCheckVerbForFile(clStrFile, QLatin1String(clItem.pszVerb))))
                vGrayMenuEntries(clMenu, {clItem.uiId});
    } else {
        vGrayMenuEntries(clMenu, {DB_PopUpId_Duplicate});
    }
    // The entries lead to the template that is current, which for a set of several is the first
    // one.
    if (!m_fEntryOfNodeHandler)
        AddGotoFunctions(&clMenu, DBD_Template, m_lID, QString());
    CDBObjectScript clScripts(m_pDatabase);
    clScripts.vInit(m_pDatabase, m_pclApplicationInterface);
    // The items of the object scripts carry ids from a range of their own, which
    // DoContextMenuFunction tests before anything else.
    clScripts.vAddToMenu(this, &clMenu);
    return pclMenu;
}

std::unique_ptr<CDB> CDBTemplate::pclDocumentsInPresentation()
{
    std::unique_ptr<CDB> pclDocuments = GetInstanceFromId(DBD_Document);
    // Callers have to expect null here and treat it as nothing to do.
    if (!pclDocuments)
        return nullptr;
    QStringList clStrAryConditions;
    if (!IsEmpty()) {
        // Templates 3 and 7 below presentation 2 give "( TemplateId = 3 AND PresentationId = 2 )
        // OR ( TemplateId = 7 AND PresentationId = 2 )".
        for (MoveFirst(); !IsEOF(); MoveNext())
            clStrAryConditions << QStringLiteral("( TemplateId = %1 AND PresentationId = %2 )").arg(QString::number(m_lID), QString::number(m_clParentRef.lGetId()));
        // The loop ends behind the last row, where the members describe no template.
        // GetContextMenu reads name, id and path after this call and relies on the first record
        // being current again.
        MoveFirst();
    }
    // Without templates no document: no id is 0.
    const QString clStrCondition = clStrAryConditions.isEmpty() ? QStringLiteral("ID = 0") : clStrAryConditions.join(QStringLiteral(" OR "));
    pclDocuments->vOpen(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(pclDocuments->GetDefaultSQL(), clStrCondition));
    return pclDocuments;
}

// Commands

void CDBTemplate::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    // Script ids are a range and no single values, so they are taken out before the switch.
    if (iCommand >= static_cast<int>(DB_PopUpId_FirstObjectScript) && iCommand <= static_cast<int>(DB_PopUpId_LastObjectScript)) {
        CDBObjectScript clScripts(m_pDatabase);
        clScripts.vInit(m_pDatabase, m_pclApplicationInterface);
        clScripts.fExecute(this, iCommand, true);
        return;
    }
    // The verb runs on the file of the current template only, which is why the menu offers these
    // items for a set of exactly one.
    for (const CVerbItem& clItem : s_aclVerbItems)
        if (static_cast<int>(clItem.uiId) == iCommand) {
            ExecuteVerbForFile(cStrSourcePath(), QLatin1String(clItem.pszVerb));
            return;
        }
    // The parent's id is a presentation's id only below a presentation, so the cases that use it
    // belong to items offered there.
    const long lPresentation = m_clParentRef.lGetId();
    switch (iCommand) {
    case DB_PopUpId_GotoDesign:
        GotoManager(QStringLiteral("Pagepane"), DBD_Template, m_lID, DBD_Last, 0);
        break;
    case DB_PopUpId_GotoProperty:
        GotoManager(QStringLiteral("Eigenschaften"), DBD_Template, m_lID, DBD_Last, 0);
        break;
    case DB_PopUpId_GotoSource:
        GotoManager(QStringLiteral("Markupdesk"), DBD_Template, m_lID, DBD_Last, 0);
        break;
    case DB_PopUpId_Child_Delete:
    case DB_PopUpId_Delete:
        vDeleteFromMenu();
        break;
    case DB_PopUpId_Child_DataviewMapping:
        DoDataviewMapping(lPresentation, m_lID, 0, 0, pclParent);
        break;
    case DB_PopUpId_Child_Layoutsettings:
    case DB_PopUpId_Layoutsettings:
        EditPageProperties(fInPresentation() ? 1 : 3);
        break;
    case DB_PopUpId_Child_New:
        // In the folder a new child is a new template, so the call goes on to the New case, which
        // also picks the group. Elsewhere the child of a template is a document.
        if (m_fFolder)
            DoContextMenuFunction(DB_PopUpId_New, pclParent);
        else if (m_clParentRef.fIsSet())
            CInteraction::instance().vNewDocument(*this, lPresentation, pclParent);
        break;
    case DB_PopUpId_Child_Refresh:
    case DB_PopUpId_Refresh:
        // Marking comes first: the second call works on what has been marked invalid, including
        // the records that depend on the templates.
        vInvalidateAllWithDependents();
        vUpdateInvalideRecords();
        break;
    case DB_PopUpId_Child_Export:
    case DB_PopUpId_Export:
        if (!IsEmpty()) {
            // The count needs a visit to the last record, and the name below needs the move back
            // to the first.
            MoveLast();
            const bool fOne = GetRecordCount() == 1;
            MoveFirst();
            vExportAs(fOne ? m_clStrName : QStringLiteral("Vorlagen"),
                      fOne ? QStringLiteral("Vorlage exportieren als :") : QStringLiteral("Vorlagen exportieren als :"), pclParent);
        }
        break;
    case DB_PopUpId_Replace:
        if (m_clParentRef.fIsSet())
            CInteraction::instance().vExchangeTemplate(*this, 0, lPresentation, pclParent);
        break;
    case DB_PopUpId_Change:
        vChangeNameAndGroup(pclParent);
        break;
    case DB_PopUpId_New:
        // The new template joins the group of the current one. An empty set has no current
        // template to take a group from.
        if (IsEmpty())
            lNew(pclParent);
        else
            lNew(pclParent, m_lTemplateGroupId);
        break;
    case DB_PopUpId_Duplicate:
        CInteraction::instance().vDuplicateTemplate(*this, pclParent);
        break;
    default:
        break;
    }
}

void CDBTemplate::vDeleteFromMenu()
{
    // Below a presentation its documents are deleted and the templates stay; elsewhere the
    // templates go, as far as no document uses them. Either way a refusal returns before any
    // change is announced.
    if (fInPresentation()) {
        std::unique_ptr<CDB> pclDocuments = pclDocumentsInPresentation();
        if (!pclDocuments || !pclDocuments->fAskUserBeforeDeleteAllWithDependents())
            return;
    } else if (!fDeleteUnused(false)) {
        return;
    }
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    vUpdateInvalideRecords();
}

void CDBTemplate::vChangeNameAndGroup(QObject* pclParent)
{
    if (!IsRecord())
        return;
    // The dialog works on copies, so cancelling it leaves the members of the record as they are.
    QString clStrName = m_clStrName;
    QString clStrDescription = m_clStrDescription;
    long lGroupId = m_lTemplateGroupId;
    if (!CInteraction::instance().fEditTemplateName(clStrName, clStrDescription, lGroupId, pclParent, m_pDatabase,
                                                    m_pclApplicationInterface))
        return;
    // Checked before Edit, so a rejected name ends here without a record left open for editing.
    if (!CGroupNameRules::fAcceptAnswer(*this, clStrName, false, m_clStrName))
        return;
    // The file keeps its name.
    Edit();
    // The members are set after Edit, because DAO records the old values there and Update finds
    // the changed fields by comparing with them.
    m_clStrName = clStrName;
    m_clStrDescription = clStrDescription;
    m_lTemplateGroupId = lGroupId;
    Update();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}

long CDBTemplate::lNew(QObject* pclParent)
{
    return lNew(pclParent, 0);
}

long CDBTemplate::lNew(QObject* pclParent, long lGroupId)
{
    const long lId = CInteraction::instance().lNewTemplate(lGroupId, pclParent, m_pDatabase, m_pclApplicationInterface);
    // An id of 0 means that no template was made, so there is no change to announce.
    if (lId != 0)
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return lId;
}

// Unused templates

bool CDBTemplate::fDeleteUnused(bool fSimulate)
{
    // Needed for the query as well: without ids the list would read "IN ()", which is no valid
    // SQL.
    if (IsEmpty())
        return false;
    CDBTemplate clUnused(m_pDatabase);
    clUnused.vInit(m_pDatabase, m_pclApplicationInterface);
    // Looks only among the templates of this set: with 3, 5 and 8 in it and a document on 5, the
    // result holds 3 and 8. It is a set of its own, so deleting from it does not delete through
    // this object.
    clUnused.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE (NOT ID=ANY (SELECT TemplateId FROM [DOCUMENT])) AND ID IN (%1)")
                       .arg(cStrEnumerateIds()));
    // Here the result says whether there is something to delete; without fSimulate it says whether
    // the user let it happen.
    if (fSimulate)
        return !clUnused.IsEmpty();
    if (!clUnused.IsEmpty()) {
        if (!clUnused.fAskUserBeforeDeleteAllWithDependents())
            return false;
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    }
    // Also reached when nothing was unused, since that is no refusal.
    return true;
}

// Duplicates

void CDBTemplate::vDuplicate(const QString& clStrName, CDBTemplate* pclTarget)
{
    const QString clStrSource = cStrSourcePath();
    const long lSourceId = m_lID;
    // Opened before the first row is written. Leaving the method by an exception skips vCommit,
    // and the rows written since then are taken back.
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    long lTargetId = 0;
    QString clStrTarget;
    if (pclTarget) {
        // A given target keeps its row and its file name; it receives the links, the labels and
        // the content of the file.
        lTargetId = pclTarget->m_lID;
        clStrTarget = pclTarget->cStrSourcePath();
    } else {
        // The copy keeps everything after the first dot: page.inc.htm gives name.inc.htm.
        const qsizetype iDot = m_clStrSource.indexOf(u'.');
        // The array is a variable of its own because the pointer handed to cStrNameToSource points
        // into it and must stay valid during that call.
        const QByteArray baExtension = (iDot < 0 ? QString() : m_clStrSource.mid(iDot + 1)).toUtf8();
        CDBTemplate clCopy(m_pDatabase);
        clCopy.vInit(m_pDatabase, m_pclApplicationInterface);
        // No template has the id 0, so the set opens empty and serves only to append.
        clCopy.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM TEMPLATE WHERE ID = 0"), dbAppendOnly);
        clCopy.AddNew();
        clCopy.m_clStrName = clStrName;
        clCopy.m_clStrSource = cStrNameToSource(clStrName, baExtension.constData());
        clCopy.m_clStrDescription = m_clStrDescription;
        clCopy.m_lTemplateGroupId = m_lTemplateGroupId;
        clCopy.Update();
        // After Update, DAO returns to the record that was current before AddNew. Moving to the
        // last modified one is what makes the id of the new row readable.
        clCopy.SetBookmark(clCopy.GetLastModifiedBookmark());
        lTargetId = clCopy.m_lID;
        // Built from the copy's Source, which was made unique above, so the path does not name the
        // file of another template.
        clStrTarget = clCopy.cStrSourcePath();
        clCopy.Close();
    }

    CDBTResource clLinks(m_pDatabase);
    clLinks.vInit(m_pDatabase, m_pclApplicationInterface);
    // A snapshot is fixed when it is opened, so the links added during the loop do not turn up in
    // it.
    clLinks.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE TemplateId=%2").arg(clLinks.GetDefaultSQL(), QString::number(lSourceId)));
    for (; !clLinks.IsEOF(); clLinks.MoveNext())
        clLinks.lNew(clLinks.m_lResourceId, lTargetId);
    clLinks.Close();

    CDBTVariable clLabels(m_pDatabase);
    clLabels.vInit(m_pDatabase, m_pclApplicationInterface);
    clLabels.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE TemplateId=%2").arg(clLabels.GetDefaultSQL(), QString::number(lSourceId)));
    CDBTVariable clCopies(m_pDatabase);
    clCopies.vInit(m_pDatabase, m_pclApplicationInterface);
    clCopies.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID = 0").arg(clCopies.GetDefaultSQL()), dbAppendOnly);
    // Each column but ID is carried over, with the new template in place of the old. A column
    // added to CDBTVariable must be added here too, or duplicates lose it.
    for (; !clLabels.IsEOF(); clLabels.MoveNext()) {
        clCopies.AddNew();
        clCopies.m_clStrName = clLabels.m_clStrName;
        clCopies.m_lTemplateId = lTargetId;
        clCopies.m_lDefaultCodingId = clLabels.m_lDefaultCodingId;
        clCopies.m_lDefaultCodingGroupId = clLabels.m_lDefaultCodingGroupId;
        clCopies.m_lBindingMode = clLabels.m_lBindingMode;
        clCopies.m_lPosition = clLabels.m_lPosition;
        clCopies.Update();
    }
    clCopies.Close();
    clLabels.Close();

    // A copy that fails takes the rows back with it: no template without its file.
    const QString clStrFailure = QStringLiteral("Fehler beim Kopieren einer Vorlage von \"%1\" nach \"%2\"").arg(clStrSource, clStrTarget);
    bool fCopied = false;
    try {
        // A copy can fail by an exception or by returning false. Both end in a throw before the
        // commit and with the same message; the exception is kept as the cause.
        fCopied = CPathTools::fCopyFile(clStrSource, clStrTarget, false);
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(clStrFailure, e);
    }
    if (!fCopied)
        THROW_KESTRUM(clStrFailure);
    // The file is in place before the rows become final, and the changes are announced after that,
    // so nobody is told of a template that is then taken back.
    clTransaction.vCommit();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}

// Resource names in the file

void CDBTemplate::vReplaceResourceReferences(long lTemplateId, const QString& clStrOldName, const QString& clStrNewName)
{
    // A separate record is opened, so the current record of this set does not move. An id without
    // a row changes nothing.
    CDBTemplate clTemplate(m_pDatabase);
    clTemplate.vInit(m_pDatabase, m_pclApplicationInterface);
    clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE (ID = %1)").arg(lTemplateId));
    if (clTemplate.IsRecord())
        clTemplate.vReplaceResourceReferences(clStrOldName, clStrNewName);
}

void CDBTemplate::vReplaceResourceReferences(const QString& clStrOldName, const QString& clStrNewName)
{
    // A Source that names no file gives an empty path, which cannot be opened and ends in the file
    // exception.
    vReplaceResourceReferencesIn(cStrSourcePath(), clStrOldName, clStrNewName);
}

void CDBTemplate::vReplaceResourceReferencesIn(const QString& clStrPath, const QString& clStrOldName, const QString& clStrNewName)
{
    QFile clIn(clStrPath);
    // Thrown before anything is written or invalidated.
    if (!clIn.open(QIODevice::ReadOnly))
        throw CFileException(CFileException::fileNotFound, -1, clStrPath);
    const QByteArray baText = clIn.readAll();
    // Closed before the same path is written again, as Windows may refuse to replace a file that
    // is still open.
    clIn.close();
    // Whether the text is handled as HTML follows from the Source of the current record and not
    // from clStrPath, so a copy under another name is treated like the template itself. The
    // content is passed on as bytes and not decoded here.
    const QByteArray baNew = baReplaceResourceReferences(baText, fIsHtmlConform(), clStrOldName, clStrNewName);
    // Without a hit the file is not written and keeps its time of change.
    if (baNew != baText) {
        // Written whole or not at all: a failed write keeps the old file.
        CAtomicFile::vWriteFile(clStrPath, baNew);
    }
    // Runs even when the text stayed the same, so the dependents are brought up to date in either
    // case.
    vInvalidateWithDependents();
}

// Action labels of the editors

bool CDBTemplate::bEditActionLabelDlg(const QString& clStrCaption, QString& clStrName, QString& clStrBinding,
                                      QString& clStrDefaultAction, QString& clStrWidth, QString& clStrHeight, QString& clStrColor,
                                      QString& clStrBackground, QString& clStrTag)
{
    // The values are taken by position, so this order must follow the order of the members in
    // CActionLabelFields. Most of them are plain strings, and a swap would go unnoticed by the
    // compiler.
    CInteraction::CActionLabelFields clFields{clStrCaption, clStrName,  clStrBinding, clStrDefaultAction,
                                              clStrWidth,   clStrHeight, clStrColor,   clStrBackground};
    if (!CInteraction::instance().fEditActionLabel(clFields, *this))
        return false;
    // The caller's strings are written only after OK, so a cancelled dialog leaves them and the
    // tag as they were.
    clStrName = clFields.clStrName;
    clStrBinding = clFields.clStrBinding;
    clStrDefaultAction = clFields.clStrDefaultAction;
    clStrWidth = clFields.clStrWidth;
    clStrHeight = clFields.clStrHeight;
    clStrColor = clFields.clStrColor;
    clStrBackground = clFields.clStrBackground;
    // A double quote in a value would end its attribute and let the rest of
    // the value become markup of its own.
    const auto clStrAttribute = [](QString clStrValue) { return clStrValue.replace(u'"', QStringLiteral("&quot;")); };
    // The braces follow the members of CValues, with the width before the height, although the
    // written text has them the other way round.
    const QString clStrStyle = ActionLabelStyle::clStrWrite({clStrColor, clStrBackground, clStrWidth, clStrHeight});
    // A label named a"b becomes VALUE="a&quot;b". All four places are filled in one pass, so a
    // label named "%2" does not draw in the style text.
    clStrTag = QStringLiteral("<INPUT VALUE=\"%1\" TYPE=BUTTON ID=\"ATV_\" STYLE=\"%2\" ACTIONLABELBINDING=\"%3\" DEFAULTACTION=\"%4\">")
                   .arg(clStrAttribute(clStrName), clStrAttribute(clStrStyle), clStrAttribute(clStrBinding), clStrAttribute(clStrDefaultAction));
    return true;
}

// Export

void CDBTemplate::vExportAs(const QString& clStrFileName, const QString& clStrTitle, QObject* pclParent)
{
    // The title comes first here but second in this method's own parameters; both are strings, so
    // a mix-up would compile. The filter lists pairs of a shown text and a pattern, split by bars
    // and closed by two.
    vExportToChosenFile(clStrTitle, QStringLiteral("Vorlagen|*.qkt|Alle Dateien|*.*||"), QStringLiteral(".qkt"),
                        clStrFileName, pclParent);
}
