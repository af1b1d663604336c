// The template groups of the project below the "Vorlage" root entry, each with
// its templates below it.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CTemplateTree.h"
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivGroupTree.h"

class CTemplateGroupTree : public CArchivGroupTree {
public:
    CTemplateGroupTree();

protected:
    void vNotifyChildren() override { vRefreshChildren(m_clChildren); }
    long lGroupTable() const override { return DBD_TemplateGroup; }
    CDB* pclGroupSet() const override;
    QString cStrGroupHelpTopic() const override;
    void vReadGroups(QList<long>& clIds, QStringList& clNames) override;
    void vAttachMembers(HTREEITEM hGroup, long lGroupId) override;
    void vDeleteMembersOf(HTREEITEM hGroup) override { vDeleteChildrenOf(m_clChildren, hGroup); }

private:
    std::vector<std::unique_ptr<CTemplateTree>> m_clChildren;
};
