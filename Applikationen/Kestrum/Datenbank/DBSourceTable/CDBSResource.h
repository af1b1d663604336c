// The record class of the links from data views to the resources their
// contents name (table SRESOURCE), rebuilt when the data view's files are.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceLink.h"

class CDBSResource : public CDBResourceLink {
public:
    explicit CDBSResource(CDaoDatabase* pclDatabase);

    // Appends a link in a set of its own and delivers the queued changes;
    // its id. Failures: "Fehler beim Anlegen eines SRESOURCE-Eintrags".
    long lNew(long lResourceId, long lSourceTableId);
    using CDB::lNew;
    // A new resource of that name and file and a link to it on this set, in
    // one transaction; the link's id.
    long lAddResource(long lSourceTableId, const QString& clStrName, const QString& clStrSource);
    // Appends the resource ids and link ids of the data view's links in the
    // open set to what the arrays hold (either may be null).
    void vReadAllResourcenFromSourceTable(long lSourceTableId, MyCArray<long, long>* pclResourceIds, MyCArray<long, long>* pclLinkIds);

    long m_lSourceTableId = 0;

protected:
    const char* pszOwnerColumn() const override { return "SourceTableId"; }
    long& rlOwnerId() override { return m_lSourceTableId; }
    std::unique_ptr<CDBResourceLink> pclNewLinkSet() override { return std::make_unique<CDBSResource>(m_pDatabase); }
};
