// One sent message on its way: connects to the endpoint, checks that it runs
// as this user, writes the frame and waits, without blocking, for the answer,
// the endpoint's end or the time-out, whichever comes first.
#pragma once

#include "Platform/System/CChannelFrame.h"
#include "Platform/System/CChannelMessage.h"

#include <QObject>
#include <QTimer>

class QLocalSocket;

class CChannelCall : public QObject {
    Q_OBJECT
public:
    CChannelCall(quint32 hWnd, const CChannelMessage& clMessage, int iTimeoutMs, QObject* pclParent = nullptr);
    ~CChannelCall() override;

    // Starts the call; it may finish before this returns (no such endpoint).
    void vStart();
    bool fFinished() const { return m_fFinished; }
    const CChannelReply& clGetReply() const { return m_clReply; }

signals:
    void finished();

private:
    void vOnConnected();
    void vOnReadyRead();
    void vOnError();
    void vFinish(EChannelError eError);

    quint32 m_hWnd;
    QByteArray m_baFrame;
    int m_iTimeoutMs;
    QLocalSocket* m_pclSocket = nullptr;
    QTimer m_clTimer;
    CChannelFrameReader m_clReader;
    bool m_fConnected = false;
    bool m_fFinished = false;
    CChannelReply m_clReply;
};
