// 184: the new presentation's name, and whether it starts empty or from a
// presentation template (only empty when there is no template).
#pragma once

#include "UiTools/Dialoge/PresentationWizard/CWizardPage.h"

class CKestrumNameEdit;
class QRadioButton;

class CWizardNamePage : public CWizardPage {
    Q_OBJECT
public:
    CWizardNamePage(CPresentationWizard& clWizard, QWidget* pclParent);
    // The name must be free; leaving forward to an empty presentation dates its description.
    bool fValidate(bool fForward) override;

private:
    CKestrumNameEdit* m_pclName = nullptr;
    QRadioButton* m_pclEmpty = nullptr;
    QRadioButton* m_pclFromTemplate = nullptr;
};
