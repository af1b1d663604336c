// The record class of template groups.
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"

static const CDBRecordClassRegistration<CDBTemplateGroup> s_clRegistration(DBD_TemplateGroup);

CDBTemplateGroup::CDBTemplateGroup(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_TemplateGroup;
    m_clStrTableName = QStringLiteral("TemplateGroup");
    vAddField(QStringLiteral("Name"), dbText, 50, 0);
    vAddField(QStringLiteral("Description"), dbMemo, 0, 0);
    m_nFields = 3;
}

QString CDBTemplateGroup::GetDefaultSQL()
{
    return QStringLiteral("[TEMPLATEGROUP]");
}

void CDBTemplateGroup::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Description]", m_clStrDescription);
}

bool CDBTemplateGroup::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    return fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDescription, "Die Beschreibung");
    });
}

QString CDBTemplateGroup::cStrGetConflictCriteria()
{
    return QStringLiteral("Name = [Name] AND ID <> [ID]");
}

void CDBTemplateGroup::vDecideAbout(CDB* pclExisting)
{
    if (CImportIdMap* pclIds = pcGetImportIdMap())
        pclIds->vSetReplacement(m_lID, pclExisting->GetID());
}

long CDBTemplateGroup::lNew(QObject* pclParent)
{
    QString clStrName;
    QString clStrDescription;
    if (!CInteraction::instance().fEditGroupName(DBD_TemplateGroup, clStrName, clStrDescription, pclParent, m_pDatabase,
                                                 m_pclApplicationInterface))
        return 0;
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
    clGroup.Edit();
    clGroup.m_clStrName = clStrName;
    clGroup.m_clStrDescription = clStrDescription;
    clGroup.Update();
    clGroup.vInvalidateAllWithDependents();
    clGroup.Close();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}
