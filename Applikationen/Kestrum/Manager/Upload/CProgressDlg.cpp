/*
 * Runs a transfer on a worker thread while the dialog stays responsive. The worker reports through
 * the host methods: log text goes into a buffer under a lock, which the dialog's thread empties on
 * a timer, while questions and state changes are carried out on the dialog's thread as the worker
 * waits. The transfer starts with the first show event, so it has to be set before that. The flag
 * for the worker's end decides whether closing really closes or just cancels.
 */
#include "Applikationen/Kestrum/Manager/Upload/CProgressDlg.h"

#include "Applikationen/Kestrum/Manager/Upload/CPublishErrorDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadTransfer.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CTextOutEditWnd.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

CProgressDlg::CProgressDlg(QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("159"));
    setWindowTitle(QStringLiteral("Publikationsfortschritt"));
    auto* pclLayout = new QVBoxLayout(this);
    m_pclProgress = new QProgressBar(this);
    m_pclProgress->setObjectName(QStringLiteral("1071"));
    m_pclProgress->setTextVisible(false);
    pclLayout->addWidget(m_pclProgress);
    m_pclStatus = new QLineEdit(this);
    m_pclStatus->setObjectName(QStringLiteral("1099"));
    m_pclStatus->setReadOnly(true);
    m_pclStatus->setAlignment(Qt::AlignCenter);
    pclLayout->addWidget(m_pclStatus);
    auto* pclGroup = new QGroupBox(QStringLiteral("Übertragungsprotokoll"), this);
    auto* pclGroupLayout = new QVBoxLayout(pclGroup);
    // The window works on m_clProtocol by pointer, so text added to the protocol reaches it
    // without another call here.
    m_pclProtocolWnd = new CTextOutEditWnd(&m_clProtocol, pclGroup);
    m_pclProtocolWnd->setObjectName(QStringLiteral("1072"));
    pclGroupLayout->addWidget(m_pclProtocolWnd);
    pclLayout->addWidget(pclGroup, 1);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    m_pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_pclCancel->setObjectName(QStringLiteral("2"));
    pclButtons->addWidget(m_pclCancel);
    pclButtons->addStretch();
    pclLayout->addLayout(pclButtons);
    connect(m_pclCancel, &QPushButton::clicked, this, &CProgressDlg::reject);
    m_clTimer.setInterval(250);
    connect(&m_clTimer, &QTimer::timeout, this, &CProgressDlg::OnTimer);
    resize(545, 370);
    vSubclassWindow(this);
}

CProgressDlg::~CProgressDlg()
{
    // Destroying a std::thread that is still joinable terminates the program, so the worker is
    // joined here. Cancelling comes first, to keep the wait from lasting for the whole transfer.
    if (m_clWorker.joinable()) {
        // Only reached when the dialog goes without its modal loop ending normally.
        if (m_pclTransfer)
            m_pclTransfer->vCancel();
        m_clWorker.join();
    }
    // The window detaches from the protocol, which goes before the dialog's children do.
    delete m_pclProtocolWnd;
}

template <class Work>
void CProgressDlg::vOnDialogThread(Work&& work)
{
    // A blocking queued call to one's own thread would wait for itself forever, so the work runs
    // directly there. In both cases it is finished on return, which lets callers capture their
    // local variables by reference.
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::forward<Work>(work), Qt::BlockingQueuedConnection);
}

void CProgressDlg::showEvent(QShowEvent* pclEvent)
{
    QDialog::showEvent(pclEvent);
    // A dialog gets a show event each time it appears again. The flag keeps a second one from
    // starting another run over the existing thread.
    if (!m_fStarted) {
        m_fStarted = true;
        vStartTransfer();
    }
}

void CProgressDlg::vStartTransfer()
{
    m_pclCancel->setText(QStringLiteral("&Abbrechen"));
    // Without a transfer there is no worker. Setting the flag lets reject() close the dialog
    // instead of calling vCancel on a null pointer.
    if (!m_pclTransfer) {
        m_fWorkerEnded = true;
        vFinished();
        return;
    }
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty transfer gets a
    // maximum of 1.
    m_pclProgress->setRange(0, qMax(1, m_pclTransfer->iTotal()));
    m_clTimer.start();
    // Shows the count at once instead of after the first interval. m_iShown starts at -1, so even
    // 0 transferred files counts as a change.
    OnTimer();
    // The flag is set as the thread's last step, so the join in reject() has next to nothing to
    // wait for.
    m_clWorker = std::thread([this] {
        m_pclTransfer->vRunStates();
        m_fWorkerEnded = true;
    });
}

void CProgressDlg::OnTimer()
{
    vFlushLog();
    if (!m_pclTransfer)
        return;
    const int iTransferred = m_pclTransfer->iTransferred();
    if (iTransferred == m_iShown)
        return;
    m_iShown = iTransferred;
    m_pclProgress->setValue(iTransferred);
    m_pclStatus->setText(QStringLiteral("%1 von %2 Dateien übertragen").arg(QString::number(iTransferred), QString::number(m_pclTransfer->iTotal())));
}

void CProgressDlg::vStartProtocol()
{
    vOnDialogThread([this] {
        {
            // Text still pending from before is dropped, or the next flush would write it into the
            // new protocol. The inner block releases the lock before the protocol is touched.
            const std::lock_guard clGuard(m_clPendingLock);
            m_clStrPendingLog.clear();
        }
        m_clProtocol.vStartProtocol();
    });
}

void CProgressDlg::vLog(const QString& clStrText)
{
    {
        const std::lock_guard clGuard(m_clPendingLock);
        m_clStrPendingLog += clStrText;
        // The window keeps no more than this of the end either.
        if (m_clStrPendingLog.size() > CTextOutEdit::s_iMaxProtocol)
            m_clStrPendingLog.remove(0, m_clStrPendingLog.size() - CTextOutEdit::s_iMaxProtocol);
    }
    // On the dialog's own thread the text appears immediately; text from the worker waits for the
    // timer or another flush.
    if (QThread::currentThread() == thread())
        vFlushLog();
}

void CProgressDlg::vFlushLog()
{
    QString clStrText;
    {
        const std::lock_guard clGuard(m_clPendingLock);
        // The swap takes the whole text and leaves the buffer empty, so the lock is held briefly
        // and the worker can go on logging while the window is updated.
        clStrText.swap(m_clStrPendingLog);
    }
    if (!clStrText.isEmpty())
        m_clProtocol.vAddText(clStrText);
}

bool CProgressDlg::fRetryAfterError(const QString& clStrMessage, bool& fSilence)
{
    bool fRetry = false;
    // The answers are written straight into the waiting caller's variables, which stay valid
    // because it is blocked until the dialog is closed.
    vOnDialogThread([this, &clStrMessage, &fRetry, &fSilence] {
        // The protocol up to the failure stands behind the question.
        vFlushLog();
        CPublishErrorDlg clDialog(clStrMessage, this);
        clDialog.exec();
        fRetry = clDialog.fRetry();
        fSilence = clDialog.fSilence();
    });
    return fRetry;
}

void CProgressDlg::vFinished()
{
    vOnDialogThread([this] {
        vFlushLog();
        m_pclCancel->setText(QStringLiteral("&Beenden"));
        m_pclCancel->setEnabled(true);
    });
}

void CProgressDlg::reject()
{
    // Escape and the window's close button end up here too. Once the worker has ended, it is
    // joined and the timer stopped, and one last OnTimer() brings in the remaining text and the
    // final count.
    if (m_fWorkerEnded) {
        if (m_clWorker.joinable())
            m_clWorker.join();
        m_clTimer.stop();
        OnTimer();
        QDialog::reject();
        return;
    }
    // This merely asks the transfer to stop. The dialog stays open, and closing takes another call
    // after the worker has ended.
    m_pclTransfer->vCancel();
}
