// The list of the in-place popup: the owner's values, drawn by the owner as
// in its cell, the selection following the mouse; a click or Enter chooses,
// Escape cancels. The values stay the owner's; the list only points to them.
#pragma once

#include <QAbstractListModel>
#include <QListView>

#include <vector>

class CIPCListBoxDlg;
class CIPCValue;
class CInPlaceControl;

class CIPCListBoxModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void vSetValues(std::vector<CIPCValue*> vecValues);
    CIPCValue* pGetValue(int iRow) const;
    int rowCount(const QModelIndex& clParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& clIndex, int iRole) const override;

private:
    std::vector<CIPCValue*> m_vecValues;
};

class CIPCListBox : public QListView {
    Q_OBJECT
public:
    CIPCListBox(CIPCListBoxDlg* pclDialog, CInPlaceControl* pclOwner);

    CIPCListBoxModel& clGetModel() { return m_clModel; }
    // The row chosen by the last selection, -1 for a cancel.
    int iGetChosen() const { return m_iChosen; }
    void vSetChosen(int iChosen) { m_iChosen = iChosen; }

protected:
    void mouseMoveEvent(QMouseEvent* pclEvent) override;
    void mousePressEvent(QMouseEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    void focusOutEvent(QFocusEvent* pclEvent) override;

private:
    CIPCListBoxDlg* m_pclDialog;
    CInPlaceControl* m_pclOwner;
    CIPCListBoxModel m_clModel;
    int m_iChosen = -1;
};
