// The record class of action parameters: its table, its columns, its protocol
// line, the settings of a new parameter, the stored Properties and the ids an
// import moves inside them.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Platform/Dao/CDaoFieldExchange.h"

// Constructed during static initialisation, so the class is tied to DBD_CodingParameter before any
// code in this file is called.
static const CDBRecordClassRegistration<CDBCodingParameter> s_clCDBCodingParameterRegistration(DBD_CodingParameter);

// The class declares no table, so that the schema check never rebuilds the
// parameters; a new project database gets the table from here.
static void vDeclareCodingParameterTable(CTableDeclaration& clTable)
{
    // Thirteen columns are declared here. DoFieldExchange binds the same thirteen plus [ID], which
    // gives the 14 in the constructor. A column that is added or renamed has to change in all
    // these places.
    clTable.vAddField(QStringLiteral("Name"), dbText, 50, 0);
    clTable.vAddField(QStringLiteral("Group"), dbText, 50, 0);
    clTable.vAddField(QStringLiteral("Type"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("ToolTip"), dbText, 255, 0);
    // Selection settings with their option lists outgrow a text column.
    clTable.vAddField(QStringLiteral("Properties"), dbMemo, 0, 0);
    clTable.vAddField(QStringLiteral("DefaultValue"), dbText, 255, 0);
    // Links are plain numbers, and for IndexedBy, DependsOn and FixedSourceTableId the value 0
    // means that there is none.
    for (const char* pszColumn : {"CodingId", "IndexedBy", "DependsOn", "DependsIndex", "Position", "RelatedTo", "FixedSourceTableId"})
        clTable.vAddField(QLatin1String(pszColumn), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clCodingParameterTablePart(QStringLiteral("CODINGPARAMETER"), &vDeclareCodingParameterTable, nullptr);

const QString CDBCodingParameter::s_clStrDefaultProperties = QStringLiteral("maxlen=50;case=0;multiline=0");
const QString CDBCodingParameter::s_clStrInvalidValueMarker = QStringLiteral("Ungültiger\u00A0Wert!");

CDBCodingParameter::CDBCodingParameter(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_CodingParameter;
    // Has to equal the number of DFX calls in DoFieldExchange, because the record set sizes its
    // field bookkeeping by it.
    m_nFields = 14;
}

QString CDBCodingParameter::GetDefaultSQL()
{
    return QStringLiteral("[CODINGPARAMETER]");
}

// The same list serves both directions: moving to a row fills the members, and Update writes back
// what was assigned to them after Edit.
void CDBCodingParameter::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    // Group is a reserved word in SQL, so the brackets are required here.
    DFX_Text(pFX, "[Group]", m_clStrGroup);
    DFX_Long(pFX, "[Type]", m_lType);
    DFX_Text(pFX, "[ToolTip]", m_clStrToolTip);
    DFX_Text(pFX, "[Properties]", m_clStrProperties);
    DFX_Text(pFX, "[DefaultValue]", m_clStrDefaultValue);
    DFX_Long(pFX, "[CodingId]", m_lCodingId);
    DFX_Long(pFX, "[IndexedBy]", m_lIndexedBy);
    DFX_Long(pFX, "[DependsOn]", m_lDependsOn);
    DFX_Long(pFX, "[DependsIndex]", m_lDependsIndex);
    DFX_Long(pFX, "[Position]", m_lPosition);
    DFX_Long(pFX, "[RelatedTo]", m_lRelatedTo);
    DFX_Long(pFX, "[FixedSourceTableId]", m_lFixedSourceTableId);
}

QString CDBCodingParameter::cStrTypeName(long lType)
{
    switch (lType) {
    case CPT_Text: return QStringLiteral("Text");
    case CPT_Zahl: return QStringLiteral("Zahl");
    case CPT_Farbe: return QStringLiteral("Farbe");
    case CPT_Auswahl: return QStringLiteral("Auswahl");
    case CPT_Ressource: return QStringLiteral("Ressource");
    case CPT_Datensicht: return QStringLiteral("Datensicht");
    case CPT_Dokument: return QStringLiteral("Dokument");
    case CPT_Fliesskomma: return QStringLiteral("Fliesskomma-Zahl");
    case CPT_Index: return QStringLiteral("Index");
    case CPT_Feldmaske: return QStringLiteral("Feldmaske");
    case CPT_Ressourcengruppe: return QStringLiteral("Ressourcengruppe");
    case CPT_Mehrfachauswahl: return QStringLiteral("Mehrfachauswahl");
    default: return QStringLiteral("unbekannt");
    }
}

QString CDBCodingParameter::toString()
{
    // Without a current row the members belong to no record, so a fixed placeholder stands in for
    // them.
    if (!IsOpen() || !IsRecord())
        return QStringLiteral("Aktionsparameter \"???\" (ungültig)\r\n");
    // All five texts go into one arg call, which replaces the markers in a single pass. A "%2"
    // inside a name or default value is therefore not taken for a marker. This form accepts
    // strings only, hence QString::number.
    return QStringLiteral("Aktionsparameter \"%1\" (ID : %2 / Typ : %3 / DefaultWert : %4 / Eigenschaften : %5)\r\n")
        .arg(m_clStrName, QString::number(m_lID), cStrTypeName(m_lType), m_clStrDefaultValue, m_clStrProperties);
}

// Sets members only. The caller has to wrap the call in Edit or AddNew and Update, as the
// consistency check does. Name, action, position and the links to other parameters stay as they
// are.
void CDBCodingParameter::SetDefault()
{
    m_lType = CPT_Text;
    m_clStrGroup = QStringLiteral("Allgemein");
    // Uses the current name, so m_clStrName must be set before this method runs.
    m_clStrToolTip = QStringLiteral("<Erklärung für Aktionsparameter \"%1\">").arg(m_clStrName);
    m_clStrProperties = s_clStrDefaultProperties;
    m_clStrDefaultValue.clear();
    m_lFixedSourceTableId = 0;
}

void CDBCodingParameter::SetProperty(const QString& clStrKey, const QString& clStrValue)
{
    // The new text is built from the loaded row before Edit opens the change.
    const QString clStrNew = cStrWithProperty(m_clStrProperties, clStrKey, clStrValue);
    Edit();
    m_clStrProperties = clStrNew;
    Update();
    // Makes the row just written the current one again, so that vInvalidateWithDependents works on
    // it.
    SetBookmark(GetLastModifiedBookmark());
    vInvalidateWithDependents();
}

void CDBCodingParameter::SetProperty(const QString& clStrKey, int iValue)
{
    SetProperty(clStrKey, QString::number(iValue));
}

// The base class moves the id in the column. For a selection the same id also stands inside the
// Properties text, so that text is parsed, given the new id and written back.
void CDBCodingParameter::vChangeIdRef(long lOldId, long lNewId, int iColumnIndex, QString* pclStrReport)
{
    CDB::vChangeIdRef(lOldId, lNewId, iColumnIndex, pclStrReport);
    if (m_lType != CPT_Auswahl || iColumnIndex != iGetFieldIndexFromName(QStringLiteral("FixedSourceTableId")))
        return;
    CDBSelectionTypeHandler clSettings;
    clSettings.vInit(m_pDatabase, pcGetApplicationInterfaceOfRecord());
    clSettings.vSetCodingPara(&m_clStrProperties);
    // Settings that already name the new data view need no write.
    if (clSettings.m_lSourceTableId == lNewId)
        return;
    clSettings.m_lSourceTableId = lNewId;
    // Only the settings: the bound members may still hold the old id.
    Edit();
    SetFieldValue(QStringLiteral("Properties"), COleVariant(clSettings.clStrGetCodingPara()));
    // Clears the changed mark of all bound fields. Without this, Update could write members that
    // still hold the old id over the columns already moved.
    SetFieldDirty(nullptr, false);
    Update();
}
