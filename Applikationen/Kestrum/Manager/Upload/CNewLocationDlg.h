// The choice of kind for a new publication location: a folder (1), an FTP
// server (2) or the help folder of an action (3).
#pragma once

#include <QDialog>

class CNewLocationDlg : public QDialog {
public:
    // fActionHelp: some action may be changed, so an action-help location can be made.
    CNewLocationDlg(bool fActionHelp, QWidget* pclParent);

    int iKind() const { return m_iKind; }

private:
    void vAddChoice(int iId, const QString& clStrButton, const QString& clStrExplanation, int iKind, bool fEnabled);

    int m_iKind = 0;
};
