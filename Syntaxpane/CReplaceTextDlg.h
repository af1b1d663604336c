// "Ersetzen": search and replace text, once or all in the selection or in
// the whole text; the dialog stays open until it is closed.
#pragma once

#include "Syntaxpane/SFindOptions.h"

#include <QDialog>

class CHtmlCodeView;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class CReplaceTextDlg : public QDialog {
    Q_OBJECT
public:
    CReplaceTextDlg(CHtmlCodeView& clView, const SFindOptions& clOptions, QWidget* pclParent = nullptr);

    SFindOptions clGetOptions() const;

private:
    CHtmlCodeView& m_clView;
    QLineEdit* m_pclFindWhat;
    QLineEdit* m_pclReplaceWith;
    QCheckBox* m_pclWholeWord;
    QCheckBox* m_pclMatchCase;
    QRadioButton* m_pclSelection;
    QRadioButton* m_pclWholeFile;
};
