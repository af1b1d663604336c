// The record class of the links from data views to the documents their
// contents name (table SDOCUMENT): which documents a data view refers to,
// and so which data views a document uses.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

class CDBSDocument : public CDB {
public:
    explicit CDBSDocument(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // The links have nothing of their own to check.
    bool CheckTableConsistency(CTextOutEdit*, QList<qint64>*, bool) override { return true; }

    // Appends a link in a set of its own and delivers the queued changes;
    // its id. Failures: "Fehler beim Anlegen eines SDOCUMENT>-Eintrags".
    long lNew(long lDocumentId, long lSourceTableId);
    using CDB::lNew;

    long m_lID = 0;
    long m_lDocumentId = 0;
    long m_lSourceTableId = 0;
};
