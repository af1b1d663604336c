// The progress of a run over many items (a generation of many documents):
// how many are done, which comes next, and "Abbrechen", which ends the run
// before its next item. Modal over the whole application, so that no other
// command runs inside the run while it pumps the window messages.
#pragma once

#include <QProgressDialog>

class CRunProgressDlg : public QProgressDialog {
public:
    CRunProgressDlg(const QString& clStrTitle, int iSteps, QWidget* pclParent);
    // Shows the step and lets the dialog's button be pressed; true once it was.
    bool fStepCancelled(int iDone, const QString& clStrNext);

private:
    void vWaitUntilOnScreen();
};
