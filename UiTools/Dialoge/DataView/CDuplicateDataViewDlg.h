// "Datensicht duplizieren": the name of a copy of a data view, proposed
// free; a name another data view has (in any case) is refused and the
// dialog stays open. The data view makes the copy after OK.
#pragma once

#include <QDialog>

#include <functional>

class CKestrumNameEdit;

class CDuplicateDataViewDlg : public QDialog {
    Q_OBJECT
public:
    // fnIsTaken tells whether a data view has the name.
    CDuplicateDataViewDlg(const QString& clStrProposed, std::function<bool(const QString&)> fnIsTaken, QWidget* pclParent = nullptr);

    int DoModal();
    // The name after OK.
    QString cStrGetName() const;

    void accept() override;

private:
    std::function<bool(const QString&)> m_fnIsTaken;
    CKestrumNameEdit* m_pclName = nullptr;
};
