// 194: what will be made, and then the protocol of its making.
#pragma once

#include "UiTools/Dialoge/PresentationWizard/CWizardPage.h"

class QLabel;
class QPlainTextEdit;

class CWizardSummaryPage : public CWizardPage {
    Q_OBJECT
public:
    CWizardSummaryPage(CPresentationWizard& clWizard, QWidget* pclParent);

    void vSetCaption(const QString& clStrCaption);
    void vAppend(const QString& clStrText);
    QString cStrGetProtocol() const;

private:
    QLabel* m_pclCaption = nullptr;
    QPlainTextEdit* m_pclProtocol = nullptr;
};
