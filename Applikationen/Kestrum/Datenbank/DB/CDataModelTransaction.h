// A workspace transaction around a multi-record change of the data model:
// all records or none. While the outermost one is open, g_bTransactionOpen
// is set, so that code that would deliver change notifications holds back.
// A rollback also takes back the change reports queued since the start, so
// the navigation never hears of records that are still there.
#pragma once

#include <QList>

class CApplikationInterface;
class CDaoDatabase;
class CDaoWorkspace;

// True while a workspace transaction of the data model is open.
extern bool g_bTransactionOpen;

// Delivers the queued changes unless a data-model transaction is open or a
// batch update runs (BatchUpdate.h); the one way code of the data model sends them.
void vSendChangesUnlessInTransaction(CApplikationInterface* pclApplicationInterface);

class CDataModelTransaction {
public:
    // Begins a transaction on the database's workspace (nested into one that
    // is open). A database without a workspace or transactions runs without.
    CDataModelTransaction(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    CDataModelTransaction(const CDataModelTransaction&) = delete;
    CDataModelTransaction& operator=(const CDataModelTransaction&) = delete;
    // Rolls back unless committed.
    ~CDataModelTransaction();

    void vCommit();

private:
    void vEnd();

    CDaoWorkspace* m_pclWorkspace = nullptr;
    CApplikationInterface* m_pclApplicationInterface;
    bool m_fPreviousFlag;
    bool m_fOpen = true;
    // The change queue at the start.
    QList<long> m_clAryKind;
    QList<long> m_clAryTable;
    QList<long> m_clAryId;
};
