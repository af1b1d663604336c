// The data-view definition form ("DatensichtManager"): what the selected
// data view reads, a table with a choice of its fields or a typed SQL
// command, and below it the property list of the data view's fields (alias,
// value type, comment, file block size). Every change is stored at once,
// marks the data view and its dependents for regeneration and tests the
// data view again; a typed command is tested before it is stored.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerView.h"

#include <functional>
#include <memory>

class CDBFieldBinding;
class CDBSourceTable;
class CDaoDatabase;
class CEditableListCtrl;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CExtDBTableView : public CManagerView {
public:
    explicit CExtDBTableView(QWidget* pclParent);
    ~CExtDBTableView() override;

    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

    // The control handlers.
    void OnSelchangeTable();
    void OnSelchangeFieldList();
    void OnSqlCommand();
    void OnTableFieldChoice();
    void OnChangeSqlEdit();
    void OnApply();
    void OnRestore();

private:
    void vBuildForm();
    void vRunCommand(CManagerCommand& clCommand);
    void vApplyColors();
    void vEndPropertyEdit();
    void vLoadDefinition();
    void vShowDefinitionControls(bool fShow);
    // The data view's database, connected for listing its tables and
    // fields. It is released before anything is stored: a store's
    // transaction spans every open database of the workspace, and a second
    // connection to the same file would find it locked.
    CDaoDatabase* pclSourceDatabase();
    void vReleaseSourceDatabase();
    void vFillTableCombo();
    void vSelectTableInCombo();
    // 1 stored, 4 Retry, 2 Cancel.
    int iApplySqlCommand(const QString& clStrCommand, bool fTest);
    void vFillFieldProperties();
    void vSetApplyButtons(bool fEnabled);
    void vStoreBinding(int iRow, const std::function<bool(CDBFieldBinding&)>& fnSet);
    // Runs a control handler; what fails is shown with the form's message.
    void vHandle(const std::function<void()>& fnHandler);

    QGroupBox* m_pclDefinitionGroup = nullptr;
    QRadioButton* m_pclTableChoice = nullptr;
    QRadioButton* m_pclSqlChoice = nullptr;
    QComboBox* m_pclTables = nullptr;
    QListWidget* m_pclFields = nullptr;
    QPlainTextEdit* m_pclSqlEdit = nullptr;
    QPushButton* m_pclApply = nullptr;
    QPushButton* m_pclRestore = nullptr;
    QGroupBox* m_pclPropertyGroup = nullptr;
    CEditableListCtrl* m_pclProperties = nullptr;
    QPlainTextEdit* m_pclSqlError = nullptr;
    QPlainTextEdit* m_pclConnectionError = nullptr;
    QWidget* m_pclDefinition = nullptr;

    long m_lDataViewId = 0;
    long m_lLoadingId = 0;
    CDataView m_clDataView{true};
    std::unique_ptr<CDBSourceTable> m_pclSourceTable;
    std::unique_ptr<CDBFieldBinding> m_pclBindings;
    QString m_clStrSavedSql;
    bool m_fForce = false;
    // The form sets its controls itself: their change signals are not the user's.
    bool m_fFilling = false;
};
