// The selection model of the navigation tree: a change of the current item,
// by key, mouse or program, first asks the tree, which may refuse it (the
// manager shown may not be left). The selection always is the current item.
#pragma once

#include <QItemSelectionModel>

class CTrCtrlNavigation;

class CNavigationSelectionGate : public QItemSelectionModel {
    Q_OBJECT
public:
    CNavigationSelectionGate(QAbstractItemModel* pclModel, CTrCtrlNavigation& clTree);

    void setCurrentIndex(const QModelIndex& clIndex, QItemSelectionModel::SelectionFlags eCommand) override;
    void select(const QItemSelection& clSelection, QItemSelectionModel::SelectionFlags eCommand) override;
    using QItemSelectionModel::select;

private:
    CTrCtrlNavigation& m_clTree;
};
