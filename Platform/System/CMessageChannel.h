// The message channel between the programs of the system: the stand-in for
// finding a window by its title, SendMessage with WM_COPYDATA, PostMessage and
// IsWindow. Programs meet as endpoints (CChannelEndpoint): a window others
// address registers one under its title and gets a numeric handle (32 bits,
// like a window handle in a record). Everything lives in a per-user runtime
// folder that only this user can enter, and each side checks that the other
// runs as the same user; so only the same user's programs can reach each other.
//
// Use (all on the thread that runs the Qt event loop):
//   CChannelEndpoint clWindow("Mein Fenster");           // register, get clWindow.hWnd()
//   clWindow.vSetHandler([](const CChannelMessage& m) {  // serve what arrives
//       return CChannelAnswer{m.lParam + 1, {}};
//   });
//   quint32 h = CMessageChannel::hFindWindowContaining("BORVANE WEBSERVER");
//   CChannelReply r = CMessageChannel::clSendCopyData(h, clWindow.hWnd(), 1034, baRecord);
//   if (r.fOk()) port = r.lResult;                       // else r.eError says why, lResult is 0
//   CMessageChannel::vSendMessageAsync(h, msg, 30000, this, [](const CChannelReply& r) { ... });
//   CMessageChannel::fPostMessage(h, msg);               // no answer
//
// Waits are bounded: a send to a handle without a live endpoint fails at once,
// a peer that dies while it handles the message fails the send at once, and a
// peer that hangs fails it after the time-out. A synchronous send runs a local
// event loop (without user input) while it waits, so messages sent to this
// process's endpoints are served meanwhile: a send can answer a send coming
// back from its peer, as a window does inside SendMessage. Posted messages to
// this process wait until no synchronous send is waiting. Posted messages
// from one process to one endpoint arrive in the order they were posted.
#pragma once

#include "Platform/System/CChannelMessage.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;

// One registered window as a lookup sees it.
struct CChannelWindow {
    quint32 hWnd = 0;
    QString clStrTitle;
};

class CMessageChannel {
public:
    static constexpr int s_iDefaultTimeoutMs = 30000;

    // The live endpoints of this user, in no particular order. Files left by
    // processes that died are removed on the way. Throws CFileException when
    // the channel folder is not private to this user.
    static QList<CChannelWindow> clEnumWindows();
    // FindWindow by title: the endpoint whose title equals the text without
    // case; 0 when there is none. Throws like clEnumWindows.
    static quint32 hFindWindow(const QString& clStrTitle);
    // The first endpoint whose upper-cased title contains the upper-cased
    // text; 0 when there is none. Throws like clEnumWindows.
    static quint32 hFindWindowContaining(const QString& clStrText);
    // IsWindow: the handle names a live endpoint of this user.
    static bool fIsWindow(quint32 hWnd);
    // The endpoint's title; empty when the handle names no live endpoint.
    static QString clStrGetWindowText(quint32 hWnd);

    // SendMessage: delivers the message and waits at most iTimeoutMs for the
    // handler's answer, serving this process's endpoints meanwhile.
    static CChannelReply clSendMessage(quint32 hWnd, const CChannelMessage& clMessage,
                                       int iTimeoutMs = s_iDefaultTimeoutMs);
    // SendMessage with WM_COPYDATA: wParam is the sender's handle.
    static CChannelReply clSendCopyData(quint32 hWnd, quint32 hWndFrom, quint32 dwData, const QByteArray& baData,
                                        int iTimeoutMs = s_iDefaultTimeoutMs);
    // The same send without waiting: fnDone gets the reply later from the
    // event loop (never before this returns), unless pclContext is destroyed
    // first, which cancels the call.
    static void vSendMessageAsync(quint32 hWnd, const CChannelMessage& clMessage, int iTimeoutMs,
                                  QObject* pclContext, std::function<void(const CChannelReply&)> fnDone);
    // PostMessage: hands the message to the endpoint without waiting for it
    // to be handled. False when there is no live endpoint to take it.
    static bool fPostMessage(quint32 hWnd, const CChannelMessage& clMessage);
};
