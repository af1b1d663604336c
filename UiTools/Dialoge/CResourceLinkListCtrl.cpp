/*
 * Shows the links held by m_clLinks as a sortable list of three columns. Loading, adding and
 * deleting are left to m_clLinks, and after each of them vShowRows fills the rows anew from its
 * arrays. vInit comes first, because it hands on the database and sets up the columns.
 */
#include "UiTools/Dialoge/CResourceLinkListCtrl.h"

CResourceLinkListCtrl::CResourceLinkListCtrl(QWidget* pclParent) : CListCtrlManager(pclParent) {}

void CResourceLinkListCtrl::vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                  CAllPresentationsHandling* pclAllPresentations, En_DbDataType eLinkType, long lSourceId)
{
    m_clLinks.vInit(pclDatabase, pclApplicationInterface, pclAllPresentations, eLinkType, lSourceId);
    vSetAutoColumnWidth(true);
    vSetSortable(true);
    vSetColumns({QStringLiteral("Bezeichnung"), QStringLiteral("Typ"), QStringLiteral("Gruppe")},
                {LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_CENTER});
}

void CResourceLinkListCtrl::vShowRows()
{
    QList<qint64> alIds;
    // The link list holds its ids as long, the list control takes qint64. Their order has to stay
    // that of the name arrays, since row and id belong together by position.
    for (const long lId : m_clLinks.m_clAryLinkIds)
        alIds << lId;
    vSetListEntries(&alIds, true,
                    {m_clLinks.m_clStrAryNames, m_clLinks.m_clStrAryTypeNames, m_clLinks.m_clStrAryGroupNames, m_clLinks.m_clStrArySources});
}

void CResourceLinkListCtrl::vLoadListEntrys()
{
    m_clLinks.vLoadListEntrys();
    vShowRows();
}

void CResourceLinkListCtrl::vDeleteAllSelected()
{
    QList<qint64> alSelected;
    vGetSelectedIds(alSelected);
    CResourceLinkList::CIdList clSelected;
    for (const qint64 lId : alSelected)
        clSelected.Add(long(lId));
    m_clLinks.vDeleteAllSelected(clSelected);
    vShowRows();
    // A list emptied by the deletion has no first row to select.
    if (topLevelItemCount() > 0)
        fSelectFirst();
}

void CResourceLinkListCtrl::vAddResourcesFromDlg(QWidget* pclParent)
{
    m_clLinks.vAddResourcesFromDlg(pclParent);
    vShowRows();
}
