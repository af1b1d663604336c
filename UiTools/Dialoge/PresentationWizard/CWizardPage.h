// One page of the presentation wizard: a child of the frame that shows and
// takes the wizard's state. Enter and Escape inside a page do not close the
// wizard.
#pragma once

#include <QWidget>

class CPresentationWizard;

class CWizardPage : public QWidget {
    Q_OBJECT
public:
    CWizardPage(int iPageId, CPresentationWizard& clWizard, QWidget* pclParent);

    int iGetPageId() const { return m_iPageId; }
    // Called when the page is left; false keeps it. The base lets it go.
    virtual bool fValidate(bool fForward);

protected:
    CPresentationWizard& m_clWizard;

private:
    const int m_iPageId;
};

// 206: the welcome texts.
class CWizardWelcomePage : public CWizardPage {
    Q_OBJECT
public:
    CWizardWelcomePage(CPresentationWizard& clWizard, QWidget* pclParent);
};
