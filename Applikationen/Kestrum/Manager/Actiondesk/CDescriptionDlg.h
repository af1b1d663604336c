// Edits a parameter's description in a larger multi-line edit than the
// Parameter tab has room for.
#pragma once

#include <QDialog>

class CDescriptionDlg : public QDialog {
    Q_OBJECT
public:
    CDescriptionDlg(const QString& clStrText, QWidget* pclParent);

    QString m_clStrText;
};
