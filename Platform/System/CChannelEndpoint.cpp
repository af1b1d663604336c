// Registration of an endpoint, its incoming connections and the dispatch of
// their messages to the handler.
#include "Platform/System/CChannelEndpoint.h"

#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CChannelListener.h"
#include "Platform/System/CException.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

QList<CChannelEndpoint*>& clLiveEndpoints()
{
    static QList<CChannelEndpoint*> s_clEndpoints;
    return s_clEndpoints;
}

int s_iWaitingSends = 0;

// The next serial after the last one taken that no live endpoint of this
// process uses, so a handle that went away does not name the next window at once.
quint32 uiFreeSerial()
{
    static quint32 s_uiLast = 0;
    const auto& clLive = clLiveEndpoints();
    for (quint32 uiTry = 0; uiTry < CChannelFolder::s_uiMaxSerial; ++uiTry) {
        const quint32 ui = (s_uiLast + uiTry) % CChannelFolder::s_uiMaxSerial + 1;
        const quint32 h = CChannelFolder::hMakeHandle(QCoreApplication::applicationPid(), ui);
        if (std::none_of(clLive.begin(), clLive.end(), [h](const CChannelEndpoint* p) { return p->hWnd() == h; })) {
            s_uiLast = ui;
            return ui;
        }
    }
    return 0;
}

} // namespace

CChannelEndpoint::CChannelEndpoint(const QString& clStrTitle, QObject* pclParent)
    : QObject(pclParent), m_clStrFolder(CChannelFolder::clStrPath())
{
    const quint32 uiSerial = uiFreeSerial();
    if (uiSerial == 0)
        throw CFileException(CFileException::tooManyOpenFiles, 0, m_clStrFolder);
    m_hWnd = CChannelFolder::hMakeHandle(QCoreApplication::applicationPid(), uiSerial);
    const QString clStrSocket = CChannelFolder::clStrSocketPath(m_clStrFolder, m_hWnd);
    // The handle carries this process's id: files under it are left over from
    // a process that had the same id and died.
    CChannelFolder::vRemoveEndpointFiles(m_clStrFolder, m_hWnd);
    m_pclListener = std::make_unique<CChannelListener>(clStrSocket, [this](int iSocket) { vOnNewConnection(iSocket); });
    // The title file appears last: an endpoint with a title is listening.
    vWriteTitle(clStrTitle);
    clLiveEndpoints().append(this);
}

CChannelEndpoint::~CChannelEndpoint()
{
    clLiveEndpoints().removeAll(this);
    m_pclListener.reset();
    CChannelFolder::vRemoveEndpointFiles(m_clStrFolder, m_hWnd);
}

void CChannelEndpoint::vSetTitle(const QString& clStrTitle)
{
    vWriteTitle(clStrTitle);
}

void CChannelEndpoint::vWriteTitle(const QString& clStrTitle)
{
    // Renamed into place, so a reader finds the old title or the new one. The
    // file tells about this running process only, and a restart finds it gone
    // with the process: it is not synced to the disk.
    const QString clStrPath = CChannelFolder::clStrTitlePath(m_clStrFolder, m_hWnd);
    const QString clStrNew = CChannelFolder::clStrNewTitlePath(m_clStrFolder, m_hWnd);
    const QByteArray baTitle = clStrTitle.toUtf8();
    QFile clFile(clStrNew);
    const bool fWritten = clFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && clFile.write(baTitle) == baTitle.size()
                          && clFile.flush();
    clFile.close();
    if (!fWritten || ::rename(QFile::encodeName(clStrNew).constData(), QFile::encodeName(clStrPath).constData()) != 0) {
        QFile::remove(clStrNew);
        throw CFileException(CFileException::genericException, 0, clStrPath);
    }
    m_clStrTitle = clStrTitle;
}

void CChannelEndpoint::vSendWaitBegins()
{
    ++s_iWaitingSends;
}

void CChannelEndpoint::vSendWaitEnds()
{
    if (--s_iWaitingSends == 0)
        for (CChannelEndpoint* pclEndpoint : clLiveEndpoints())
            if (!pclEndpoint->m_qPosted.empty())
                pclEndpoint->vScheduleDispatch();
}

void CChannelEndpoint::vOnNewConnection(int iSocket)
{
    if (!CChannelFolder::fPeerIsThisUser(iSocket)) {
        ::close(iSocket);
        return;
    }
    auto* pclSocket = new QLocalSocket(this);
    if (!pclSocket->setSocketDescriptor(iSocket)) {
        ::close(iSocket);
        delete pclSocket;
        return;
    }
    m_mapReaders.emplace(pclSocket, CChannelFrameReader());
    connect(pclSocket, &QLocalSocket::readyRead, this, [this, pclSocket] { vOnReadyRead(pclSocket); });
    connect(pclSocket, &QLocalSocket::disconnected, this, [this, pclSocket] {
        m_mapReaders.erase(pclSocket);
        pclSocket->deleteLater();
    });
}

void CChannelEndpoint::vOnReadyRead(QLocalSocket* pclSocket)
{
    const auto it = m_mapReaders.find(pclSocket);
    if (it == m_mapReaders.end())
        return;
    CChannelFrameReader& clReader = it->second;
    clReader.vAppend(pclSocket->readAll());
    CChannelFrame clFrame;
    bool fQueued = false;
    bool fReject = false;
    while (!fReject && clReader.fTakeFrame(clFrame)) {
        // Nobody asked this endpoint anything, so an answer is a broken peer.
        fReject = clFrame.eKind == CChannelFrame::EKind::eAnswer;
        if (!fReject) {
            (clFrame.eKind == CChannelFrame::EKind::eSend ? m_qSent : m_qPosted).push_back({pclSocket, clFrame});
            fQueued = true;
        }
    }
    if (fReject || clReader.fBroken()) {
        m_mapReaders.erase(pclSocket);
        pclSocket->abort();
    }
    // Handlers run from the event loop, never inside the socket's signal, so a
    // handler that waits keeps receiving on this connection as well.
    if (fQueued)
        vScheduleDispatch();
}

void CChannelEndpoint::vScheduleDispatch()
{
    if (m_fDispatchScheduled)
        return;
    m_fDispatchScheduled = true;
    QMetaObject::invokeMethod(this, &CChannelEndpoint::vDispatch, Qt::QueuedConnection);
}

void CChannelEndpoint::vDispatch()
{
    m_fDispatchScheduled = false;
    const QPointer<CChannelEndpoint> pclSelf(this);
    for (;;) {
        CPending clPending;
        if (!m_qSent.empty()) {
            clPending = std::move(m_qSent.front());
            m_qSent.pop_front();
        } else if (s_iWaitingSends == 0 && !m_qPosted.empty()) {
            clPending = std::move(m_qPosted.front());
            m_qPosted.pop_front();
        } else {
            return;
        }
        const CChannelAnswer clAnswer = clCallHandler(clPending.clFrame.clMessage);
        if (!pclSelf)
            return;  // the handler closed the window
        QLocalSocket* pclSocket = clPending.pclSocket;
        if (clPending.clFrame.eKind == CChannelFrame::EKind::eSend && pclSocket
            && pclSocket->state() == QLocalSocket::ConnectedState) {
            pclSocket->write(CChannelFrame::baEncodeAnswer(clAnswer));
            pclSocket->flush();
        }
    }
}

CChannelAnswer CChannelEndpoint::clCallHandler(const CChannelMessage& clMessage)
{
    if (!m_fnHandler)
        return {};
    // An exception must not unwind through the event loop; the sender gets 0.
    try {
        return m_fnHandler(clMessage);
    } catch (const std::exception& e) {
        qWarning("Nachricht %u an Fenster %u: %s", clMessage.uiMessage, m_hWnd, e.what());
    }
    return {};
}
