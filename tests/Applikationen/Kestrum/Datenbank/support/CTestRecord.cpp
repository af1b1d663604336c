// The stand-in record classes of the tests: their tables and bound columns,
// a deletion that fails on request, and their registration.
#include "CTestRecord.h"

#include "Exception/CKestrumException.h"

namespace {

// Describes the test tables as data and builds generic records from that description. The
// constructor looks up the table by id, declares its columns and sizes one value slot per field;
// DoFieldExchange later binds those slots by the same index. A new table needs an entry in
// aclSpecs() as well as a registration in the CTestRecordClasses constructor, since neither list
// is derived from the other.
struct CTableSpec {
    En_DbDataType eTableId;
    const char* pszTable;
    std::vector<CTestColumn> aclColumns;
};

const std::vector<CTableSpec>& aclSpecs()
{
    // Built on the first call and kept until the program ends, so the references that clSpec()
    // hands out stay valid.
    static const std::vector<CTableSpec> s_aclSpecs = {
        {DBD_Presentation, "PRESENTATION", {{"Name", dbText, 50}, {"Destination", dbText, 255}, {"PublicationId", dbLong, 4}}},
        {DBD_Document, "DOCUMENT",
         {{"Name", dbText, 50}, {"Source", dbText, 50}, {"PresentationId", dbLong, 4}, {"TemplateId", dbLong, 4},
          {"DocumentGroupId", dbLong, 4}}},
        {DBD_DocumentGroup, "DOCUMENTGROUP", {{"Name", dbText, 50}, {"Description", dbMemo, 0}}},
        {DBD_PResource, "PRESOURCE", {{"ResourceId", dbLong, 4}, {"PresentationId", dbLong, 4}}},
        {DBD_Resource, "RESOURCE", {{"Name", dbText, 50}, {"Source", dbText, 50}, {"ResourceGroupId", dbLong, 4}}},
        {DBD_Variable, "VARIABLE",
         {{"Name", dbText, 50}, {"DocumentId", dbLong, 4}, {"CodingId", dbLong, 4}, {"TVariableId", dbLong, 4}}},
        {DBD_Template, "TEMPLATE", {{"Name", dbText, 50}, {"Source", dbText, 255}, {"TemplateGroupId", dbLong, 4}}},
        {DBD_TemplateGroup, "TEMPLATEGROUP", {{"Name", dbText, 50}}},
        {DBD_VariableParameter, "VARIABLEPARAMETER",
         {{"VariableId", dbLong, 4}, {"DocumentId", dbLong, 4}, {"Value", dbText, 255}, {"CodingParameterId", dbLong, 4},
          {"ResourceId", dbLong, 4}, {"SourceTableId", dbLong, 4}, {"SystemId", dbLong, 4}, {"ResourceGroupId", dbLong, 4},
          {"Type", dbLong, 4}}},
        {DBD_Publication, "PUBLICATION", {{"Name", dbText, 50}, {"Protocol", dbLong, 4}}},
        {DBD_SourceTable, "SOURCETABLE", {{"Name", dbText, 50}}},
        {DBD_Coding, "CODING", {{"Name", dbText, 50}}},
        {DBD_ResourceGroup, "RESOURCEGROUP", {{"Name", dbText, 50}, {"Description", dbMemo, 0}}},
    };
    return s_aclSpecs;
}

const CTableSpec& clSpec(En_DbDataType eTableId)
{
    for (const CTableSpec& clSpec : aclSpecs())
        if (clSpec.eTableId == eTableId)
            return clSpec;
    // An id without an entry stops the construction here, before a record without columns can come
    // about.
    throw CKestrumException(QStringLiteral("Keine Testtabelle %1").arg(eTableId));
}

} // namespace

// Empty switches the failure off. The name is shared by all records and outlives a test, so
// ProjectFixture::TearDown clears it.
QString CTestRecord::s_clStrFailingName;

CTestRecord::CTestRecord(CDaoDatabase* pclDatabase, En_DbDataType eTableId)
    : CTestRecord(pclDatabase, eTableId, clSpec(eTableId).pszTable, clSpec(eTableId).aclColumns)
{
}

CTestRecord::CTestRecord(CDaoDatabase* pclDatabase, En_DbDataType eTableId, const char* pszTable, const std::vector<CTestColumn>& aclColumns)
    : CDB(pclDatabase)
{
    m_eTableId = eTableId;
    m_clStrTableName = QString::fromUtf8(pszTable);
    // The ID already holds index 0 of the field list, so declared columns start at 1. For
    // PUBLICATION, Name gets 1 and Protocol 2, which makes m_nFields 3 and puts the protocol into
    // m_alLongs[2].
    for (const CTestColumn& clColumn : aclColumns)
        vAddField(QString::fromUtf8(clColumn.pszName), clColumn.nType, clColumn.lSize, 0);
    m_nFields = static_cast<int>(m_clStrAryFieldNames.size());
    // Sized once, so the bound addresses stay put.
    m_alLongs.resize(m_clStrAryFieldNames.size());
    m_aclStrTexts.resize(m_clStrAryFieldNames.size());
    // DoFieldExchange passes raw pointers into these names, so they are kept as members instead of
    // being built as temporaries there.
    for (const QString& clStrName : m_clStrAryFieldNames)
        m_abaBindNames.push_back(('[' + clStrName + ']').toUtf8());
}

QString CTestRecord::GetDefaultSQL()
{
    return u'[' + m_clStrTableName + u']';
}

// Binds the ID and then each declared column, so the number of bindings equals m_nFields. The
// index i must mean the same column in the names, the types and the value slots.
void CTestRecord::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    for (size_t i = 1; i < m_abaBindNames.size(); ++i) {
        const char* pszName = m_abaBindNames[i].constData();
        // Name is tested before the type and goes to m_clStrName, which leaves its slots in both
        // vectors unused. Of the rest, dbLong goes to the numbers and everything else, dbMemo
        // included, to the texts.
        if (m_clStrAryFieldNames[static_cast<qsizetype>(i)] == QStringLiteral("Name"))
            DFX_Text(pFX, pszName, m_clStrName);
        else if (m_clAryFieldTypes[static_cast<qsizetype>(i)] == dbLong)
            DFX_Long(pFX, pszName, m_alLongs[i]);
        else
            DFX_Text(pFX, pszName, m_aclStrTexts[i]);
    }
}

void CTestRecord::Delete()
{
    // The check comes before CDB::Delete(), so the failing record itself is not touched. Without
    // the test for empty, records with an empty name would fail even when no failure was asked
    // for.
    if (!s_clStrFailingName.isEmpty() && m_clStrName == s_clStrFailingName)
        THROW_KESTRUM(QStringLiteral("Testfehler beim Löschen"));
    CDB::Delete();
}

// Common base that lets registrations of different template types share one vector; the virtual
// destructor makes deleting through it run the right one.
struct CTestRecordClasses::CHolder {
    virtual ~CHolder() = default;
};

namespace {

template <En_DbDataType eTableId>
struct CRegistered : CTestRecordClasses::CHolder {
    CDBRecordClassRegistration<CTestRecordOf<eTableId>> m_clRegistration{eTableId};
};

} // namespace

CTestRecordClasses::CTestRecordClasses()
{
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_Presentation>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_Document>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_DocumentGroup>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_PResource>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_Resource>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_Variable>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_Template>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_TemplateGroup>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_VariableParameter>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_Publication>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_SourceTable>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_Coding>>());
    m_aclRegistrations.push_back(std::make_unique<CRegistered<DBD_ResourceGroup>>());
}

// The loop is needed because std::vector does not promise an order in which it destroys its
// elements.
CTestRecordClasses::~CTestRecordClasses()
{
    // Registrations come off in the reverse order.
    while (!m_aclRegistrations.empty())
        m_aclRegistrations.pop_back();
}
