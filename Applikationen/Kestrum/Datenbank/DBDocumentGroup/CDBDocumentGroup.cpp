// The record class of document groups.
#include "Applikationen/Kestrum/Datenbank/DBDocumentGroup/CDBDocumentGroup.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CGroupNameRules.h"
#include "Applikationen/Kestrum/Datenbank/DB/ImportReplacement.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"

static const CDBRecordClassRegistration<CDBDocumentGroup> s_clCDBDocumentGroupRegistration(DBD_DocumentGroup);

CDBDocumentGroup::CDBDocumentGroup(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_DocumentGroup;
    m_clStrTableName = QStringLiteral("DocumentGroup");
    vAddField(QStringLiteral("Name"), dbText, 50, 0);
    vAddField(QStringLiteral("Description"), dbMemo, 0, 0);
    m_nFields = 3;
}

QString CDBDocumentGroup::GetDefaultSQL()
{
    return QStringLiteral("[DOCUMENTGROUP]");
}

void CDBDocumentGroup::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Description]", m_clStrDescription);
}

long CDBDocumentGroup::lNew(QObject* pclParent)
{
    QString clStrName;
    QString clStrDescription;
    if (!CInteraction::instance().fEditGroupName(DBD_DocumentGroup, clStrName, clStrDescription, pclParent, m_pDatabase,
                                                 m_pclApplicationInterface))
        return 0;
    if (!CGroupNameRules::fAcceptAnswer(*this, clStrName, true, QString()))
        return 0;
    return lNew(clStrName, clStrDescription);
}


long CDBDocumentGroup::lNew(const QString& clStrName, const QString& clStrDescription)
{
    CDBDocumentGroup clGroups(m_pDatabase);
    clGroups.vInit(m_pDatabase, m_pclApplicationInterface);
    try {
        clGroups.vOpen();
        clGroups.AddNew();
        clGroups.m_clStrName = clStrName;
        clGroups.m_clStrDescription = clStrDescription;
        clGroups.Update();
        clGroups.SetBookmark(clGroups.GetLastModifiedBookmark());
        const long lId = clGroups.m_lID;
        clGroups.Close();
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        return lId;
    } catch (const CException& e) {
        if (clGroups.IsOpen())
            clGroups.Close();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Anlegen der Dokumentengruppe \"%1\"").arg(clStrName), e);
    }
}

void CDBDocumentGroup::vChange(long lId)
{
    if (IsOpen())
        Close();
    Open(dbOpenDynaset, QStringLiteral("SELECT * FROM DocumentGroup WHERE (ID = %1)").arg(lId));
    if (IsEmpty()) {
        CKestrumException clError(QStringLiteral("Die Dokumentengruppe mit der ID %1 gibt es nicht.").arg(lId), BORVANE_POSITION);
        clError.ReportError();
        return;
    }
    vChange();
}

void CDBDocumentGroup::vChange()
{
    QString clStrName = m_clStrName;
    QString clStrDescription = m_clStrDescription;
    if (!CInteraction::instance().fEditGroupName(DBD_DocumentGroup, clStrName, clStrDescription, nullptr, m_pDatabase,
                                                 m_pclApplicationInterface))
        return;
    if (!CGroupNameRules::fAcceptAnswer(*this, clStrName, false, m_clStrName))
        return;
    Edit();
    m_clStrDescription = clStrDescription;
    m_clStrName = clStrName;
    Update();
    vInvalidateAllWithDependents();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}

bool CDBDocumentGroup::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    return fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        const QByteArray baCondition = QStringLiteral("ID <> %1").arg(m_lID).toUtf8();
        EnsureFieldIsUnique(pclProtocol, fSimulate, fConsistent, m_clStrName, "Name", baCondition.constData(), "Der Name");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDescription, "Die Beschreibung");
    });
}

QString CDBDocumentGroup::cStrGetConflictCriteria()
{
    return QStringLiteral("Name = [Name] AND ID <> [ID]");
}

void CDBDocumentGroup::vDecideAbout(CDB* pclExisting)
{
    vReplaceImportedByExisting(*this, *pclExisting);
}
