// The action groups of the project below the "Aktion" root entry, each with
// its actions below it.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CActionTree.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivGroupTree.h"

class CActionGroupTree : public CArchivGroupTree {
public:
    CActionGroupTree();

protected:
    void vNotifyChildren() override { vRefreshChildren(m_clChildren); }
    long lGroupTable() const override { return DBD_CodingGroup; }
    CDB* pclGroupSet() const override;
    QString cStrGroupHelpTopic() const override;
    void vReadGroups(QList<long>& clIds, QStringList& clNames) override;
    void vAttachMembers(HTREEITEM hGroup, long lGroupId) override;
    void vDeleteMembersOf(HTREEITEM hGroup) override { vDeleteChildrenOf(m_clChildren, hGroup); }

private:
    std::vector<std::unique_ptr<CActionTree>> m_clChildren;
};
