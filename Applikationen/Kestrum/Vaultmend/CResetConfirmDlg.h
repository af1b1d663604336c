// "Alle Telluvo!-Objekte löschen?" (dialog 130): the reset deletes every
// object made since the installation, so OK only counts once the user has
// typed "Ja".
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class CResetConfirmDlg : public QDialog {
    Q_OBJECT
public:
    explicit CResetConfirmDlg(QWidget* pclParent = nullptr);

    void accept() override;

private:
    QLineEdit* m_pclAnswer;
    QPushButton* m_pclOk;
};
