// The action parameters answer the data model's questions about parameter
// values: the constants check their values through these rules, and a new
// action label gets its parameter values through the adjustment.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include "Applikationen/Kestrum/Datenbank/DBSystem/CActionParameterRules.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CVariableParameterAdjustment.h"

namespace {

// Gives the data model access to the static checks of CDBCodingParameter through the
// CActionParameterRules interface, and to a function that adjusts the parameter values of a label.
// The rule methods hold no state and forward their arguments; vSetDefault alone works on a record,
// directly or by way of a temporary value object. A file-level constant registers the rules object
// and the function together when it is constructed, and its destructor puts the earlier
// registrations back.
class CCodingParameterRules final : public CActionParameterRules {
public:
    bool fIsValid(const QString& clStrValue, const QString& clStrProperties, long lType, QString* pclStrMessage) override
    {
        return CDBCodingParameter::fIsValid(clStrValue, clStrProperties, lType, pclStrMessage);
    }
    QString cStrGetLegalChars(const QString& clStrProperties, long lType) override
    {
        QString clStrLegal;
        // The static function fills an out parameter, while the interface returns the characters
        // by value, hence the local string.
        CDBCodingParameter::vGetLegalChars(&clStrLegal, clStrProperties, lType);
        return clStrLegal;
    }
    bool bPropertyExist(const QString& clStrProperties, const QString& clStrName) override
    {
        return CDBCodingParameter::bPropertyExist(clStrProperties, clStrName);
    }
    QString GetProperty(const QString& clStrProperties, const QString& clStrName) override
    {
        return CDBCodingParameter::GetProperty(clStrProperties, clStrName);
    }
    long GetPropertyAsInt(const QString& clStrProperties, const QString& clStrName) override
    {
        return CDBCodingParameter::GetPropertyAsInt(clStrProperties, clStrName);
    }
    void vSetDefault(CDB& clParameter, long lActionLabelId, long lActionParameterId) override
    {
        // The cast works on the address because a failed pointer cast gives null, whereas a failed
        // reference cast would throw. A record of the value class can then set its own members.
        if (auto* pclValue = dynamic_cast<CDBVariableParameter*>(&clParameter)) {
            pclValue->vSetDefault(lActionLabelId, lActionParameterId);
            return;
        }
        // Another object over the values: the default is worked out in a
        // value object of its own and written column by column.
        CDBVariableParameter clDefault(clParameter.m_pDatabase);
        // The helper object gets the target's database and application interface, so the default
        // is worked out in the same project.
        clDefault.vInit(clParameter.m_pDatabase, clParameter.pcGetApplicationInterfaceOfRecord());
        clDefault.vSetDefault(lActionLabelId, lActionParameterId);
        // Neither Edit nor Update is called here, so opening the record for changes and storing it
        // stay with the caller. A further member that vSetDefault fills needs its own line here
        // too.
        clParameter.SetFieldValue(QStringLiteral("Value"), COleVariant(clDefault.m_clStrValue));
        clParameter.SetFieldValue(QStringLiteral("VariableId"), COleVariant(clDefault.m_lVariableId));
        clParameter.SetFieldValue(QStringLiteral("CodingParameterId"), COleVariant(clDefault.m_lCodingParameterId));
        clParameter.SetFieldValue(QStringLiteral("Type"), COleVariant(clDefault.m_lType));
        clParameter.SetFieldValue(QStringLiteral("ResourceId"), COleVariant(clDefault.m_lResourceId));
        clParameter.SetFieldValue(QStringLiteral("DocumentId"), COleVariant(clDefault.m_lDocumentId));
        clParameter.SetFieldValue(QStringLiteral("SystemId"), COleVariant(clDefault.m_lSystemId));
        clParameter.SetFieldValue(QStringLiteral("SourceTableId"), COleVariant(clDefault.m_lSourceTableId));
        clParameter.SetFieldValue(QStringLiteral("ResourceGroupId"), COleVariant(clDefault.m_lResourceGroupId));
    }
};

// Opens the action's parameter rows in a set of its own and lets them adjust the values of the one
// label. ID breaks ties in Position, which do occur: a newly created index parameter gets position
// 0, just like a new row for the first name in the body.
void vAdjustLabelValues(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lCodingId, long lVariableId)
{
    CDBCodingParameter clParameters(pclDatabase);
    clParameters.vInit(pclDatabase, pclApplicationInterface);
    clParameters.vOpen(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE CodingId = %1 ORDER BY Position, ID").arg(lCodingId));
    clParameters.vAdjustVariableParameter(lVariableId);
    clParameters.Close();
}

// Registered for the library's lifetime; what was registered before comes back.
struct CCodingParameterRulesRegistration {
    CCodingParameterRulesRegistration()
        : m_pclPreviousRules(CActionParameterRules::pclRegister(&m_clRules)),
          m_pfnPreviousAdjustment(CVariableParameterAdjustment::pfnRegister(&vAdjustLabelValues))
    {
    }
    ~CCodingParameterRulesRegistration()
    {
        // Undone in the reverse order of the constructor.
        CVariableParameterAdjustment::pfnRegister(m_pfnPreviousAdjustment);
        CActionParameterRules::pclRegister(m_pclPreviousRules);
    }
    CCodingParameterRules m_clRules;
    CActionParameterRules* m_pclPreviousRules;
    CVariableParameterAdjustment::FnAdjust m_pfnPreviousAdjustment;
};

// Nothing refers to this constant by name; constructing it is what makes the registration happen.
const CCodingParameterRulesRegistration s_clCodingParameterRulesRegistration;

} // namespace
