// The record class of the links from presentations to the additional
// resources published with them (table PRESOURCE).
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceLink.h"

class CDBPResource : public CDBResourceLink {
public:
    explicit CDBPResource(CDaoDatabase* pclDatabase);

    // Appends a link on this set (opened on the whole table when closed),
    // stands on it and answers its id.
    long lNew(long lResourceId, long lPresentationId);
    using CDB::lNew;
    // A new resource of that name and file and a link to it, in one
    // transaction; the link's id.
    long lAddResource(long lPresentationId, const QString& clStrName, const QString& clStrSource);
    // Appends the resource ids and link ids of the presentation's links in
    // the open set to what the arrays hold (either may be null).
    void vReadAllResourcenFromPresentation(long lPresentationId, MyCArray<long, long>* pclResourceIds,
                                           MyCArray<long, long>* pclLinkIds);

    long m_lPresentationId = 0;

protected:
    const char* pszOwnerColumn() const override { return "PresentationId"; }
    long& rlOwnerId() override { return m_lPresentationId; }
    std::unique_ptr<CDBResourceLink> pclNewLinkSet() override { return std::make_unique<CDBPResource>(m_pDatabase); }
};
