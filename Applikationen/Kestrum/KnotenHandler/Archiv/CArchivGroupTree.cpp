/*
 * Builds the sorted group entries of an archive level and applies the reported record changes to
 * them one at a time. The first fill and a later new group both go through vInsertGroup, so the
 * entry, its id in m_clDWAryIds and its member level come into being together. The derived level
 * supplies the table, the record set and the member levels.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivGroupTree.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

void CArchivGroupTree::vFill()
{
    m_clStrInfoPage = m_clParameters.clStrBaseName + QStringLiteral("Group.HTM");
    m_clStrHelpTopic = cStrGroupHelpTopic();
    QList<long> clIds;
    QStringList clNames;
    vReadGroups(clIds, clNames);
    for (qsizetype i = 0; i < clIds.size(); ++i)
        vInsertGroup(clNames[i], clIds[i]);
}

void CArchivGroupTree::vInsertGroup(const QString& clStrName, long lId)
{
    HTREEITEM hItem = hInsert(TVI_SORT, clStrName, 15, 14, QString(), lGroupTable(), lId, m_clDWAryManagerTypen);
    m_clDWAryIds.append(lId);
    vAttachMembers(hItem, lId);
}

void CArchivGroupTree::vRefresh()
{
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        if (clTables[i] != lGroupTable())
            continue;
        const long lId = clIds[i];
        CDB* pclGroups = pclGroupSet();
        if (clKinds[i] == KoC_New) {
            // The id test keeps a group that the fill has already read from getting a second
            // entry. fFindId also places the set on the record whose Name is read next.
            if (!m_clDWAryIds.contains(lId) && fFindId(pclGroups, lId)) {
                vInsertGroup(cStrField(*pclGroups, "Name"), lId);
                vPublishRecordList();
            }
        } else if (clKinds[i] == KoC_Modified) {
            HTREEITEM hItem = hFindEntry(lGroupTable(), lId);
            if (hItem && fFindId(pclGroups, lId)) {
                const QString clStrName = cStrField(*pclGroups, "Name");
                clTree().vModifyItem(hItem, &clStrName, nullptr, nullptr, nullptr, nullptr, -1, -1, -1);
            }
        } else if (clKinds[i] == KoC_Deleted) {
            if (HTREEITEM hItem = hFindEntry(lGroupTable(), lId)) {
                // The member levels go first, while the group entry whose handle identifies them
                // still exists.
                vDeleteMembersOf(hItem);
                vDeleteEntry(hItem);
            }
            if (m_clDWAryIds.removeAll(lId) > 0)
                vPublishRecordList();
        }
    }
}
