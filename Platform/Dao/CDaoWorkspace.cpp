// Workspaces: the databases they hold and their transactions.
#include "Platform/Dao/CDaoWorkspace.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoEngine.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/DaoFileMaintenance.h"

#include <QFileInfo>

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

bool CDaoWorkspace::fFileTakenBy(const CDaoDatabase* pclDatabase) const
{
    if (!pclDatabase->GetConnect().isEmpty())
        return false;
    const QString clStrFile = QFileInfo(pclDatabase->GetName()).canonicalFilePath();
    if (clStrFile.isEmpty())
        return false;
    for (const CDaoDatabase* pclOther : clTransacting())
        if (pclOther != pclDatabase && pclOther->GetConnect().isEmpty()
            && QFileInfo(pclOther->GetName()).canonicalFilePath() == clStrFile)
            return true;
    return false;
}

std::vector<CDaoDatabase*> CDaoWorkspace::clTransacting() const
{
    std::vector<CDaoDatabase*> clDatabases;
    for (CDaoDatabase* pclDatabase : m_clDatabases)
        if (pclDatabase->pclEngine()->fCanTransact()
            && std::find(m_clSharing.begin(), m_clSharing.end(), pclDatabase) == m_clSharing.end())
            clDatabases.push_back(pclDatabase);
    return clDatabases;
}

void CDaoWorkspace::BeginTrans()
{
    if (m_iDepth == 0) {
        m_clSharing.clear();
        // The first database opened on a file carries its transaction: from the
        // last one back, each defers to one opened before it.
        for (auto it = m_clDatabases.rbegin(); it != m_clDatabases.rend(); ++it)
            if ((*it)->pclEngine()->fCanTransact() && fFileTakenBy(*it))
                m_clSharing.push_back(*it);
    }
    const std::vector<CDaoDatabase*> clDatabases = clTransacting();
    size_t iBegun = 0;
    try {
        for (; iBegun < clDatabases.size(); ++iBegun)
            clDatabases[iBegun]->pclEngine()->vBegin();
    } catch (const CException&) {
        for (size_t i = 0; i < iBegun; ++i)
            clDatabases[i]->pclEngine()->vRollback();
        if (m_iDepth == 0)
            m_clSharing.clear();
        throw;
    }
    ++m_iDepth;
}

void CDaoWorkspace::CommitTrans()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    for (CDaoDatabase* pclDatabase : clTransacting())
        pclDatabase->pclEngine()->vCommit();
    if (--m_iDepth == 0)
        m_clSharing.clear();
}

void CDaoWorkspace::Rollback()
{
    if (m_iDepth == 0)
        vThrowDao(3034);
    // Every database rolls back, even when one of them fails; the first failure is reported.
    std::unique_ptr<CException> pclFirstError;
    for (CDaoDatabase* pclDatabase : clTransacting()) {
        try {
            pclDatabase->pclEngine()->vRollback();
        } catch (const CException& e) {
            if (!pclFirstError)
                pclFirstError = e.pclClone();
        }
    }
    if (--m_iDepth == 0)
        m_clSharing.clear();
    if (pclFirstError)
        pclFirstError->vThrow();
}

void CDaoWorkspace::vAddDatabase(CDaoDatabase* pclDatabase)
{
    if (m_iDepth > 0 && pclDatabase->pclEngine()->fCanTransact()) {
        if (fFileTakenBy(pclDatabase))
            m_clSharing.push_back(pclDatabase);
        else
            for (int i = 0; i < m_iDepth; ++i)
                pclDatabase->pclEngine()->vBegin();
    }
    m_clDatabases.push_back(pclDatabase);
}

void CDaoWorkspace::vRemoveDatabase(CDaoDatabase* pclDatabase)
{
    m_clDatabases.erase(std::remove(m_clDatabases.begin(), m_clDatabases.end(), pclDatabase), m_clDatabases.end());
    m_clSharing.erase(std::remove(m_clSharing.begin(), m_clSharing.end(), pclDatabase), m_clSharing.end());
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
