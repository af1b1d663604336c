// "Konstantenverwaltung": the constants of the project in a list (name, type,
// value), with the information on the selected one, and its commands: new,
// rename and edit in place over the cell, the text editor for a value,
// delete. A colour's value opens the colour picker instead of the editor.
// What a command stores is stored at once; "Beenden" regenerates what the
// changes made out of date.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBSystem/CConstantsManager.h"

#include <QDialog>

class CConstantValueEdit;
class CDBSystem;
class CListCtrlManager;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;

class CConstantsDlg : public QDialog {
    Q_OBJECT
public:
    enum { ColumnName = 0, ColumnType = 1, ColumnValue = 2 };

    // The set is open on all constants and stays the caller's.
    explicit CConstantsDlg(CDBSystem& clConstants, QWidget* pclParent = nullptr);

    int DoModal();
    // "Beenden": ends a running edit, else closes.
    void accept() override;
    // Escape and the close box: drop a running edit, else close.
    void reject() override;

    bool fIsEditing() const { return m_iEditColumn >= 0; }

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vFillList();
    void vOnSelectionChanged();
    void vStartEdit(int iColumn);
    void vEndEdit(bool fStore);
    void vShowValue(QTreeWidgetItem* pclRow);
    void vEnableCommands(bool fEnable);
    void vOnNew();
    void vOnEditor();
    void vOnDelete();
    QTreeWidgetItem* pclCurrentRow() const;

    CDBSystem& m_clConstants;
    CConstantsManager m_clManager;
    CListCtrlManager* m_pclList = nullptr;
    QPlainTextEdit* m_pclInformation = nullptr;
    CConstantValueEdit* m_pclEditor = nullptr;
    QPushButton* m_apclCommands[5] = {};
    QPushButton* m_pclNew = nullptr;
    // The row and column being edited; -1: none.
    QTreeWidgetItem* m_pclEditRow = nullptr;
    int m_iEditColumn = -1;
};
