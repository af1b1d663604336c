/*
 * Presents the row cache as a table model and keeps the number of rows shown in step with it. At
 * most one row is held with unwritten changes: an edit goes into the cache, and fLeaveRow writes
 * it back before another row is edited. m_lShownRows is what the views were last told, so it
 * changes only between the begin and end calls of the model.
 */
#include "Applikationen/Kestrum/Manager/Viewsmith/CDataGridModel.h"

#include "Platform/Dao/DaoConstants.h"

CDataGridModel::CDataGridModel(CGridRowCache& clCache, QObject* pclParent) : QAbstractTableModel(pclParent), m_clCache(clCache) {}

void CDataGridModel::vReset(QStringList clStrAryTitles)
{
    beginResetModel();
    m_lShownRows = m_clCache.fIsAttached() ? m_clCache.lRowCount() : 0;
    m_clStrAryTitles = std::move(clStrAryTitles);
    endResetModel();
}

void CDataGridModel::vDeleteRow(long lRow)
{
    // Compared with the record count, not with the rows shown, which excludes the new-record row
    // and the row after it.
    if (lRow < 0 || lRow >= m_clCache.lRecordCount())
        return;
    // A delete the database refuses throws here and leaves the rows as they are.
    m_clCache.vDeleteRow(lRow);
    beginRemoveRows(QModelIndex(), static_cast<int>(lRow), static_cast<int>(lRow));
    m_lShownRows = m_clCache.lRowCount();
    endRemoveRows();
}

bool CDataGridModel::fLeaveRow(long lNewRow)
{
    // Nothing is held, or the user stays on the held row: there is nothing to write yet.
    if (m_clCache.lCachedRow() < 0 || m_clCache.lCachedRow() == lNewRow)
        return true;
    // The row number is kept first, because the cache may hold no row after the write, and the row
    // still has to be repainted.
    const long lHeld = m_clCache.lCachedRow();
    const bool fGoOn = m_clCache.fWriteRowCache();
    // A written new record is followed by the next new-record row; a dropped one takes the row after it away.
    vShowRows();
    emit dataChanged(index(static_cast<int>(lHeld), 0), index(static_cast<int>(lHeld), columnCount() - 1));
    return fGoOn;
}

void CDataGridModel::vDiscardRow()
{
    const long lHeld = m_clCache.lCachedRow();
    if (lHeld < 0)
        return;
    // Forgetting comes before vShowRows, which would otherwise still count the extra row below a
    // held new record.
    m_clCache.vForgetCachedRow();
    vShowRows();
    emit dataChanged(index(static_cast<int>(lHeld), 0), index(static_cast<int>(lHeld), columnCount() - 1));
}

void CDataGridModel::vShowRows(bool fEditingNewRecord)
{
    if (!m_clCache.fIsAttached())
        return;
    // With lRowCount() at 6 for 5 records and the new-record row, editing row 5 gives 7 rows, and
    // leaving it unwritten brings back 6.
    const bool fRowAfter = fEditingNewRecord || fIsNewRecordRow(m_clCache.lCachedRow());
    const long lRows = m_clCache.lRowCount() + (fRowAfter ? 1 : 0);
    if (lRows > m_lShownRows) {
        // Qt expects the first and last index, both included: growing from 6 to 7 rows announces 6
        // to 6. Rows are added and removed only at the end.
        beginInsertRows(QModelIndex(), static_cast<int>(m_lShownRows), static_cast<int>(lRows - 1));
        m_lShownRows = lRows;
        endInsertRows();
    } else if (lRows < m_lShownRows) {
        beginRemoveRows(QModelIndex(), static_cast<int>(lRows), static_cast<int>(m_lShownRows - 1));
        m_lShownRows = lRows;
        endRemoveRows();
    }
}

int CDataGridModel::rowCount(const QModelIndex& clParent) const
{
    return clParent.isValid() ? 0 : static_cast<int>(m_lShownRows);
}

int CDataGridModel::columnCount(const QModelIndex& clParent) const
{
    return clParent.isValid() ? 0 : m_clCache.iColumnCount();
}

QVariant CDataGridModel::data(const QModelIndex& clIndex, int iRole) const
{
    if (!clIndex.isValid())
        return QVariant();
    if (iRole == s_iChangedRole)
        return m_clCache.fCellChanged(clIndex.row(), clIndex.column());
    if (iRole != Qt::DisplayRole && iRole != Qt::EditRole)
        return QVariant();
    return m_clCache.cStrCellText(clIndex.row(), clIndex.column());
}

bool CDataGridModel::setData(const QModelIndex& clIndex, const QVariant& clValue, int iRole)
{
    if (!clIndex.isValid() || iRole != Qt::EditRole)
        return false;
    // An editor closed without a change (Tab passing through a cell) holds no row.
    if (clValue.toString() == m_clCache.cStrCellText(clIndex.row(), clIndex.column()))
        return true;
    // Another held row has to be written before this cell enters the cache. If that fails, the
    // edit is refused.
    if (!fLeaveRow(clIndex.row()))
        return false;
    m_clCache.vWriteCell(clIndex.row(), clIndex.column(), clValue.toString());
    // This cell may be the first one changed in the new-record row, which then needs a row below
    // it.
    vShowRows();
    emit dataChanged(clIndex, clIndex);
    return true;
}

QVariant CDataGridModel::headerData(int iSection, Qt::Orientation eOrientation, int iRole) const
{
    if (iRole != Qt::DisplayRole)
        return QVariant();
    // A title list shorter than the columns is allowed: the remaining columns show their field
    // names.
    if (eOrientation == Qt::Horizontal)
        return iSection < m_clStrAryTitles.size()        ? m_clStrAryTitles[iSection]
               : iSection < m_clCache.iColumnCount() ? m_clCache.clField(iSection).m_strName
                                                     : QString();
    // The star marks the last row shown. With 6 rows, section 5 gets it; while the new record is
    // edited there are 7, so that row reads "6" and the one below gets the star.
    return iSection + 1 == m_lShownRows ? QStringLiteral("*") : QString::number(iSection + 1);
}

Qt::ItemFlags CDataGridModel::flags(const QModelIndex& clIndex) const
{
    if (!clIndex.isValid())
        return Qt::NoItemFlags;
    const CDaoFieldInfo& clField = m_clCache.clField(clIndex.column());
    // A cell can be edited only if its field is updatable and not a counter that the database
    // fills itself.
    const bool fEditable = !(clField.m_lAttributes & dbAutoIncrField) && (clField.m_lAttributes & dbUpdatableField);
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | (fEditable ? Qt::ItemIsEditable : Qt::NoItemFlags);
}
