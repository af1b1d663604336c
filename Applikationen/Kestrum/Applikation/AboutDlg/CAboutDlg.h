// The about box "BORVANE Telluvo!": product name and version and the
// copyright from the application library's version note, and the database
// library in use; "&Module" opens the module list.
#pragma once

#include <QDialog>

class CApplikationInterface;
class CDaoDatabase;
class QLabel;

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* pclParent);

    // Set by the caller before DoModal.
    CApplikationInterface* m_pclApplikationInterface = nullptr;
    CDaoDatabase* m_pclDatabase = nullptr;

    int DoModal();

    // The first two numbers of a product version, separated by points or
    // commas, blanks dropped: "2.0.0.0" and "1, 0, 2, 3" give "2.0" and "1.0".
    static QString cStrTitleVersion(const QString& clStrProductVersion);

    // Fills the texts (DoModal does it first).
    void OnInitDialog();

private:

    QLabel* m_pclTitle;
    QLabel* m_pclCopyright;
    QLabel* m_pclDao;
};
