// The cell texts of an editable list: one text list per row, the column
// titles and alignments; the view reads them from here.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class CEditableListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& clParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& clParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& clIndex, int iRole) const override;
    QVariant headerData(int iSection, Qt::Orientation eOrientation, int iRole) const override;

    void vInsertColumn(int iColumn, const QString& clStrTitle, Qt::Alignment eAlignment);
    void vRemoveColumn(int iColumn);
    // A row of empty texts at the end.
    void vAppendRow();
    void vRemoveRow(int iRow);
    void vClear();
    // "" outside the rows and columns.
    QString cStrText(int iColumn, int iRow) const;
    // Ignored outside the rows and columns; no repaint.
    void vSetText(int iColumn, int iRow, const QString& clStrText);
    // Repaints one cell.
    void vCellChanged(int iColumn, int iRow);

private:
    QStringList m_clStrAryTitles;
    QList<Qt::Alignment> m_clAlignments;
    QList<QStringList> m_clRows;
};
