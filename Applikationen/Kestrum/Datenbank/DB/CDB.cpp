/*
 * Supplies the default behaviour and the shared record access that the record classes inherit. A
 * table id leads two ways: through a fixed name table to enumerator and display texts, and through
 * the class registry to a new record object, which vInit then binds to database and interface.
 * Columns are looked up by name at run time, so the same code serves tables of different layout.
 * Changes to a single column take one common path that keeps the bound members out of the write.
 * The functions that describe or list records need an "ID" column, while a "Name" column may be
 * missing.
 */
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationTable.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/System/CException.h"

#include <cstdint>

namespace {

// The texts are UTF-8 and must be read with fromUtf8, as the display names contain umlauts. An
// empty singular marks a table without a display name: DBD_PResource has an enumerator text, yet
// clStrGetTableName returns nothing for it.
struct CTableNames {
    const char* pszEnumerator;
    const char* pszSingular;
    const char* pszPlural;
};

// By table id; ids without a table have no enumerator text.
constexpr CTableNames s_aclTableNames[g_iTableIdSlots] = {
    {"DBD_First", "", ""},
    {nullptr, "", ""},   // the archive root has a table id but no table of its own
    {"DBD_Presentation", "Präsentation", "Präsentationen"},
    {"DBD_Document", "Dokument", "Dokumente"},
    {"DBD_DocumentGroup", "Dokumentengruppe", "Dokumentgruppen"},
    {"DBD_PResource", "", ""},
    {"DBD_Resource", "Ressource", "Ressourcen"},
    {"DBD_Variable", "Aktionsmarke", "Aktionsmarken"},
    {"DBD_TVariable", "", ""},
    {"DBD_FieldBinding", "", ""},
    {nullptr, "", ""},
    {nullptr, "", ""},
    {nullptr, "", ""},
    {nullptr, "", ""},
    {"DBD_SourceTable", "Datensicht", "Datensichten"},
    {"DBD_Template", "Vorlage", "Vorlagen"},
    {"DBD_TemplateGroup", "Vorlagengruppe", "Vorlagengruppen"},
    {"DBD_System", "Konstante", "Konstanten"},
    {"DBD_SResource", "", ""},
    {"DBD_CResource", "", ""},
    {"DBD_TResource", "", ""},
    {"DBD_VariableParameter", "Aktionsmarkenparameter", "Aktionsmarkenparameter"},
    {"DBD_Coding", "Aktion", "Aktionen"},
    {"DBD_CodingParameter", "Aktionsparameter", "Aktionsparameter"},
    {"DBD_CodingGroup", "Aktionsgruppe", "Aktionsgruppen"},
    {"DBD_ResourceGroup", "Ressourcengruppe", "Ressourcengruppen"},
    {nullptr, "", ""},
    {"DBD_Publication", "Publikationsort", "Publikationsorte"},
    {"DBD_SDocument", "", ""},
    {"DBD_DBObjectScript", "", ""},
};

const CTableNames* pclTableNames(En_DbDataType eTableId)
{
    // The id is used directly as the array index, so the rows must stay in id order with the gaps
    // filled. Ids below 0 or from g_iTableIdSlots upwards give null, which callers have to test.
    if (eTableId < 0 || eTableId >= g_iTableIdSlots)
        return nullptr;
    return &s_aclTableNames[eTableId];
}

} // namespace

CDB::CDB(CDaoDatabase* pclDatabase) : CDBReportingRecordset(pclDatabase) {}

void CDB::Open(int nOpenType, const QString& clStrSql, int nOptions)
{
    // The qualified name is needed: a plain Open would call this override again without end. The
    // same holds for Close.
    CDaoRecordset::Open(nOpenType, clStrSql, nOptions);
}

void CDB::Close()
{
    CDaoRecordset::Close();
}

QString CDB::GetDefaultSQL()
{
    return QStringLiteral("???");
}

// These defaults mean "nothing here" (false, 0, null or empty), so a record class overrides just
// the hooks it serves and callers must cope with these values.
bool CDB::fRename(long, const QString&) { return false; }
bool CDB::fRename(long) { return false; }
long CDB::lNew(QObject*) { return 0; }
void CDB::vUpdateAll() {}
std::unique_ptr<CMenu> CDB::GetContextMenu(bool) { return nullptr; }
void CDB::DoContextMenuFunction(int, QObject*) {}
void CDB::vGetRecordInfo(CVarDatumArray*) {}
QString CDB::cStrSourcePath() { return QString(); }
QString CDB::cStrSourceUrl() { return QString(); }
void CDB::vModifyImportedRecords(CQKArchive&) {}
void CDB::vModifyImportedRecordsAfterInsert(CQKArchive&) {}
int CDB::fHasFiles() { return 0; }
int CDB::fFileNameConflict() { return 0; }
QString CDB::cStrGetConflictCriteria() { return QString(); }
void CDB::vDecideAbout(CDB*) {}

void CDB::vGetRelations(RELATIONTYPE eType, CTableRelationArray* pclRelations)
{
    CRelationTable::vAddRelations(m_eTableId, eType, pclRelations);
}

bool CDB::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclToDelete, bool fSimulate)
{
    // Both pointers may be null: without a protocol nothing is written, and without a list the
    // count shown is 0. No record is touched, whatever fSimulate says.
    if (pclProtocol)
        pclProtocol->vAddText(QStringLiteral("CDB::CheckTableConsistency() aufgerufen (Tabelle \"%1\" / %2 zu löschende Datensätze / %3 )\r\n")
                                  .arg(GetNameFromId(m_eTableId), QString::number(pclToDelete ? pclToDelete->size() : 0), fSimulate ? QStringLiteral("Simulation") : QStringLiteral("Bereinigen")));
    return false;
}

void CDB::vWriteColumnOnly(int iColumnIndex, const COleVariant& clValue)
{
    // The set must stand on the record to change. SetFieldValue writes straight to the column, so
    // the value survives the clearing of the dirty flags, which has to come between Edit and
    // Update.
    Edit();
    SetFieldValue(iColumnIndex, clValue);
    // The bound members may hold other values; only the column changes.
    SetFieldDirty(nullptr, false);
    Update();
}

void CDB::vFileRenamed(CQKArchive&, const QString&, const QString& clStrNewName)
{
    // Relies on the table having a "Source" column; for one without it the index would be -1, so
    // such a class needs its own override.
    vWriteColumnOnly(iGetFieldIndexFromName(QStringLiteral("Source")), COleVariant(clStrNewName));
}

void CDB::vChangeIdRef(long, long lNewId, int iColumnIndex, QString*)
{
    // The old id is not compared, so the caller must already have placed the set on the record
    // whose reference changes.
    vWriteColumnOnly(iColumnIndex, COleVariant(lNewId));
}

std::unique_ptr<CDB> CDB::GetInstanceFromId(En_DbDataType eTableId, CDaoDatabase* pclDatabase,
                                            CApplikationInterface* pclApplicationInterface)
{
    std::unique_ptr<CDB> pclRecord = CDBRecordClassRegistry::pclCreate(eTableId);
    // The registry returns an unbound object, or null for an id without a class; vInit has to run
    // before the object can reach the database.
    if (pclRecord)
        pclRecord->vInit(pclDatabase, pclApplicationInterface);
    return pclRecord;
}

std::unique_ptr<CDB> CDB::GetInstanceFromId(En_DbDataType eTableId) const
{
    return GetInstanceFromId(eTableId, m_pDatabase, m_pclApplicationInterface);
}

QString CDB::GetNameFromId(En_DbDataType eTableId)
{
    const CTableNames* pclNames = pclTableNames(eTableId);
    if (!pclNames || !pclNames->pszEnumerator)
        return QStringLiteral("ungültige TabellenId");
    return QString::fromUtf8(pclNames->pszEnumerator);
}

qint64 CDB::Int64Key(En_DbDataType eTableId, long lId)
{
    // Table 3 with record 5 gives 3 * 4294967296 + 5 = 12884901893. The cast makes the result the
    // same whether long has 32 or 64 bits. A negative id lowers the sum below the table's
    // multiple, so taking a key apart must read the low half as signed.
    return static_cast<qint64>(eTableId) * 4294967296LL + static_cast<std::int32_t>(lId);
}

long CDB::GetID()
{
    // Reads into the member m_clVarID, so each call overwrites the value of the one before. A
    // column that is not VT_I4 goes through double, which holds every 32-bit id exactly.
    GetFieldValue(QStringLiteral("ID"), m_clVarID);
    return m_clVarID.vt == VT_I4 ? m_clVarID.lVal : static_cast<long>(m_clVarID.dGetDouble());
}

QString CDB::GetName()
{
    // Any CException from the read ends here as an empty name, so a caller cannot tell a missing
    // column from an empty one.
    try {
        return GetFieldValue(QStringLiteral("Name")).cStrGetText();
    } catch (const CException&) {
        return QString();
    }
}

QString CDB::GetNameValue()
{
    // Looks the column up first, so a table without "Name" costs no exception; unlike in GetName,
    // a failing read of an existing column still reaches the caller.
    const int iIndex = iGetFieldIndexFromName(QStringLiteral("Name"));
    if (iIndex < 0)
        return QString();
    const COleVariant clValue = GetFieldValue(iIndex);
    return clValue.IsNull() ? QString() : clValue.cStrGetText();
}

int CDB::iGetFieldIndexFromName(const QString& clStrName) const
{
    // Asks for the field information anew on every call, so look the index up once before a loop
    // over records. The primary information is enough, as it includes the name.
    for (int i = 0; i < GetFieldCount(); ++i) {
        CDaoFieldInfo clInfo;
        GetFieldInfo(i, clInfo, AFX_DAO_PRIMARY_INFO);
        if (clInfo.m_strName.compare(clStrName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString CDB::cStrEnumerateIds()
{
    // MoveFirst would raise on an empty set. The "0" also keeps an SQL IN list built from the
    // result valid.
    if (IsEmpty())
        return QStringLiteral("0");
    // A bookmark exists only on a current record. A set that stood before the first or after the
    // last record is therefore left at its end.
    const bool fOnRecord = IsRecord();
    const COleVariant clBookmark = fOnRecord ? GetBookmark() : COleVariant();
    QString clStrIds;
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        if (!clStrIds.isEmpty())
            clStrIds += u',';
        clStrIds += QString::number(GetID());
    }
    if (fOnRecord)
        SetBookmark(clBookmark);
    return clStrIds;
}

QString CDB::toString()
{
    if (!IsOpen() || !IsRecord())
        return QStringLiteral("%1 : ungültig\r\n").arg(GetDefaultSQL());
    // The table name comes in brackets for SQL, and they are dropped for display; the line for an
    // invalid record above keeps them.
    QString clStrTable = GetDefaultSQL();
    clStrTable.remove(u'[').remove(u']');
    const QString clStrName = GetNameValue();
    if (clStrName.isEmpty())
        return QStringLiteral("%1 (ID %2)\r\n").arg(clStrTable, QString::number(GetID()));
    return QStringLiteral("%1 \"%2\" (ID %3)\r\n").arg(clStrTable, clStrName, QString::number(GetID()));
}

QString CDB::toString(long lId)
{
    const QString clStrSql = QStringLiteral("SELECT * FROM %1 WHERE (ID = %2)").arg(GetDefaultSQL(), QString::number(lId));
    // A closed object opens itself for the one record and closes again. An open one must keep its
    // query and position, so a second object of the same class does the reading. An unknown id
    // opens an empty set and gives the "ungültig" line.
    if (!IsOpen()) {
        Open(dbOpenDynaset, clStrSql, dbReadOnly);
        const QString clStrText = toString();
        Close();
        return clStrText;
    }
    std::unique_ptr<CDB> pclOther = GetInstanceFromId(m_eTableId);
    if (!pclOther)
        return QStringLiteral("%1 : ungültig\r\n").arg(GetDefaultSQL());
    pclOther->Open(dbOpenDynaset, clStrSql, dbReadOnly);
    const QString clStrText = pclOther->toString();
    CloseAndDeleteDBObject(pclOther);
    return clStrText;
}

QString CDB::clStrGetTableName(QString* pclStrPlural) const
{
    return clStrGetTableName(m_eTableId, pclStrPlural);
}

QString CDB::clStrGetTableName(En_DbDataType eTableId, QString* pclStrPlural)
{
    const CTableNames* pclNames = pclTableNames(eTableId);
    // Tests the singular because it is never null in the table, even in rows whose enumerator is
    // null. On this early return the plural string keeps its old content; DBD_Document gives
    // "Dokument" and "Dokumente".
    if (!pclNames || !*pclNames->pszSingular)
        return QString();
    if (pclStrPlural)
        *pclStrPlural = QString::fromUtf8(pclNames->pszPlural);
    return QString::fromUtf8(pclNames->pszSingular);
}
