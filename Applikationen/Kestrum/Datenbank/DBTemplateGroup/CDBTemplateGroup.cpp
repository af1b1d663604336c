// The record class of template groups.
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/MenuEntries.h"
#include "Applikationen/Kestrum/Datenbank/DB/CGroupNameRules.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CVarDatumArray.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"

static const CDBRecordClassRegistration<CDBTemplateGroup> s_clCDBTemplateGroupRegistration(DBD_TemplateGroup);

CDBTemplateGroup::CDBTemplateGroup(CDaoDatabase* pclDatabase)
    : CDBNamedGroup(pclDatabase, DBD_TemplateGroup, QStringLiteral("TemplateGroup"))
{
}

void CDBTemplateGroup::vDecideAbout(CDB* pclExisting)
{
    if (CImportIdMap* pclIds = pcGetImportIdMap())
        pclIds->vSetReplacement(m_lID, pclExisting->GetID());
}

long CDBTemplateGroup::lNew(const QString& clStrName, const QString& clStrDescription)
{
    CDBTemplateGroup clGroup(m_pDatabase);
    clGroup.vInit(m_pDatabase, m_pclApplicationInterface);
    clGroup.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM TEMPLATEGROUP WHERE ID = 0"), dbAppendOnly);
    clGroup.AddNew();
    clGroup.m_clStrName = clStrName;
    clGroup.m_clStrDescription = clStrDescription;
    clGroup.Update();
    clGroup.SetBookmark(clGroup.GetLastModifiedBookmark());
    const long lId = clGroup.m_lID;
    clGroup.Close();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return lId;
}

void CDBTemplateGroup::vChange(long lGroupId)
{
    CDBTemplateGroup clGroup(m_pDatabase);
    clGroup.vInit(m_pDatabase, m_pclApplicationInterface);
    clGroup.vOpen(QStringLiteral("SELECT * FROM TEMPLATEGROUP WHERE (ID = %1)").arg(lGroupId));
    if (!clGroup.IsRecord())
        THROW_KESTRUM(QStringLiteral("Die Vorlagengruppe mit der ID %1 existiert nicht").arg(lGroupId));
    QString clStrName = clGroup.m_clStrName;
    QString clStrDescription = clGroup.m_clStrDescription;
    if (!CInteraction::instance().fEditGroupName(DBD_TemplateGroup, clStrName, clStrDescription, nullptr, m_pDatabase,
                                                 m_pclApplicationInterface))
        return;
    if (!CGroupNameRules::fAcceptAnswer(clGroup, clStrName, false, clGroup.m_clStrName))
        return;
    clGroup.Edit();
    clGroup.m_clStrName = clStrName;
    clGroup.m_clStrDescription = clStrDescription;
    clGroup.Update();
    clGroup.vInvalidateAllWithDependents();
    clGroup.Close();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}

// Menu and commands

QString CDBTemplateGroup::cStrTemplatesOfGroups()
{
    return QStringLiteral("TemplateGroupId IN (%1)").arg(cStrEnumerateIds());
}

std::unique_ptr<CDBTemplate> CDBTemplateGroup::pclTemplates(const QString& clStrCondition)
{
    auto pclTemplates = std::make_unique<CDBTemplate>(m_pDatabase);
    pclTemplates->vInit(m_pDatabase, m_pclApplicationInterface);
    pclTemplates->vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE %1").arg(clStrCondition));
    return pclTemplates;
}

bool CDBTemplateGroup::fDeleteUnused(bool fSimulate)
{
    if (IsEmpty())
        return false;
    return pclTemplates(cStrTemplatesOfGroups())->fDeleteUnused(fSimulate);
}

std::unique_ptr<CMenu> CDBTemplateGroup::GetContextMenu(bool fProbe)
{
    auto pclMenu = std::make_unique<CMenu>();
    if (fProbe)
        return pclMenu;
    const bool fEmpty = IsEmpty();
    const bool fHasTemplates = !fEmpty && !IsEmptyResult(cStrTemplatesOfGroups(), DBD_Template);
    if (m_fFolder)
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Child_New, "&Neue Vorlagengruppe..."},
                                      {DB_PopUpId_Child_Delete, "Vorlagengruppen l&öschen..."},
                                      {DB_PopUpId_SubChild_New, "Neue &Vorlage..."},
                                      {DB_PopUpId_Child_Export, "Alle Vorlagen &exportieren..."}});
    else
        vAppendMenuEntries(*pclMenu, {{DB_PopUpId_New, "&Neu..."},
                                      {DB_PopUpId_Delete, "&Löschen..."},
                                      {DB_PopUpId_Change, "&Ändern..."},
                                      {DB_PopUpId_Export, "&Exportieren..."},
                                      {DB_PopUpId_Child_New, "Neue &Vorlage..."}});
    vAppendMenuEntries(*pclMenu, {{DB_PopUpId_Child_DeleteUnused, "&Unbenutzte Vorlagen löschen..."},
                                  {DB_PopUpId_Child_Layoutsettings, "&Grundeinstellung aller Vorlagen..."},
                                  {DB_PopUpId_Child_Refresh, "Vorlagen &aktualisieren"}});

    if (!fDeleteUnused(true))
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_DeleteUnused});
    // Groups whose templates documents use cannot be deleted from here.
    if (!IsEmptyResult(cStrTemplatesOfGroups() + QStringLiteral(" AND ID=ANY (SELECT TemplateId FROM DOCUMENT)"), DBD_Template))
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_Delete, DB_PopUpId_Delete});
    if (fEmpty)
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Delete, DB_PopUpId_Child_Delete, DB_PopUpId_Change, DB_PopUpId_Export,
                                    DB_PopUpId_Child_Layoutsettings, DB_PopUpId_Child_DeleteUnused});
    else if (!fHasTemplates)
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Export, DB_PopUpId_Child_Export});
    if (!fHasTemplates)
        vGrayMenuEntries(*pclMenu, {DB_PopUpId_Child_Refresh, DB_PopUpId_Child_Layoutsettings});
    return pclMenu;
}

void CDBTemplateGroup::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    auto vNewTemplate = [&] {
        CDBTemplate clTemplate(m_pDatabase);
        clTemplate.vInit(m_pDatabase, m_pclApplicationInterface);
        clTemplate.lNew(pclParent, IsEmpty() ? 0 : m_lID);
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    };
    switch (iCommand) {
    case DB_PopUpId_Child_DeleteUnused:
        fDeleteUnused(false);
        break;
    case DB_PopUpId_Child_Delete:
    case DB_PopUpId_Delete:
        if (!fAskUserBeforeDeleteAllWithDependents())
            return;
        vUpdateInvalideRecords();
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        break;
    case DB_PopUpId_Child_Layoutsettings:
        if (IsRecord())
            pclTemplates(QStringLiteral("TemplateGroupId=%1").arg(m_lID))->EditPageProperties(2);
        break;
    case DB_PopUpId_SubChild_New:
        vNewTemplate();
        break;
    case DB_PopUpId_Child_New:
        if (m_fFolder) {
            lNew(pclParent);
            vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        } else {
            vNewTemplate();
        }
        break;
    case DB_PopUpId_Child_Refresh:
        vInvalidateAllWithDependents();
        vUpdateInvalideRecords();
        break;
    case DB_PopUpId_Child_Export:
    case DB_PopUpId_Export:
        pclTemplates(cStrTemplatesOfGroups())
            ->vExportAs(m_fFolder || !IsRecord() ? QStringLiteral("Vorlagen") : m_clStrName, QStringLiteral("Vorlagen exportieren als :"),
                        pclParent);
        break;
    case DB_PopUpId_Change:
        vChange(m_lID);
        break;
    case DB_PopUpId_New:
        lNew(pclParent);
        break;
    default:
        break;
    }
}

// Record information

void CDBTemplateGroup::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    // A kind asked for stays first; the list follows it.
    if (pclInfo->IsEmpty())
        pclInfo->iAddLong(RIT_FileList);
    if (IsEmpty()) {
        pclAddInfoBlock(*pclInfo, std::make_unique<CRecordListInfo>());
        return;
    }
    MoveLast();
    const long lGroups = GetRecordCount();
    MoveFirst();
    QStringList clStrAryConditions;
    for (; !IsEOF(); MoveNext())
        clStrAryConditions << QStringLiteral(" TemplateGroupId = %1").arg(m_lID);
    MoveFirst();
    // The templates always answer in their list form, whatever kind the
    // caller asked for: their answer is taken apart in an array of its own.
    std::unique_ptr<CDBTemplate> pclInGroups = pclTemplates(clStrAryConditions.join(QStringLiteral(" OR")));
    CVarDatumArray clTemplates;
    clTemplates.iAddLong(RIT_FileList);
    pclInGroups->vGetRecordInfo(&clTemplates);
    std::unique_ptr<CRecordListInfo> pclOwnList;
    if (clTemplates.GetSize() == 2)
        pclOwnList.reset(static_cast<CRecordListInfo*>(clTemplates.GetAt(1)->pvGetPointer()));
    else
        pclOwnList = std::make_unique<CRecordListInfo>();
    CRecordListInfo* pclList = pclAddInfoBlock(*pclInfo, std::move(pclOwnList));
    if (lGroups == 1) {
        pclList->clStrCaption = QStringLiteral("Alle Vorlagen der Gruppe '%1'").arg(m_clStrName);
        pclList->clStrUsage = m_clStrDescription;
        pclList->clStrUsageLabel = QStringLiteral("&Beschreibung der Vorlagengruppe '%1':").arg(m_clStrName);
        pclList->clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/vorlagen/eigen_vorlagen_10.htm");
    } else {
        pclList->clStrCaption = QStringLiteral("Alle Vorlagen");
        pclList->clStrUsage.clear();
        pclList->clStrUsageLabel = QStringLiteral("&Übersicht aller Vorlagen:");
        pclList->clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/vorlagen/eigen_vorlagen_5.htm");
    }
}
