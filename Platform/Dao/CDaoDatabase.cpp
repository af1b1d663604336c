// Opening databases: SQLite files or ODBC sources, chosen by the connect text.
#include "Platform/Dao/CDaoDatabase.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/COdbcEngine.h"
#include "Platform/Dao/CSqliteEngine.h"

#include <algorithm>

namespace {

bool fIsOdbcConnect(const QString& clStrConnect)
{
    return clStrConnect.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0 ||
           clStrConnect.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive);
}

template <typename T>
void vErase(std::vector<T*>& clList, T* pclItem)
{
    clList.erase(std::remove(clList.begin(), clList.end(), pclItem), clList.end());
}

} // namespace

CDaoDatabase::CDaoDatabase(CDaoWorkspace* pWorkspace) : m_pWorkspace(pWorkspace ? pWorkspace : CDaoWorkspace::pclGetDefault())
{
}

CDaoDatabase::~CDaoDatabase()
{
    try {
        Close();
    } catch (const CException&) {
        // Closing in a destructor cannot report; the connection is released regardless.
    }
}

void CDaoDatabase::Create(const QString& clStrName, const QString&, int)
{
    vCreateFile(clStrName, false);
}

void CDaoDatabase::vCreateForBuilding(const QString& clStrName)
{
    vCreateFile(clStrName, true);
}

void CDaoDatabase::vCreateFile(const QString& clStrName, bool fForBuilding)
{
    if (IsOpen())
        Close();
    const QString clStrFile = QString(clStrName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_pclEngine = std::make_unique<CSqliteEngine>(clStrFile, fForBuilding ? CSqliteConnection::Mode::Build : CSqliteConnection::Mode::Create);
    // A file being built is nobody else's until it takes its place.
    m_clSharedFile = fForBuilding ? FileEntries::SFileIdentity() : FileEntries::clIdentityOf(clStrFile);
    m_strName = clStrName;
    m_strConnect.clear();
    vJoinWorkspace();
}

void CDaoDatabase::Open(const QString& clStrName, bool bExclusive, bool bReadOnly, const QString& clStrConnect)
{
    if (IsOpen())
        Close();
    const QString clStrTrimmed = clStrConnect.trimmed();
    if (fIsOdbcConnect(clStrTrimmed)) {
        m_pclEngine = std::make_unique<COdbcEngine>(clStrTrimmed, bReadOnly);
    } else if (!clStrTrimmed.isEmpty() && !clStrTrimmed.startsWith(QLatin1Char(';'))) {
        // dBASE, Excel, Text and the other file formats of the Jet drivers.
        vThrowDao(3170, clStrTrimmed.section(QLatin1Char(';'), 0, 0));
    } else {
        vOpenFile(clStrName, bExclusive, bReadOnly);
    }
    m_strName = clStrName;
    m_strConnect = clStrConnect;
    vJoinWorkspace();
}

void CDaoDatabase::vOpenFile(const QString& clStrPath, bool bExclusive, bool bReadOnly)
{
    const QString clStrFile = QString(clStrPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const CSqliteConnection::Mode eMode =
        bReadOnly ? CSqliteConnection::Mode::ReadOnly : (bExclusive ? CSqliteConnection::Mode::Exclusive : CSqliteConnection::Mode::Shared);
    m_fSharedFile = false;
    if (eMode == CSqliteConnection::Mode::Shared && fShareConnection(clStrFile)) {
        m_fSharedFile = true;
        return;
    }
    try {
        m_pclEngine = std::make_unique<CSqliteEngine>(clStrFile, eMode);
        m_fSharedFile = eMode == CSqliteConnection::Mode::Shared;
        if (m_fSharedFile)
            m_clSharedFile = FileEntries::clIdentityOf(clStrFile);
    } catch (const CDaoException& e) {
        // A Jet file opens read-only through the ODBC driver for it.
        if (e.lGetErrorCode() != 3343 || !COdbcEngine::fIsJetFile(clStrFile))
            throw;
        m_pclEngine = COdbcEngine::pclOpenJetFile(clStrFile);
    }
}

bool CDaoDatabase::fShareConnection(const QString& clStrFile)
{
    const FileEntries::SFileIdentity clFile = FileEntries::clIdentityOf(clStrFile);
    const CDaoDatabase* pclOther = m_pWorkspace->pclDatabaseSharingConnectionOn(clFile);
    if (!pclOther)
        return false;
    m_pclEngine = pclOther->m_pclEngine;
    m_clSharedFile = clFile;
    return true;
}

void CDaoDatabase::vJoinWorkspace()
{
    try {
        m_pWorkspace->vAddDatabase(this);
    } catch (const CException&) {
        m_pclEngine.reset();
        m_clSharedFile = {};
        throw;
    }
}

void CDaoDatabase::Close()
{
    if (!IsOpen())
        return;
    const std::vector<CDaoRecordset*> clRecordsets = m_clRecordsets;
    for (CDaoRecordset* pclRecordset : clRecordsets)
        pclRecordset->Close();
    const std::vector<CDaoTableDef*> clTableDefs = m_clTableDefs;
    for (CDaoTableDef* pclTableDef : clTableDefs)
        pclTableDef->Close();
    m_pWorkspace->vRemoveDatabase(this);
    // The connection stays for the other databases of the workspace on the file.
    m_pclEngine.reset();
    m_clSharedFile = {};
}

bool CDaoDatabase::CanUpdate() const
{
    return m_pclEngine && m_pclEngine->fCanUpdate();
}

bool CDaoDatabase::CanTransact() const
{
    return m_pclEngine && m_pclEngine->fCanTransact();
}

CDaoEngine* CDaoDatabase::pclEngine() const
{
    if (!m_pclEngine)
        vThrowDao(3420);
    return m_pclEngine.get();
}

namespace {

// The values as cells: a column without a type takes each value as its variant type has it.
CDaoWriteSet clValueCells(const std::vector<COleVariant>& clValues)
{
    const CDaoColumn clAnyType;
    CDaoWriteSet clCells;
    for (size_t i = 0; i < clValues.size(); ++i)
        clCells.vSet(static_cast<int>(i), clAnyType, clValues[i]);
    return clCells;
}

} // namespace

void CDaoDatabase::Execute(const QString& clStrSql, int nOptions)
{
    Execute(clStrSql, {}, nOptions);
}

void CDaoDatabase::Execute(const QString& clStrSql, const std::vector<COleVariant>& clValues, int nOptions)
{
    m_lRecordsAffected = 0;
    m_lRecordsAffected = pclEngine()->lExecute(clStrSql, clValueCells(clValues), nOptions);
}

bool CDaoDatabase::fHasRows(const QString& clStrJetSelect, const std::vector<COleVariant>& clValues)
{
    return pclEngine()->fHasRows(clStrJetSelect, clValueCells(clValues));
}

short CDaoDatabase::GetTableDefCount()
{
    return static_cast<short>(pclEngine()->clTableNames().size());
}

void CDaoDatabase::GetTableDefInfo(int nIndex, CDaoTableDefInfo& clInfo, unsigned long dwInfoOptions)
{
    const QStringList clNames = pclEngine()->clTableNames();
    if (nIndex < 0 || nIndex >= clNames.size())
        vThrowDao(3265, QString::number(nIndex));
    GetTableDefInfo(clNames[nIndex], clInfo, dwInfoOptions);
}

void CDaoDatabase::GetTableDefInfo(const QString& clStrName, CDaoTableDefInfo& clInfo, unsigned long dwInfoOptions)
{
    if (!pclEngine()->fTableInfo(clStrName, clInfo, dwInfoOptions >= AFX_DAO_SECONDARY_INFO))
        vThrowDao(3265, clStrName);
}

void CDaoDatabase::DeleteTableDef(const QString& clStrName)
{
    pclEngine()->vDropTable(clStrName);
}

void CDaoDatabase::vAddRecordset(CDaoRecordset* pclRecordset)
{
    m_clRecordsets.push_back(pclRecordset);
}

void CDaoDatabase::vRemoveRecordset(CDaoRecordset* pclRecordset)
{
    vErase(m_clRecordsets, pclRecordset);
}

void CDaoDatabase::vAddTableDef(CDaoTableDef* pclTableDef)
{
    m_clTableDefs.push_back(pclTableDef);
}

void CDaoDatabase::vRemoveTableDef(CDaoTableDef* pclTableDef)
{
    vErase(m_clTableDefs, pclTableDef);
}
