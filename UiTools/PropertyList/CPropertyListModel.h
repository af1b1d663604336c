// The rows of a property list in display order, owned, as the model its view
// shows: two columns, name and value, whose texts are asked for when shown.
#pragma once

#include "UiTools/PropertyList/CPropertyRow.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

class CPropertyList;

class CPropertyListModel : public QAbstractTableModel {
public:
    explicit CPropertyListModel(CPropertyList* pclList);

    int iGetCount() const { return static_cast<int>(m_vecRows.size()); }
    CPropertyRow* pGetRow(int iRow) const;
    int iFindRow(const CPropertyRow* pclRow) const;
    void vInsertRow(int iAt, CPropertyRowPtr pclRow);
    CPropertyRowPtr pTakeRow(int iRow);
    void vRemoveAll();
    // Reorders the rows by the comparison (true: first before second), stable.
    void vSortRows(const std::function<bool(const CPropertyRow&, const CPropertyRow&)>& fnLess);

    int rowCount(const QModelIndex& clParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& clParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& clIndex, int iRole) const override;
    QVariant headerData(int iSection, Qt::Orientation eOrientation, int iRole) const override;

private:
    CPropertyList* m_pclList;
    std::vector<CPropertyRowPtr> m_vecRows;
};
