// The resource groups of the project below the "Ressource" root entry, each
// with its resources below it (by type where the group holds several).
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivGroupTree.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CResourceTypeTree.h"

class CResourceGroupTree : public CArchivGroupTree {
public:
    CResourceGroupTree();

protected:
    void vNotifyChildren() override { vRefreshChildren(m_clChildren); }
    long lGroupTable() const override { return DBD_ResourceGroup; }
    CDB* pclGroupSet() const override;
    QString cStrGroupHelpTopic() const override;
    void vReadGroups(QList<long>& clIds, QStringList& clNames) override;
    void vAttachMembers(HTREEITEM hGroup, long lGroupId) override;
    void vDeleteMembersOf(HTREEITEM hGroup) override { vDeleteChildrenOf(m_clChildren, hGroup); }

private:
    std::vector<std::unique_ptr<CResourceTypeTree>> m_clChildren;
};
