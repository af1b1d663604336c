// "Struktur der internen Datenbank bearbeiten" (dialog 9000): the tables of
// the user database with their fields as a tree, and beside it the pane of
// the selected node (a table, a field) or the pane that creates a table.
// Every change goes straight to the user database file, which is opened on
// the project database's workspace for each operation and closed again. While
// a pane holds an edit not yet applied the dialog is locked: the selection
// stays, and the dialog cannot be closed.
#pragma once

#include "Applikationen/Kestrum/Rowsmith/Dialogs/CNodeInfo.h"

#include <QDialog>

#include <memory>
#include <vector>

class CApplikationInterface;
class CDaoDatabase;
class CDaoWorkspace;
class CFieldSettingsDlg;
class CNewTableSettingsDlg;
class CStructureTree;
class CTableSettingsDlg;
class QPushButton;
class QTreeWidgetItem;

class CUserDbStructureDlg : public QDialog {
    Q_OBJECT
public:
    CUserDbStructureDlg(CDaoDatabase* pclProjectDatabase, CApplikationInterface* pclApplicationInterface, QWidget* pclParent);
    ~CUserDbStructureDlg() override;

    // Rebuilds the tree and selects the table (empty: the one selected) and
    // its field (empty: the one selected, when the table stays the same).
    void vUpdateTree(const QString& clStrTable = QString(), const QString& clStrField = QString());
    void vSetChanged(bool fChanged) { m_fChanged = fChanged; }
    bool fGetChanged() const { return m_fChanged; }
    // False locks the dialog while a pane holds an unapplied edit.
    void vSetValid(bool fValid);
    bool fIsValid() const { return m_fValid; }

    // The user database as the application names it, and as a path.
    const QString& cStrUserDatabase() const { return m_clStrUserDatabase; }
    QString cStrUserDatabasePath() const;
    CDaoDatabase* pclGetProjectDatabase() const { return m_pclProjectDatabase; }
    CDaoWorkspace* pclGetWorkspace() const;
    // The user database, opened on the workspace (created empty when there is
    // none yet); closed with the object.
    std::unique_ptr<CDaoDatabase> pclOpenUserDatabase() const;

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* pclEvent) override;

private:
    void vBuildTree();
    void vRestoreTreeState(const QStringList& clStrAryExpanded, const QString& clStrTable, const QString& clStrField);
    void vInitializeChildWnds(const CNodeInfo* pclNode);
    void OnBUTTONNewTable();
    void OnBUTTONCompressDatabase();
    void OnClickTree();
    void OnHelp();
    static CNodeInfo* pclNodeOf(const QTreeWidgetItem* pclItem);

    CDaoDatabase* m_pclProjectDatabase;
    QString m_clStrUserDatabase;
    CStructureTree* m_pclTree = nullptr;
    QPushButton* m_pclNewTable = nullptr;
    QPushButton* m_pclCompress = nullptr;
    QPushButton* m_pclEnd = nullptr;
    CTableSettingsDlg* m_pclTablePane = nullptr;
    CFieldSettingsDlg* m_pclFieldPane = nullptr;
    CNewTableSettingsDlg* m_pclNewTablePane = nullptr;
    std::vector<std::unique_ptr<CNodeInfo>> m_clNodeInfos;
    bool m_fChanged = false;
    bool m_fValid = true;
};
