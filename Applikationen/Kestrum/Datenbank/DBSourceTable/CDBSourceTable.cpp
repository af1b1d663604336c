// The record class of data views: columns and the new project database's
// table with the built-in data view "Dokumente", the sealed connect string,
// paths, opening the data, the table check and the import hooks.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/CSharedValues.h"
#include "Applikationen/Kestrum/Datenbank/DB/ImportReplacement.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ConnectStringPassword.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CJsDataLibrary.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoFieldExchange.h"
#include "Platform/System/CSecretBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

static const CDBRecordClassRegistration<CDBSourceTable> s_clCDBSourceTableRegistration(DBD_SourceTable);

namespace {

constexpr int s_iSourceTableTextWidth = 255;

// A new project database holds the data view over its documents, when the
// data views' table is this class's.
void vAddDocumentsDataView(CDaoDatabase& clDatabase)
{
    std::unique_ptr<CDB> pclViews = CDB::GetInstanceFromId(DBD_SourceTable, &clDatabase, nullptr);
    auto* pclSourceTables = dynamic_cast<CDBSourceTable*>(pclViews.get());
    if (!pclSourceTables)
        return;
    pclSourceTables->vOpen(QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = 0"));
    pclSourceTables->AddNew();
    pclSourceTables->m_clStrName = QString::fromLatin1(CDBSourceTable::s_pszDocumentsView);
    pclSourceTables->m_clStrDatabasePath = QStringLiteral("Kestrum.mdb");
    pclSourceTables->m_clStrQueryTable = QStringLiteral("DOCUMENT");
    pclSourceTables->m_clStrSqlCommand = QStringLiteral("SELECT * FROM [DOCUMENT]");
    pclSourceTables->m_fDBValid = true;
    pclSourceTables->m_fSQLValid = true;
    pclSourceTables->Update();
    pclSourceTables->Close();
}

} // namespace

static const CProjectDatabasePart s_clSourceTableRowsPart(QString(), nullptr, &vAddDocumentsDataView);

CDBSourceTable::CDBSourceTable(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_SourceTable;
    CTableDeclaration::m_clStrTableName = QStringLiteral("SourceTable");
    vAddField(QStringLiteral("Name"), dbText, s_iSourceTableTextWidth, 0);
    vAddField(QStringLiteral("DatabasePath"), dbText, s_iSourceTableTextWidth, 0);
    vAddField(QStringLiteral("TableName"), dbText, s_iSourceTableTextWidth, 0);
    vAddField(QStringLiteral("SqlCommand"), dbText, s_iSourceTableTextWidth, 0);
    vAddField(QStringLiteral("DatabaseOpenParameters"), dbText, s_iSourceTableTextWidth, 0);
    vAddField(QStringLiteral("CustomSqlCommand"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("Exclusive"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("ReadOnly"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("DBValid"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("SQLValid"), dbBoolean, 1, 0);
    m_nFields = 11;
}

CDBSourceTable::~CDBSourceTable() = default;

QString CDBSourceTable::GetDefaultSQL()
{
    return QStringLiteral("[SOURCETABLE]");
}

void CDBSourceTable::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[DatabasePath]", m_clStrDatabasePath);
    DFX_Text(pFX, "[TableName]", m_clStrQueryTable);
    DFX_Text(pFX, "[SqlCommand]", m_clStrSqlCommand);
    DFX_Text(pFX, "[DatabaseOpenParameters]", m_clStrDatabaseOpenParameters);
    DFX_Bool(pFX, "[CustomSqlCommand]", m_fCustomSqlCommand);
    DFX_Bool(pFX, "[Exclusive]", m_fExclusive);
    DFX_Bool(pFX, "[ReadOnly]", m_fReadOnly);
    DFX_Bool(pFX, "[DBValid]", m_fDBValid);
    DFX_Bool(pFX, "[SQLValid]", m_fSQLValid);
}

// ---- The connect string

bool CDBSourceTable::fHoldsPassword(const QString& clStrConnect)
{
    return fConnectStringHoldsPassword(clStrConnect);
}

QString CDBSourceTable::cStrWithoutPassword(const QString& clStrConnect)
{
    return cStrConnectStringMasked(clStrConnect);
}

QString CDBSourceTable::cStrGetDatabaseOpenParameters(QString* pclStrError)
{
    if (!CSecretBox::fIsSealed(m_clStrDatabaseOpenParameters))
        return m_clStrDatabaseOpenParameters;
    QString clStrConnect;
    QString clStrError;
    if (CSecretBox().fOpen(m_clStrDatabaseOpenParameters, clStrConnect, clStrError))
        return clStrConnect;
    const QString clStrMessage =
        QStringLiteral("Die Verbindungsangaben der Datensicht \"%1\" können nicht gelesen werden.\r\n%2").arg(m_clStrName, clStrError);
    if (pclStrError)
        *pclStrError = clStrMessage;
    else
        CKestrumException(clStrMessage).ReportError(MB_OK);
    return QString();
}

namespace {

// The stored form of a connect string: sealed when it holds a password.
QString cStrStoredConnect(const QString& clStrConnect, const QString& clStrDataViewName)
{
    if (!fConnectStringHoldsPassword(clStrConnect) || CSecretBox::fIsSealed(clStrConnect))
        return clStrConnect;
    QString clStrSealed;
    QString clStrError;
    if (!CSecretBox().fSeal(clStrConnect, s_iSourceTableTextWidth, clStrSealed, clStrError))
        THROW_KESTRUM(QStringLiteral("Die Verbindungsangaben der Datensicht \"%1\" können nicht verschlüsselt werden.\r\n%2")
                          .arg(clStrDataViewName, clStrError));
    return clStrSealed;
}

} // namespace

void CDBSourceTable::vSetDatabaseOpenParameters(const QString& clStrConnect)
{
    m_clStrDatabaseOpenParameters = cStrStoredConnect(clStrConnect, m_clStrName);
}

void CDBSourceTable::Update()
{
    // Sealed into a copy first: a failure leaves the edit as it was.
    m_clStrDatabaseOpenParameters = cStrStoredConnect(m_clStrDatabaseOpenParameters, m_clStrName);
    CDB::Update();
}

void CDBSourceTable::GetFieldValue(int nIndex, COleVariant& clValue)
{
    CDB::GetFieldValue(nIndex, clValue);
    if (nIndex == iGetFieldIndexFromName(QStringLiteral("DatabaseOpenParameters")) && !clValue.IsNull())
        clValue = COleVariant(cStrStoredConnect(clValue.cStrGetText(), m_clStrName));
}

void CDBSourceTable::GetFieldValue(const QString& clStrName, COleVariant& clValue)
{
    const int iIndex = iGetFieldIndexFromName(clStrName);
    if (iIndex >= 0)
        GetFieldValue(iIndex, clValue);
    else
        CDB::GetFieldValue(clStrName, clValue);
}

// ---- Paths and addresses

bool CDBSourceTable::fIsRelativePath(const QString& clStrPath)
{
    return !clStrPath.isEmpty() && !clStrPath.contains(u'\\') && !clStrPath.contains(u'/');
}

QString CDBSourceTable::cStrAbsoluteDatabasePath(const QString& clStrPath)
{
    if (!fIsRelativePath(clStrPath))
        return clStrPath;
    return QDir(pcGetKPH()->cStrGetDatabaseDirectory()).filePath(clStrPath);
}

bool CDBSourceTable::fIsAbsoluteUrl(const QString& clStrText)
{
    return clStrText.isEmpty() || clStrText.contains(QStringLiteral("://"))
           || clStrText.left(7).compare(QStringLiteral("mailto:"), Qt::CaseInsensitive) == 0;
}

// Also when the path names the project's own file in another way: a second
// connection to it would wait for the project's own write transaction, and
// the project's secrets would not be kept back from it.
bool CDBSourceTable::fIsOnProjectDatabase() const
{
    if (m_clStrDatabasePath.compare(QStringLiteral("kestrum.mdb"), Qt::CaseInsensitive) == 0)
        return true;
    if (!m_clStrDatabaseOpenParameters.isEmpty() || m_clStrDatabasePath.isEmpty() || !m_pDatabase || !m_pDatabase->IsOpen())
        return false;
    const QString clStrProject = QFileInfo(m_pDatabase->GetName()).canonicalFilePath();
    return !clStrProject.isEmpty() && QFileInfo(cStrAbsoluteDatabasePath(m_clStrDatabasePath)).canonicalFilePath() == clStrProject;
}

bool CDBSourceTable::fIsDocumentsView() const
{
    return IsRecord() && m_clStrName == QLatin1String(s_pszDocumentsView);
}

int CDBSourceTable::iGetKestrumTypeFromDaoType(int iDaoType)
{
    switch (iDaoType) {
    case dbBoolean:
    case dbByte:
    case dbDate:
    case dbText:
    case dbMemo: return FVT_Text;
    case dbInteger:
    case dbLong:
    case dbSingle:
    case dbDouble: return FVT_Number;
    case dbCurrency: return FVT_Amount;
    default: return 0;
    }
}

QString CDBSourceTable::GetJsLibFileName(long lId, long lPosition)
{
    return CJsDataLibrary::GetJsLibFileName(lId, lPosition);
}

// ---- Deleting

void CDBSourceTable::Delete()
{
    const long lId = m_lID;
    // The record first: when it cannot go, its files stay with it.
    CDB::Delete();
    vDeleteDataFiles(QStringLiteral("qkDB%1_*").arg(lId));
}

void CDBSourceTable::vDeleteDataFiles(const QString& clStrPattern)
{
    const QDir clFolder(pcGetKPH()->cStrGetSdbDirectory());
    for (const QString& clStrName : clFolder.entryList({clStrPattern}, QDir::Files)) {
        if (!QFile::remove(clFolder.filePath(clStrName)))
            CKestrumException(QStringLiteral("Die Datei \"%1\" konnte nicht gelöscht werden.").arg(clFolder.filePath(clStrName)))
                .ReportError(MB_OK);
    }
}

// ---- Opening the data

void CDBSourceTable::InitializeDataView(CDataView& clView, int iOptions)
{
    clView.OpenDataView(this, iOptions);
}

void CDBSourceTable::InitializeDataView(CDataView& clView, long lId, int iOptions)
{
    CDBSourceTable clRow(m_pDatabase);
    clRow.vInit(m_pDatabase, m_pclApplicationInterface);
    clRow.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE (ID = %1)").arg(lId));
    if (!clRow.IsRecord())
        THROW_KESTRUM(QStringLiteral("CDBSourceTable::getDataView(long,int): Kann Datensichteintrag #%1 nicht öffnen").arg(lId));
    clRow.InitializeDataView(clView, iOptions);
}

// ---- Duplicating

long CDBSourceTable::lDuplicate(const QString& clStrNewName)
{
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    CDBSourceTable clCopy(m_pDatabase);
    clCopy.vInit(m_pDatabase, m_pclApplicationInterface);
    clCopy.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID = 0"));
    clCopy.AddNew();
    clCopy.m_clStrName = clStrNewName;
    clCopy.m_clStrDatabasePath = m_clStrDatabasePath;
    clCopy.m_clStrQueryTable = m_clStrQueryTable;
    clCopy.m_clStrSqlCommand = m_clStrSqlCommand;
    clCopy.m_clStrDatabaseOpenParameters = m_clStrDatabaseOpenParameters;
    clCopy.m_fCustomSqlCommand = m_fCustomSqlCommand;
    clCopy.m_fExclusive = m_fExclusive;
    clCopy.m_fReadOnly = m_fReadOnly;
    clCopy.m_fDBValid = m_fDBValid;
    clCopy.m_fSQLValid = m_fSQLValid;
    clCopy.Update();
    clCopy.SetBookmark(clCopy.GetLastModifiedBookmark());
    const long lNewId = clCopy.m_lID;
    clCopy.Close();

    CDBFieldBinding clSource(m_pDatabase);
    clSource.vInit(m_pDatabase, m_pclApplicationInterface);
    clSource.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT * FROM %1 WHERE SourceTableId=%2 ORDER BY Position").arg(clSource.GetDefaultSQL(), QString::number(m_lID)),
                  dbReadOnly);
    CDBFieldBinding clTarget(m_pDatabase);
    clTarget.vInit(m_pDatabase, m_pclApplicationInterface);
    clTarget.vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID = 0").arg(clTarget.GetDefaultSQL()));
    for (; !clSource.IsEOF(); clSource.MoveNext()) {
        clTarget.AddNew();
        clTarget.m_lType = clSource.m_lType;
        clTarget.m_clStrFieldName = clSource.m_clStrFieldName;
        clTarget.m_clStrName = clSource.m_clStrName;
        clTarget.m_clStrRemark = clSource.m_clStrRemark;
        clTarget.m_lSourceTableId = lNewId;
        clTarget.m_lBlockSize = clSource.m_lBlockSize;
        clTarget.m_lFieldType = clSource.m_lFieldType;
        clTarget.m_lFilterType = clSource.m_lFilterType;
        clTarget.m_lPosition = clSource.m_lPosition;
        clTarget.Update();
    }
    clSource.Close();
    clTarget.Close();
    clTransaction.vCommit();
    return lNewId;
}

// ---- Texts, check and import

QString CDBSourceTable::toString()
{
    if (!IsRecord())
        return QStringLiteral("Datensicht \"???\" (ungültig)\r\n");
    return QStringLiteral("Datensicht \"%1\" (ID %2 / Datenbank \"%3\" / Sql-Kommando \"%4\")\r\n")
        .arg(m_clStrName, QString::number(m_lID), m_clStrDatabasePath, m_clStrSqlCommand);
}

bool CDBSourceTable::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    const CSharedValues clNames(m_pDatabase, GetDefaultSQL(), QStringLiteral("Name"));
    return fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDatabasePath, "Der DatenbankPfad");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrQueryTable, "Der TabellenName");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrSqlCommand, "Das SQL-Kommando");
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrDatabaseOpenParameters, "Die DatenbankParameter");
        if (!clNames.fMayClash(m_lID, 0, m_clStrName))
            return;
        const QByteArray baCondition = QStringLiteral("ID <> %1").arg(m_lID).toUtf8();
        EnsureFieldIsUnique(pclProtocol, fSimulate, fConsistent, m_clStrName, "Name", baCondition.constData(), "Der Name");
    });
}

QString CDBSourceTable::cStrGetConflictCriteria()
{
    // A column without a value and one with the empty text say the same (a
    // comparison with Null alone would never hold). The built-in view of the
    // documents is the same in every project, whatever an archive says of it.
    const auto clStrSame = [](const char* pszColumn) {
        return QStringLiteral("((%1 = [%1]) OR (Nz(%1) = \"\" AND Nz([%1]) = \"\"))").arg(QLatin1String(pszColumn));
    };
    return QStringLiteral("((%1 AND %2 AND %3) OR (Name = \"%4\" AND [Name] = \"%4\")) AND (ID <> [ID])")
        .arg(clStrSame("DatabasePath"), clStrSame("SqlCommand"), clStrSame("DatabaseOpenParameters"), QLatin1String(s_pszDocumentsView));
}

void CDBSourceTable::vDecideAbout(CDB* pclExisting)
{
    vReplaceImportedByExisting(*this, *pclExisting,
                               QStringLiteral("Die importierte %1wird durch die %2ersetzt, da sie sich auf dieselben Daten bezieht.\r\n\r\n"));
}

void CDBSourceTable::vModifyImportedRecordsAfterInsert(CQKArchive&) {}
