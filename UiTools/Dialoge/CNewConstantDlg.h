// The dialog for a new constant: its name and its type. OK stays open while
// the name check refuses the name.
#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QRadioButton;

class CNewConstantDlg : public QDialog {
    Q_OBJECT
public:
    // The check tells the user why a name is refused.
    CNewConstantDlg(const QString& clStrName, long lType, std::function<bool(const QString&)> fnAcceptName,
                    QWidget* pclParent = nullptr);

    int DoModal();
    QString cStrGetName() const;
    long lGetType() const;

    void accept() override;
    void reject() override;

private:
    std::function<bool(const QString&)> m_fnAcceptName;
    QLineEdit* m_pclName = nullptr;
    QRadioButton* m_apclTypes[3] = {};
};
