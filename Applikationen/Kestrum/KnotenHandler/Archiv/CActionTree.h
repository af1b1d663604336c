// The actions of one action group, below the group's entry.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivMemberTree.h"

class CActionTree : public CArchivMemberTree {
public:
    CActionTree();

protected:
    void vFill() override;
    long lMemberTable() const override { return DBD_Coding; }
    const char* pszGroupColumn() const override { return "CodingGroupId"; }
    CDB* pclMemberSet() const override;
    HTREEITEM hInsertMember(CDB& clMember) override;
};
