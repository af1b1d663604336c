/*
 * Keeps the entries below one group in step with the member records. A modified member is judged
 * by the group its record names now, compared with m_lId, the group of this level, so one and the
 * same change makes the old group's level drop the entry and the new group's level insert it.
 * m_clDWAryIds is updated with each insertion and removal made here.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivMemberTree.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

// Two facts decide: whether the entry is shown and whether the record names this group. If member
// 7 moves from group 3 to group 5, the level of 3 has the entry but not the group and deletes it;
// the level of 5 has the group but no entry and inserts it. With neither, nothing happens.
void CArchivMemberTree::vMemberChanged(long lId)
{
    CDB* pclMembers = pclMemberSet();
    if (!fFindId(pclMembers, lId))
        return;
    const bool fInGroup = lField(*pclMembers, pszGroupColumn()) == m_lId;
    if (HTREEITEM hItem = hFindEntry(lMemberTable(), lId)) {
        if (fInGroup) {
            const QString clStrName = cStrField(*pclMembers, "Name");
            clTree().vModifyItem(hItem, &clStrName, nullptr, nullptr, nullptr, nullptr, -1, -1, -1);
        } else {
            m_clDWAryIds.removeAll(lId);
            vDeleteEntry(hItem);
        }
    } else if (fInGroup) {
        // It moved here from another group.
        hInsertMember(*pclMembers);
        m_clDWAryIds.append(lId);
    }
}

bool CArchivMemberTree::fFillForChanges()
{
    // A member that moved into this group is selected below it, as in a
    // group that was open; one that changed elsewhere waits for the expansion.
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        // Only a modification can be a move, so new and deleted members are passed over. The
        // record does not show its former group, so a renamed member of this group gives true as
        // well.
        if (clTables[i] != lMemberTable() || clKinds[i] != KoC_Modified)
            continue;
        CDB* pclMembers = pclMemberSet();
        if (fFindId(pclMembers, clIds[i]) && lField(*pclMembers, pszGroupColumn()) == m_lId)
            return true;
    }
    return false;
}

void CArchivMemberTree::vRefresh()
{
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        if (clTables[i] != lMemberTable())
            continue;
        const long lId = clIds[i];
        if (clKinds[i] == KoC_New) {
            CDB* pclMembers = pclMemberSet();
            // The group is part of the search, for example "ID = 7 AND CodingGroupId = 3", so a
            // new member of another group is simply not found here.
            if (!m_clDWAryIds.contains(lId) && pclMembers && pclMembers->GetRecordCount() > 0
                && pclMembers->FindFirst(QStringLiteral("ID = %1 AND %2 = %3")
                                             .arg(QString::number(lId), QLatin1String(pszGroupColumn()),
                                                  QString::number(m_lId)))) {
                hInsertMember(*pclMembers);
                m_clDWAryIds.append(lId);
            }
        } else if (clKinds[i] == KoC_Modified) {
            vMemberChanged(lId);
        } else if (clKinds[i] == KoC_Deleted) {
            m_clDWAryIds.removeAll(lId);
            if (HTREEITEM hItem = hFindEntry(lMemberTable(), lId))
                vDeleteEntry(hItem);
        }
    }
}
