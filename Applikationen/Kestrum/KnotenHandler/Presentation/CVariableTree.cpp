/*
 * Shows the labels of one document as tree entries and keeps them in step with the change queue.
 * vFill reads the labels of the document m_lId in one call, while vRefresh later applies single
 * reports, looking each record up in the shared label set. Both add entries through vInsertLabel,
 * which notes the id in m_clDWAryIds. That list decides in vRefresh whether a report concerns this
 * handler.
 */
#include "Applikationen/Kestrum/KnotenHandler/Presentation/CVariableTree.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

CVariableTree::CVariableTree()
{
    m_clDWAryManagerTypen = {9};
}

// Gives 12 for a label with the set's default coding id, and 11 for any other or when there is no
// label set.
int CVariableTree::iLabelPicture(long lCodingId) const
{
    CDB* pclLabels = clAll().m_clDBVariable.get();
    return pclLabels && lCodingId == pclLabels->lGetDefaultCodingId() ? 12 : 11;
}

void CVariableTree::vFill()
{
    m_clStrInfoPage = m_clParameters.clStrBaseName + QStringLiteral("Aktionsmarke.HTM");
    m_clStrHelpTopic = QStringLiteral("presentation.chm::/hlp_extern/area_presentation/aktionsmarke/index.htm");
    auto* pclLabels = dynamic_cast<CDBVariable*>(clAll().m_clDBVariable.get());
    if (!pclLabels)
        return;
    // The three lists are parallel: index i gives the id, name and coding id of one label.
    MyCArray<long, long> clIds;
    MyCArray<long, long> clCodingIds;
    QStringList clNames;
    pclLabels->vReadAllVariablenFromDocument(m_lId, &clIds, &clNames, &clCodingIds);
    for (qsizetype i = 0; i < clIds.size(); ++i)
        vInsertLabel(clNames[i], clCodingIds[i], clIds[i]);
}

void CVariableTree::vInsertLabel(const QString& clStrName, long lCodingId, long lId)
{
    const int iPicture = iLabelPicture(lCodingId);
    hInsert(TVI_LAST, clStrName, iPicture, iPicture, QString(), DBD_Variable, lId, m_clDWAryManagerTypen);
    m_clDWAryIds.append(lId);
}

void CVariableTree::vRefresh()
{
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    CDB* pclLabels = clAll().m_clDBVariable.get();
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        if (clTables[i] != DBD_Variable)
            continue;
        const long lId = clIds[i];
        if (clKinds[i] == KoC_New) {
            // The id check keeps a label that the fill already read from appearing twice. fFindId
            // must come before the lField calls, because it puts the shared set on the record they
            // read.
            if (!m_clDWAryIds.contains(lId) && fFindId(pclLabels, lId) && lField(*pclLabels, "DocumentId") == m_lId)
                vInsertLabel(cStrField(*pclLabels, "Name"), lField(*pclLabels, "CodingId"), lId);
        } else if (clKinds[i] == KoC_Modified) {
            // Labels of other documents are sorted out by the id list first, so the tree is not
            // searched for them.
            HTREEITEM hItem = m_clDWAryIds.contains(lId) ? hFindEntry(DBD_Variable, lId) : nullptr;
            if (!hItem || !fFindId(pclLabels, lId))
                continue;
            const QString clStrName = cStrField(*pclLabels, "Name");
            // Sets the text and the picture again, since a changed CodingId can switch between 11
            // and 12.
            clTree().vModifyItem(hItem, &clStrName, nullptr, nullptr, nullptr, nullptr, -1,
                                 iImage(iLabelPicture(lField(*pclLabels, "CodingId"))), -1);
        } else if (clKinds[i] == KoC_Deleted && m_clDWAryIds.removeAll(lId) > 0) {
            // removeAll has already taken the id off the list, so a later report of the same
            // deletion does nothing here.
            if (HTREEITEM hItem = hFindEntry(DBD_Variable, lId))
                vDeleteEntry(hItem);
        }
    }
}
