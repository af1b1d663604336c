// The request engine of one connection.
#include "Portwarden/WebServer/CAsyncSocketBody.h"

#include "Portwarden/WebServer/CAppletCodebase.h"
#include "Portwarden/WebServer/CConnectSocket.h"
#include "Portwarden/WebServer/CContentType.h"
#include "Portwarden/WebServer/CFolderListing.h"
#include "Portwarden/WebServer/CHitSink.h"
#include "Portwarden/WebServer/CHttpAnswer.h"
#include "Portwarden/WebServer/CPortHandler.h"
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CProgramRun.h"
#include "Portwarden/WebServer/CRequesterLink.h"
#include "Portwarden/WebServer/CRoutingPattern.h"
#include "Portwarden/WebServer/CUrlMapper.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTcpSocket>

#include <sys/socket.h>

namespace {

constexpr qint64 s_iBlockSize = 64 * 1024;
constexpr int s_iLingerMs = 2000;

const QStringList s_clStrAryDefaultDocuments = {"default.html", "default.htm", "index.html", "index.htm"};
const QStringList s_clStrAryDefaultPrograms = {"default.exe", "default.bat"};
const QStringList s_clStrAryProgramExtensions = {"bat", "exe"};
const QStringList s_clStrAryLibraryExtensions = {"dll"};

} // namespace

CAsyncSocketBody::CAsyncSocketBody(QTcpSocket* pclSocket, std::shared_ptr<CPortRecord> pclRecord,
                                   CPortHandler& clHandler)
    : QObject(&clHandler)
    , m_pclSocket(pclSocket)
    , m_pclRecord(std::move(pclRecord))
    , m_clHandler(clHandler)
    , m_clParser(clHandler.clGetLimits())
    , m_pclRequest(std::make_shared<CRequestInfo>())
{
    pclSocket->setParent(this);
    // The answer goes out in several writes (headers, blocks): none may wait for the client's acknowledgement.
    pclSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(pclSocket, &QTcpSocket::readyRead, this, &CAsyncSocketBody::vOnReadyRead);
    connect(pclSocket, &QTcpSocket::bytesWritten, this, &CAsyncSocketBody::vOnBytesWritten);
    connect(pclSocket, &QTcpSocket::disconnected, this, &CAsyncSocketBody::vFinalize);
    connect(pclSocket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError eError) {
        if (eError != QAbstractSocket::RemoteHostClosedError || !m_fSending)
            vFinalize();
    });

    const CServerLimits& clLimits = clHandler.clGetLimits();
    m_clRequestTimer.setSingleShot(true);
    connect(&m_clRequestTimer, &QTimer::timeout, this, &CAsyncSocketBody::vDrop);
    m_clRequestTimer.start(clLimits.iRequestTimeoutMs);
    m_clStallTimer.setSingleShot(true);
    m_clStallTimer.setInterval(clLimits.iSendStallTimeoutMs);
    connect(&m_clStallTimer, &QTimer::timeout, this, &CAsyncSocketBody::vDrop);
    m_clRateTimer.setSingleShot(true);
    connect(&m_clRateTimer, &QTimer::timeout, this, [this] {
        vWriteToSocket(std::exchange(m_clRateChunk, QByteArray()));
        vRateStep();
    });
    // Bytes may have arrived before the connection object existed.
    QMetaObject::invokeMethod(this, &CAsyncSocketBody::vOnReadyRead, Qt::QueuedConnection);
}

CAsyncSocketBody::~CAsyncSocketBody()
{
    vFinalize();
}

// ---- reading ----------------------------------------------------------------

void CAsyncSocketBody::vOnReadyRead()
{
    if (!m_pclSocket)
        return;
    const QByteArray clBytes = m_pclSocket->readAll();
    if (clBytes.isEmpty() || m_clParser.eGetState() == CRequestParser::Complete || m_fSending)
        return;   // bytes behind a complete request, or read while lingering, are dropped
    switch (m_clParser.eFeed(clBytes.constData(), clBytes.size(), *m_pclRequest)) {
    case CRequestParser::Result::NeedMore:
        break;
    case CRequestParser::Result::Complete:
        vRequestComplete();
        break;
    case CRequestParser::Result::TooLarge:
        m_clRequestTimer.stop();
        m_fLinger = true;
        vAnswerError(400);
        vReportHit();
        break;
    }
}

void CAsyncSocketBody::vRequestComplete()
{
    m_clRequestTimer.stop();
    if (m_pclSocket) {
        QHostAddress clPeer = m_pclSocket->peerAddress();
        bool fIpv4 = false;
        const quint32 uiIpv4 = clPeer.toIPv4Address(&fIpv4);
        m_pclRequest->m_clStrClientAddress = fIpv4 ? QHostAddress(uiIpv4).toString() : clPeer.toString();
    }
    if (fRouteRequest())
        return;
    vProcessRequest();
}

void CAsyncSocketBody::vProcessRequest()
{
    const QByteArray clMethod = m_pclRequest->m_clMethod.toUpper();
    const int iLength = m_pclRequest->m_iContentLength;
    if ((clMethod == "GET" || clMethod == "HEAD") && iLength == 0) {
        m_fBody = clMethod == "GET";
        vMapRequest([this] {
            if (m_pclRequest->m_iStatus == 0)
                vSendHeaders(m_fBody);
            else
                vStartSending();
            vReportHit();
        });
    } else if (clMethod == "POST" && iLength > 0) {
        m_pclRequest->m_iProgramKind = CRequestInfo::PostRequest;
        m_fBody = true;
        vMapRequest([this] {
            if (m_pclRequest->m_iStatus == 0)
                vStartProgram();
            else
                vStartSending();
            vReportHit();
        });
    } else {
        vAnswerError(501);
        vReportHit();
    }
}

void CAsyncSocketBody::vReportHit()
{
    if (m_fHitReported || !m_pclRecord->m_pclHitSink)
        return;
    m_fHitReported = true;
    m_pclRecord->m_pclHitSink->vAddHit(m_pclRequest);
}

void CAsyncSocketBody::vEnsureUptodate(const QString& clStrPath, std::function<void()> fnThen)
{
    CRequesterLink* pclLink = m_clHandler.pclGetLink();
    if (!pclLink || m_pclRecord->m_hRequester == 0) {
        fnThen();
        return;
    }
    m_fWaitingForRequester = true;
    QPointer<CAsyncSocketBody> pclSelf(this);
    pclLink->vEnsureUptodate(m_pclRecord->m_hRequester, clStrPath, [pclSelf, fnThen = std::move(fnThen)] {
        if (!pclSelf || pclSelf->m_fFinalized)
            return;
        pclSelf->m_fWaitingForRequester = false;
        fnThen();
    });
}

// ---- mapping ----------------------------------------------------------------

void CAsyncSocketBody::vMapRequest(std::function<void()> fnThen)
{
    vEnsureUptodate(m_pclRequest->m_clStrRequestPath, [this, fnThen = std::move(fnThen)]() mutable {
        CUrlMapper::Location clLocation;
        switch (CUrlMapper(*m_pclRecord).eLocate(m_pclRequest->m_clStrRequestPath, clLocation)) {
        case CUrlMapper::Outcome::BadRequest:
            CHttpAnswer::vAppendError(m_clPending, 400, *m_pclRequest);
            fnThen();
            return;
        case CUrlMapper::Outcome::NotFound:
            CHttpAnswer::vAppendError(m_clPending, 404, *m_pclRequest);
            fnThen();
            return;
        case CUrlMapper::Outcome::Mapped:
            break;
        }
        m_pclRequest->m_clStrFilePath = clLocation.clStrPath;
        m_pclRequest->m_fIsFolder = clLocation.fFolder;
        m_pclRequest->m_fExists = true;
        m_clStrRoot = clLocation.clStrRoot;
        if (clLocation.clStrPathInfo.isEmpty()) {
            vFinishMapping(clLocation.clStrRoot, std::move(fnThen));
            return;
        }
        m_pclRequest->m_clStrPathInfo = clLocation.clStrPathInfo;
        vEnsureUptodate(clLocation.clStrPathInfo, [this, clStrRoot = clLocation.clStrRoot, fnThen]() mutable {
            QString clStrTranslated, clStrInfoRoot;
            if (CUrlMapper(*m_pclRecord).fMapUrlToPath(m_pclRequest->m_clStrPathInfo, clStrTranslated, clStrInfoRoot))
                m_pclRequest->m_clStrPathTranslated = clStrTranslated;
            vFinishMapping(clStrRoot, std::move(fnThen));
        });
    });
}

void CAsyncSocketBody::vFinishMapping(const QString& clStrRoot, std::function<void()> fnThen)
{
    CRequestInfo& clRequest = *m_pclRequest;
    if (clRequest.m_fIsFolder) {
        QString clStrTarget = CUrlMapper::cStrFindDefault(clRequest.m_clStrFilePath, s_clStrAryDefaultDocuments);
        QString clStrSuffix;
        if (clStrTarget.isEmpty()) {
            clStrTarget = CUrlMapper::cStrFindDefault(clRequest.m_clStrFilePath, s_clStrAryDefaultPrograms);
            clStrSuffix = "?";
        }
        if (!clStrTarget.isEmpty()) {
            CHttpAnswer::vAppendStatus(m_clPending, 302, clRequest);
            const QString clStrUrl = CUrlMapper::cStrPathToUrl(clStrTarget, clStrRoot, m_pclRecord->m_uiPortId);
            CHttpAnswer::vAppendHeader(m_clPending, "Location", (clStrUrl + clStrSuffix).toUtf8());
            m_clPending.append("\r\n");
        }
    } else if (clRequest.m_iProgramKind == CRequestInfo::PostRequest) {
        const QString clStrExtension = clRequest.m_clStrFilePath.section('.', -1).toLower();
        const bool fDot = clRequest.m_clStrFilePath.section('/', -1).contains('.');
        if (fDot && s_clStrAryProgramExtensions.contains(clStrExtension))
            clRequest.m_iProgramKind = CRequestInfo::Program;
        else if (fDot && s_clStrAryLibraryExtensions.contains(clStrExtension))
            clRequest.m_iProgramKind = CRequestInfo::Library;
        else
            CHttpAnswer::vAppendError(m_clPending, 400, clRequest);
    }
    fnThen();
}

// ---- answering --------------------------------------------------------------

void CAsyncSocketBody::vAnswerError(int iCode)
{
    CHttpAnswer::vAppendError(m_clPending, iCode, *m_pclRequest);
    vStartSending();
}

void CAsyncSocketBody::vSendHeaders(bool fBody)
{
    CRequestInfo& clRequest = *m_pclRequest;
    if (CUrlMapper::fIsHidden(clRequest.m_clStrFilePath, m_clStrRoot)) {
        vAnswerError(403);
        return;
    }
    if (clRequest.m_fIsFolder) {
        if (!m_pclRecord->m_fListing) {
            vAnswerError(403);
            return;
        }
        CHttpAnswer::vAppendStatus(m_clPending, 200, clRequest);
        m_clPending.append("\r\n");
        if (fBody)
            m_clPending.append(CFolderListing::clBuildListing(*m_pclRecord, clRequest.m_clStrRequestPath,
                                                              clRequest.m_clStrFilePath));
        vStartSending();
        return;
    }
    auto pclFile = std::make_unique<QFile>(clRequest.m_clStrFilePath);
    if (!pclFile->open(QIODevice::ReadOnly)) {
        vAnswerError(503);
        return;
    }
    std::unique_ptr<QIODevice> pclSource = std::move(pclFile);
    qint64 iSize = pclSource->size();
    const int iCodeBase = m_pclRecord->m_iCodeBaseIndex;
    const QString clStrLowerPath = clRequest.m_clStrRequestPath.toLower();
    if (iCodeBase >= 0 && iCodeBase < m_pclRecord->m_clStrAryRootDirectorys.size()
        && (clStrLowerPath.endsWith("html") || clStrLowerPath.endsWith("htm") || clStrLowerPath.endsWith("asp"))) {
        auto pclPage = std::make_unique<QBuffer>();
        pclPage->setData(CAppletCodebase::clPatch(pclSource->readAll(),
                                                  m_pclRecord->m_clStrAryRootDirectorys[iCodeBase].toUtf8()));
        pclPage->open(QIODevice::ReadOnly);
        iSize = pclPage->size();
        pclSource = std::move(pclPage);
    }
    CHttpAnswer::vAppendStatus(m_clPending, 200, clRequest);
    const QByteArray clType = CContentType::clForPath(clRequest.m_clStrFilePath);
    if (!clType.isEmpty())
        CHttpAnswer::vAppendHeader(m_clPending, "Content-type", clType);
    CHttpAnswer::vAppendHeader(m_clPending, "Content-length", iSize);
    const QDateTime clModified = QFileInfo(clRequest.m_clStrFilePath).lastModified();
    if (clModified.isValid())
        CHttpAnswer::vAppendHeader(m_clPending, "Last-Modified", CHttpAnswer::clHttpDate(clModified));
    m_clPending.append("\r\n");
    if (fBody)
        m_pclSource = std::move(pclSource);
    vStartSending();
}

// ---- programs ---------------------------------------------------------------

bool CAsyncSocketBody::fHeadersFitForProgram() const
{
    for (auto it = m_pclRequest->m_clHeaders.cbegin(); it != m_pclRequest->m_clHeaders.cend(); ++it) {
        if (!CProgramRun::fIsValidHeaderName(it.key()) || !CProgramRun::fIsValidHeaderValue(it.value()))
            return false;
    }
    return true;
}

void CAsyncSocketBody::vStartProgram()
{
    if (m_pclRequest->m_iProgramKind == CRequestInfo::Library) {
        vAnswerError(501);
        return;
    }
    // Names and values reach the program's environment: what no header may hold is refused here.
    if (!fHeadersFitForProgram()) {
        vAnswerError(400);
        return;
    }
    auto* pclRun = new CProgramRun(*this, m_clHandler.clGetLimits().iProgramTimeoutMs);
    pclRun->setParent(&m_clHandler);
    m_pclProgram = pclRun;
    pclRun->vStart();
}

void CAsyncSocketBody::vProgramDone(std::unique_ptr<QIODevice> pclOutput)
{
    m_pclProgram = nullptr;
    if (m_fFinalized)
        return;
    if (!pclOutput) {
        vAnswerError(500);
        return;
    }
    QByteArray clStatusText;
    QByteArray clCopied;
    constexpr qint64 s_iMaxHeaderBytes = 1024 * 1024;
    qint64 iHeaderBytes = 0;
    while (!pclOutput->atEnd() && iHeaderBytes < s_iMaxHeaderBytes) {
        QByteArray clLine = pclOutput->readLine(s_iMaxHeaderBytes);
        iHeaderBytes += clLine.size();
        clLine.replace("\r", "").replace("\n", "");
        if (clLine.isEmpty())
            break;
        const qsizetype iColon = clLine.indexOf(':');
        const QByteArray clName = iColon >= 0 ? clLine.left(iColon).trimmed().toLower() : QByteArray();
        if (clName == "status") {
            clStatusText = clLine.mid(iColon + 1).trimmed();
            continue;
        }
        if (clName == "location")
            clStatusText = CHttpAnswer::clStatusText(302);
        clCopied.append(clLine).append("\r\n");
    }
    if (clStatusText.isEmpty())
        CHttpAnswer::vAppendStatus(m_clPending, 200, *m_pclRequest);
    else
        CHttpAnswer::vAppendStatusText(m_clPending, clStatusText);
    m_clPending.append(clCopied).append("\r\n");
    if (m_pclRequest->m_clMethod != "HEAD")
        m_pclSource = std::move(pclOutput);
    vStartSending();
}

// ---- routing ----------------------------------------------------------------

bool CAsyncSocketBody::fMatchesRoutingPattern() const
{
    const QString clStrName = m_pclRequest->m_clStrRequestPath.section('/', -1).toUpper();
    for (const QString& clStrPattern : m_pclRecord->m_clStrAryRoutingPatterns) {
        if (CRoutingPattern::fMatches(clStrPattern, clStrName))
            return true;
    }
    return false;
}

bool CAsyncSocketBody::fRouteRequest()
{
    if (!m_pclRecord->m_fRouting)
        return false;
    const QString& clStrPath = m_pclRequest->m_clStrRequestPath;
    const bool fNoFileName = clStrPath.isEmpty() || clStrPath.endsWith('/');
    bool fRoute = false;
    if (!m_pclRecord->m_clStrAryRoutingPatterns.isEmpty() && fMatchesRoutingPattern()) {
        fRoute = true;
    } else if (!fNoFileName) {
        QString clStrMapped, clStrRoot;
        const bool fMapped = CUrlMapper(*m_pclRecord).fMapUrlToPath(clStrPath, clStrMapped, clStrRoot);
        const QFileInfo clInfo(clStrMapped);
        const bool fLocal = fMapped && clInfo.exists()
                            && (!m_pclRecord->m_clStrAryRoutingPatterns.isEmpty() || clInfo.isDir());
        fRoute = !fLocal;
    } else {
        fRoute = m_pclRecord->m_clStrAryRoutingPatterns.isEmpty();
    }
    if (!fRoute)
        return false;
    m_fRouted = true;
    vEnsureUptodate(clStrPath, [this] {
        auto* pclRouting = new CConnectSocket(*this);
        m_pclRouting = pclRouting;
        pclRouting->vStart();
    });
    return true;
}

void CAsyncSocketBody::vAppendRelayed(const QByteArray& clBytes)
{
    m_clPending.append(clBytes);
    vResumeSending();
}

void CAsyncSocketBody::vRoutingEnded()
{
    m_pclRouting = nullptr;
    m_fRouted = false;
    vResumeSending();
}

void CAsyncSocketBody::vRoutingFailed()
{
    m_pclRouting = nullptr;
    m_fRouted = false;
    vProcessRequest();
}

// ---- sending ----------------------------------------------------------------

void CAsyncSocketBody::vStartSending()
{
    if (m_fSending || m_fFinalized)
        return;
    m_fSending = true;
    if (m_pclRecord->m_uiRateLimit == 0)
        vPump();
    else
        vRateStep();
}

void CAsyncSocketBody::vResumeSending()
{
    if (!m_fSending)
        vStartSending();
    else if (m_pclRecord->m_uiRateLimit == 0)
        vPump();
    else
        vRateStep();
}

void CAsyncSocketBody::vWriteToSocket(const QByteArray& clBytes)
{
    if (!m_pclSocket || clBytes.isEmpty())
        return;
    m_pclSocket->write(clBytes);
    m_pclRequest->m_iBytesSent += clBytes.size();
    if (!m_clStallTimer.isActive())
        m_clStallTimer.start();
}

void CAsyncSocketBody::vQueueScanRequests(const QByteArray& clBlock)
{
    for (const int iView : m_clScanner.aiFeed(clBlock))
        m_clStrAryScanPaths.append(QStringLiteral("qkDB%1_inf.sdb").arg(iView));
}

bool CAsyncSocketBody::fFillFromSource()
{
    if (!m_pclSource)
        return false;
    const QByteArray clBlock = m_pclSource->read(s_iBlockSize);
    if (clBlock.isEmpty()) {
        m_pclSource.reset();
        return false;
    }
    vQueueScanRequests(clBlock);
    m_clPending.append(clBlock);
    return true;
}

bool CAsyncSocketBody::fRefillPending()
{
    if (!m_clStrAryScanPaths.isEmpty()) {
        vEnsureUptodate(m_clStrAryScanPaths.takeFirst(), [this] { vResumeSending(); });
        return false;
    }
    if (m_fRouted || m_pclProgram)
        return false;
    if (!fFillFromSource()) {
        vEnd();
        return false;
    }
    return true;
}

void CAsyncSocketBody::vPump()
{
    if (m_fEnded || m_fWaitingForRequester || !m_pclSocket)
        return;
    while (m_pclSocket->bytesToWrite() < s_iBlockSize) {
        if (m_clPending.isEmpty() && !fRefillPending())
            return;
        vWriteToSocket(std::exchange(m_clPending, QByteArray()));
    }
}

void CAsyncSocketBody::vRateStep()
{
    if (m_fEnded || m_fWaitingForRequester || m_clRateTimer.isActive())
        return;
    if (m_clPending.isEmpty() && !fRefillPending())
        return;
    // Half the pending bytes below the rate: everything in one piece after its share of a second;
    // otherwise half a second's worth every half second. The wait is a timer, never a sleep.
    const qint64 iRate = m_pclRecord->m_uiRateLimit;
    const qint64 iPendingBytes = m_clPending.size();
    qint64 iDelay = 500;
    qint64 iChunk = iRate / 2;
    if (iPendingBytes / 2 < iRate) {
        iDelay = iPendingBytes * 1000 / iRate;
        iChunk = iPendingBytes;
    }
    iChunk = qMax<qint64>(1, iChunk);
    m_clRateChunk = m_clPending.left(iChunk);
    m_clPending.remove(0, iChunk);
    m_clRateTimer.start(int(iDelay));
}

void CAsyncSocketBody::vOnBytesWritten()
{
    // Only a client that leaves written bytes unread for too long is dropped.
    if (m_pclSocket && m_pclSocket->bytesToWrite() > 0)
        m_clStallTimer.start();
    else
        m_clStallTimer.stop();
    if (m_fLinger && m_fEnded && m_pclSocket && m_pclSocket->bytesToWrite() == 0) {
        vLingerAndClose();
        return;
    }
    if (m_pclRecord->m_uiRateLimit == 0)
        vPump();
}

void CAsyncSocketBody::vEnd()
{
    if (m_fEnded || !m_pclSocket)
        return;
    m_fEnded = true;
    if (m_fLinger) {
        if (m_pclSocket->bytesToWrite() == 0)
            vLingerAndClose();
        return;
    }
    m_pclSocket->disconnectFromHost();
}

void CAsyncSocketBody::vLingerAndClose()
{
    // The client may still be sending what was refused; closing now would reset
    // the connection before it has read the answer. Its sending side is shut,
    // what still arrives is dropped, and after a short while the socket closes.
    if (!m_pclSocket)
        return;
    m_pclSocket->flush();
    ::shutdown(int(m_pclSocket->socketDescriptor()), SHUT_WR);
    m_clStallTimer.stop();
    QTimer::singleShot(s_iLingerMs, this, &CAsyncSocketBody::vDrop);
}

void CAsyncSocketBody::vDrop()
{
    if (m_pclSocket)
        m_pclSocket->abort();
    vFinalize();
}

void CAsyncSocketBody::vFinalize()
{
    if (m_fFinalized)
        return;
    m_fFinalized = true;
    m_clRequestTimer.stop();
    m_clStallTimer.stop();
    m_clRateTimer.stop();
    if (m_pclRouting)
        m_pclRouting->vDetach();
    if (m_pclProgram)
        m_pclProgram->vDetach();
    m_pclSource.reset();
    m_pclRequest->vMarkFinished();
    deleteLater();
}
