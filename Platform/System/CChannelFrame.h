// The framing of the message channel: every message and answer goes over the
// local socket as one length-prefixed frame of little-endian fields, so a
// reader always knows where a frame ends and never trusts a size it was not given.
#pragma once

#include "Platform/System/CChannelMessage.h"

#include <QByteArray>

// One frame on the wire:
//   u32 length of what follows (header 32 bytes + data)
//   u8 kind, 3 bytes zero, u32 message, u64 wParam, i64 lParam (the LRESULT
//   of an answer), u32 dwData, 4 bytes zero, then the data bytes.
struct CChannelFrame {
    enum class EKind : quint8 { eSend = 1, ePost = 2, eAnswer = 3 };

    static constexpr int s_iLengthSize = 4;
    static constexpr int s_iHeaderSize = 32;
    // Larger frames are refused: no message of the system comes near it.
    static constexpr int s_iMaxFrameSize = 16 * 1024 * 1024;

    EKind eKind = EKind::eSend;
    CChannelMessage clMessage;

    static QByteArray baEncode(EKind eKind, const CChannelMessage& clMessage);
    static QByteArray baEncodeAnswer(const CChannelAnswer& clAnswer);
};

// Collects bytes from a socket and hands out the complete frames in order.
class CChannelFrameReader {
public:
    void vAppend(const QByteArray& baBytes);
    // Takes the next complete frame; false when none is complete yet or the
    // stream is broken.
    bool fTakeFrame(CChannelFrame& clFrame);
    // True once the stream held a frame that cannot be valid (bad size or kind).
    bool fBroken() const { return m_fBroken; }

private:
    QByteArray m_baBuffer;
    qsizetype m_iReadPos = 0;
    bool m_fBroken = false;
};
