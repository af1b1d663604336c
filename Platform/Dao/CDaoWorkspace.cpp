// Workspaces: the databases they hold and their transactions.
#include "Platform/Dao/CDaoWorkspace.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoEngine.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/DaoFileMaintenance.h"

#include <algorithm>

CDaoWorkspace::~CDaoWorkspace()
{
    try {
        Close();
    } catch (const CException&) {
        // A workspace that goes away cannot report; its databases are closed regardless.
    }
}

void CDaoWorkspace::Create(const QString& clStrName, const QString& clStrUserName, const QString&)
{
    m_strName = clStrName;
    m_strUserName = clStrUserName;
    m_fOpen = true;
}

void CDaoWorkspace::Open(const QString& clStrName)
{
    if (!clStrName.isEmpty())
        m_strName = clStrName;
    m_fOpen = true;
}

void CDaoWorkspace::Close()
{
    while (m_iDepth > 0)
        Rollback();
    const std::vector<CDaoDatabase*> clDatabases = m_clDatabases;
    for (CDaoDatabase* pclDatabase : clDatabases)
        pclDatabase->Close();
    m_clDatabases.clear();
    m_fOpen = false;
}

std::vector<CDaoEngine*> CDaoWorkspace::clTransacting() const
{
    std::vector<CDaoEngine*> clEngines;
    for (const CDaoDatabase* pclDatabase : m_clDatabases) {
        CDaoEngine* pclEngine = pclDatabase->pclEngine();
        if (pclEngine->fCanTransact() && std::find(clEngines.begin(), clEngines.end(), pclEngine) == clEngines.end())
            clEngines.push_back(pclEngine);
    }
    return clEngines;
}

void CDaoWorkspace::BeginTrans()
{
    const std::vector<CDaoEngine*> clEngines = clTransacting();
    size_t iBegun = 0;
    try {
        for (; iBegun < clEngines.size(); ++iBegun)
            clEngines[iBegun]->vBegin();
    } catch (const CException&) {
        for (size_t i = 0; i < iBegun; ++i)
            clEngines[i]->vRollback();
        throw;
    }
    ++m_iDepth;
}

void CDaoWorkspace::CommitTrans()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    for (CDaoEngine* pclEngine : clTransacting())
        pclEngine->vCommit();
    --m_iDepth;
}

void CDaoWorkspace::Rollback()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    // Every database rolls back, even when one of them fails; the first failure is reported.
    std::unique_ptr<CException> pclFirstError;
    for (CDaoEngine* pclEngine : clTransacting()) {
        try {
            pclEngine->vRollback();
        } catch (const CException& e) {
            if (!pclFirstError)
                pclFirstError = e.pclClone();
        }
    }
    --m_iDepth;
    if (pclFirstError)
        pclFirstError->vThrow();
}

void CDaoWorkspace::vAddDatabase(CDaoDatabase* pclDatabase)
{
    CDaoEngine* pclEngine = pclDatabase->pclEngine();
    // A connection it shares with another database of the workspace is in the transaction already.
    const bool fInTransaction = std::any_of(m_clDatabases.begin(), m_clDatabases.end(),
                                            [pclEngine](const CDaoDatabase* pclOther) { return pclOther->pclEngine() == pclEngine; });
    if (m_iDepth > 0 && pclEngine->fCanTransact() && !fInTransaction)
        for (int i = 0; i < m_iDepth; ++i)
            pclEngine->vBegin();
    m_clDatabases.push_back(pclDatabase);
}

void CDaoWorkspace::vRemoveDatabase(CDaoDatabase* pclDatabase)
{
    m_clDatabases.erase(std::remove(m_clDatabases.begin(), m_clDatabases.end(), pclDatabase), m_clDatabases.end());
}

const CDaoDatabase* CDaoWorkspace::pclDatabaseSharingConnectionOn(const FileEntries::SFileIdentity& clFile) const
{
    for (const CDaoDatabase* pclDatabase : m_clDatabases)
        if (pclDatabase->fSharesConnectionOn(clFile))
            return pclDatabase;
    return nullptr;
}

CDaoWorkspace* CDaoWorkspace::pclGetDefault()
{
    static CDaoWorkspace s_clDefault;
    return &s_clDefault;
}

void CDaoWorkspace::RepairDatabase(const QString& clStrName)
{
    DaoFileMaintenance::vRepair(clStrName);
}

void CDaoWorkspace::CompactDatabase(const QString& clStrSource, const QString& clStrDestination, const QString&, int)
{
    DaoFileMaintenance::vCompact(clStrSource, clStrDestination);
}
