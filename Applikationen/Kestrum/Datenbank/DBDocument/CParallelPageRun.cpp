#include "Applikationen/Kestrum/Datenbank/DBDocument/CParallelPageRun.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CGenerationWorkerInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageGenerationCache.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageScripting.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoReadSnapshot.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CWorkerThreadScope.h"

#include <QStringList>
#include <QThread>

#include <algorithm>
#include <system_error>

namespace {

// Below this a thread costs more than it brings; a worker takes its
// documents in runs of this many, one query each.
constexpr qsizetype s_iDocumentsPerClaim = 8;
constexpr qsizetype s_iMinimumDocuments = 2 * s_iDocumentsPerClaim;
constexpr int s_iMostWorkers = 8;
// Room each worker's heap starts with: more than a worker's pages need.
constexpr std::size_t s_uWorkerHeapPadding = 16 * 1024 * 1024;

// The worker's script host goes while the database and the documents its
// objects point to are still there, also when the worker ends by an error.
class CWorkerScriptingEnd {
public:
    CWorkerScriptingEnd() = default;
    ~CWorkerScriptingEnd()
    {
        try {
            CPageScripting::vShutdown();
        } catch (...) {
            // The host has gone all the same.
        }
    }
    CWorkerScriptingEnd(const CWorkerScriptingEnd&) = delete;
    CWorkerScriptingEnd& operator=(const CWorkerScriptingEnd&) = delete;
};

QString cStrIdList(const QList<long>& alIds)
{
    QStringList clStrAryIds;
    clStrAryIds.reserve(alIds.size());
    for (long lId : alIds)
        clStrAryIds.append(QString::number(lId));
    return clStrAryIds.join(u',');
}

} // namespace

bool CParallelPageRun::fMayRun(CDaoDatabase& clDatabase, CApplikationInterface* pclApplicationInterface)
{
    if (!clDatabase.fIsSharedFile() || !clDatabase.m_pWorkspace || clDatabase.m_pWorkspace->iGetTransactionDepth() != 0)
        return false;
    return !pclApplicationInterface || !pclApplicationInterface->m_pclSettings
           || pclApplicationInterface->m_pclSettings->dwGetDWord(DBSetting::PostScriptValid) == 0;
}

int CParallelPageRun::iWorkerCount(qsizetype iDocuments)
{
    if (iDocuments < s_iMinimumDocuments)
        return 0;
    const int iWorkers = int(std::min<qsizetype>({QThread::idealThreadCount(), s_iMostWorkers, iDocuments / s_iDocumentsPerClaim}));
    return iWorkers >= 2 ? iWorkers : 0;
}

CParallelPageRun::CParallelPageRun(CDaoDatabase& clDatabase, CApplikationInterface* pclApplicationInterface, QList<long> alDocumentIds,
                                   int iWorkers)
    : m_clHeapPadding(s_uWorkerHeapPadding),
      m_clStrDatabase(clDatabase.GetName()),
      m_pclFacts(std::make_unique<CGenerationRunFacts>(pclApplicationInterface)),
      m_alDocumentIds(std::move(alDocumentIds))
{
    m_aclWorkers.reserve(size_t(iWorkers));
    for (int i = 0; i < iWorkers; ++i) {
        {
            const std::lock_guard<std::mutex> clGuard(m_clLock);
            ++m_iWorking;
        }
        try {
            m_aclWorkers.emplace_back([this] { vWork(); });
        } catch (const std::system_error&) {
            // No more threads: the ones there are do the work, or this thread does.
            const std::lock_guard<std::mutex> clGuard(m_clLock);
            --m_iWorking;
            break;
        }
    }
}

CParallelPageRun::~CParallelPageRun()
{
    // Nothing more is claimed; the pages under way are finished.
    m_iNextClaim = m_alDocumentIds.size();
    for (std::thread& clWorker : m_aclWorkers)
        clWorker.join();
}

bool CParallelPageRun::fTakeGenerated(std::vector<CPageDone>& aclDone)
{
    aclDone.clear();
    std::unique_lock<std::mutex> clGuard(m_clLock);
    m_clSignal.wait(clGuard, [this] { return !m_aclDone.empty() || m_iWorking == 0; });
    aclDone.swap(m_aclDone);
    return !aclDone.empty();
}

QList<long> CParallelPageRun::alClaim()
{
    const qsizetype iFirst = m_iNextClaim.fetch_add(s_iDocumentsPerClaim);
    if (iFirst >= m_alDocumentIds.size())
        return {};
    return m_alDocumentIds.mid(iFirst, s_iDocumentsPerClaim);
}

void CParallelPageRun::vHandOver(CPageDone&& clDone)
{
    {
        const std::lock_guard<std::mutex> clGuard(m_clLock);
        m_aclDone.push_back(std::move(clDone));
    }
    m_clSignal.notify_one();
}

void CParallelPageRun::vWork()
{
    // Whatever goes wrong here only leaves pages to the main thread.
    try {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(m_clStrDatabase);
        CGenerationWorkerInterface clInterface(*m_pclFacts);
        {
            // The worker sees the database as it was committed when it began.
            const CDaoReadSnapshot clSnapshot(clDatabase);
            const CWorkerThreadScope clScope;
            CPageGenerationCache clCache(&clDatabase, &clInterface);
            const CWorkerScriptingEnd clScriptingEnd;
            for (QList<long> alIds = alClaim(); !alIds.isEmpty(); alIds = alClaim()) {
                CDBDocument clDocuments(&clDatabase);
                clDocuments.vInit(&clDatabase, &clInterface);
                clDocuments.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE ID IN (%2)").arg(clDocuments.GetDefaultSQL(), cStrIdList(alIds)),
                                 dbReadOnly);
                for (; !clDocuments.IsEOF(); clDocuments.MoveNext()) {
                    CPageDone clDone;
                    clDone.lDocumentId = clDocuments.m_lID;
                    if (clDocuments.fGenerateOnWorker(clCache, clDone.clLabelCaches))
                        vHandOver(std::move(clDone));
                }
            }
        }
        clDatabase.Close();
    } catch (...) {
    }
    {
        const std::lock_guard<std::mutex> clGuard(m_clLock);
        --m_iWorking;
    }
    m_clSignal.notify_all();
}

void CParallelPageRun::vWriteLabelCaches(CDaoDatabase& clDatabase, CApplikationInterface* pclApplicationInterface,
                                         const std::vector<CPageDone>& aclDone)
{
    // One statement for every label, its values bound: as the label's record
    // would write its cache, and reported as its change, without reading it.
    const QString clStrUpdate = QStringLiteral("UPDATE [VARIABLE] SET [ValidCache] = True, [Cache] = ? WHERE ID = ?");
    for (const CPageDone& clDone : aclDone)
        for (auto it = clDone.clLabelCaches.constBegin(); it != clDone.clLabelCaches.constEnd(); ++it) {
            clDatabase.Execute(clStrUpdate, {COleVariant(it.value()), COleVariant(it.key())});
            if (pclApplicationInterface && clDatabase.GetRecordsAffected() > 0)
                pclApplicationInterface->vNotifyChange(DBD_Variable, it.key(), KoC_Modified);
        }
}
