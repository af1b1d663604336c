// The "Ressourcen" page of the action editor: the resources the action
// needs, through its CRESOURCE links, with buttons to add links from the
// resource selection dialog and to delete the selected ones. Each change
// stamps the action's version date.
#pragma once

#include <QWidget>

class CActiondeskView;
class CResourceLinkListCtrl;
class QPushButton;

class CTabDlgRessourcen : public QWidget {
    Q_OBJECT
public:
    CTabDlgRessourcen(CActiondeskView* pclView, QWidget* pclParent);

    CResourceLinkListCtrl& clResourceList() const { return *m_pclResourceList; }
    // The delete button follows the list: enabled while it has entries and may be changed.
    void vEnableButtons(bool fEnable);

    void vOnAdd();
    void vOnDelete();

private:
    // Runs a link command with the view's next notification swallowed, and
    // lets it through again whatever happens.
    void vRunLinkCommand(void (CTabDlgRessourcen::*pfnCommand)());
    void vAdd();
    void vDelete();

    CActiondeskView* m_pclView;
    CResourceLinkListCtrl* m_pclResourceList = nullptr;
    QPushButton* m_pclAdd = nullptr;
    QPushButton* m_pclDelete = nullptr;
    bool m_fEnabled = true;
};
