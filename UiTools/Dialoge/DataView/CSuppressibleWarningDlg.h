// "Warnung": one warning of a pass with the box "&Warnung nicht mehr
// anzeigen". The box writes the caller's flag at once; while the flag is
// true the dialog shows nothing. OK and Escape both answer OK.
#pragma once

#include <QDialog>

class CSuppressibleWarningDlg : public QDialog {
    Q_OBJECT
public:
    CSuppressibleWarningDlg(const QString& clStrText, bool* pfSuppress, QWidget* pclParent = nullptr);

    // IDOK, at once while the flag is true.
    int DoModal();
    void reject() override;

private:
    bool* m_pfSuppress;
};
