// An HTTP responder of the test's own: it keeps each request as it came and
// answers every one with the same reply, written in several pieces.
#pragma once

#include "CLoopbackPeer.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <mutex>

class CHttpResponder {
public:
    explicit CHttpResponder(const QByteArray& baReplyHead, const QByteArray& baReplyBody = QByteArray());

    quint16 usPort() const { return m_pclPeer->usPort(); }
    // Head and body of every request so far.
    QList<QByteArray> abaRequests() const;

private:
    void vServe(QTcpSocket& clSocket, CLoopbackPeer& clPeer);

    QByteArray m_baReplyHead;
    QByteArray m_baReplyBody;
    mutable std::mutex m_clMutex;
    QList<QByteArray> m_abaRequests;
    std::unique_ptr<CLoopbackPeer> m_pclPeer;
};
