// The values that travel over the message channel between the programs of the
// system: a message as a window receives it, the answer its handler gives, and
// what the sender gets back (the answer, or why there is none).
#pragma once

#include <QByteArray>
#include <QtGlobal>

// The message number of a data copy (dwData plus bytes), as the programs know it.
inline constexpr quint32 WM_COPYDATA = 0x004A;

// One message to an endpoint. For WM_COPYDATA, wParam carries the sender's
// handle, dwData the copy's code and baData its bytes; other messages use
// wParam and lParam as their numbers and may carry bytes too.
struct CChannelMessage {
    quint32 uiMessage = 0;
    quint64 wParam = 0;
    qint64 lParam = 0;
    quint32 dwData = 0;
    QByteArray baData;
};

// What a handler answers to a sent message: the LRESULT and optional bytes.
// The answer to a posted message is dropped.
struct CChannelAnswer {
    qint64 lResult = 0;
    QByteArray baData;
};

// Why a send got no answer.
enum class EChannelError {
    eNone = 0,
    eNoEndpoint,     // no live endpoint has that handle
    eFolderRefused,  // the runtime folder is not private to this user
    ePeerRejected,   // the endpoint's process belongs to another user
    eDisconnected,   // the endpoint went away before it answered
    eTimeout,        // no answer within the wait
    eBadFrame,       // the endpoint answered with something that is not a frame
};

// What a sender gets: on success the handler's answer; otherwise lResult 0,
// no bytes and the reason.
struct CChannelReply {
    EChannelError eError = EChannelError::eNone;
    qint64 lResult = 0;
    QByteArray baData;

    bool fOk() const { return eError == EChannelError::eNone; }
};
