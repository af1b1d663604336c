// The consistency check of the project database: the referential pass finds
// records whose foreign keys point nowhere (a document, template, action or
// resource whose group alone is gone goes into the group "Allgemein" of its
// kind) and labels bound to another template's label, the object pass lets
// every record class check its own records, and the records that cannot be
// kept are listed or deleted with
// everything that depends on them. Every finding goes into the protocol. The
// check opens no window; the dialog and the silent run of the export drive it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class CApplikationInterface;
class CDaoDatabase;
class CDB;
class CException;
class CTableRelation;
class CTextOutEdit;

class CDbauditCheck {
public:
    // The application interface may be null (the start-up check program).
    CDbauditCheck(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CTextOutEdit& clProtocol);

    // The tables of both passes in the order they are visited.
    static const QList<En_DbDataType>& clTableOrder();

    // Asked after every record, relation, table and deletion group; true ends
    // the run with "Vorgang abgebrochen". Without one a run is never aborted.
    std::function<bool()> m_fnIsAborted;

    bool m_fSimulate = true;
    bool m_fReferential = true;
    bool m_fObject = true;

    // One run with a fresh protocol and an empty list of records to delete.
    void DoDbaudit();
    // Set once a run without simulation has completed; stays set.
    bool fGetResult() const { return m_fResult; }

    void CheckTableLinks();
    void DoTableCheck();
    void DeleteCollectedRecords();

    // The records to delete, as CDB::Int64Key values in the order found.
    const QList<qint64>& clGetCollectedKeys() const { return m_clAryCollected; }

private:
    bool fIsAborted();
    void vThrowIfAborted();
    void vCollect(qint64 iKey);
    // The findings of one table's foreign keys; true when it found one.
    bool fCheckLinksOfTable(En_DbDataType eTableId);
    // The ids of the table's records whose key of the relation finds no
    // record, one query for the whole table.
    QList<long> alDanglingIds(const QString& clStrTable, En_DbDataType eTableId, const CTableRelation& clRelation);
    // A record whose group is gone goes into the general group of its kind
    // (unless simulating); the protocol says so.
    void vFileInGeneralGroup(CDB& clRecord, const CTableRelation& clRelation);
    // Labels bound to a label of another template than their document's; true when it found one.
    bool fCheckTemplateLabels();
    // Writes the exception's chain in the format (one %1) and hands it to the
    // application interface's error report first when asked to.
    void vWriteException(const QString& clStrMessage, CException& clCause, const QString& clStrFormat,
                         bool fCompleteDaoError);
    // Opens the group of records, writes what goes with them and, unless
    // simulating, deletes them with their dependents in one transaction.
    void vDeleteGroup(En_DbDataType eTableId, const QList<long>& alIds);

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    CTextOutEdit& m_clProtocol;
    QList<qint64> m_clAryCollected;
    QSet<qint64> m_clCollectedSet;
    bool m_fResult = false;
};
