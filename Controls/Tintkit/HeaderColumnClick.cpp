// The header's own column click and the event that carries it.
#include "Controls/Tintkit/HeaderColumnClick.h"

#include "Controls/Tintkit/ColumnClickInfo.h"
#include "Controls/Tintkit/HeaderHotColumn.h"

#include <QCoreApplication>
#include <QHeaderView>

namespace Tintkit {

namespace {

int iSortStyle(const QHeaderView& clHeader)
{
    if (!clHeader.isSortIndicatorShown())
        return 0;
    return clHeader.sortIndicatorOrder() == Qt::AscendingOrder ? LVS_SORTASCENDING : LVS_SORTDESCENDING;
}

// Like a notification the parent reflects: the list may handle the click itself.
void vSendColumnClick(const ColumnClickInfo& clInfo)
{
    CColumnClickEvent clEvent(clInfo);
    clEvent.ignore();
    QCoreApplication::sendEvent(clInfo.hwndFrom, &clEvent);
    if (!clEvent.isAccepted() && clInfo.hwndFrom->parentWidget())
        QCoreApplication::sendEvent(clInfo.hwndFrom->parentWidget(), &clEvent);
}

} // namespace

CColumnClickEvent::CColumnClickEvent(const ColumnClickInfo& clInfo) : QEvent(enEventType()), m_clInfo(clInfo)
{
}

QEvent::Type CColumnClickEvent::enEventType()
{
    static const QEvent::Type s_enType = QEvent::Type(QEvent::registerEventType());
    return s_enType;
}

bool fClickHotColumn(QHeaderView& clHeader)
{
    const int iColumn = iHotColumn(&clHeader);
    QWidget* pclList = clHeader.parentWidget();
    if (iColumn < 0 || !pclList)
        return false;
    ColumnClickInfo clInfo;
    clInfo.hwndFrom = pclList;
    clInfo.idFrom = pclList->objectName().toInt();
    clInfo.iSubItem = iColumn;
    clInfo.iPreviousSortColumn = clHeader.sortIndicatorSection();
    clInfo.iPreviousSortStyle = iSortStyle(clHeader);
    // The sort column follows the click also without a sort style.
    Qt::SortOrder enOrder = clHeader.sortIndicatorOrder();
    if (clInfo.iPreviousSortStyle != 0)
        enOrder = clInfo.iPreviousSortStyle == LVS_SORTDESCENDING ? Qt::AscendingOrder : Qt::DescendingOrder;
    clHeader.setSortIndicator(iColumn, enOrder);
    clInfo.lParam = iSortStyle(clHeader);
    vSendColumnClick(clInfo);
    return true;
}

} // namespace Tintkit
