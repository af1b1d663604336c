/*
 * Shows one entry per data view and keeps its name and picture in step with the record. The fill
 * receives the validity codes as a list beside ids and names, while a refresh works the code out
 * from the two flags of the record; both then take the picture from iDataViewPicture. The id list
 * is published again after an insertion or a deletion, but not after a modification, which leaves
 * the ids as they are.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CDataViewTree.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

CDataViewTree::CDataViewTree()
{
    m_clDWAryManagerTypen = {6, 18, 25};
}

// Code 3 (both valid) gives picture 6 and code 1 (only the database valid) gives 8. Codes 0 and 2
// both give 7, because bit 0 is not set.
int CDataViewTree::iDataViewPicture(long lValidity)
{
    // An invalid database outweighs the state of the command.
    if ((lValidity & 1) == 0)
        return 7;
    return lValidity == 3 ? 6 : 8;
}

// Any value other than 0 counts as set, so a flag stored as -1 adds the same 1 or 2 as one stored
// as 1.
long CDataViewTree::lValidityOf(CDB& clDataView)
{
    return (lField(clDataView, "DBValid") != 0 ? 1 : 0) + (lField(clDataView, "SQLValid") != 0 ? 2 : 0);
}

void CDataViewTree::vFill()
{
    m_clStrInfoPage = m_clParameters.clStrBaseName + QStringLiteral(".HTM");
    m_clStrHelpTopic = QStringLiteral("archiv.chm::/hlp_extern/area_archiv/daten/daten_30.htm");
    CAllPresentationsHandling::CIdList clIds;
    CAllPresentationsHandling::CIdList clValidity;
    QStringList clNames;
    // The lists run in parallel: index i means the same data view in each. Their order does not
    // matter for the display, since TVI_SORT places the entries.
    clAll().iGetSourceTables(clIds, &clNames, nullptr, &clValidity);
    m_clDWAryIds = clIds;
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        const int iPicture = iDataViewPicture(clValidity[i]);
        hInsert(TVI_SORT, clNames[i], iPicture, iPicture, QString(), DBD_SourceTable, clIds[i], m_clDWAryManagerTypen);
    }
}

void CDataViewTree::vRefresh()
{
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    CDB* pclDataViews = clAll().m_clDBSourceTable.get();
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        if (clTables[i] != DBD_SourceTable)
            continue;
        const long lId = clIds[i];
        if (clKinds[i] == KoC_New) {
            if (m_clDWAryIds.contains(lId) || !fFindId(pclDataViews, lId))
                continue;
            const int iPicture = iDataViewPicture(lValidityOf(*pclDataViews));
            hInsert(TVI_SORT, cStrField(*pclDataViews, "Name"), iPicture, iPicture, QString(), DBD_SourceTable, lId,
                    m_clDWAryManagerTypen);
            m_clDWAryIds.append(lId);
            vPublishRecordList();
        } else if (clKinds[i] == KoC_Modified) {
            HTREEITEM hItem = hFindEntry(DBD_SourceTable, lId);
            if (!hItem || !fFindId(pclDataViews, lId))
                continue;
            const QString clStrName = cStrField(*pclDataViews, "Name");
            // The picture is renewed along with the name, because the modification may have
            // changed either validity flag.
            clTree().vModifyItem(hItem, &clStrName, nullptr, nullptr, nullptr, nullptr, -1,
                                 iImage(iDataViewPicture(lValidityOf(*pclDataViews))), -1);
        } else if (clKinds[i] == KoC_Deleted) {
            m_clDWAryIds.removeAll(lId);
            vPublishRecordList();
            if (HTREEITEM hItem = hFindEntry(DBD_SourceTable, lId))
                vDeleteEntry(hItem);
        }
    }
}
