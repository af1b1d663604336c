// The record class of the resources an action needs (table CRESOURCE): one
// row per action and resource, so that exporting an action takes its
// resources along.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

class CDBCResource : public CDB {
public:
    explicit CDBCResource(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // The links need no check of their own.
    bool CheckTableConsistency(CTextOutEdit*, QList<qint64>*, bool) override { return true; }

    // Adds the link of the resource to the action; its id.
    long lNew(long lResourceId, long lCodingId);
    using CDB::lNew;

    long m_lID = 0;
    long m_lResourceId = 0;
    long m_lCodingId = 0;
};
