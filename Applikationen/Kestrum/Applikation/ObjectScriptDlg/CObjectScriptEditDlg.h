// The editor "Skript bearbeiten" of one object script: its name, the file
// extensions it applies to and its code in the source editor, with the
// caret's line and column below it.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class CSyntaxpane;
class QLabel;
class QLineEdit;

class CObjectScriptEditDlg : public QDialog {
public:
    explicit CObjectScriptEditDlg(QWidget* pclParent);
    ~CObjectScriptEditDlg() override;

    // Set before DoModal, read after it.
    QString m_clStrName;
    QString m_clStrExtensions;
    QString m_clStrCode;
    // The database folder, where the editor's keyword and settings files lie.
    QString m_clStrDatabaseFolder;
    // True when another script has the name: OK then keeps the dialog open.
    std::function<bool(const QString&)> m_fnNameTaken;

    int DoModal();

    // Puts the texts into the controls and makes the editor (DoModal does it first).
    void OnInitDialog();

    void accept() override;
    void reject() override;

private:
    void vHelp();

    QLineEdit* m_pclName;
    QLineEdit* m_pclExtensions;
    QLabel* m_pclPosition;
    std::unique_ptr<CSyntaxpane> m_pclEditor;
};
