// Encoding and decoding of the channel's frames, field by field.
#include "Platform/System/CChannelFrame.h"

#include <QtEndian>

namespace {

// Turns messages into byte frames and a byte stream back into messages. baEncode writes the fields
// in a fixed order that fTakeFrame reads back by offset, so both must change together. The reader
// buffers what vAppend brings, however the socket split it, and m_iReadPos marks how far frames
// were taken.
template <typename T>
void vPut(QByteArray& ba, T value)
{
    char ac[sizeof(T)];
    qToLittleEndian(value, ac);
    ba.append(ac, sizeof(T));
}

template <typename T>
T tGet(const char* pc)
{
    return qFromLittleEndian<T>(pc);
}

} // namespace

QByteArray CChannelFrame::baEncode(EKind eKind, const CChannelMessage& clMessage)
{
    QByteArray ba;
    ba.reserve(s_iLengthSize + s_iHeaderSize + clMessage.baData.size());
    // The length leaves out its own four bytes: 5 data bytes give 37 here and a frame of 41 bytes.
    vPut<quint32>(ba, quint32(s_iHeaderSize + clMessage.baData.size()));
    ba.append(char(eKind));
    ba.append(3, '\0');
    vPut<quint32>(ba, clMessage.uiMessage);
    vPut<quint64>(ba, clMessage.wParam);
    vPut<qint64>(ba, clMessage.lParam);
    vPut<quint32>(ba, clMessage.dwData);
    vPut<quint32>(ba, 0);
    ba.append(clMessage.baData);
    return ba;
}

QByteArray CChannelFrame::baEncodeAnswer(const CChannelAnswer& clAnswer)
{
    CChannelMessage clMessage;
    clMessage.lParam = clAnswer.lResult;
    clMessage.baData = clAnswer.baData;
    return baEncode(EKind::eAnswer, clMessage);
}

void CChannelFrameReader::vAppend(const QByteArray& baBytes)
{
    // Drop what was consumed before the buffer grows again.
    if (m_iReadPos > 0) {
        m_baBuffer.remove(0, m_iReadPos);
        m_iReadPos = 0;
    }
    m_baBuffer.append(baBytes);
}

bool CChannelFrameReader::fTakeFrame(CChannelFrame& clFrame)
{
    if (m_fBroken)
        return false;
    const qsizetype iAvailable = m_baBuffer.size() - m_iReadPos;
    if (iAvailable < CChannelFrame::s_iLengthSize)
        return false;
    const char* pc = m_baBuffer.constData() + m_iReadPos;
    const quint32 uiLength = tGet<quint32>(pc);
    // Checked before waiting for the rest, so an oversized length cannot make the buffer grow
    // towards it, and the subtraction of the header size below cannot wrap.
    if (uiLength < quint32(CChannelFrame::s_iHeaderSize) || uiLength > quint32(CChannelFrame::s_iMaxFrameSize)) {
        m_fBroken = true;
        return false;
    }
    // The read position has not moved, so the next call starts again at this length.
    if (iAvailable < CChannelFrame::s_iLengthSize + qsizetype(uiLength))
        return false;
    pc += CChannelFrame::s_iLengthSize;
    const quint8 ucKind = quint8(pc[0]);
    if (ucKind < quint8(CChannelFrame::EKind::eSend) || ucKind > quint8(CChannelFrame::EKind::eAnswer)) {
        m_fBroken = true;
        return false;
    }
    clFrame.eKind = CChannelFrame::EKind(ucKind);
    // Offsets count from the kind byte, after the length.
    clFrame.clMessage.uiMessage = tGet<quint32>(pc + 4);
    clFrame.clMessage.wParam = tGet<quint64>(pc + 8);
    clFrame.clMessage.lParam = tGet<qint64>(pc + 16);
    clFrame.clMessage.dwData = tGet<quint32>(pc + 24);
    clFrame.clMessage.baData = QByteArray(pc + CChannelFrame::s_iHeaderSize, uiLength - CChannelFrame::s_iHeaderSize);
    // Only the position moves; the bytes stay until the next vAppend, so taking several frames in
    // a row shifts no memory.
    m_iReadPos += CChannelFrame::s_iLengthSize + uiLength;
    return true;
}
