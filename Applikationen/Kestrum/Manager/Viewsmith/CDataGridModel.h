// The grid's rows as a virtual table model: the view asks only for the
// cells it paints, so opening and scrolling read no more than one page of
// records whatever the record count. An edit goes into the row cache; the
// row is written back when the current row changes (see CGridRowCache).
#pragma once

#include "Applikationen/Kestrum/Manager/Viewsmith/CGridRowCache.h"

#include <QAbstractTableModel>

class CDataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // True for a cell changed in the held row and not yet written.
    static constexpr int s_iChangedRole = Qt::UserRole + 1;

    explicit CDataGridModel(CGridRowCache& clCache, QObject* pclParent = nullptr);

    // To be called after the cache was attached to a record set (or
    // detached); the titles are the columns' headers, the field names where
    // none is given.
    void vReset(QStringList clStrAryTitles = {});
    // Deletes the record of the row; the new-record row cannot be deleted.
    void vDeleteRow(long lRow);
    // Writes the held row back before the user moves to another row; false
    // keeps the user on the held row.
    bool fLeaveRow(long lNewRow);
    // Drops the held row's changes unwritten; the row shows what is stored.
    void vDiscardRow();
    // The rows shown: the records and the new-record row, and one more row
    // after it while the new-record row is edited (held, or its cell editor
    // open), so that the user leaves it downwards as any other row.
    void vShowRows(bool fEditingNewRecord = false);
    bool fIsNewRecordRow(long lRow) const { return m_clCache.fIsAttached() && lRow == m_clCache.lRecordCount(); }

    int rowCount(const QModelIndex& clParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& clParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& clIndex, int iRole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& clIndex, const QVariant& clValue, int iRole = Qt::EditRole) override;
    QVariant headerData(int iSection, Qt::Orientation eOrientation, int iRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& clIndex) const override;

private:
    CGridRowCache& m_clCache;
    long m_lShownRows = 0;
    QStringList m_clStrAryTitles;
};
