#include "UiTools/EditableList/CEditableListModel.h"

int CEditableListModel::rowCount(const QModelIndex& clParent) const
{
    return clParent.isValid() ? 0 : int(m_clRows.size());
}

int CEditableListModel::columnCount(const QModelIndex& clParent) const
{
    return clParent.isValid() ? 0 : int(m_clStrAryTitles.size());
}

QVariant CEditableListModel::data(const QModelIndex& clIndex, int iRole) const
{
    if (!clIndex.isValid())
        return {};
    if (iRole == Qt::DisplayRole)
        return cStrText(clIndex.column(), clIndex.row());
    if (iRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_clAlignments.value(clIndex.column()) | Qt::AlignVCenter);
    return {};
}

QVariant CEditableListModel::headerData(int iSection, Qt::Orientation eOrientation, int iRole) const
{
    if (eOrientation != Qt::Horizontal)
        return {};
    if (iRole == Qt::DisplayRole)
        return m_clStrAryTitles.value(iSection);
    if (iRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_clAlignments.value(iSection) | Qt::AlignVCenter);
    return {};
}

void CEditableListModel::vInsertColumn(int iColumn, const QString& clStrTitle, Qt::Alignment eAlignment)
{
    beginInsertColumns(QModelIndex(), iColumn, iColumn);
    m_clStrAryTitles.insert(iColumn, clStrTitle);
    m_clAlignments.insert(iColumn, eAlignment);
    for (QStringList& clRow : m_clRows) {
        while (clRow.size() < iColumn)
            clRow.append(QString());
        clRow.insert(iColumn, QString());
    }
    endInsertColumns();
}

void CEditableListModel::vRemoveColumn(int iColumn)
{
    if (iColumn < 0 || iColumn >= m_clStrAryTitles.size())
        return;
    beginRemoveColumns(QModelIndex(), iColumn, iColumn);
    m_clStrAryTitles.removeAt(iColumn);
    m_clAlignments.removeAt(iColumn);
    for (QStringList& clRow : m_clRows)
        if (iColumn < clRow.size())
            clRow.removeAt(iColumn);
    endRemoveColumns();
}

void CEditableListModel::vAppendRow()
{
    const int iRow = int(m_clRows.size());
    beginInsertRows(QModelIndex(), iRow, iRow);
    QStringList clRow;
    for (qsizetype i = 0; i < m_clStrAryTitles.size(); ++i)
        clRow.append(QString());
    m_clRows.append(clRow);
    endInsertRows();
}

void CEditableListModel::vRemoveRow(int iRow)
{
    if (iRow < 0 || iRow >= m_clRows.size())
        return;
    beginRemoveRows(QModelIndex(), iRow, iRow);
    m_clRows.removeAt(iRow);
    endRemoveRows();
}

void CEditableListModel::vClear()
{
    beginResetModel();
    m_clRows.clear();
    m_clStrAryTitles.clear();
    m_clAlignments.clear();
    endResetModel();
}

QString CEditableListModel::cStrText(int iColumn, int iRow) const
{
    if (iRow < 0 || iRow >= m_clRows.size())
        return QString();
    return m_clRows.at(iRow).value(iColumn);
}

void CEditableListModel::vSetText(int iColumn, int iRow, const QString& clStrText)
{
    if (iRow < 0 || iRow >= m_clRows.size() || iColumn < 0 || iColumn >= m_clStrAryTitles.size())
        return;
    QStringList& clRow = m_clRows[iRow];
    while (clRow.size() <= iColumn)
        clRow.append(QString());
    clRow[iColumn] = clStrText;
}

void CEditableListModel::vCellChanged(int iColumn, int iRow)
{
    const QModelIndex clIndex = index(iRow, iColumn);
    emit dataChanged(clIndex, clIndex);
}
