// "Suchen": the search text, whole words and case, the direction; each
// "&Weitersuchen" searches in the view and closes the dialog on a match.
#pragma once

#include "Syntaxpane/SFindOptions.h"

#include <QDialog>

class CHtmlCodeView;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class CFindTextDlg : public QDialog {
    Q_OBJECT
public:
    CFindTextDlg(CHtmlCodeView& clView, const SFindOptions& clOptions, QWidget* pclParent = nullptr);

    SFindOptions clGetOptions() const;

private:
    void vFindNext();

    CHtmlCodeView& m_clView;
    SFindOptions m_clOptions;
    QLineEdit* m_pclFindWhat;
    QCheckBox* m_pclWholeWord;
    QCheckBox* m_pclMatchCase;
    QRadioButton* m_pclUp;
    QRadioButton* m_pclDown;
};
