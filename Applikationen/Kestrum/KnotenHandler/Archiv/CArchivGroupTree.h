// The common level of the archive's groups (action, template and resource groups):
// one sorted entry per group, each with the level of its members below it,
// read when the group is first opened. A renamed group changes only its text.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

#include <QStringList>

#include <memory>
#include <vector>

class CArchivGroupTree : public CTableTreeHandler {
protected:
    void vFill() override;
    void vRefresh() override;

    // The table id of the groups and their shared record set.
    virtual long lGroupTable() const = 0;
    virtual CDB* pclGroupSet() const = 0;
    virtual QString cStrGroupHelpTopic() const = 0;
    virtual void vReadGroups(QList<long>& clIds, QStringList& clNames) = 0;
    // The member level of a new group entry, attached to it.
    virtual void vAttachMembers(HTREEITEM hGroup, long lGroupId) = 0;
    virtual void vDeleteMembersOf(HTREEITEM hGroup) = 0;

private:
    void vInsertGroup(const QString& clStrName, long lId);
};

// The groups of one kind whose member level is a Member: one level per
// opened group, made, refreshed and deleted with its entry.
template <class Member>
class CArchivGroupTreeOf : public CArchivGroupTree {
protected:
    void vNotifyChildren() override { vRefreshChildren(m_clChildren); }
    void vAttachMembers(HTREEITEM hGroup, long lGroupId) override { clCreateChild(m_clChildren).vAttach(hGroup, lGroupId, nullptr, 0, true); }
    void vDeleteMembersOf(HTREEITEM hGroup) override { vDeleteChildrenOf(m_clChildren, hGroup); }

private:
    std::vector<std::unique_ptr<Member>> m_clChildren;
};
