// The selection settings answer the core's questions about selection
// parameters (CSelectionRules): registered for the life of the library.
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CSelectionRules.h"

namespace {

// Answers questions about selection parameters by building a short-lived CDBSelectionTypeHandler
// from the properties text for each reading or check, so no settings carry over between calls. The
// static object at the end registers itself on construction, keeps what pclRegister returned, and
// registers that again on destruction. Changing a source table id needs no settings and goes
// straight to a static method.
class CSelectionTypeRules : public CSelectionRules {
public:
    CSelectionTypeRules() : m_pclPrevious(pclRegister(this)) {}
    ~CSelectionTypeRules() override { pclRegister(m_pclPrevious); }

    CSelection clReadSelection(const QString& clStrProperties) override
    {
        CDBSelectionTypeHandler clHandler;
        clHandler.vInit(nullptr);
        clHandler.vSetCodingPara(&clStrProperties);
        CSelection clSelection;
        clSelection.iSourceKind = static_cast<int>(clHandler.m_lSourceKind);
        clSelection.fMultipleChoice = clHandler.m_fMultiSel;
        clSelection.clStrDefaultValue = clHandler.clStrGetDefaultParaValue(nullptr);
        return clSelection;
    }
    bool fIsSelectionValueValid(const QString& clStrProperties, const QString& clStrValue, QString& clStrReason) override
    {
        CDBSelectionTypeHandler clHandler;
        clHandler.vInit(nullptr);
        clHandler.vSetCodingPara(&clStrProperties);
        const bool fValid = clHandler.fIsVarParaValid(clStrValue);
        // Fetched after the check, which collects the reasons in the handler; the handler is gone
        // once this method returns.
        clStrReason = clHandler.m_clStrReason;
        return fValid;
    }
    bool fChangeSourceTableIdInSelection(QString& clStrValue, long lOldId, long lNewId) override
    {
        return CDBSelectionTypeHandler::fChangeSourceTableIdInVariablePara(clStrValue, lOldId, lNewId);
    }

private:
    CSelectionRules* m_pclPrevious;
};

const CSelectionTypeRules s_clSelectionTypeRules;

} // namespace
