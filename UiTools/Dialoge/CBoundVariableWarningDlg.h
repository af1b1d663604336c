// "Vorlagenänderungen sichern": saving a changed template may delete content
// bound in its documents; the user saves or cancels, and may turn the
// warning off.
#pragma once

#include <QDialog>

class QCheckBox;

class CBoundVariableWarningDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBoundVariableWarningDlg(QWidget* pclParent = nullptr);

    // IDOK saves, IDCANCEL does not.
    int DoModal();
    bool fDontShowAgain() const;

    void reject() override;

private:
    QCheckBox* m_pclDontShowAgain = nullptr;
};
