// The preview view's side of the browser program: its endpoint (whose handle
// goes on Pagepeek's command line), the start of Pagepeek from the
// container's folder, the wait for its window (1124) without a nested event
// loop, the copies to it in order, and its end: the close command, at most
// 5 s for the program to end, then it is ended.
//
// Copies asked for while the program starts wait, in order, until its window
// exists. A browser that has gone (its endpoint or its process) is forgotten,
// and the next start starts it again.
#pragma once

#include "Applikationen/Kestrum/Manager/PreView/CBrowserSendQueue.h"
#include "Platform/System/CChannelEndpoint.h"

#include <QKeyCombination>
#include <QProcess>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

class CBrowserProgram : public QObject {
public:
    static constexpr int s_iStartTimeoutMs = 30000;
    static constexpr int s_iExitTimeoutMs = 5000;

    struct CSinks {
        // The browser's window exists; its native window id where the
        // platform embeds foreign windows, else 0.
        std::function<void(quint64)> fnWindowArrived;
        // A status text from the browser.
        std::function<void(const QString&)> fnStatusText;
        // A key of the window around the page, handed back by the browser.
        std::function<void(QKeyCombination)> fnContainerKey;
        // The browser has gone (ended, or never came up).
        std::function<void()> fnGone;
        // The start was given up: the reason (the time-out) to report.
        std::function<void(const QString&)> fnStartFailed;
    };

    // The program is "Pagepeek" in the running program's (the container's) folder.
    CBrowserProgram(CSinks clSinks, QObject* pclParent = nullptr);
    // Ends the browser program (bounded).
    ~CBrowserProgram() override;

    // Starts Pagepeek unless it runs or is starting; throws CKestrumException
    // "Fehler beim Aufrufen des Browser-Executables:\r\n" with the reason when
    // it cannot be started. A parent window other than 0 is the native window
    // the browser puts its window into (where the platform embeds).
    void vStart(quint64 uiParentWindow = 0);
    // The browser window exists or is awaited: copies sent now reach it.
    bool fIsUp() const { return m_eState != EState::eNone; }
    bool fHasWindow() const { return m_eState == EState::eRunning; }
    // Sends a copy to the browser (queued until its window exists); nothing
    // when the browser is neither up nor starting.
    void vSend(std::uint32_t dwCode, const QByteArray& baData = {});

private:
    enum class EState { eNone, eStarting, eRunning };

    QString cStrProgramPath() const;
    CChannelAnswer clHandle(const CChannelMessage& clMessage);
    void vOnStartTimeout();
    void vForget();
    void vEndProcess();

    CSinks m_clSinks;
    CChannelEndpoint m_clWindow;
    CBrowserSendQueue m_clToBrowser;
    QProcess m_clProcess;
    QTimer m_clStartTimer;
    EState m_eState = EState::eNone;
    // Copies asked for before the browser window existed.
    std::vector<std::pair<std::uint32_t, QByteArray>> m_vecWaiting;
};
