// The window interaction's progress of long runs, with their cancel button.
#include "UiTools/CWindowInteraction.h"

#include "UiTools/Dialoge/CRunProgressDlg.h"

#include <QApplication>
#include <QThread>

namespace {

bool fOnProgressThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

CWindowInteraction::CWindowInteraction() = default;

// Defaulted here and not in the header, because deleting the unique_ptr's CRunProgressDlg needs
// the complete type.
CWindowInteraction::~CWindowInteraction() = default;

void CWindowInteraction::vBeginRunProgress(const QString& clStrTitle, int iSteps)
{
    // With iSteps 1 nothing appears, with 2 the dialog does. A dialog already showing is kept, so
    // a run begun inside another adds none.
    if (iSteps > 1 && fOnProgressThread() && !m_pclRunProgress)
        m_pclRunProgress = std::make_unique<CRunProgressDlg>(clStrTitle, iSteps, pclGetDialogParent());
}

bool CWindowInteraction::fRunProgressCancelled(int iDone, const QString& clStrNext)
{
    return m_pclRunProgress && fOnProgressThread() && m_pclRunProgress->fStepCancelled(iDone, clStrNext);
}

void CWindowInteraction::vEndRunProgress()
{
    // A widget must be destroyed on the application's thread.
    if (fOnProgressThread())
        m_pclRunProgress.reset();
}
