// The record class of template groups.
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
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
