/*
 * Runs a copy on a worker thread and shows its progress while the user-interface thread stays
 * responsive. The first show event starts the worker, which calls back into the dialog. Names and
 * byte counts are parked under the lock until a queued, throttled showing collects them, whereas
 * the total, the end and error reports travel as queued calls carrying their own values. Widgets,
 * the total and the shown count are touched on the user-interface thread alone and so need no
 * lock. Cancel, window close and the worker's end all go through done, which holds the dialog open
 * until the finished flag is set.
 */
#include "Controls/Shuttler/CShuttlerDlg.h"

#include "Controls/Shuttler/CShuttler.h"
#include "Exception/CKestrumException.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <mutex>
#include <utility>

namespace {

constexpr int s_iLockTimeoutMs = 5000;
// The bar runs in thousandths of the run's bytes, which fit its int range.
constexpr int s_iProgressSteps = 1000;
// The worker's news is shown at most this often: the names of many small
// files change faster than anyone reads them, and each showing repaints.
constexpr qint64 s_llShowIntervalMs = 50;

QLabel* pclNamedLabel(const char* pszId, QWidget* pclParent)
{
    auto* pclLabel = new QLabel(pclParent);
    pclLabel->setObjectName(QLatin1String(pszId));
    return pclLabel;
}

} // namespace

CShuttlerDlg::CShuttlerDlg(CShuttler& clCopier, const QString& clStrTitle, QWidget* pclParent)
    : QDialog(pclParent)
    , m_clCopier(clCopier)
    , m_pclTitle(pclNamedLabel("14002", this))
    , m_pclElapsed(pclNamedLabel("14003", this))
    , m_pclKilobytes(pclNamedLabel("14004", this))
    , m_pclFile(pclNamedLabel("14005", this))
    , m_pclProgress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("CShuttlerDlg"));
    setWindowTitle(QStringLiteral("Dateitransfer"));
    setModal(true);
    m_pclTitle->setText(clStrTitle);
    m_pclTitle->setWordWrap(true);
    m_pclFile->setMinimumWidth(260);
    m_pclProgress->setObjectName(QStringLiteral("14001"));
    m_pclProgress->setRange(0, s_iProgressSteps);
    m_pclProgress->setValue(0);
    m_pclProgress->setTextVisible(false);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    // Enter does nothing: no button is the default.
    pclCancel->setAutoDefault(false);
    // reject ends in done, so the button takes the same waiting path as the worker's own end.
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pclGrid = new QGridLayout;
    pclGrid->addWidget(new QLabel(QStringLiteral("Bisherige Dauer :"), this), 0, 0);
    pclGrid->addWidget(m_pclElapsed, 0, 1);
    auto* pclKilobytesRow = new QHBoxLayout;
    pclKilobytesRow->addWidget(m_pclKilobytes);
    pclKilobytesRow->addWidget(new QLabel(QStringLiteral("KB übertragen"), this));
    pclKilobytesRow->addStretch();
    pclGrid->addLayout(pclKilobytesRow, 1, 0, 1, 2);
    pclGrid->addWidget(new QLabel(QStringLiteral("Transferiere "), this), 2, 0);
    pclGrid->addWidget(m_pclFile, 2, 1);
    pclGrid->setColumnStretch(1, 1);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclTitle);
    pclLayout->addLayout(pclGrid);
    pclLayout->addWidget(m_pclProgress);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclCancel);
    pclLayout->addLayout(pclButtons);

    m_clTimer.setInterval(1000);
    connect(&m_clTimer, &QTimer::timeout, this, &CShuttlerDlg::vShowElapsed);
    m_clStart = QDateTime::currentDateTime();
    vShowElapsed();
    vShowKilobytes();
}

// The worker uses this dialog and the copier by reference, so it must have ended before any member
// goes. A dialog that was never shown has no worker to wait for.
CShuttlerDlg::~CShuttlerDlg()
{
    if (m_pclWorker) {
        vSetCancelled();
        m_pclWorker->wait();
    }
}

void CShuttlerDlg::showEvent(QShowEvent* pclEvent)
{
    QDialog::showEvent(pclEvent);
    // A dialog can be shown more than once; only the first showing may start a run.
    if (m_pclWorker)
        return;
    // Restarts the clock set in the constructor, so time spent before the showing does not count.
    m_clStart = QDateTime::currentDateTime();
    m_pclWorker.reset(QThread::create([this] { m_clCopier.vCopyAllFiles(*this); }));
    m_pclWorker->start();
    m_clTimer.start();
}

// Runs the access under the lock and hands back its result; the guard adopts the lock already
// taken and frees it on return or exception. The mutex is not recursive, so an access must not
// call another locking method. The deduced return type requires this definition to stand before
// its callers.
template <typename Access>
auto CShuttlerDlg::xLocked(Access fnAccess)
{
    if (!m_clLock.tryLock(s_iLockTimeoutMs))
        throw CKestrumException(QStringLiteral("Lock-Timeout"));
    const std::unique_lock<QMutex> clHeld(m_clLock, std::adopt_lock);
    return fnAccess();
}

bool CShuttlerDlg::fIsCancelled()
{
    return xLocked([this] { return m_fCancel; });
}

void CShuttlerDlg::vSetCancelled()
{
    xLocked([this] { m_fCancel = true; });
}

bool CShuttlerDlg::fIsFinished()
{
    return xLocked([this] { return m_fFinished; });
}

// The flag is set before the signal is queued, so a done that still reads it as unset will get the
// signal in its wait loop.
void CShuttlerDlg::vSetFinished()
{
    xLocked([this] { m_fFinished = true; });
    QMetaObject::invokeMethod(this, &CShuttlerDlg::workerFinished, Qt::QueuedConnection);
}

// Cancels first, so that the worker can notice while the loop below waits. The worker's queued end
// may call done again from inside that loop; the outer call finishes last and its result stands.
void CShuttlerDlg::done(int iResult)
{
    m_clTimer.stop();
    vSetCancelled();
    // The window keeps repainting, but takes no input, until the worker is through.
    if (m_pclWorker && !fIsFinished()) {
        QEventLoop clWait;
        connect(this, &CShuttlerDlg::workerFinished, &clWait, &QEventLoop::quit);
        if (!fIsFinished())
            clWait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QDialog::done(iResult);
}

// Queued like the showings, so a total posted before the first progress is in place when that
// progress is drawn.
void CShuttlerDlg::vSetTotal(qint64 llTotal)
{
    QMetaObject::invokeMethod(this, [this, llTotal] {
        m_llTotal = llTotal;
        m_llDone = 0;
        m_pclProgress->setValue(0);
        vShowKilobytes();
    }, Qt::QueuedConnection);
}

// An empty name counts as nothing pending and leaves the label as it is.
void CShuttlerDlg::vPostFileName(const QString& clStrName)
{
    xLocked([&] { m_clStrPendingName = clStrName; });
    vQueueShowing();
}

void CShuttlerDlg::vPostProgress(qint64 llDone)
{
    xLocked([&] { m_llPendingDone = llDone; });
    vQueueShowing();
}

void CShuttlerDlg::vQueueShowing()
{
    // The exchange returns the old flag, so only the post that turns it on queues a showing; a
    // hundred posts before that showing runs cause one repaint, with the latest values.
    if (!xLocked([this] { return !std::exchange(m_fShowPending, true); }))
        return;
    QMetaObject::invokeMethod(this, &CShuttlerDlg::vShowPendingSoon, Qt::QueuedConnection);
}

void CShuttlerDlg::vShowPendingSoon()
{
    // With the last showing 20 ms ago this waits another 30 ms; the first showing has no valid
    // timer and goes at once.
    const qint64 llWaitMs = m_clShown.isValid() ? s_llShowIntervalMs - m_clShown.elapsed() : 0;
    if (llWaitMs <= 0)
        vShowPending();
    else
        QTimer::singleShot(llWaitMs, this, &CShuttlerDlg::vShowPending);
}

void CShuttlerDlg::vShowPending()
{
    m_clShown.start();
    QString clStrName;
    qint64 llDone = -1;
    // Clearing the flag and taking the values under one lock loses nothing: a later post finds the
    // flag off and queues its own showing.
    xLocked([&] {
        m_fShowPending = false;
        clStrName = std::exchange(m_clStrPendingName, QString());
        llDone = std::exchange(m_llPendingDone, -1);
    });
    if (!clStrName.isEmpty())
        m_pclFile->setText(clStrName);
    if (llDone >= 0) {
        m_llDone = llDone;
        // 300 of 1200 bytes give step 250. The cap keeps a count above the total at the full bar,
        // and a total of 0 avoids the division.
        m_pclProgress->setValue(m_llTotal > 0 ? static_cast<int>(std::min(llDone, m_llTotal) * s_iProgressSteps / m_llTotal) : 0);
    }
    vShowKilobytes();
}

void CShuttlerDlg::vPostEnd(bool fOk)
{
    // The user may have closed the dialog before this call arrives; a hidden dialog is not ended
    // again.
    QMetaObject::invokeMethod(this, [this, fOk] {
        if (isVisible())
            done(fOk ? QDialog::Accepted : QDialog::Rejected);
    }, Qt::QueuedConnection);
}

void CShuttlerDlg::vPostReport(const CKestrumException& clError)
{
    // The error is captured by value, as the worker's own object may be gone when the report is
    // shown.
    QMetaObject::invokeMethod(this, [clError] { clError.ReportError(MB_OK); }, Qt::QueuedConnection);
}

// 3725 seconds read "1 Std. 02 Min. 05 Sek."; the hours are left out while they are 0.
void CShuttlerDlg::vShowElapsed()
{
    const qint64 llSeconds = m_clStart.secsTo(QDateTime::currentDateTime());
    const int iHours = static_cast<int>(llSeconds / 3600 % 24);
    const int iMinutes = static_cast<int>(llSeconds / 60 % 60);
    const int iSeconds = static_cast<int>(llSeconds % 60);
    m_pclElapsed->setText(iHours == 0 ? QString::asprintf("%02d Min. %02d Sek.", iMinutes, iSeconds)
                                      : QString::asprintf("%d Std. %02d Min. %02d Sek.", iHours, iMinutes, iSeconds));
}

void CShuttlerDlg::vShowKilobytes()
{
    // Whole kilobytes, rounded down: 2047 bytes show as 1.
    m_pclKilobytes->setText(QStringLiteral("%1 von %2").arg(QString::number(m_llDone / 1024), QString::number(m_llTotal / 1024)));
    // Once done has stopped the timer, the worker's remaining news keeps the elapsed time moving.
    if (!m_clTimer.isActive())
        vShowElapsed();
}
