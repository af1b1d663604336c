// The list "Definierte Skripte" of the project's object scripts: new ones
// from the script wizard, editing, duplicating, clearing a script's stored
// values and deleting. Every change is written at once.
#pragma once

#include <QDialog>

#include <memory>

class CApplikationInterface;
class CDaoDatabase;
class CDBObjectScript;
class CListCtrlManager;
class CObjectScriptEditDlg;
class QPushButton;
class QTreeWidgetItem;

class CObjectScriptListDlg : public QDialog {
public:
    CObjectScriptListDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface, QWidget* pclParent);
    ~CObjectScriptListDlg() override;

    int DoModal() { return exec(); }

private:
    void vLoadList();
    void vUpdateButtons();
    // The selected script as the record set's current record; false without one.
    bool fFindSelected();
    // The name, numbered on while another script than lOwnId has it.
    QString cStrUniqueName(QString clStrName) const;
    bool fNameTaken(const QString& clStrName, long lOwnId) const;
    // Runs a command; a record-set error goes to the exception dialog.
    void vRun(void (CObjectScriptListDlg::*pfnCommand)());

    // The editor with the database folder and the name check for a script
    // other than lOwnId; true on OK.
    bool fRunEditor(CObjectScriptEditDlg& clEditor, long lOwnId);
    // The editor's texts into the record being added or edited, then the list again.
    void vStoreEdited(const CObjectScriptEditDlg& clEditor);

    void vNew();
    void vEdit();
    void vDuplicate();
    void vReset();
    void vDelete();

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplikationInterface;
    std::unique_ptr<CDBObjectScript> m_pclScripts;
    CListCtrlManager* m_pclList;
    QPushButton* m_pclEdit;
    QPushButton* m_pclDuplicate;
    QPushButton* m_pclReset;
    QPushButton* m_pclDelete;
};
