#include "support/RowClick.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidget>

namespace {

QPoint clVisibleCentre(const QRect& clCell, const QWidget* pclViewport)
{
    const QRect clVisible = clCell.intersected(pclViewport->rect());
    return (clVisible.isEmpty() ? clCell : clVisible).center();
}

} // namespace

QPoint clRowClickPoint(const QTreeWidget* pclTree, const QTreeWidgetItem* pclItem)
{
    QRect clCell = pclTree->visualItemRect(pclItem);
    const QHeaderView* pclHeader = pclTree->header();
    const int iLeft = qMax(clCell.left(), pclHeader->sectionViewportPosition(0));
    clCell.setLeft(iLeft);
    clCell.setWidth(qMax(1, pclHeader->sectionSize(0) - (iLeft - pclHeader->sectionViewportPosition(0))));
    return clVisibleCentre(clCell, pclTree->viewport());
}

QPoint clRowClickPoint(const QListWidget* pclList, const QListWidgetItem* pclItem)
{
    return clVisibleCentre(pclList->visualItemRect(pclItem), pclList->viewport());
}
