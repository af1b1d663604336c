// The values action labels store for the parameters of their action follow
// the parameters: a value that no longer fits its parameter goes back to the
// default, and every label holds as many values of a parameter as its index
// parameter asks for (one without an index).
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/LeadingNumber.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "Exception/CKestrumException.h"

#include <algorithm>

namespace {

// The first row of a query as a small snapshot; reads columns by name.
class CAdjustmentLookup {
public:
    // Opens the query at once and stands on its first row. Further rows are ignored.
    CAdjustmentLookup(CDaoDatabase* pclDatabase, const QString& clStrSql) : m_clSet(pclDatabase)
    {
        m_clSet.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    }
    // Has to be asked before cStrText or lNumber, because an empty result has no current row to
    // read from.
    bool fFound() const { return !m_clSet.IsEOF(); }
    // A NULL column reads as an empty text.
    QString cStrText(const char* pszColumn)
    {
        const COleVariant clValue = m_clSet.GetFieldValue(QLatin1String(pszColumn));
        return clValue.IsNull() ? QString() : clValue.cStrGetText();
    }
    // A NULL column reads as 0.
    long lNumber(const char* pszColumn)
    {
        const COleVariant clValue = m_clSet.GetFieldValue(QLatin1String(pszColumn));
        return clValue.IsNull() ? 0 : static_cast<long>(clValue.dGetDouble());
    }

private:
    CDaoRecordset m_clSet;
};

// How many values of the parameter the label holds: one without an index,
// else the label's index value within the index parameter's bounds.
long lWantedValueRows(CDaoDatabase* pclDatabase, const CDBCodingParameter& clParameter, long lVariableId)
{
    if (clParameter.m_lIndexedBy == 0)
        return 1;
    CAdjustmentLookup clIndex(pclDatabase, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE ID = %1").arg(clParameter.m_lIndexedBy));
    // An index that is gone counts as none; the consistency check removes the link.
    if (!clIndex.fFound())
        return 1;
    // The index parameter's bounds limit the count. With "minamount=1;maxamount=5" a stored index
    // value of 8 gives 5 rows, 0 gives 1 and 3 gives 3.
    const QString clStrIndexProperties = clIndex.cStrText("Properties");
    const long lMin = CDBCodingParameter::GetPropertyAsInt(clStrIndexProperties, QStringLiteral("minamount"));
    const long lMax = CDBCodingParameter::GetPropertyAsInt(clStrIndexProperties, QStringLiteral("maxamount"));
    CAdjustmentLookup clValue(pclDatabase, QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE CodingParameterId = %1 AND VariableId = %2")
                                               .arg(QString::number(clParameter.m_lIndexedBy), QString::number(lVariableId)));
    // The label has no value for the index parameter yet, so the lower bound decides, but never
    // less than 0.
    if (!clValue.fFound())
        return std::max(lMin, 0L);
    long lWanted = lLeadingLong(clValue.cStrText("Value"));
    if (lWanted < lMin)
        lWanted = lMin;
    // Tested after the lower bound, so the upper bound wins when the two contradict each other:
    // minamount 5 with maxamount 2 gives 2.
    if (lWanted > lMax)
        lWanted = lMax;
    // Negative bounds must not produce a negative count, since the caller deletes rows until the
    // count is reached.
    return std::max(lWanted, 0L);
}

// Whether a stored value still fits its parameter.
bool fValueFits(CDaoDatabase* pclDatabase, const CDBCodingParameter& clParameter, const CDBVariableParameter& clValue)
{
    // A type that differs from the parameter's makes the value unfit, with one exception: a
    // multiple-selection value may belong to a selection parameter. It is then checked as a
    // multiple selection against that parameter's Properties.
    long lType = clValue.m_lType;
    if (lType != clParameter.m_lType && !(lType == CPT_Mehrfachauswahl && clParameter.m_lType == CPT_Auswahl))
        return false;
    const QString& clStrProperties = clParameter.m_clStrProperties;
    switch (lType) {
    case CPT_Text:
    case CPT_Zahl:
    case CPT_Farbe:
        // The value refers to a row of SYSTEM, so the text of that row is checked and not the
        // value's own text.
        if (clValue.m_lSystemId != 0) {
            CAdjustmentLookup clConstant(pclDatabase, QStringLiteral("SELECT Value FROM SYSTEM WHERE ID = %1").arg(clValue.m_lSystemId));
            // A constant that is gone leaves nothing to keep.
            return clConstant.fFound() && CDBCodingParameter::fIsValid(clConstant.cStrText("Value"), clStrProperties, lType, nullptr);
        }
        return CDBCodingParameter::fIsValid(clValue.m_clStrValue, clStrProperties, lType, nullptr);
    case CPT_Auswahl:
    case CPT_Fliesskomma:
    case CPT_Index:
    case CPT_Feldmaske:
    case CPT_Mehrfachauswahl:
        return CDBCodingParameter::fIsValid(clValue.m_clStrValue, clStrProperties, lType, nullptr);
    case CPT_Ressource: {
        // No resource chosen counts as fitting.
        if (clValue.m_lResourceId == 0)
            return true;
        CAdjustmentLookup clResource(pclDatabase, QStringLiteral("SELECT Type FROM RESOURCE WHERE ID = %1").arg(clValue.m_lResourceId));
        // A resource that is gone, or whose type is not the one the parameter asks for, makes the
        // value unfit.
        return clResource.fFound()
               && clResource.lNumber("Type") == CDBCodingParameter::GetPropertyAsInt(clStrProperties, QStringLiteral("resourcetype"));
    }
    case CPT_Datensicht:
        // With a fixed data view the value must name exactly that one, and its text is not looked
        // at.
        if (clParameter.m_lFixedSourceTableId != 0)
            return clValue.m_lSourceTableId == clParameter.m_lFixedSourceTableId;
        // Without client access the value must carry no text. With it, a value that names a data
        // view needs "Java" or "Js" as its text.
        if (CDBCodingParameter::GetPropertyAsInt(clStrProperties, QStringLiteral("clientdb")) == 0)
            return clValue.m_clStrValue.isEmpty();
        return clValue.m_lSourceTableId == 0 || clValue.m_clStrValue == QStringLiteral("Java") || clValue.m_clStrValue == QStringLiteral("Js");
    default:
        // The remaining types, such as documents and resource groups, have no further condition
        // once the type matches.
        return true;
    }
}

} // namespace

void CDBCodingParameter::vUpdateAll()
{
    vAdjustVariableParameter(0);
}

// For each parameter of the open set and each label of its action, unfit values are reset first,
// then missing rows are added or surplus rows deleted. The method walks this record set itself, so
// the caller's position is lost and the set stands at its end afterwards.
void CDBCodingParameter::vAdjustVariableParameter(long lVariableId)
{
    // MoveFirst fails on a set without rows, so an empty set leaves here.
    if (IsEmpty())
        return;
    try {
        // Many rows change: all of them or none.
        CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
        // One value set serves all labels. It is opened and closed again for each of them.
        CDBVariableParameter clValues(m_pDatabase);
        clValues.vInit(m_pDatabase, m_pclApplicationInterface);
        for (MoveFirst(); !IsEOF(); MoveNext()) {
            QString clStrLabels = QStringLiteral("SELECT ID FROM VARIABLE WHERE (CodingId = %1)").arg(m_lCodingId);
            if (lVariableId != 0)
                clStrLabels += QStringLiteral(" AND (ID = %1)").arg(lVariableId);
            CDaoRecordset clLabels(m_pDatabase);
            clLabels.Open(dbOpenSnapshot, clStrLabels, dbReadOnly);
            for (; !clLabels.IsEOF(); clLabels.MoveNext()) {
                const long lLabelId = static_cast<long>(clLabels.GetFieldValue(0).dGetDouble());
                const long lWanted = lWantedValueRows(m_pDatabase, *this, lLabelId);
                // The order by ID decides which rows survive when there are too many: those with
                // the lowest ids.
                clValues.vOpen(QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE CodingParameterId = %1 AND VariableId = %2 ORDER BY ID")
                                   .arg(QString::number(m_lID), QString::number(lLabelId)));
                long lCount = 0;
                for (; !clValues.IsEOF(); clValues.MoveNext()) {
                    ++lCount;
                    if (fValueFits(m_pDatabase, *this, clValues))
                        continue;
                    clValues.Edit();
                    // The row's own ids are passed in, so the reset value stays with its label and
                    // parameter.
                    clValues.vSetDefault(clValues.m_lVariableId, clValues.m_lCodingParameterId);
                    clValues.Update();
                }
                // At most one of the two loops does anything. With 3 wanted and 1 stored this one
                // adds two rows; with 3 wanted and 5 stored the next one deletes two.
                for (; lCount < lWanted; ++lCount) {
                    clValues.AddNew();
                    clValues.vSetDefault(lLabelId, m_lID);
                    clValues.Update();
                }
                // Surplus values go from the end.
                for (; lCount > lWanted; --lCount) {
                    // After Delete the deleted row is no longer usable as the current one, so each
                    // pass moves to the last remaining row first.
                    clValues.MoveLast();
                    clValues.Delete();
                }
                clValues.Close();
            }
        }
        // Reached only when all parameters and labels went through. An exception skips it.
        clTransaction.vCommit();
    } catch (CException& e) {
        // Stack unwinding has already destroyed clTransaction and the record sets when this runs.
        // The exception is completed through the interface, if there is one, before it is wrapped.
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vCompleteDaoException(e);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren eines Aktionsparameters"), e);
    }
}
