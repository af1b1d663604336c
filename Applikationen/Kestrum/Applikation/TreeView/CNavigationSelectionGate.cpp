#include "Applikationen/Kestrum/Applikation/TreeView/CNavigationSelectionGate.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"

CNavigationSelectionGate::CNavigationSelectionGate(QAbstractItemModel* pclModel, CTrCtrlNavigation& clTree)
    : QItemSelectionModel(pclModel, &clTree), m_clTree(clTree)
{
}

void CNavigationSelectionGate::setCurrentIndex(const QModelIndex& clIndex, QItemSelectionModel::SelectionFlags eCommand)
{
    const QModelIndex clOld = currentIndex().siblingAtColumn(0);
    const QModelIndex clNew = clIndex.siblingAtColumn(0);
    if (clOld != clNew
        && !m_clTree.fAllowCurrentChange(m_clTree.itemFromIndex(clOld), m_clTree.itemFromIndex(clNew)))
        return;
    // The selection follows the current item whatever the view asked for.
    if (clNew.isValid())
        eCommand = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    QItemSelectionModel::setCurrentIndex(clIndex, eCommand);
}

void CNavigationSelectionGate::select(const QItemSelection& clSelection, QItemSelectionModel::SelectionFlags eCommand)
{
    // A mouse press selects after it set the current item: when that change
    // was refused, the selection stays with the current item too.
    if ((eCommand & QItemSelectionModel::Select) && !clSelection.isEmpty()) {
        const QModelIndex clFirst = clSelection.indexes().value(0).siblingAtColumn(0);
        if (clFirst != currentIndex().siblingAtColumn(0))
            return;
    }
    QItemSelectionModel::select(clSelection, eCommand);
}
