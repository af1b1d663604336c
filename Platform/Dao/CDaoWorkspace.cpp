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

void CDaoWorkspace::BeginTrans()
{
    size_t iBegun = 0;
    try {
        for (; iBegun < m_clDatabases.size(); ++iBegun)
            if (m_clDatabases[iBegun]->pclEngine()->fCanTransact())
                m_clDatabases[iBegun]->pclEngine()->vBegin();
    } catch (const CException&) {
        for (size_t i = 0; i < iBegun; ++i)
            if (m_clDatabases[i]->pclEngine()->fCanTransact())
                m_clDatabases[i]->pclEngine()->vRollback();
        throw;
    }
    ++m_iDepth;
}

void CDaoWorkspace::CommitTrans()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    for (CDaoDatabase* pclDatabase : m_clDatabases)
        if (pclDatabase->pclEngine()->fCanTransact())
            pclDatabase->pclEngine()->vCommit();
    --m_iDepth;
}

void CDaoWorkspace::Rollback()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    // Every database rolls back, even when one of them fails; the first failure is reported.
    std::unique_ptr<CException> pclFirstError;
    for (CDaoDatabase* pclDatabase : m_clDatabases) {
        try {
            if (pclDatabase->pclEngine()->fCanTransact())
                pclDatabase->pclEngine()->vRollback();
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
    if (pclDatabase->pclEngine()->fCanTransact())
        for (int i = 0; i < m_iDepth; ++i)
            pclDatabase->pclEngine()->vBegin();
    m_clDatabases.push_back(pclDatabase);
}

void CDaoWorkspace::vRemoveDatabase(CDaoDatabase* pclDatabase)
{
    m_clDatabases.erase(std::remove(m_clDatabases.begin(), m_clDatabases.end(), pclDatabase), m_clDatabases.end());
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
