// The confirmation before a record is deleted with its dependents: the count
// text of what would go, and on request the list of every object with its
// type and name. Answers IDOK to delete, IDCANCEL to keep everything.
#pragma once

#include "BasicTools/CInteraction.h"

#include <QDialog>

class CListCtrlManager;
class QPushButton;

class CDeleteConfirmDlg : public QDialog {
    Q_OBJECT
public:
    // The confirmation is read while the dialog lives.
    CDeleteConfirmDlg(const CInteraction::CDeleteConfirmation& clConfirmation, QWidget* pclParent = nullptr);

    int DoModal();
    void reject() override;

    // Pixels the window grows by when the list opens.
    static constexpr int s_iDetailsHeight = 200;

private:
    void vToggleDetails();

    const CInteraction::CDeleteConfirmation& m_clConfirmation;
    QPushButton* m_pclDetailsButton = nullptr;
    CListCtrlManager* m_pclList = nullptr;
    bool m_fDetailsShown = false;
    bool m_fListFilled = false;
    int m_iCollapsedHeight = 0;
    // The width that shows the whole title, at least the template's.
    int m_iMinimumWidth = 0;
};
