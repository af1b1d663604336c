// The record class of the parameter values of document labels.
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CActionParameterRules.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CSelectionRules.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"
#include "Platform/Dao/DaoInfo.h"

#include <algorithm>
#include <functional>

// Stores what a label hands to the parameters of its action: a text, a link to another record, or
// both, under a type taken from the action parameter. vSetDefault is the centre: it turns the
// parameter read by clReadParameter into a fresh value, for new rows in lCreateDefault and for
// repairs in CheckTableConsistency. It sets members only, so its caller must put it between AddNew
// or Edit and Update. Knowledge of property strings and selections lies in two rule objects
// fetched through pclGet; when one is absent, its properties read as empty and its checks are left
// out.
static const CDBRecordClassRegistration<CDBVariableParameter> s_clCDBVariableParameterRegistration(DBD_VariableParameter);

// The record class declares no table, so that the schema check leaves the
// values alone; a new project database gets the table from here.
static void vDeclareVariableParameterTable(CTableDeclaration& clTable)
{
    // The text is limited to 255 characters. The other columns are numbers, and 0 in a link column
    // means that nothing is linked.
    clTable.vAddField(QStringLiteral("Value"), dbText, 255, 0);
    for (const char* pszColumn : {"CodingParameterId", "VariableId", "Type", "ResourceId", "DocumentId", "SystemId", "SourceTableId",
                                  "ResourceGroupId"})
        clTable.vAddField(QLatin1String(pszColumn), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clVariableParameterTablePart(QStringLiteral("VARIABLEPARAMETER"), &vDeclareVariableParameterTable, nullptr);

namespace {

// The parameter types of actions.
enum : long {
    // These numbers are stored in the Type column and compared with CODINGPARAMETER.Type, so
    // changing one would give existing rows another meaning.
    CPT_Text = 1,
    CPT_Zahl = 2,
    CPT_Farbe = 3,
    CPT_Auswahl = 4,
    CPT_Ressource = 5,
    CPT_Datensicht = 6,
    CPT_Dokument = 8,
    CPT_Fliesskomma = 9,
    CPT_Index = 10,
    CPT_Feldmaske = 11,
    CPT_Ressourcengruppe = 12,
    CPT_Mehrfachauswahl = 13
};

// The resource type of other files, for resource parameters that name none.
constexpr long s_lOtherResources = 3;

// The action parameter a value belongs to.
struct CParameter {
    // Stays false when no row has the id. The remaining members are then zero or empty, which by
    // itself would not tell a missing parameter from a blank one.
    bool fFound = false;
    long lType = 0;
    QString clStrProperties;
    QString clStrDefaultValue;
    long lFixedSourceTableId = 0;
};

CParameter clReadParameter(CDaoDatabase* pclDatabase, long lCodingParameterId)
{
    CDaoRecordset clSet(pclDatabase);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (ID = %1)").arg(lCodingParameterId), dbReadOnly);
    CParameter clParameter;
    if (clSet.IsEOF())
        return clParameter;
    // A NULL column comes out as empty text here and as 0 in lNumber below, so users of CParameter
    // need no NULL test.
    const auto clText = [&](const char* pszColumn) {
        const COleVariant clValue = clSet.GetFieldValue(QLatin1String(pszColumn));
        return clValue.IsNull() ? QString() : clValue.cStrGetText();
    };
    const auto lNumber = [&](const char* pszColumn) {
        const COleVariant clValue = clSet.GetFieldValue(QLatin1String(pszColumn));
        return clValue.IsNull() ? 0L : static_cast<long>(clValue.dGetDouble());
    };
    clParameter.fFound = true;
    clParameter.lType = lNumber("Type");
    clParameter.clStrProperties = clText("Properties");
    clParameter.clStrDefaultValue = clText("DefaultValue");
    clParameter.lFixedSourceTableId = lNumber("FixedSourceTableId");
    return clParameter;
}

// The first id of the query; 0 when it has no row.
long lFirstId(CDaoDatabase* pclDatabase, const QString& clStrSql)
{
    CDaoRecordset clSet(pclDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    return clSet.IsEOF() ? 0 : static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
}

CSelectionRules::CSelection clSelection(const CParameter& clParameter)
{
    // Without registered rules a default-built selection is returned, so callers can read its
    // members without testing for the rules first.
    CSelectionRules* pclRules = CSelectionRules::pclGet();
    return pclRules ? pclRules->clReadSelection(clParameter.clStrProperties) : CSelectionRules::CSelection();
}

// A named property of the parameter; "" (0) while no rules are registered.
QString cStrProperty(const CParameter& clParameter, const char* pszName)
{
    CActionParameterRules* pclRules = CActionParameterRules::pclGet();
    return pclRules ? pclRules->GetProperty(clParameter.clStrProperties, QLatin1String(pszName)) : QString();
}

long lProperty(const CParameter& clParameter, const char* pszName)
{
    CActionParameterRules* pclRules = CActionParameterRules::pclGet();
    return pclRules ? pclRules->GetPropertyAsInt(clParameter.clStrProperties, QLatin1String(pszName)) : 0;
}

// The whole number the text starts with; 0 when it starts with none.
int iLeadingNumber(const QString& clStrText)
{
    // At most nine digits are read, so the largest result, 999999999, fits an int. "12;x" gives
    // 12; a text that begins with a letter, a sign or a blank gives 0.
    qsizetype iDigits = 0;
    while (iDigits < clStrText.size() && iDigits < 9 && clStrText[iDigits] >= u'0' && clStrText[iDigits] <= u'9')
        ++iDigits;
    return clStrText.left(iDigits).toInt();
}

} // namespace

CDBVariableParameter::CDBVariableParameter(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_VariableParameter;
    // Ten is the number of DFX calls in DoFieldExchange, ID included; the two must change
    // together.
    m_nFields = 10;
}

QString CDBVariableParameter::GetDefaultSQL()
{
    return QStringLiteral("[VARIABLEPARAMETER]");
}

void CDBVariableParameter::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Value]", m_clStrValue);
    DFX_Long(pFX, "[CodingParameterId]", m_lCodingParameterId);
    DFX_Long(pFX, "[VariableId]", m_lVariableId);
    DFX_Long(pFX, "[Type]", m_lType);
    DFX_Long(pFX, "[ResourceId]", m_lResourceId);
    DFX_Long(pFX, "[DocumentId]", m_lDocumentId);
    DFX_Long(pFX, "[SystemId]", m_lSystemId);
    DFX_Long(pFX, "[SourceTableId]", m_lSourceTableId);
    DFX_Long(pFX, "[ResourceGroupId]", m_lResourceGroupId);
}

// Fills the bound members with the default for the parameter and stores nothing itself. The five
// link columns are zeroed first, so a repair leaves no link of the former type behind, and each
// branch then sets what its type needs. A parameter that does not exist gives type 0, which
// matches no branch and leaves m_clStrValue as it was.
void CDBVariableParameter::vSetDefault(long lVariableId, long lCodingParameterId)
{
    m_lVariableId = lVariableId;
    m_lCodingParameterId = lCodingParameterId;
    const CParameter clParameter = clReadParameter(m_pDatabase, lCodingParameterId);
    m_lResourceId = 0;
    m_lSourceTableId = 0;
    m_lResourceGroupId = 0;
    m_lDocumentId = 0;
    m_lSystemId = 0;
    m_lType = clParameter.lType;
    switch (m_lType) {
    case CPT_Text:
    case CPT_Zahl:
    case CPT_Farbe:
    case CPT_Fliesskomma:
    case CPT_Feldmaske:
        m_clStrValue = clParameter.clStrDefaultValue;
        break;
    case CPT_Auswahl: {
        const CSelectionRules::CSelection clSelected = clSelection(clParameter);
        m_clStrValue = clSelected.clStrDefaultValue;
        // A selection of source kind 1 also carries the data view fixed by its parameter.
        // CheckTableConsistency demands the same pairing, so a change here must be made there too,
        // or fresh defaults would be reported as inconsistent.
        if (clSelected.iSourceKind == 1 && clParameter.lFixedSourceTableId != 0)
            m_lSourceTableId = clParameter.lFixedSourceTableId;
        break;
    }
    case CPT_Ressource: {
        // A parameter that names no resource type is treated as type 3. The asterisk is the
        // wildcard of DAO's SQL, so Source only has to begin with qkDefault; when no resource
        // matches, the link stays 0.
        const long lResourceType = lProperty(clParameter, "resourcetype");
        m_lResourceId = lFirstId(m_pDatabase, QStringLiteral("SELECT ID FROM Resource WHERE (Type = %1) AND (Source LIKE \"qkDefault*\")")
                                                  .arg(lResourceType != 0 ? lResourceType : s_lOtherResources));
        m_clStrValue.clear();
        break;
    }
    case CPT_Datensicht:
        // A data view fixed by the parameter takes precedence; only without one is
        // lGetDocumentSourcetableId() asked.
        m_lSourceTableId = clParameter.lFixedSourceTableId != 0 ? clParameter.lFixedSourceTableId : lGetDocumentSourcetableId();
        m_clStrValue = lProperty(clParameter, "clientdb") != 0 ? QStringLiteral("Js") : QString();
        break;
    case CPT_Dokument:
        m_clStrValue = QStringLiteral("qkDefault.html");
        break;
    case CPT_Index:
        m_clStrValue = cStrProperty(clParameter, "minamount");
        break;
    case CPT_Ressourcengruppe:
        // The group with the lowest id is taken. An empty table is an error here, unlike in the
        // resource branch, where a link of 0 is accepted.
        m_lResourceGroupId = lFirstId(m_pDatabase, QStringLiteral("SELECT ID FROM RESOURCEGROUP ORDER BY ID"));
        if (m_lResourceGroupId == 0)
            THROW_KESTRUM(QStringLiteral("Keine RessourcenGruppe gefunden."));
        break;
    case CPT_Mehrfachauswahl: {
        // All n options chosen: n bits set.
        const int iOptions = std::clamp(iLeadingNumber(clParameter.clStrProperties), 0, 31);
        // Three options give (1 << 3) - 1 = 7, that is bits 0 to 2, and no options give "0". The
        // clamp to 31 keeps the shift valid for a 32-bit unsigned long, where the largest result
        // is 2147483647.
        m_clStrValue = QString::number((1UL << iOptions) - 1);
        break;
    }
    default:
        break;
    }
}

// Searches the open set row by row and stays on the row found, so the caller can use or edit it at
// once. After a failed search the set stands on its first row, not where it was before. The empty
// set is answered first because MoveFirst would throw on it.
bool CDBVariableParameter::fFindValueRow(long lVariableId, long lCodingParameterId)
{
    if (IsEmpty())
        return false;
    for (MoveFirst(); !IsEOF(); MoveNext())
        if (m_lVariableId == lVariableId && m_lCodingParameterId == lCodingParameterId)
            return true;
    MoveFirst();
    return false;
}

// Works on a separate instance, so this object's position and members are untouched. It does not
// look for an existing row: a caller that wants one value per label and parameter has to search
// first, for instance with fFindValueRow.
long CDBVariableParameter::lCreateDefault(long lVariableId, long lCodingParameterId)
{
    CDBVariableParameter clValue(m_pDatabase);
    clValue.vInit(m_pDatabase, m_pclApplicationInterface);
    try {
        clValue.vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=0").arg(GetDefaultSQL()));
        clValue.AddNew();
        clValue.vSetDefault(lVariableId, lCodingParameterId);
        clValue.Update();
        // The set does not move to the new row by itself after Update; without this jump m_lID
        // would not be the key of the value just stored.
        clValue.SetBookmark(clValue.GetLastModifiedBookmark());
        const long lId = clValue.m_lID;
        clValue.Close();
        return lId;
    } catch (const CException& e) {
        // Closing drops the half-filled record.
        if (clValue.IsOpen())
            clValue.Close();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Erzeugen eines Aktionsmarkenparameters mit Defaultwerten"), e);
    }
}

// Takes each value through its type, then its content, then the repair. Problems are reported in
// both modes, but with fSimulate the database stays unchanged. The result is false as soon as
// something was reported, even if it has been repaired since. The method opens and closes this
// object's own set, so a caller loses its position.
bool CDBVariableParameter::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    CActionParameterRules* pclRules = CActionParameterRules::pclGet();
    CSelectionRules* pclSelections = CSelectionRules::pclGet();
    bool fConsistent = true;
    const auto vReport = [&](const QString& clStrProblem) {
        fConsistent = false;
        if (pclProtocol)
            pclProtocol->vAddText(CDB::toString() + clStrProblem);
    };
    // Writes the current record and stays on it.
    const auto vStore = [&](const std::function<void()>& fnChange) {
        // Edit has to come before the change, because the record set finds the columns to write by
        // comparing the members with their state at Edit. The bookmark keeps the loop going on
        // from the record just written.
        Edit();
        fnChange();
        Update();
        SetBookmark(GetLastModifiedBookmark());
    };
    vOpen();
    for (; !IsEOF(); MoveNext()) {
        // Values on the skip list are neither checked nor repaired. CDBVariable::SetToKeineCoding
        // collects keys of this same form.
        if (pclSkip && pclSkip->contains(Int64Key(DBD_VariableParameter, m_lID)))
            continue;
        const CParameter clParameter = clReadParameter(m_pDatabase, m_lCodingParameterId);
        // A value whose parameter is gone goes with its action, not here.
        if (!clParameter.fFound)
            continue;
        const CSelectionRules::CSelection clSelected =
            clParameter.lType == CPT_Auswahl ? clSelection(clParameter) : CSelectionRules::CSelection();
        // A row of type 13 whose parameter is a type 4 selection with multiple choice becomes type
        // 4 without a report. This must stand before the comparison below, which would otherwise
        // report the row and turn the result false.
        if (clParameter.lType == CPT_Auswahl && m_lType == CPT_Mehrfachauswahl && clSelected.fMultipleChoice) {
            if (fSimulate)
                m_lType = CPT_Auswahl;
            else
                vStore([&] { m_lType = CPT_Auswahl; });
        }
        if (m_lType != clParameter.lType) {
            vReport(QStringLiteral("Der Typ stimmt nicht mit dem zugehörigen Aktionsparameter überein. Der Eintrag wird auf den Typ "
                                   "des Aktionsparameters gesetzt.\r\n\r\n"));
            // The checks below look at the value as the right type in both modes.
            if (fSimulate)
                m_lType = clParameter.lType;
            else
                vStore([&] { m_lType = clParameter.lType; });
        }

        bool fToDefault = false;
        const QString clStrDefaultRepair = QStringLiteral(" Der Eintrag wird auf den DefaultWert des Aktionsparameters gesetzt.\r\n\r\n");
        // Read after the type is settled. For selections the flag plays no part, as their branch
        // comes first and judges the source table by its agreement with the parameter.
        const bool fLinked = m_lResourceGroupId != 0 || m_lSystemId != 0 || m_lSourceTableId != 0 || m_lResourceId != 0 || m_lDocumentId != 0;
        if (m_lType == CPT_Auswahl) {
            QString clStrReason;
            // The data view is compared only when the text has passed, so a selection gets at most
            // one of the two reports. Without registered rules the text goes unchecked.
            if (pclSelections && !pclSelections->fIsSelectionValueValid(clParameter.clStrProperties, m_clStrValue, clStrReason)) {
                vReport(clStrReason + clStrDefaultRepair);
                fToDefault = true;
            } else if (clSelected.iSourceKind == 1 && m_lSourceTableId != clParameter.lFixedSourceTableId) {
                vReport(QStringLiteral("Die zugehörige Datensicht stimmt nicht mit der Datensicht der Aktion überein. Der Eintrag "
                                       "wird auf den DefaultWert des Aktionsparameters gesetzt.\r\n\r\n"));
                fToDefault = true;
            }
        } else if (fLinked) {
            // Document, data-view and resource-group links may carry a text; resource and constant links may not.
            if (!m_clStrValue.isEmpty() && m_lDocumentId == 0 && m_lSourceTableId == 0 && m_lResourceGroupId == 0) {
                // A row with m_lResourceId 5 and the text "abc" comes here and loses the text but
                // keeps its link; with m_lDocumentId 5 as well, the text would stay. fToDefault is
                // not set, since vSetDefault would replace the link too.
                vReport(QStringLiteral("Trotz gesetztem Link-Feld ist der Wert nicht leer. Er wird auf \"\" gesetzt.\r\n\r\n"));
                if (!fSimulate)
                    vStore([&] { m_clStrValue.clear(); });
            }
        } else if (pclRules) {
            // Counts the legal characters at the start: if only digits are legal, "12a" stops at 2
            // of 3 and is reported. An empty set of legal characters means no restriction. The
            // validity test below runs in either case, so one value may be reported twice but is
            // repaired once.
            const QString clStrLegal = pclRules->cStrGetLegalChars(clParameter.clStrProperties, m_lType);
            qsizetype iLegal = 0;
            while (iLegal < m_clStrValue.size() && clStrLegal.contains(m_clStrValue[iLegal]))
                ++iLegal;
            if (!clStrLegal.isEmpty() && iLegal < m_clStrValue.size()) {
                vReport(QStringLiteral("Der Wert enthält für den Aktionsparameterkontexts ungültige Zeichen. Er wird auf den "
                                       "DefaultWert des Aktionsparameters gesetzt.\r\n\r\n"));
                fToDefault = true;
            }
            if (!pclRules->fIsValid(m_clStrValue, clParameter.clStrProperties, m_lType, nullptr)) {
                vReport(QStringLiteral("Der Wert ist innerhalb des Aktionsparameterkontexts ungültig. Er wird auf den DefaultWert "
                                       "des Aktionsparameters gesetzt.\r\n\r\n"));
                fToDefault = true;
            }
        }
        // The repair waits until the checks of the row are done, so the reports describe the value
        // as it was found.
        if (fToDefault && !fSimulate)
            vStore([&] { vSetDefault(m_lVariableId, m_lCodingParameterId); });
    }
    Close();
    return fConsistent;
}

// The base class deals with the id column itself. A selection may hold the source table's id a
// second time inside its text, so a change of that column has to reach Value as well; for other
// types and columns the base call is enough.
void CDBVariableParameter::vChangeIdRef(long lOldId, long lNewId, int iColumnIndex, QString* pclStrReport)
{
    CDB::vChangeIdRef(lOldId, lNewId, iColumnIndex, pclStrReport);
    CSelectionRules* pclRules = CSelectionRules::pclGet();
    if (!pclRules || m_lType != CPT_Auswahl || iColumnIndex != iGetFieldIndexFromName(QStringLiteral("SourceTableId")))
        return;
    // The rules rewrite a copy, so when they find nothing to change, neither m_clStrValue nor the
    // row is touched.
    QString clStrValue = m_clStrValue;
    if (!pclRules->fChangeSourceTableIdInSelection(clStrValue, lOldId, lNewId))
        return;
    // Only the value: the bound members may still hold the old id.
    Edit();
    SetFieldValue(QStringLiteral("Value"), COleVariant(clStrValue));
    // Marking the bound members clean keeps Update from writing them, so only the text set
    // directly on the record is stored.
    SetFieldDirty(nullptr, false);
    Update();
}
