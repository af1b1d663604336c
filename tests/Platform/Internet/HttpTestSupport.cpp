/*
 * Keeps each request and answers it with the fixed head, a computed Content-Length and the body.
 * vServe runs on the peer's thread while the test may call abaRequests, so the mutex guards the
 * list they share.
 */
#include "HttpTestSupport.h"

#include <QRegularExpression>
#include <QTcpSocket>

namespace {

// A body of 15000 bytes goes out in writes of 7000, 7000 and 1000 bytes.
constexpr qsizetype s_iReplyPiece = 7000;

} // namespace

// The peer is the last member: its thread may call vServe at once, so the other members must exist
// before it and outlive it.
CHttpResponder::CHttpResponder(const QByteArray& baReplyHead, const QByteArray& baReplyBody)
    : m_baReplyHead(baReplyHead), m_baReplyBody(baReplyBody),
      m_pclPeer(std::make_unique<CLoopbackPeer>([this](QTcpSocket& clSocket, CLoopbackPeer& clPeer) { vServe(clSocket, clPeer); }))
{
}

QList<QByteArray> CHttpResponder::abaRequests() const
{
    std::lock_guard<std::mutex> clLock(m_clMutex);
    return m_abaRequests;
}

void CHttpResponder::vServe(QTcpSocket& clSocket, CLoopbackPeer& clPeer)
{
    QByteArray baRequest;
    // Ends at the blank line after the head, or when the client left.
    for (QByteArray baLine; !(baLine = clPeer.baReadLine(clSocket)).isEmpty();) {
        baRequest += baLine;
        if (baLine == "\r\n")
            break;
    }
    // The body's length, however the client spaced the header's name.
    static const QRegularExpression s_clLength(QStringLiteral("(?im)^content-length\\s*:\\s*(\\d+)"));
    const QRegularExpressionMatch clMatch = s_clLength.match(QString::fromLatin1(baRequest));
    if (clMatch.hasMatch())
        baRequest += clPeer.baRead(clSocket, clMatch.captured(1).toLongLong());
    {
        std::lock_guard<std::mutex> clLock(m_clMutex);
        m_abaRequests.append(baRequest);
    }
    // Content-Length follows the head directly, so a head that is not empty must bring its own
    // line end.
    clPeer.vWrite(clSocket, m_baReplyHead + "Content-Length: " + QByteArray::number(m_baReplyBody.size()) + "\r\n\r\n");
    for (qsizetype i = 0; i < m_baReplyBody.size(); i += s_iReplyPiece)
        clPeer.vWrite(clSocket, m_baReplyBody.mid(i, s_iReplyPiece));
}
