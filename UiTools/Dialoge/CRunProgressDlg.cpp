// The progress dialog of a run with its cancel button.
#include "UiTools/Dialoge/CRunProgressDlg.h"

#include <QCoreApplication>
#include <QPushButton>

CRunProgressDlg::CRunProgressDlg(const QString& clStrTitle, int iSteps, QWidget* pclParent) : QProgressDialog(pclParent)
{
    setObjectName(QStringLiteral("RunProgress"));
    setWindowTitle(clStrTitle);
    setWindowModality(Qt::ApplicationModal);
    // Shown at once: until a modal window is up, pumping the messages would
    // let the user start another command inside the run.
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setRange(0, iSteps);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("IDCANCEL"));
    setCancelButton(pclCancel);
    setMinimumWidth(400);
    show();
}

bool CRunProgressDlg::fStepCancelled(int iDone, const QString& clStrNext)
{
    setLabelText(QStringLiteral("Aktualisiere Dokument \"%1\" (%2 von %3)").arg(clStrNext, QString::number(iDone + 1), QString::number(maximum())));
    setValue(iDone);
    // Repaints and serves the cancel button; messages of other programs wait for the end of the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return wasCanceled();
}
