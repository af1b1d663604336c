// The progress dialog of a run with its cancel button.
#include "UiTools/Dialoge/CRunProgressDlg.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

// So long the dialog waits for the window system to put it on the screen.
constexpr int s_iShowWaitMs = 2000;

} // namespace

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
    vWaitUntilOnScreen();
}

// A window is drawn only once the window system has put it on the screen,
// which takes a round to the window manager; a first page that keeps the
// thread for as long as its scripts run would otherwise leave the dialog
// blank, its button too, until that page ends.
void CRunProgressDlg::vWaitUntilOnScreen()
{
    QTimer clLimit;
    clLimit.setSingleShot(true);
    clLimit.start(s_iShowWaitMs);
    while (windowHandle() && !windowHandle()->isExposed() && clLimit.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::WaitForMoreEvents);
}

bool CRunProgressDlg::fStepCancelled(int iDone, const QString& clStrNext)
{
    setLabelText(QStringLiteral("Aktualisiere Dokument \"%1\" (%2 von %3)").arg(clStrNext, QString::number(iDone + 1), QString::number(maximum())));
    setValue(iDone);
    // Repaints and serves the cancel button; messages of other programs wait for the end of the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return wasCanceled();
}
