// The record class of the links from templates to the resources they use
// (table TRESOURCE). The reparse of a template keeps its links in line with
// the file; the properties pane adds and removes links by hand.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceLink.h"

class CDBTResource : public CDBResourceLink {
public:
    explicit CDBTResource(CDaoDatabase* pclDatabase);

    // Appends a link in a record object of its own and answers its id; the
    // queued changes are delivered when an application interface is bound.
    long lNew(long lResourceId, long lTemplateId);
    using CDB::lNew;
    // A new resource of that name and file and a link to it on this set
    // (opened when closed), in one transaction; stands on the link and
    // answers its id.
    long lAddResource(long lTemplateId, const QString& clStrName, const QString& clStrSource);
    // Appends the resource ids and link ids of the template's links in the
    // open set, in table order, to what the arrays hold (either may be null).
    void vReadAllResourcenFromTemplate(long lTemplateId, MyCArray<long, long>* pclResourceIds,
                                       MyCArray<long, long>* pclLinkIds);

    long m_lTemplateId = 0;

protected:
    const char* pszOwnerColumn() const override { return "TemplateId"; }
    long& rlOwnerId() override { return m_lTemplateId; }
    std::unique_ptr<CDBResourceLink> pclNewLinkSet() override { return std::make_unique<CDBTResource>(m_pDatabase); }
};
