// The common ground of the group record classes.
#include "Applikationen/Kestrum/Datenbank/DBGroup/CDBNamedGroup.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CGroupNameRules.h"
#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/CDaoFieldExchange.h"

// Gives the group record classes their shared columns, consistency check and dialog handling,
// while the derived class supplies the table, the naming rules and the storing of a new group. A
// new group passes from the dialog through the optional name check to the derived lNew. A change
// works on copies of the members, which are taken over only after the dialog and the name rules
// have accepted them.
CDBNamedGroup::CDBNamedGroup(CDaoDatabase* pclDatabase, En_DbDataType eTableId, const QString& clStrTableName)
    : CDB(pclDatabase)
{
    m_eTableId = eTableId;
    m_clStrTableName = clStrTableName;
    vAddField(QStringLiteral("Name"), dbText, 50, 0);
    vAddField(QStringLiteral("Description"), dbMemo, 0, 0);
    // ID counts as well: with Name and Description that makes 3, matching the columns in
    // DoFieldExchange.
    m_nFields = 3;
}

QString CDBNamedGroup::GetDefaultSQL()
{
    return QStringLiteral("[%1]").arg(m_clStrTableName.toUpper());
}

void CDBNamedGroup::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Description]", m_clStrDescription);
}

bool CDBNamedGroup::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    // Built once before the walk, so that the uniqueness check runs only for names that may clash,
    // not for every record.
    const CSharedValues clNames(m_pDatabase, GetDefaultSQL(), QStringLiteral("Name"));
    return fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        if (fNameMustBeUnique() && clNames.fMayClash(m_lID, 0, m_clStrName)) {
            // Leaves the record itself out, which would otherwise always clash with its own name.
            const QByteArray baOthers = QStringLiteral("ID <> %1").arg(m_lID).toUtf8();
            EnsureFieldIsUnique(pclProtocol, fSimulate, fConsistent, m_clStrName, "Name", baOthers.constData(), "Der Name");
        }
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDescription, "Die Beschreibung");
    });
}

QString CDBNamedGroup::cStrGetConflictCriteria()
{
    return QStringLiteral("Name = [Name] AND ID <> [ID]");
}

long CDBNamedGroup::lNew(QObject* pclParent)
{
    QString clStrName;
    QString clStrDescription;
    if (!CInteraction::instance().fEditGroupName(m_eTableId, clStrName, clStrDescription, pclParent, m_pDatabase,
                                                 m_pclApplicationInterface))
        return 0;
    // A refused name ends like a cancelled dialog, with 0 and nothing stored.
    if (fCheckNewName() && !CGroupNameRules::fAcceptAnswer(*this, clStrName, true, QString()))
        return 0;
    return lNew(clStrName, clStrDescription);
}

void CDBNamedGroup::vChange()
{
    QString clStrName = m_clStrName;
    QString clStrDescription = m_clStrDescription;
    if (!CInteraction::instance().fEditGroupName(m_eTableId, clStrName, clStrDescription, nullptr, m_pDatabase,
                                                 m_pclApplicationInterface))
        return;
    // The old name goes along so that the rules can compare it with the answer.
    if (!CGroupNameRules::fAcceptAnswer(*this, clStrName, false, m_clStrName))
        return;
    // Edit must come before the assignments, since Update finds the changed columns by comparing
    // with the values held at Edit.
    Edit();
    m_clStrDescription = clStrDescription;
    m_clStrName = clStrName;
    Update();
    // Dependents are marked only once the new values are stored, and the notice to the application
    // comes last.
    vInvalidateAllWithDependents();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
}
