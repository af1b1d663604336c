// The common ground of the record classes that link an owner to a resource
// (tables PRESOURCE, TRESOURCE and CRESOURCE): an id, the resource's id and
// the owner's id, appending a link and reading the links of one owner. The
// classes declare no table, so that the schema check leaves the links alone.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "BasicTools/MyCArray.h"

class CDBResourceLink : public CDB {
public:
    // The bracketed link table.
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // The links have nothing of their own to repair.
    bool CheckTableConsistency(CTextOutEdit*, QList<qint64>*, bool) override { return true; }

    long m_lID = 0;
    long m_lResourceId = 0;

protected:
    CDBResourceLink(CDaoDatabase* pclDatabase, En_DbDataType eTableId, const QString& clStrLinkTable);

    // The column of the owner's id, and the member bound to it.
    virtual const char* pszOwnerColumn() const = 0;
    virtual long& rlOwnerId() = 0;
    // An unopened set of the same class on the same database.
    virtual std::unique_ptr<CDBResourceLink> pclNewLinkSet() = 0;

    // Appends a link on this set (opened on the whole table when closed),
    // stands on it and answers its id.
    long lAppendLink(long lResourceId, long lOwnerId);
    // Appends a link in a set of its own, opened on clStrSql (the whole
    // table when empty), and delivers the queued changes; its id.
    long lAppendLinkInOwnSet(long lResourceId, long lOwnerId, const QString& clStrSql);
    // A new resource of that name and file and a link to it on this set, in
    // one transaction; the link's id.
    long lAddResourceWithLink(long lOwnerId, const QString& clStrName, const QString& clStrSource);
    // Appends the resource ids and link ids of the owner's links in the open
    // set, in table order, to what the arrays hold (either may be null). The
    // class name goes into the message of a set that cannot count.
    void vReadLinksOfOwner(long lOwnerId, MyCArray<long, long>* pclResourceIds, MyCArray<long, long>* pclLinkIds,
                           const QString& clStrClassName);

private:
    QString m_clStrLinkTable;
};
