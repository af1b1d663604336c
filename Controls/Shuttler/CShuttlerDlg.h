// Dialog 14000 "Dateitransfer": the progress of one copier run. It starts the
// worker when it is shown and ends with OK or Abbrechen when the worker says
// so. Closing it sets the cancel flag and waits, repainting, until the worker
// has finished. The worker reaches the dialog only through the v…Post calls,
// queued onto the user-interface thread, and the cancel and finished flags,
// which share one lock. The file name and the byte count are kept by the
// dialog until it shows them; while one showing is queued, later values only
// replace the kept ones, so a fast worker does not flood the window.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QMutex>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

class CKestrumException;
class CShuttler;
class QLabel;
class QProgressBar;
class QThread;

class CShuttlerDlg : public QDialog {
    Q_OBJECT
public:
    CShuttlerDlg(CShuttler& clCopier, const QString& clStrTitle, QWidget* pclParent);
    ~CShuttlerDlg() override;

    // ---- from the worker
    void vSetTotal(qint64 llTotal);
    void vPostFileName(const QString& clStrName);
    void vPostProgress(qint64 llDone);
    void vPostEnd(bool fOk);
    void vPostReport(const CKestrumException& clError);
    // Each access waits at most 5 s for the lock ("Lock-Timeout").
    bool fIsCancelled();
    void vSetFinished();

    void done(int iResult) override;

signals:
    void workerFinished();

protected:
    void showEvent(QShowEvent* pclEvent) override;

private:
    bool fIsFinished();
    void vSetCancelled();
    template <typename Access>
    auto xLocked(Access fnAccess);
    void vQueueShowing();
    void vShowPendingSoon();
    void vShowPending();
    void vShowElapsed();
    void vShowKilobytes();

    CShuttler& m_clCopier;
    QLabel* m_pclTitle;
    QLabel* m_pclElapsed;
    QLabel* m_pclKilobytes;
    QLabel* m_pclFile;
    QProgressBar* m_pclProgress;
    QDateTime m_clStart;
    qint64 m_llTotal = 0;
    qint64 m_llDone = 0;
    QTimer m_clTimer;
    // Since the last showing of the worker's news; on the user-interface thread.
    QElapsedTimer m_clShown;
    QMutex m_clLock;
    bool m_fCancel = false;
    bool m_fFinished = false;
    QString m_clStrPendingName;   // under the lock, like the flags below
    qint64 m_llPendingDone = -1;
    bool m_fShowPending = false;
    std::unique_ptr<QThread> m_pclWorker;
};
