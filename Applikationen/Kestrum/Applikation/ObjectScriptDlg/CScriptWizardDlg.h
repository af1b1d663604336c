// The script wizard "Skripterstellungsassistent": what a new object script
// is to do (open the object's file or its web address with a program, or
// nothing yet) and how it runs the program.
#pragma once

#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptCode.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CScriptWizardDlg : public QDialog {
public:
    explicit CScriptWizardDlg(QWidget* pclParent);

    int DoModal() { return exec(); }
    // The choices as they stood at OK.
    SScriptWizardChoice clChoice() const;

    void accept() override;

private:
    void vSetKind(SScriptWizardChoice::EKind eKind);
    void vBrowse();

    QRadioButton* m_apclKinds[3];
    QLabel* m_pclProgramLabel;
    QLineEdit* m_pclProgram;
    QPushButton* m_pclBrowse;
    QLabel* m_pclArgumentsLabel;
    QLineEdit* m_pclArguments;
    QCheckBox* m_pclShowWindow;
    QCheckBox* m_pclWait;
    QCheckBox* m_pclRedirect;
};
