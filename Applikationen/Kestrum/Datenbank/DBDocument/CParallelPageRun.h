// "Alle Dokumente aktualisieren" on several threads. Each worker opens the
// project file on a connection of its own and generates pages with its own
// script host, reading only: the label caches it would write are handed to
// the main thread, which writes them in the run's transaction. A page that
// wants more (a write, a question or report, a data view, a failure) is
// given back and generated again on the main thread, so that it is written
// and reported exactly as in a run on one thread.
#pragma once

#include "Platform/System/CThreadHeapPadding.h"

#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CApplikationInterface;
class CDaoDatabase;
class CGenerationRunFacts;

class CParallelPageRun {
public:
    // Whether a run over that database may go to worker threads: not for a
    // database other threads cannot open beside this one, nor inside an open
    // transaction (its rows are not theirs to see), nor with the object
    // script after every page.
    static bool fMayRun(CDaoDatabase& clDatabase, CApplikationInterface* pclApplicationInterface);
    // How many workers a run over that many documents gets; 0 for one core
    // or too few documents to be worth a thread.
    static int iWorkerCount(qsizetype iDocuments);

    // Starts the workers on the documents of the ids.
    CParallelPageRun(CDaoDatabase& clDatabase, CApplikationInterface* pclApplicationInterface, QList<long> alDocumentIds, int iWorkers);
    // Waits for the workers.
    ~CParallelPageRun();
    CParallelPageRun(const CParallelPageRun&) = delete;
    CParallelPageRun& operator=(const CParallelPageRun&) = delete;

    struct CPageDone {
        long lDocumentId = 0;
        // The label id and the cache text of each label the page evaluated.
        QHash<long, QString> clLabelCaches;
    };
    // Waits for pages that were generated and moves them into the list;
    // false once every worker has ended and nothing is left to take. A
    // document that never comes back here is the main thread's to generate.
    bool fTakeGenerated(std::vector<CPageDone>& aclDone);

    // Writes the label caches of the pages, each reported as a change of its label.
    static void vWriteLabelCaches(CDaoDatabase& clDatabase, CApplikationInterface* pclApplicationInterface,
                                  const std::vector<CPageDone>& aclDone);

private:
    void vWork();
    // The next ids to generate; empty when all are taken.
    QList<long> alClaim();
    void vHandOver(CPageDone&& clDone);

    // Before the workers, which it is for, and gone after them.
    CThreadHeapPadding m_clHeapPadding;
    QString m_clStrDatabase;
    std::unique_ptr<CGenerationRunFacts> m_pclFacts;
    QList<long> m_alDocumentIds;
    std::atomic<qsizetype> m_iNextClaim{0};
    std::mutex m_clLock;
    std::condition_variable m_clSignal;
    std::vector<CPageDone> m_aclDone;
    int m_iWorking = 0;
    std::vector<std::thread> m_aclWorkers;
};
