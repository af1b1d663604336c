// The server's main window, hidden in normal operation: it owns the port
// handler, takes port requests (data message 1034 with the port request
// record) and releases (1035, naming the requester) over the message channel under a title that
// begins with "Borvane WebServer", releases the ports of requesters that are
// gone every 3 seconds, keeps the title and the tray tip up to date, and
// closes the server when its last port is gone.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <memory>

class CChannelEndpoint;
class CChannelRequesterLink;
class CHttpSvrDoc;
class CHttpSvrView;
class CPortHandler;
class CShellNotify;
class QMdiArea;
struct CChannelAnswer;
struct CChannelMessage;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The id of the server's tray icon.
    static constexpr unsigned s_uiTrayIcon = 128;
    static constexpr unsigned s_uiGetNewPort = 1034;
    static constexpr unsigned s_uiReleasePort = 1035;
    static constexpr unsigned s_uiRestorePlacement = 1027;
    static constexpr int s_iRecordSize = 6344;

    CMainFrame(CHttpSvrDoc& clDoc, CShellNotify* pclTray, bool fDefaultPlacement, const QString& clStrHelpFolder);
    ~CMainFrame() override;

    CPortHandler& clGetPortHandler() { return *m_pclPortHandler; }
    // The title text "\"host\" auf address mit n aktiven Port(s)", cut to 63 characters.
    QString cStrTitleText();
    void vRefreshTitle();
    // The tray's "&Beenden": asks while ports are open, as the window's own close does.
    void vCloseFromTray();
    // Message 1035 (wParam: the requester's window): closes the port when that
    // window asked for it, else changes nothing and logs the refusal; without
    // ports left the server closes without a question.
    void vReleasePort(unsigned uiPort, std::uint64_t hRequester);
    // Message 1027: the stored placement, shown with its show command.
    void vRestorePlacement();
    // "&Allgemeine Hilfe...": Portwarden.chm of the help folder in the help
    // window, at least 800 by 550 and centred on this window; a missing file is reported.
    void vShowHelp();

protected:
    void closeEvent(QCloseEvent* pclEvent) override;
    void changeEvent(QEvent* pclEvent) override;

private:
    CChannelAnswer clHandleMessage(const CChannelMessage& clMessage);
    qint64 lRequestPort(const CChannelMessage& clMessage);
    // The main menu's "&Beenden" and the release of the last port.
    void vCloseWithoutQuestion();
    void vSupervise();
    void vSaveSettings();
    void vApplySettings(bool fDefaultPlacement);

    CHttpSvrDoc& m_clDoc;
    CShellNotify* m_pclTray;
    QString m_clStrHelpFolder;
    std::unique_ptr<CChannelRequesterLink> m_pclLink;
    std::unique_ptr<CPortHandler> m_pclPortHandler;
    std::unique_ptr<CChannelEndpoint> m_pclEndpoint;
    QMdiArea* m_pclMdi = nullptr;
    CHttpSvrView* m_pclView = nullptr;
    QTimer m_clSupervision;
    QRect m_clStoredNormal;                // the placement's normal rectangle
    int m_iStoredShowCommand = 1;          // SW_SHOWNORMAL
    bool m_fCloseWithoutQuestion = false;
    bool m_fClosed = false;
};
