// The record class of the resources an action needs (table CRESOURCE): one
// row per action and resource, so that exporting an action takes its
// resources along.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceLink.h"

class CDBCResource : public CDBResourceLink {
public:
    explicit CDBCResource(CDaoDatabase* pclDatabase);

    // Adds the link of the resource to the action; its id.
    long lNew(long lResourceId, long lCodingId);
    using CDB::lNew;

    long m_lCodingId = 0;

protected:
    const char* pszOwnerColumn() const override { return "CodingId"; }
    long& rlOwnerId() override { return m_lCodingId; }
    std::unique_ptr<CDBResourceLink> pclNewLinkSet() override { return std::make_unique<CDBCResource>(m_pDatabase); }
};
