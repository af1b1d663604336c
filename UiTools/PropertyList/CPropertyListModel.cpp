/*
 * Keeps the rows in display order and tells the view about each insertion, removal and reordering.
 * Texts are not stored here: data fetches them through the list from the row itself, so a changed
 * text needs only a repaint. Rows change hands as owning pointers, while the pointers from pGetRow
 * are merely borrowed.
 */
#include "UiTools/PropertyList/CPropertyListModel.h"

#include "UiTools/PropertyList/CPropertyList.h"

#include <algorithm>

CPropertyListModel::CPropertyListModel(CPropertyList* pclList)
    : QAbstractTableModel(pclList), m_pclList(pclList)
{
}

CPropertyRow* CPropertyListModel::pGetRow(int iRow) const
{
    // Null for a number out of range, which callers in the list rely on.
    return iRow >= 0 && iRow < iGetCount() ? m_vecRows[static_cast<size_t>(iRow)].get() : nullptr;
}

// Compares addresses only. Rows held by a collapsed header are not in the list and give -1.
int CPropertyListModel::iFindRow(const CPropertyRow* pclRow) const
{
    for (int i = 0; i < iGetCount(); ++i)
        if (m_vecRows[static_cast<size_t>(i)].get() == pclRow)
            return i;
    return -1;
}

void CPropertyListModel::vInsertRow(int iAt, CPropertyRowPtr pclRow)
{
    // The clamp comes before beginInsertRows, which must announce the real place.
    iAt = std::clamp(iAt, 0, iGetCount());
    beginInsertRows(QModelIndex(), iAt, iAt);
    m_vecRows.insert(m_vecRows.begin() + iAt, std::move(pclRow));
    endInsertRows();
}

CPropertyRowPtr CPropertyListModel::pTakeRow(int iRow)
{
    if (iRow < 0 || iRow >= iGetCount())
        return nullptr;
    // The view may pick another current row during this call, while the old numbering still holds.
    beginRemoveRows(QModelIndex(), iRow, iRow);
    // Moved out before the erase, which would otherwise destroy the row.
    CPropertyRowPtr pclRow = std::move(m_vecRows[static_cast<size_t>(iRow)]);
    m_vecRows.erase(m_vecRows.begin() + iRow);
    endRemoveRows();
    return pclRow;
}

void CPropertyListModel::vRemoveAll()
{
    beginResetModel();
    m_vecRows.clear();
    endResetModel();
}

void CPropertyListModel::vSortRows(const std::function<bool(const CPropertyRow&, const CPropertyRow&)>& fnLess)
{
    // Rows move without the view's indexes being adjusted, so it has to start afresh. Pointers to
    // rows stay valid, since only their owners are swapped.
    beginResetModel();
    std::stable_sort(m_vecRows.begin(), m_vecRows.end(),
                     [&fnLess](const CPropertyRowPtr& pcl1, const CPropertyRowPtr& pcl2) { return fnLess(*pcl1, *pcl2); });
    endResetModel();
}

int CPropertyListModel::rowCount(const QModelIndex& clParent) const
{
    // No row has children, which keeps the tree view flat.
    return clParent.isValid() ? 0 : iGetCount();
}

int CPropertyListModel::columnCount(const QModelIndex& clParent) const
{
    return clParent.isValid() ? 0 : 2;
}

QVariant CPropertyListModel::data(const QModelIndex& clIndex, int iRole) const
{
    if (!clIndex.isValid())
        return QVariant();
    if (iRole == Qt::DisplayRole)
        return m_pclList->cStrGetItemText(clIndex.column(), clIndex.row());
    if (iRole == Qt::ToolTipRole && clIndex.column() == 0) {
        const QString clStrTip = m_pclList->cStrGetToolTipText(clIndex.row());
        return clStrTip.isEmpty() ? QVariant() : QVariant(clStrTip);
    }
    return QVariant();
}

QVariant CPropertyListModel::headerData(int iSection, Qt::Orientation eOrientation, int iRole) const
{
    if (eOrientation == Qt::Horizontal && iRole == Qt::DisplayRole)
        return iSection == 0 ? QStringLiteral("Name") : QStringLiteral("Wert");
    return QVariant();
}
