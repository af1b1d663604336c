// The modal publication dialog: it runs the transfer on a worker thread,
// shows every 250 ms the files transferred and what the worker wrote into the
// protocol (the protocol window: bounded, and holding still while the user
// reads further up; the worker does not wait for each line to be drawn, a
// redraw of the whole window per line), and asks the user about single
// files on the worker's behalf (the worker waits for the answer). Closing
// only cancels until the run has ended; then the button reads "&Beenden"
// and closes.
#pragma once

#include "Applikationen/Kestrum/Manager/Upload/CTransferHost.h"
#include "BasicTools/CTextOutEdit.h"

#include <QDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class CTextOutEditWnd;
class CUploadTransfer;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CProgressDlg : public QDialog, public CTransferHost {
public:
    explicit CProgressDlg(QWidget* pclParent);
    ~CProgressDlg() override;

    // Set before exec: the run the dialog carries out (made with this dialog as host).
    void vSetTransfer(CUploadTransfer* pclTransfer) { m_pclTransfer = pclTransfer; }

    void vStartProtocol() override;
    void vLog(const QString& clStrText) override;
    bool fRetryAfterError(const QString& clStrMessage, bool& fSilence) override;
    void vFinished() override;

    void reject() override;

protected:
    void showEvent(QShowEvent* pclEvent) override;

private:
    // Runs the work on the dialog's thread and waits for it.
    template <class Work>
    void vOnDialogThread(Work&& work);
    void vStartTransfer();
    void OnTimer();
    // Into the protocol window: what the worker wrote since the last time.
    void vFlushLog();

    QProgressBar* m_pclProgress = nullptr;
    QLineEdit* m_pclStatus = nullptr;
    CTextOutEdit m_clProtocol;
    std::mutex m_clPendingLock;
    QString m_clStrPendingLog;
    CTextOutEditWnd* m_pclProtocolWnd = nullptr;
    QPushButton* m_pclCancel = nullptr;
    QTimer m_clTimer;
    CUploadTransfer* m_pclTransfer = nullptr;
    std::thread m_clWorker;
    std::atomic<bool> m_fWorkerEnded{false};
    bool m_fStarted = false;
    int m_iShown = -1;
};
