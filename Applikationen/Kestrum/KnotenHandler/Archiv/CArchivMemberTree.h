// The common level of the archive's group members (the actions of an action
// group, the templates of a template group): one sorted entry per member of
// the group; a member moved to another group leaves this level and is
// inserted and selected below its new group. The concrete levels say which
// records they show and how an entry looks.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

class CArchivMemberTree : public CTableTreeHandler {
protected:
    void vRefresh() override;
    bool fFillForChanges() override;

    // The table id of the members and the column naming their group.
    virtual long lMemberTable() const = 0;
    virtual const char* pszGroupColumn() const = 0;
    // The shared record set of the members.
    virtual CDB* pclMemberSet() const = 0;
    // Inserts the entry of the member the set stands on; the new entry.
    virtual HTREEITEM hInsertMember(CDB& clMember) = 0;

private:
    void vMemberChanged(long lId);
};
