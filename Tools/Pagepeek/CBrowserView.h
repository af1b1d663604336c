// Pagepeek's browser view: one web view that takes the commands of the
// browser protocol and acts on each once, in the order they came, each with
// its own data (a command that arrives while others wait is queued behind
// them, not merged into them). A command that starts a load holds the next
// one back until that load has ended, so that a stop or another navigation
// right behind it cannot undo it unseen; the hold is bounded, so a page that
// never ends does not block the commands behind it for long. A new address is loaded and, when the load has
// completed, loaded again bypassing any cache; the address already held only
// reloads. The view reports the hovered link as its status text. A renderer
// that stops answering (a page script that never ends) is ended and the view
// starts anew with a new page, saying so in the page and in the status text,
// so that the next page is shown by a fresh renderer. A page the preview
// server refuses (it was ended) is replaced by a German note saying so and
// how to go on; a reload then asks for the page again.
#pragma once

#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdint>
#include <deque>
#include <functional>

class QWebEngineLoadingInfo;
class QWebEngineProfile;

class CBrowserView : public QWebEngineView {
public:
    // The profile keeps nothing on disk and caches nothing.
    static QWebEngineProfile* pclMakeProfile(QObject* pclParent);

    CBrowserView(QWebEngineProfile* pclProfile, QWidget* pclParent = nullptr);

    // Takes one data copy of the protocol; its action runs later from the
    // event loop, so the sender's send is answered at once. A 1002 of another
    // size than the record and an unknown code change nothing.
    void vTakeCopy(std::uint32_t dwCode, const QByteArray& baData);

    // Told of every status text (the hovered link; empty when none).
    void vSetStatusTextSink(std::function<void(const QString&)> fnSink) { m_fnStatusText = std::move(fnSink); }
    // Told when a close command is acted on.
    void vSetCloseSink(std::function<void()> fnClose) { m_fnClose = std::move(fnClose); }

private:
    struct CCommand {
        std::uint32_t dwCode = 0;
        BrowserProtocol::CBrowserUrlData clData;
    };

    void vScheduleAction();
    void vActOnNext();
    void vAct(const CCommand& clCommand);
    void vNavigateHeld();
    void vReloadCompletely();
    void vOnLoadingChanged(const QWebEngineLoadingInfo& clInfo);
    // Holds the next command back until the load has ended (a new address:
    // until the reload after it has), at most for a few seconds.
    void vAwaitLoad();
    void vReleaseCommands();
    // A new page of the profile in the view, with the view's handlers and a
    // renderer watch; an old one goes once its signals are done.
    void vMakePage();
    // Loads the held address anew, with a history entry.
    void vLoadHeld();
    // The preview server refused the page: a German note stands in its place
    // and the next reload asks for the page again.
    void vShowServerGone(const QUrl& clUrl);
    // The page's renderer has ended: when the watch ended it or it broke
    // down, the held page is shown anew, or the view says what happened.
    void vOnRendererGone(QWebEnginePage::RenderProcessTerminationStatus eStatus);

    QWebEngineProfile* m_pclProfile;
    std::deque<CCommand> m_qCommands;
    bool m_fActionScheduled = false;
    // A command's load has not yet ended.
    bool m_fAwaitingLoad = false;
    // Bounds that wait, should the engine start no load after all.
    QTimer m_clLoadWait;
    // The last address and flags acted on; none before the first navigate.
    BrowserProtocol::CBrowserUrlData m_clHeld;
    bool m_fHoldsAddress = false;
    // The address of the navigation that is followed by a full reload once it
    // has completed; empty when none is. The ends of other loads (those it
    // stopped) do not count as its completion.
    QUrl m_clUrlToRefresh;
    // The page the note on a server that was not running stands for; empty when none.
    QUrl m_clUrlServerGone;
    // The address of the page whose renderer the watch has ended; empty when none.
    QUrl m_clUrlEnded;
    std::function<void(const QString&)> m_fnStatusText;
    std::function<void()> m_fnClose;
};
