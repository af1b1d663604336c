// The data-view synchronisation dialog: the project's data views an action
// label uses with the value "Server", merged with what the data server says
// it holds. A worker thread does each exchange; it touches no widget, its log
// lines (shown in the protocol window) and results come back to the dialog
// as queued calls. Closing the
// dialog during a run cancels the request and waits for the worker.
#pragma once

#include "Applikationen/Kestrum/Rowsmith/Core/CSyncEntry.h"
#include "Applikationen/Kestrum/Rowsmith/Core/DataServerSetting.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Internet/CInternetSession.h"

#include <QDialog>

#include <thread>
#include <vector>

class CDaoDatabase;
class CTextOutEditWnd;
class QPushButton;
class QTreeWidget;

class CSynchronizeDlg : public QDialog {
    Q_OBJECT
public:
    CSynchronizeDlg(CDaoDatabase* pclProjectDatabase, QWidget* pclParent);
    ~CSynchronizeDlg() override;

    const std::vector<CSyncEntry>& clEntries() const { return m_clEntries; }
    bool fIsRunning() const { return m_clWorker.joinable() && !m_fWorkerDone; }

signals:
    // A run has ended and the controls are enabled again.
    void vWorkerFinished();

public slots:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;

private:
    enum EAction { eEnumerate = 1, eToServer = 2 };

    void vFillLocalEntries();
    void vAddEntryRow(size_t iEntry);
    void vFillRow(size_t iEntry);
    void vSetColumnWidths();
    void vStartWorker(EAction eAction);
    void vRunAction(EAction eAction);
    void vWorkerDone(const QStringList& clReplyFields, bool fEnumerated);
    void vAppendLog(const QString& clStrText);
    void vStopWorker();
    void vEnableControls(bool fEnable);

    CDaoDatabase* m_pclProjectDatabase;
    CInternetSession m_clSession;
    CDataServerSetting m_clSetting;
    std::vector<CSyncEntry> m_clEntries;
    int m_iSelectedRow = -1;
    QTreeWidget* m_pclList = nullptr;
    CTextOutEdit m_clLog;
    CTextOutEditWnd* m_pclLog = nullptr;
    std::vector<QPushButton*> m_apclButtons;
    std::thread m_clWorker;
    bool m_fWorkerDone = true;
};
