// The module list "BORVANE Telluvo! - Module": every file loaded into this
// process and the program and library files of the installation that are
// not, with their version texts, size and date. Selected rows go to the
// clipboard as tab-separated text.
#pragma once

#include <QDialog>
#include <QStringList>

class CApplikationInterface;
class CListCtrlManager;
class QPushButton;

class CModuleListDlg : public QDialog {
public:
    CModuleListDlg(QWidget* pclParent, CApplikationInterface* pclApplikationInterface);

    int DoModal() { return exec(); }

    // The titles, then the selected rows, each cell followed by a tab and
    // each line by "\r\n".
    QString cStrClipboardText() const;

private:
    void vFillList();
    // The files of the installation the list shows besides the loaded ones.
    QStringList aclStrInstalledFiles() const;
    void vCopy();

    CApplikationInterface* m_pclApplikationInterface;
    CListCtrlManager* m_pclList;
    QPushButton* m_pclCopy;
    QStringList m_clStrAryTitles;
};
