// The connection of one sent message and how its end becomes the reply.
#include "Platform/System/CChannelCall.h"

#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CException.h"

#include <QLocalSocket>

// Carries one message to an endpoint's socket and turns whichever outcome comes first into the
// reply. vStart sets up the socket and the timer, the connected signal sends the frame encoded in
// the constructor, and incoming bytes pass through the frame reader. Every outcome ends in
// vFinish, where m_fFinished lets only the first one count.
CChannelCall::CChannelCall(quint32 hWnd, const CChannelMessage& clMessage, int iTimeoutMs, QObject* pclParent)
    : QObject(pclParent),
      m_hWnd(hWnd),
      m_baFrame(CChannelFrame::baEncode(CChannelFrame::EKind::eSend, clMessage)),
      m_iTimeoutMs(iTimeoutMs)
{
    m_clTimer.setSingleShot(true);
    connect(&m_clTimer, &QTimer::timeout, this, [this] { vFinish(EChannelError::eTimeout); });
}

CChannelCall::~CChannelCall()
{
    if (m_pclSocket) {
        // Disconnected before the abort, because abort can emit signals that would run vOnError on
        // an object already being destroyed.
        m_pclSocket->disconnect(this);
        m_pclSocket->abort();
    }
}

void CChannelCall::vStart()
{
    if (m_hWnd == 0) {
        vFinish(EChannelError::eNoEndpoint);
        return;
    }
    QString clStrFolder;
    try {
        clStrFolder = CChannelFolder::clStrPath();
    } catch (const CFileException&) {
        vFinish(EChannelError::eFolderRefused);
        return;
    }
    m_pclSocket = new QLocalSocket(this);
    connect(m_pclSocket, &QLocalSocket::connected, this, &CChannelCall::vOnConnected);
    connect(m_pclSocket, &QLocalSocket::readyRead, this, &CChannelCall::vOnReadyRead);
    connect(m_pclSocket, &QLocalSocket::errorOccurred, this, &CChannelCall::vOnError);
    connect(m_pclSocket, &QLocalSocket::disconnected, this, &CChannelCall::vOnError);
    // Started before connectToServer, which may report an error at once: vFinish then stops a
    // running timer. One time-out covers both connecting and waiting for the answer.
    m_clTimer.start(m_iTimeoutMs);
    m_pclSocket->connectToServer(CChannelFolder::clStrAddressPath(CChannelFolder::clStrSocketPath(clStrFolder, m_hWnd)));
}

void CChannelCall::vOnConnected()
{
    if (m_fFinished)
        return;
    m_fConnected = true;
    // The peer is checked before the first byte is written, so a process of another user never
    // receives the message.
    if (!CChannelFolder::fPeerIsThisUser(m_pclSocket->socketDescriptor())) {
        vFinish(EChannelError::ePeerRejected);
        return;
    }
    m_pclSocket->write(m_baFrame);
    m_pclSocket->flush();
}

void CChannelCall::vOnReadyRead()
{
    if (m_fFinished)
        return;
    m_clReader.vAppend(m_pclSocket->readAll());
    CChannelFrame clFrame;
    if (m_clReader.fTakeFrame(clFrame)) {
        if (clFrame.eKind != CChannelFrame::EKind::eAnswer) {
            vFinish(EChannelError::eBadFrame);
            return;
        }
        m_clReply.lResult = clFrame.clMessage.lParam;
        m_clReply.baData = clFrame.clMessage.baData;
        vFinish(EChannelError::eNone);
    } else if (m_clReader.fBroken()) {
        vFinish(EChannelError::eBadFrame);
    }
}

void CChannelCall::vOnError()
{
    if (m_fFinished)
        return;
    // The answer may have arrived together with the hang-up.
    if (m_pclSocket->bytesAvailable() > 0) {
        vOnReadyRead();
        if (m_fFinished)
            return;
    }
    // A failure before the connection stood means no endpoint was reached; after it, the peer hung
    // up without a complete answer.
    vFinish(m_fConnected ? EChannelError::eDisconnected : EChannelError::eNoEndpoint);
}

void CChannelCall::vFinish(EChannelError eError)
{
    if (m_fFinished)
        return;
    m_fFinished = true;
    m_clTimer.stop();
    m_clReply.eError = eError;
    if (eError != EChannelError::eNone) {
        m_clReply.lResult = 0;
        m_clReply.baData.clear();
    }
    if (m_pclSocket) {
        m_pclSocket->disconnect(this);
        m_pclSocket->abort();
    }
    // Emitted last, so a slot that calls clGetReply finds the final reply.
    emit finished();
}
