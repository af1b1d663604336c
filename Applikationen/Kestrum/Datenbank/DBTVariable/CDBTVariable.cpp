// The record class of the action labels a template declares.
#include "Applikationen/Kestrum/Datenbank/DBTVariable/CDBTVariable.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "Platform/Dao/CDaoFieldExchange.h"

// Stores the action labels that templates declare and keeps their names consistent in two
// directions. The consistency check makes names legal and unique within one template, while
// renaming carries a new name on to the document labels that refer to the label through
// TVariableId. Both work on the set's current record. The static object registers the record class
// when the program loads.
static const CDBRecordClassRegistration<CDBTVariable> s_clCDBTVariableRegistration(DBD_TVariable);

CDBTVariable::CDBTVariable(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_TVariable;
    m_clStrTableName = QStringLiteral("TVARIABLE");
    vAddField(QStringLiteral("Name"), dbText, 50, 0);
    for (const char* pszColumn : {"TemplateId", "DefaultCodingId", "DefaultCodingGroupId", "BindingMode", "Position"})
        vAddField(QString::fromUtf8(pszColumn), dbLong, 4, 0);
    // ID plus the six columns added above; the number must match the seven DFX calls in
    // DoFieldExchange.
    m_nFields = 7;
}

QString CDBTVariable::GetDefaultSQL()
{
    return QStringLiteral("[TVARIABLE]");
}

void CDBTVariable::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Long(pFX, "[TemplateId]", m_lTemplateId);
    DFX_Long(pFX, "[DefaultCodingId]", m_lDefaultCodingId);
    DFX_Long(pFX, "[DefaultCodingGroupId]", m_lDefaultCodingGroupId);
    DFX_Long(pFX, "[BindingMode]", m_lBindingMode);
    DFX_Long(pFX, "[Position]", m_lPosition);
}

bool CDBTVariable::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    // Unique within the label's template only.
    const CSharedValues clNames(m_pDatabase, GetDefaultSQL(), QStringLiteral("Name"), QStringLiteral("TemplateId"));
    return fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        // Runs after the legality step, so it looks at the name as that step left it. Labels that
        // cannot clash are spared the uniqueness query.
        if (!clNames.fMayClash(m_lID, m_lTemplateId, m_clStrName))
            return;
        // Leaves out the label itself and labels of other templates: "Titel" may occur in
        // templates 3 and 4, but not twice in 3. The bytes are held in a named variable because
        // constData points into them during the call below.
        const QByteArray baCondition = QStringLiteral("ID <> %1 AND TemplateId = %2").arg(QString::number(m_lID), QString::number(m_lTemplateId)).toUtf8();
        EnsureFieldIsUnique(pclProtocol, fSimulate, fConsistent, m_clStrName, "Name", baCondition.constData(), "Der Name");
    });
}

void CDBTVariable::vRename(const QString& clStrNewName)
{
    // Taken before the record is edited, so that the query for the document labels rests on the id
    // of the label being renamed.
    const long lId = m_lID;
    Edit();
    m_clStrName = clStrNewName;
    Update();
    // The document labels through the record class of their table, each
    // changed row reported like any other.
    std::unique_ptr<CDB> pclLabels = GetInstanceFromId(DBD_Variable);
    pclLabels->vOpen(QStringLiteral("SELECT * FROM %1 WHERE TVariableId=%2").arg(pclLabels->GetDefaultSQL(), QString::number(lId)));
    for (; !pclLabels->IsEOF(); pclLabels->MoveNext()) {
        // Each label is edited through its set instead of by one UPDATE statement, which would
        // bypass the record class.
        pclLabels->Edit();
        pclLabels->SetFieldValue(QStringLiteral("Name"), COleVariant(clStrNewName));
        pclLabels->Update();
    }
    pclLabels->Close();
}
