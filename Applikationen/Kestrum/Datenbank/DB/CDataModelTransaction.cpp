/*
 * Couples the database transaction with the queue of change reports. The constructor copies the
 * queue and raises the flag; vCommit keeps both the records and the queued reports, while the
 * destructor of an uncommitted object undoes both. Committing sends nothing itself: delivery is
 * left to a later vSendChangesUnlessInTransaction.
 */
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/BatchUpdate.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CException.h"

bool g_bTransactionOpen = false;

void vSendChangesUnlessInTransaction(CApplikationInterface* pclApplicationInterface)
{
    // Inside a batch update (a new document regenerating what it invalidated)
    // the listeners would see the operation half done: the batch's owner
    // delivers once it is complete.
    if (pclApplicationInterface && !g_bTransactionOpen && !g_fBatchUpdate)
        pclApplicationInterface->vSendChanges();
}

CDataModelTransaction::CDataModelTransaction(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
    : m_pclApplicationInterface(pclApplicationInterface), m_fPreviousFlag(g_bTransactionOpen)
{
    if (m_pclApplicationInterface) {
        m_clAryKind = m_pclApplicationInterface->m_clAryChangeKind;
        m_clAryTable = m_pclApplicationInterface->m_clAryChangeTable;
        m_clAryId = m_pclApplicationInterface->m_clAryChangeId;
    }
    if (pclDatabase && pclDatabase->m_pWorkspace && pclDatabase->CanTransact()) {
        pclDatabase->m_pWorkspace->BeginTrans();
        m_pclWorkspace = pclDatabase->m_pWorkspace;
    }
    g_bTransactionOpen = true;
}

CDataModelTransaction::~CDataModelTransaction()
{
    // After vCommit the object is closed, and the destructor has nothing left to undo.
    if (!m_fOpen)
        return;
    if (m_pclWorkspace) {
        try {
            m_pclWorkspace->Rollback();
        } catch (const CException&) {
            // The error that ends the operation is the one its caller reports.
        }
    }
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vRestoreChanges(m_clAryKind, m_clAryTable, m_clAryId);
    vEnd();
}

void CDataModelTransaction::vCommit()
{
    // If CommitTrans throws, vEnd is not reached, m_fOpen stays true and the destructor still
    // rolls back.
    if (m_pclWorkspace)
        m_pclWorkspace->CommitTrans();
    vEnd();
}

void CDataModelTransaction::vEnd()
{
    m_pclWorkspace = nullptr;
    m_fOpen = false;
    // Restoring the earlier value instead of false keeps the flag set when a nested transaction
    // ends inside an outer one.
    g_bTransactionOpen = m_fPreviousFlag;
    m_clAryKind.clear();
    m_clAryTable.clear();
    m_clAryId.clear();
}
