// 185: the presentation template, its description (which the user may
// change) and a preview of its site in the help window.
#pragma once

#include "UiTools/Dialoge/PresentationWizard/CWizardPage.h"

#include <QTimer>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

class CWizardTemplatePage : public CWizardPage {
    Q_OBJECT
public:
    CWizardTemplatePage(CPresentationWizard& clWizard, QWidget* pclParent);
    // Stops watching the preview and closes it.
    ~CWizardTemplatePage() override;
    bool fValidate(bool fForward) override;

    // The preview's address on the help server.
    QString cStrPreviewUrl() const;

private:
    void vSelectionChanged();
    void vShowOrHidePreview();

    QComboBox* m_pclTemplates = nullptr;
    QPlainTextEdit* m_pclDescription = nullptr;
    QCheckBox* m_pclPreview = nullptr;
    // Clears the preview box once the user closed the help window.
    QTimer m_clWatch;
};
