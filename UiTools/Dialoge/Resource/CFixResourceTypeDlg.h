// "Ungültigen Ressourcentyp korrigieren": the consistency check asks for a
// valid type of a resource whose stored type is none of the six.
#pragma once

#include <QDialog>

class QComboBox;

class CFixResourceTypeDlg : public QDialog {
    Q_OBJECT
public:
    // The row the question is about, as the check's protocol names it.
    explicit CFixResourceTypeDlg(const QString& clStrResource, QWidget* pclParent = nullptr);

    int DoModal();
    void reject() override;
    // The type chosen, 1 to 6.
    long lGetType() const;

private:
    QComboBox* m_pclTypes = nullptr;
};
