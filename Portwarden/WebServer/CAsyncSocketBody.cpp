// The request engine of one connection.
#include "Portwarden/WebServer/CAsyncSocketBody.h"

#include "Portwarden/WebServer/CAppletCodebase.h"
#include "Portwarden/WebServer/CConnectSocket.h"
#include "Portwarden/WebServer/CContentType.h"
#include "Portwarden/WebServer/CFolderListing.h"
#include "Portwarden/WebServer/CHitSink.h"
#include "Portwarden/WebServer/CHttpAnswer.h"
#include "Portwarden/WebServer/CKeptFile.h"
#include "Portwarden/WebServer/CPortHandler.h"
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CProgramHeaders.h"
#include "Portwarden/WebServer/CProgramRun.h"
#include "Portwarden/WebServer/CRequestHost.h"
#include "Portwarden/WebServer/CRequesterLink.h"
#include "Portwarden/WebServer/CRoutingPattern.h"
#include "Portwarden/WebServer/CSpoolFolder.h"
#include "Portwarden/WebServer/CUrlMapper.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/sendfile.h>
#include <sys/uio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 s_iBlockSize = 64 * 1024;
constexpr int s_iLingerMs = 2000;
constexpr qsizetype s_iReadSize = 16 * 1024;
// What one connection hands the kernel in one turn at most, so that a large
// answer does not keep the other connections waiting.
constexpr off_t s_iFileChunk = 1024 * 1024;
constexpr int s_iRoundsPerTurn = 16;

const QStringList s_clStrAryDefaultDocuments = {"default.html", "default.htm", "index.html", "index.htm"};
const QStringList s_clStrAryDefaultPrograms = {"default.exe", "default.bat"};
const QStringList s_clStrAryProgramExtensions = {"bat", "exe"};
const QStringList s_clStrAryLibraryExtensions = {"dll"};

// The peer in dotted form; an IPv4 peer of a dual-stack socket as plain IPv4.
// The clients of a preview are few: the text of the last one is kept.
QString cStrPeerAddress(const sockaddr_storage& clPeer)
{
    thread_local in_addr s_clLastV4 {};
    thread_local QString s_clStrLastV4;
    const in_addr* pclV4 = nullptr;
    if (clPeer.ss_family == AF_INET) {
        pclV4 = &reinterpret_cast<const sockaddr_in&>(clPeer).sin_addr;
    } else if (clPeer.ss_family == AF_INET6) {
        const in6_addr& clAddress = reinterpret_cast<const sockaddr_in6&>(clPeer).sin6_addr;
        if (!IN6_IS_ADDR_V4MAPPED(&clAddress)) {
            char szText[INET6_ADDRSTRLEN] = {};
            inet_ntop(AF_INET6, &clAddress, szText, sizeof szText);
            return QString::fromLatin1(szText);
        }
        pclV4 = reinterpret_cast<const in_addr*>(clAddress.s6_addr + 12);
    }
    if (!pclV4)
        return QString();
    if (s_clStrLastV4.isNull() || pclV4->s_addr != s_clLastV4.s_addr) {
        char szText[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, pclV4, szText, sizeof szText);
        s_clLastV4 = *pclV4;
        s_clStrLastV4 = QString::fromLatin1(szText);
    }
    return s_clStrLastV4;
}

} // namespace

CAsyncSocketBody::CAsyncSocketBody(int iSocket, const sockaddr_storage& clPeer, std::shared_ptr<CPortRecord> pclRecord,
                                   CPortHandler& clHandler)
    : QObject(&clHandler)
    , m_iSocket(iSocket)
    , m_clPeer(clPeer)
    , m_pclRecord(std::move(pclRecord))
    , m_clHandler(clHandler)
    , m_clParser(clHandler.clGetLimits(), m_pclRecord->m_fRouting)
    , m_pclRequest(std::make_shared<CRequestInfo>())
{
    m_clParser.vStopBeforeBody();
    clHandler.clGetTimeLimits().vSet(*this, clHandler.clGetLimits().iRequestTimeoutMs);
    // A client's request is mostly there by the time its connection is taken: it is
    // read at once, and a connection answered at once never enters the event set.
    vOnReadable();
    if (m_fFinalized)
        return;
    if (!clHandler.clGetSocketWindow().fWatch(m_iSocket, this, m_fWatchRead, m_fWatchWrite)) {
        vFinalize();
        return;
    }
    m_fWatched = true;
}

CAsyncSocketBody::~CAsyncSocketBody()
{
    vFinalize();
    // Whatever happened after the end, the clock must not keep an entry for a connection that is gone.
    m_clHandler.clGetTimeLimits().vClear(*this);
}

// ---- reading ----------------------------------------------------------------

void CAsyncSocketBody::vOnSocketEvent(bool fReadable, bool fWritable, bool fError)
{
    if (fError) {
        vDrop();
        return;
    }
    if (fReadable)
        vOnReadable();
    if (fWritable && !m_fFinalized)
        vOnWritable();
}

void CAsyncSocketBody::vOnTimeLimit()
{
    // A request begun but not complete in time is told so; an answer the client
    // leaves unread, the end of a lingering close or a connection that never sent
    // a byte just ends.
    if (!m_fSending && m_clParser.eGetState() != CRequestParser::Complete && m_clParser.fHasBegun()) {
        vRefuseRequest(408);
        return;
    }
    vDrop();
}

void CAsyncSocketBody::vOnReadable()
{
    char aBuffer[s_iReadSize];
    while (!m_fFinalized && !m_fBodyWaits) {
        const ssize_t iRead = ::recv(m_iSocket, aBuffer, sizeof aBuffer, 0);
        if (iRead > 0) {
            vOnBytes(aBuffer, iRead);
            if (iRead < qsizetype(sizeof aBuffer))
                return;
            continue;
        }
        if (iRead == 0) {
            vOnPeerClosed();
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            vDrop();
        return;
    }
}

void CAsyncSocketBody::vOnBytes(const char* pData, qsizetype iCount)
{
    if (m_clParser.eGetState() == CRequestParser::Complete || m_fSending)
        return;   // bytes behind a complete request, or read while lingering, are dropped
    // What a request holds in memory until its connection ends counts against the server's budget.
    if (m_clParser.eGetState() != CRequestParser::Body && !fHoldMemory(iCount)) {
        vRefuseRequest(503);
        return;
    }
    switch (m_clParser.eFeed(pData, iCount, *m_pclRequest)) {
    case CRequestParser::Result::NeedMore:
        break;
    case CRequestParser::Result::HeadersComplete: {
        const qsizetype iTaken = m_clParser.iGetTaken();
        if (m_pclRecord->m_fRouting) {
            // A port that routes forwards the request whole: its body is held in memory.
            if (!fHoldMemory(m_pclRequest->m_iContentLength)) {
                vRefuseRequest(503);
                return;
            }
            vOnBytes(pData + iTaken, iCount - iTaken);
            return;
        }
        // The body stays in the socket until a program will read it; an answer
        // before that refuses it unread.
        m_clEarlyBody = QByteArray(pData + iTaken, iCount - iTaken);
        m_fBodyWaits = true;
        m_fLinger = true;
        vWatch(false, m_fWatchWrite);
        vRequestComplete();
        break;
    }
    case CRequestParser::Result::Complete:
        if (m_pclBodySpool)
            vRunProgram();
        else
            vRequestComplete();
        break;
    case CRequestParser::Result::TooLarge:
    case CRequestParser::Result::Malformed:
        vRefuseRequest(400);
        break;
    case CRequestParser::Result::BodyLost:
        vRefuseRequest(500);
        break;
    }
}

bool CAsyncSocketBody::fHoldMemory(qint64 iBytes)
{
    if (!m_clHandler.clGetRequestMemory().fTake(iBytes))
        return false;
    m_iMemoryHeld += iBytes;
    return true;
}

void CAsyncSocketBody::vRefuseRequest(int iCode)
{
    m_clHandler.clGetTimeLimits().vClear(*this);
    m_fLinger = true;
    vAnswerError(iCode);
    vReportHit();
}

void CAsyncSocketBody::vOnPeerClosed()
{
    if (m_fPeerClosed) {
        vDrop();   // told again: both directions have ended
        return;
    }
    m_fPeerClosed = true;
    // A client that ends before its request is complete is gone; one that only
    // shut its sending side behind a complete request still gets its answer
    // (a client that is really gone shows as a failed send).
    // A client that leaves while its program runs ends the program.
    if (m_clParser.eGetState() != CRequestParser::Complete || m_fLinger || m_pclProgram) {
        vDrop();
        return;
    }
    vWatch(false, m_fWatchWrite);
}

void CAsyncSocketBody::vRequestComplete()
{
    m_clHandler.clGetTimeLimits().vClear(*this);
    m_pclRequest->m_clStrClientAddress = cStrPeerAddress(m_clPeer);
    // A browser always names the host it asked for; a name of another site
    // that leads here gets nothing (clients without a Host header are no browsers).
    const QByteArray clHost = m_pclRequest->clGetHeader("host");
    if (m_pclRequest->fHasHeader("host")
        && !CRequestHost::fIsOwnHost(clHost, m_clHandler.clGetListenAddress(), m_pclRecord->m_uiPortId)) {
        vAnswerError(403);
        vReportHit();
        return;
    }
    if (fRouteRequest())
        return;
    vProcessRequest();
}

template <class Fn>
void CAsyncSocketBody::vEnsureUptodate(const QString& clStrPath, Fn&& fnThen)
{
    CRequesterLink* pclLink = m_clHandler.pclGetLink();
    if (!pclLink || m_pclRecord->m_hRequester == 0) {
        fnThen();
        return;
    }
    m_fWaitingForRequester = true;
    QPointer<CAsyncSocketBody> pclSelf(this);
    pclLink->vEnsureUptodate(m_pclRecord->m_hRequester, clStrPath, [pclSelf, fnThen = std::forward<Fn>(fnThen)]() mutable {
        if (!pclSelf || pclSelf->m_fFinalized)
            return;
        pclSelf->m_fWaitingForRequester = false;
        fnThen();
    });
}

void CAsyncSocketBody::vProcessRequest()
{
    const QByteArray& clMethod = m_pclRequest->m_clMethod;
    const auto fIs = [&clMethod](const char* pszName) { return clMethod.compare(pszName, Qt::CaseInsensitive) == 0; };
    const int iLength = m_pclRequest->m_iContentLength;
    if ((fIs("GET") || fIs("HEAD")) && iLength == 0) {
        m_fBody = fIs("GET");
        vMapRequest([this] {
            if (m_pclRequest->m_iStatus == 0)
                vSendHeaders(m_fBody);
            else
                vStartSending();
            vReportHit();
        });
    } else if (fIs("POST") && iLength > 0) {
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
        m_clMappedStat = clLocation.clStat;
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
        // The listing is written in the system's code page; a browser must not guess it.
        CHttpAnswer::vAppendHeader(m_clPending, "Content-type", CFolderListing::s_szContentType);
        m_clPending.append("\r\n");
        if (fBody)
            m_clPending.append(CFolderListing::clBuildListing(*m_pclRecord, clRequest.m_clStrRequestPath,
                                                              clRequest.m_clStrFilePath));
        vStartSending();
        return;
    }
    qint64 iSize = 0;
    qint64 iModified = 0;
    QByteArray clBody;
    if (!fOpenFile(clRequest.m_clStrFilePath, fBody, iSize, iModified, clBody)) {
        vAnswerError(503);
        return;
    }
    CHttpAnswer::vAppendFileHeaders(m_clPending, clRequest, CContentType::clForFile(clRequest.m_clStrFilePath, iSize, iModified), iSize,
                                    iModified);
    m_clKeptBody = clBody;
    vStartSending();
}

bool CAsyncSocketBody::fPatchesAppletCodebase() const
{
    const int iCodeBase = m_pclRecord->m_iCodeBaseIndex;
    if (iCodeBase < 0 || iCodeBase >= m_pclRecord->m_clStrAryRootDirectorys.size())
        return false;
    const QString& clStrPath = m_pclRequest->m_clStrRequestPath;
    return clStrPath.endsWith("html", Qt::CaseInsensitive) || clStrPath.endsWith("htm", Qt::CaseInsensitive)
           || clStrPath.endsWith("asp", Qt::CaseInsensitive);
}

bool CAsyncSocketBody::fOpenFile(const QString& clStrPath, bool fBody, qint64& iSize, qint64& iModified,
                                 QByteArray& clBody)
{
    CServedFileCache& clCache = m_clHandler.clGetFileCache();
    const bool fPatch = fPatchesAppletCodebase();
    // A small plain file as it was when its path was mapped goes out from memory; a larger one,
    // plain as it was mapped, is sent by the kernel if it is still so when it is opened.
    const bool fPlainUse = fBody && !fPatch && m_pclRecord->m_uiRateLimit == 0;
    const CServedFileCache::Ident clMappedIdent = CServedFileCache::Ident::clFrom(m_clMappedStat);
    const QByteArray* pclKept = nullptr;
    const bool fMappedPlain = fPlainUse && S_ISREG(m_clMappedStat.st_mode) && clCache.fIsPlain(clStrPath, clMappedIdent, pclKept);
    if (pclKept) {
        iSize = pclKept->size();
        iModified = m_clMappedStat.st_mtim.tv_sec;
        clBody = *pclKept;
        return true;
    }
    if (fMappedPlain) {
        if (std::shared_ptr<CKeptFile> pclOpen = clCache.pclOpenFile(clStrPath, clMappedIdent)) {
            iSize = m_clMappedStat.st_size;
            iModified = m_clMappedStat.st_mtim.tv_sec;
            vSendFileFrom(std::move(pclOpen), iSize);
            return true;
        }
    }
    // Without blocking: a named pipe in a root must not stop the server; only regular files are served.
    const int iFile = ::open(QFile::encodeName(clStrPath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (iFile < 0)
        return false;
    struct stat clStat {};
    if (::fstat(iFile, &clStat) != 0 || !S_ISREG(clStat.st_mode)) {
        ::close(iFile);
        return false;
    }
    iSize = clStat.st_size;
    iModified = clStat.st_mtim.tv_sec;
    if (!fBody) {
        ::close(iFile);
        return true;
    }
    const CServedFileCache::Ident clIdent = CServedFileCache::Ident::clFrom(clStat);
    if (fPlainUse && ((fMappedPlain && clIdent == clMappedIdent) || clCache.fIsPlain(clStrPath, clIdent))) {
        vSendFileFrom(clCache.pclKeepOpen(clStrPath, clIdent, iFile), clStat.st_size);
        return true;
    }
    auto pclFile = std::make_unique<QFile>();
    if (!pclFile->open(iFile, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(iFile);
        return false;
    }
    if (fPatch) {
        auto pclPage = std::make_unique<QBuffer>();
        pclPage->setData(CAppletCodebase::clPatch(pclFile->readAll(),
                                                  m_pclRecord->m_clStrAryRootDirectorys[m_pclRecord->m_iCodeBaseIndex].toUtf8()));
        pclPage->open(QIODevice::ReadOnly);
        iSize = pclPage->size();
        m_pclSource = std::move(pclPage);
        return true;
    }
    m_pclSource = std::move(pclFile);
    m_clStrPlainCandidate = clStrPath;
    m_clCandidateIdent = clIdent;
    m_fPlainSoFar = true;
    return true;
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
    // A form of another site must not run the programs of the roots.
    if (m_pclRequest->fHasHeader("origin")
        && !CRequestHost::fIsOwnOrigin(m_pclRequest->clGetHeader("origin"), m_clHandler.clGetListenAddress(),
                                       m_pclRecord->m_uiPortId)) {
        vAnswerError(403);
        return;
    }
    // Names and values reach the program's environment: what no header may hold is refused here.
    if (!fHeadersFitForProgram()) {
        vAnswerError(400);
        return;
    }
    if (!m_clHandler.clGetPrograms().fTake()) {
        vAnswerError(503);
        return;
    }
    m_fProgramSlot = true;
    if (m_fBodyWaits)
        vSpoolBody();
    else
        vRunProgram();
}

void CAsyncSocketBody::vSpoolBody()
{
    // The body goes to a file as it arrives, never whole into memory.
    QString clStrError;
    std::unique_ptr<QTemporaryFile> pclSpool = CSpoolFolder::pclCreate(clStrError);
    if (!pclSpool) {
        qWarning().noquote() << QStringLiteral("Keine Datei für den Inhalt einer Anfrage an %1: %2")
                                    .arg(m_pclRequest->m_clStrFilePath, clStrError);
        vAnswerError(500);
        return;
    }
    m_pclBodySpool = std::move(pclSpool);
    m_clParser.vSetBodySink(m_pclBodySpool.get());
    m_fBodyWaits = false;
    m_clHandler.clGetTimeLimits().vSet(*this, m_clHandler.clGetLimits().iRequestTimeoutMs);
    vWatch(true, m_fWatchWrite);
    const QByteArray clEarly = std::exchange(m_clEarlyBody, QByteArray());
    if (!clEarly.isEmpty())
        vOnBytes(clEarly.constData(), clEarly.size());
}

void CAsyncSocketBody::vRunProgram()
{
    m_clHandler.clGetTimeLimits().vClear(*this);
    m_fLinger = false;   // the whole body has been read
    const CServerLimits& clLimits = m_clHandler.clGetLimits();
    auto* pclRun = new CProgramRun(*this, clLimits.iProgramTimeoutMs, clLimits.iMaxProgramOutputBytes,
                                   &m_clHandler.clGetPrograms());
    m_fProgramSlot = false;   // the run gives it back
    pclRun->setParent(&m_clHandler);
    m_pclProgram = pclRun;
    std::unique_ptr<QIODevice> pclBody;
    if (m_pclBodySpool) {
        m_clParser.vSetBodySink(nullptr);
        m_pclBodySpool->flush();
        pclBody = std::move(m_pclBodySpool);
    }
    pclRun->vStart(std::move(pclBody));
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
    CProgramHeaders clHeaders;
    if (!clHeaders.fRead(*pclOutput)) {
        qWarning().noquote() << QStringLiteral("Programm %1 gab keinen gültigen Kopf aus.").arg(m_pclRequest->m_clStrFilePath);
        vAnswerError(500);
        return;
    }
    if (clHeaders.clGetStatusText().isEmpty())
        CHttpAnswer::vAppendStatus(m_clPending, 200, *m_pclRequest);
    else
        CHttpAnswer::vAppendStatusText(m_clPending, clHeaders.clGetStatusText());
    m_clPending.append(clHeaders.clGetHeaderLines()).append("\r\n");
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

void CAsyncSocketBody::vWatch(bool fRead, bool fWrite)
{
    if (m_iSocket < 0 || (fRead == m_fWatchRead && fWrite == m_fWatchWrite))
        return;
    m_fWatchRead = fRead;
    m_fWatchWrite = fWrite;
    if (m_fWatched)
        m_clHandler.clGetSocketWindow().vChange(m_iSocket, this, fRead, fWrite);
}

void CAsyncSocketBody::vWaitUntilWritable(bool fProgress)
{
    if (m_fFinalized)
        return;
    vWatch(m_fWatchRead, true);
    // Only a client that leaves what it was sent unread for too long is dropped:
    // whatever it takes starts its time again.
    CTimeLimitWatch& clLimits = m_clHandler.clGetTimeLimits();
    if (fProgress || !clLimits.fIsSet(*this))
        clLimits.vSet(*this, m_clHandler.clGetLimits().iSendStallTimeoutMs);
}

bool CAsyncSocketBody::fFlushOutbox()
{
    if (m_iSocket < 0)
        return false;
    // An answer of this server goes out in whole segments, the last one with
    // the end of the connection; only throttled and relayed bytes go at once.
    const bool fHoldBack = m_pclRecord->m_uiRateLimit == 0 && !m_fRouted;
    const int iFlags = MSG_NOSIGNAL | (fHoldBack ? MSG_MORE : 0);
    bool fProgress = false;
    const qsizetype iHead = m_clOutbox.size();
    while (m_iOutboxSent < iHead + m_clOutboxBody.size()) {
        // The bytes not yet taken of both parts, in one call.
        iovec aParts[2];
        msghdr clMessage {};
        clMessage.msg_iov = aParts;
        if (m_iOutboxSent < iHead)
            aParts[clMessage.msg_iovlen++] = {const_cast<char*>(m_clOutbox.constData()) + m_iOutboxSent, size_t(iHead - m_iOutboxSent)};
        const qsizetype iBodySent = qMax<qsizetype>(0, m_iOutboxSent - iHead);
        if (iBodySent < m_clOutboxBody.size())
            aParts[clMessage.msg_iovlen++] = {const_cast<char*>(m_clOutboxBody.constData()) + iBodySent,
                                              size_t(m_clOutboxBody.size() - iBodySent)};
        const ssize_t iSent = ::sendmsg(m_iSocket, &clMessage, iFlags);
        if (iSent > 0) {
            m_iOutboxSent += iSent;
            m_pclRequest->m_iBytesSent += iSent;
            fProgress = true;
            continue;
        }
        if (iSent < 0 && errno == EINTR)
            continue;
        if (iSent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            vWaitUntilWritable(fProgress);
        else
            vDrop();   // the client is gone: nothing more goes out
        return false;
    }
    m_clOutbox.clear();
    m_clOutboxBody.clear();
    m_iOutboxSent = 0;
    return true;
}

bool CAsyncSocketBody::fSendFile()
{
    bool fProgress = false;
    while (m_iFileOffset < m_iFileEnd) {
        const off_t iBefore = m_iFileOffset;
        const ssize_t iSent = ::sendfile(m_iSocket, m_pclPlainFile->iGetFile(), &m_iFileOffset,
                                         size_t(qMin<off_t>(m_iFileEnd - m_iFileOffset, s_iFileChunk)));
        if (iSent > 0) {
            m_pclRequest->m_iBytesSent += iSent;
            fProgress = true;
            if (m_iFileOffset - iBefore >= s_iFileChunk && m_iFileOffset < m_iFileEnd) {
                vWaitUntilWritable(true);   // the other connections first
                return false;
            }
            continue;
        }
        if (iSent < 0 && errno == EINTR)
            continue;
        if (iSent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            vWaitUntilWritable(fProgress);
            return false;
        }
        if (iSent == 0)
            break;   // the file has become shorter: its end is where it ends now
        vDrop();
        return false;
    }
    vCloseFile();
    return true;
}

void CAsyncSocketBody::vSendFileFrom(std::shared_ptr<CKeptFile> pclFile, off_t iSize)
{
    // The kernel ends its last part of the file at once unless the socket is corked;
    // the close uncorks it, with the end of the connection in the last segment.
    const int iOn = 1;
    ::setsockopt(m_iSocket, IPPROTO_TCP, TCP_CORK, &iOn, sizeof iOn);
    m_pclPlainFile = std::move(pclFile);
    m_iFileOffset = 0;
    m_iFileEnd = iSize;
}

void CAsyncSocketBody::vPushHeldBack()
{
    // Setting it again sends what waits for a whole segment.
    const int iOn = 1;
    ::setsockopt(m_iSocket, IPPROTO_TCP, TCP_NODELAY, &iOn, sizeof iOn);
}

void CAsyncSocketBody::vWriteToSocket(QByteArray clBytes, QByteArray clBody)
{
    if (m_iSocket < 0 || (clBytes.isEmpty() && clBody.isEmpty()))
        return;
    if (m_clOutbox.isEmpty() && m_clOutboxBody.isEmpty()) {
        m_clOutbox = std::move(clBytes);
        m_clOutboxBody = std::move(clBody);
    } else {
        m_clOutbox.append(std::exchange(m_clOutboxBody, QByteArray())).append(clBytes).append(clBody);
    }
    fFlushOutbox();
}

void CAsyncSocketBody::vQueueScanRequests(const QByteArray& clBlock)
{
    const QList<int> aiViews = m_clScanner.aiFeed(clBlock);
    if (!aiViews.isEmpty())
        m_fPlainSoFar = false;
    for (const int iView : aiViews)
        m_clStrAryScanPaths.append(QStringLiteral("qkDB%1_inf.sdb").arg(iView));
}

bool CAsyncSocketBody::fFillFromSource()
{
    if (!m_pclSource)
        return false;
    const QByteArray clBlock = m_pclSource->read(s_iBlockSize);
    if (clBlock.isEmpty()) {
        // Read to its end without a data-view call and unchanged meanwhile: the next time the kernel sends it.
        auto* pclFile = qobject_cast<QFile*>(m_pclSource.get());
        struct stat clStat {};
        if (m_fPlainSoFar && pclFile && m_pclSource->atEnd() && ::fstat(pclFile->handle(), &clStat) == 0
            && CServedFileCache::Ident::clFrom(clStat) == m_clCandidateIdent)
            m_clHandler.clGetFileCache().vRememberPlain(m_clStrPlainCandidate, m_clCandidateIdent, m_clPlainBody);
        m_fPlainSoFar = false;
        m_clPlainBody = QByteArray();
        m_pclSource.reset();
        return false;
    }
    // A small file is kept while it is read, so that it can be remembered whole.
    if (m_fPlainSoFar && m_clCandidateIdent.iSize <= CServedFileCache::s_iMaxKeptBody) {
        if (m_clPlainBody.isNull())
            m_clPlainBody = clBlock;
        else
            m_clPlainBody.append(clBlock);
    }
    vQueueScanRequests(clBlock);
    // A page that initialises data views reaches the browser only behind their info files' regeneration.
    if (!m_clStrAryScanPaths.isEmpty())
        m_clScannedBlock = clBlock;
    else
        m_clPending.append(clBlock);
    return true;
}

bool CAsyncSocketBody::fRefillPending()
{
    if (!m_clStrAryScanPaths.isEmpty()) {
        vPushHeldBack();   // the client has what was sent while the requester works
        vEnsureUptodate(m_clStrAryScanPaths.takeFirst(), [this] { vResumeSending(); });
        return false;
    }
    if (!m_clScannedBlock.isEmpty()) {
        m_clPending.append(std::exchange(m_clScannedBlock, QByteArray()));
        return true;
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
    if (m_fEnded || m_fWaitingForRequester || m_iSocket < 0)
        return;
    for (int iRound = 0; iRound < s_iRoundsPerTurn && !m_fFinalized; ++iRound) {
        if (!fFlushOutbox())
            return;
        if (!m_clPending.isEmpty()) {
            // Headers and the first block of a file go out together.
            if (m_clPending.size() < s_iBlockSize && m_clStrAryScanPaths.isEmpty())
                fFillFromSource();
            vWriteToSocket(std::exchange(m_clPending, QByteArray()), std::exchange(m_clKeptBody, QByteArray()));
            continue;
        }
        if (m_pclPlainFile) {
            if (!fSendFile())
                return;
            continue;
        }
        if (!fRefillPending())
            return;
    }
    if (!m_fFinalized)
        vWaitUntilWritable(true);   // more next turn, after the other connections
}

void CAsyncSocketBody::vRateStep()
{
    if (m_fEnded || m_fWaitingForRequester || (m_pclRateTimer && m_pclRateTimer->isActive()))
        return;
    while (m_clPending.isEmpty()) {
        if (!fRefillPending())
            return;
    }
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
    if (!m_pclRateTimer) {
        m_pclRateTimer = std::make_unique<QTimer>();
        m_pclRateTimer->setSingleShot(true);
        connect(m_pclRateTimer.get(), &QTimer::timeout, this, [this] {
            vWriteToSocket(std::exchange(m_clRateChunk, QByteArray()));
            vRateStep();
        });
    }
    m_pclRateTimer->start(int(iDelay));
}

void CAsyncSocketBody::vOnWritable()
{
    if (!fFlushOutbox())
        return;
    // Everything handed over: no client is waited for now.
    m_clHandler.clGetTimeLimits().vClear(*this);
    vWatch(m_fWatchRead, false);
    if (m_fEnded) {
        vCloseWhenFlushed();
        return;
    }
    if (m_pclRecord->m_uiRateLimit == 0)
        vPump();
}

void CAsyncSocketBody::vEnd()
{
    if (m_fEnded || m_iSocket < 0)
        return;
    m_fEnded = true;
    vCloseWhenFlushed();
}

void CAsyncSocketBody::vCloseWhenFlushed()
{
    if (m_iOutboxSent < m_clOutbox.size() + m_clOutboxBody.size())
        return;   // the rest goes first; the writable event comes back here
    if (m_fLinger)
        vLingerAndClose();
    else
        vFinalize();
}

void CAsyncSocketBody::vLingerAndClose()
{
    // The client may still be sending what was refused; closing now would reset
    // the connection before it has read the answer. Its sending side is shut,
    // what still arrives is dropped, and after a short while the socket closes.
    if (m_iSocket < 0)
        return;
    ::shutdown(m_iSocket, SHUT_WR);
    m_fBodyWaits = false;
    vWatch(true, false);
    m_clHandler.clGetTimeLimits().vSet(*this, s_iLingerMs);
}

void CAsyncSocketBody::vDrop()
{
    vFinalize();
}

void CAsyncSocketBody::vCloseFile()
{
    m_pclPlainFile.reset();
}

void CAsyncSocketBody::vFinalize()
{
    if (m_fFinalized)
        return;
    m_fFinalized = true;
    m_clHandler.clGetConnections().vGive();
    m_clHandler.clGetRequestMemory().vGive(std::exchange(m_iMemoryHeld, 0));
    if (std::exchange(m_fProgramSlot, false))
        m_clHandler.clGetPrograms().vGive();
    m_clHandler.clGetTimeLimits().vClear(*this);
    if (m_pclRateTimer)
        m_pclRateTimer->stop();
    if (m_iSocket >= 0) {
        if (m_fWatched)
            m_clHandler.clGetSocketWindow().vForget(m_iSocket, this);
        ::close(m_iSocket);
        m_iSocket = -1;
    }
    if (m_pclRouting)
        m_pclRouting->vDetach();
    if (m_pclProgram)
        m_pclProgram->vDetach();
    m_pclSource.reset();
    m_pclBodySpool.reset();
    vCloseFile();
    m_pclRequest->vMarkFinished();
    m_clHandler.clGetSocketWindow().vDeleteLater(this);
}
