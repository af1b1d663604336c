// The publication run: connect, go to the target folder, delete what no
// longer belongs there, copy the marked files, summarise - states 0 to 10,
// for a folder (Protocol 1), an FTP server (2) or an HTTP server (3, which
// connects and sends nothing). It runs on a worker thread; the counters,
// the state and the cancel flag are atomic, so the dialog's timer reads them
// and its cancel button sets the flag while the run goes on. The state
// records are changed as files arrive and written to the state file every
// few seconds of the copy, so a run that is killed leaves a whole file
// naming only files that arrived.
#pragma once

#include "Applikationen/Kestrum/Manager/Upload/CLocationValues.h"

#include <QElapsedTimer>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <memory>

class CException;
class CFtpConnection;
class CHttpConnection;
class CInternetSession;
class CPubFile;
class CPubFileList;
class CTransferHost;

class CUploadTransfer {
public:
    // The marked names in the list's order; the collection and the state
    // records must outlive the run, which alone touches them meanwhile.
    CUploadTransfer(const CLocationValues& clLocation, const CPubFileList& clCollection, const QStringList& clStrAryMarked,
                    CPubFileList& clStateRecords, const QString& clStrStateFile, CTransferHost& clHost);
    ~CUploadTransfer();
    CUploadTransfer(const CUploadTransfer&) = delete;
    CUploadTransfer& operator=(const CUploadTransfer&) = delete;

    // The worker's procedure: from state 0 to state 10.
    void vRunStates();
    // From any thread: the run ends before the next step or file.
    void vCancel() { m_fCancel = true; }
    // How often the copy writes the state file (0: after every file).
    void vSetStateSaveInterval(qint64 iMilliseconds) { m_iStateSaveMs = iMilliseconds; }

    int iState() const { return m_iState; }
    int iTransferred() const { return m_iTransferred; }
    int iDeleted() const { return m_iDeleted; }
    int iNotTransferred() const { return m_iNotTransferred; }
    int iNotDeleted() const { return m_iNotDeleted; }
    int iTotal() const { return static_cast<int>(m_clStrAryMarked.size()); }

    // A name that may be sent, deleted or copied: one plain name that
    // Windows-1252 can hold, neither "." nor "..".
    static bool fIsSendableName(const QString& clStrName);

private:
    enum class CopyResult { Failed, Done, NothingSent };

    void vStep();
    void vConnectInternet();
    void vChangeToTargetFolder();
    bool fChangeToFtpFolder(const QString& clStrFolder);
    bool fChangeDirectory(const QString& clStrName);
    bool fCreateDirectory(const QString& clStrName);
    void vDeleteForeignFiles();
    void vDeleteLeftFiles();
    void vCopyMarkedFiles();
    void vSummarise();
    void vDeleteTargetFile(const QString& clStrName, const QString& clStrLocalPath);
    CopyResult eCopyToTarget(const QString& clStrLocalPath, const QString& clStrName);
    // The error question of a single file; true to try again.
    bool fRetry(const CException& clError, const QString& clStrMessage, const QString& clStrErrorText);
    // The server's refusal as an error, its line breaks made "--".
    [[noreturn]] void vThrowInternetError() const;
    bool fSkipInvalidName(const QString& clStrName);
    QString cStrFolderTarget(const QString& clStrName) const;
    void vLog(const QString& clStrText);
    void vLogError(const CException& clError, const QString& clStrContext = QString());
    void vSaveStateRecords(bool fWhenDue);
    // State 10: the closing line, then the end of the run.
    void vEnd();
    // The end of the run: the dialog's button says "&Beenden".
    void vFinish();

    const CLocationValues m_clLocation;
    const CPubFileList& m_clCollection;
    const QStringList m_clStrAryMarked;
    CPubFileList& m_clStateRecords;
    const QString m_clStrStateFile;
    CTransferHost& m_clHost;

    std::unique_ptr<CInternetSession> m_pclSession;
    std::unique_ptr<CFtpConnection> m_pclFtp;
    std::unique_ptr<CHttpConnection> m_pclHttp;
    QStringList m_clStrArySuppressed;
    // The names step 5 deleted (or tried to), which step 6 leaves alone.
    QSet<QString> m_clStrSetDeletedAsForeign;
    QElapsedTimer m_clSinceStateSaved;
    qint64 m_iStateSaveMs = 3000;

    std::atomic<int> m_iState{0};
    std::atomic<bool> m_fCancel{false};
    std::atomic<int> m_iTransferred{0};
    std::atomic<int> m_iDeleted{0};
    std::atomic<int> m_iNotTransferred{0};
    std::atomic<int> m_iNotDeleted{0};
    bool m_fDone = false;
};
