// The question when a single file of a publication cannot be deleted or
// copied: try again, or go on (optionally without showing that error again
// during the run).
#pragma once

#include <QDialog>

class QCheckBox;

class CPublishErrorDlg : public QDialog {
public:
    CPublishErrorDlg(const QString& clStrMessage, QWidget* pclParent);

    // True for "&Wiederholen".
    bool fRetry() const { return m_fRetry; }
    bool fSilence() const;

private:
    QCheckBox* m_pclSilence = nullptr;
    bool m_fRetry = false;
};
