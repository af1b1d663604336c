// The folder chooser: a file dialog that lists folders only, with the given
// title, opening in the given folder. OK takes the folder being shown (also
// when nothing is selected in its list); the process's current folder stays
// as it is.
#pragma once

#include <QFileDialog>

class QLineEdit;

class CFolderDialog : public QFileDialog {
public:
    CFolderDialog(QString* pclStrResult, const QString& clStrTitle, QWidget* pclParent);

    void vSetInitialFolder(const QString& clStrFolder);
    // IDOK with the folder in the caller's text, else IDCANCEL and the text unchanged.
    int DoModal();

protected:
    void accept() override;

private:
    QString* m_pclStrResult;
};

// The "..." button of a path field: the chooser opens in the field's folder and
// a chosen folder replaces the field's text.
void vChooseFolderInto(QLineEdit& clEdit, const QString& clStrTitle, QWidget* pclParent);
