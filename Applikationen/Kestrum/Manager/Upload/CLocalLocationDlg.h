// A new folder location: a name and an existing absolute folder. OK adds
// the row to the location records, where it becomes the current row.
#pragma once

#include <QDialog>

#include <functional>

class CDBPublication;
class QLineEdit;

class CLocalLocationDlg : public QDialog {
public:
    CLocalLocationDlg(CDBPublication& clLocations, const QString& clStrProposedName,
                      std::function<bool(const QString&)> fnNameTaken, QWidget* pclParent);

    void accept() override;

private:
    CDBPublication& m_clLocations;
    std::function<bool(const QString&)> m_fnNameTaken;
    QLineEdit* m_pclName = nullptr;
    QLineEdit* m_pclPath = nullptr;
};
