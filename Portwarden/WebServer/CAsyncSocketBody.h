// One accepted connection of a port: reads one HTTP/1.0 request, asks the
// requester to bring the path up to date, maps the path onto the port's
// roots and answers with a file, a redirect to a default document, a folder
// listing, a program's output or an error status, or hands the request to
// the routing server. A request that names another host is refused, and so
// is a program request from another site's page. A body stays unread until
// a program will read it, and then goes to a file as it arrives (on a port
// that routes, it is held in memory for the routing server); what requests
// hold in memory counts against the server's budget. The connection ends
// after the answer; a client that leaves while its program runs ends it. Everything runs on the main thread's event loop; waits (the
// requester's answer, a program, the routing server, a rate limit) never
// block the other connections.
// The socket is the kernel's own, non-blocking; a file that needs neither the
// applet patch nor the data-view scan goes out from the kernel's file cache.
#pragma once

#include "Portwarden/WebServer/CDataViewScanner.h"
#include "Portwarden/WebServer/CRequestInfo.h"
#include "Portwarden/WebServer/CRequestParser.h"
#include "Portwarden/WebServer/CServedFileCache.h"
#include "Portwarden/WebServer/CSocketWindow.h"
#include "Portwarden/WebServer/CTimeLimitWatch.h"

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>

#include <functional>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>

class CConnectSocket;
class CKeptFile;
class CPortHandler;
class CProgramRun;
struct CPortRecord;

class CAsyncSocketBody : public QObject, private CSocketEventTarget, private CTimeLimited {
    Q_OBJECT
public:
    // Takes over the accepted, non-blocking socket and the peer's address.
    CAsyncSocketBody(int iSocket, const sockaddr_storage& clPeer, std::shared_ptr<CPortRecord> pclRecord,
                     CPortHandler& clHandler);
    ~CAsyncSocketBody() override;

    const CRequestInfoPtr& pclGetRequest() const { return m_pclRequest; }
    const CPortRecord& clGetRecord() const { return *m_pclRecord; }
    CPortHandler& clGetHandler() { return m_clHandler; }
    const QByteArray& clGetRawRequest() const { return m_clParser.clGetRawRequest(); }

    // Called by the routing connection.
    void vAppendRelayed(const QByteArray& clBytes);
    void vRoutingEnded();
    void vRoutingFailed();
    // Called by the program run when its program has ended; without output
    // the program could not be run (or was stopped after its time-out).
    void vProgramDone(std::unique_ptr<QIODevice> pclOutput);

private:
    void vOnSocketEvent(bool fReadable, bool fWritable, bool fError) override;
    void vOnTimeLimit() override;
    void vOnReadable();
    void vOnBytes(const char* pData, qsizetype iCount);
    // Takes the bytes from the server's request memory; false when they do not fit.
    bool fHoldMemory(qint64 iBytes);
    // An error answer before the request was read whole: what the client still sends is dropped.
    void vRefuseRequest(int iCode);
    void vOnPeerClosed();
    void vOnWritable();
    void vRequestComplete();
    void vProcessRequest();
    void vMapRequest(std::function<void()> fnThen);
    void vMapPathInfo(std::function<void()> fnThen);
    void vFinishMapping(const QString& clStrRoot, std::function<void()> fnThen);
    void vSendHeaders(bool fBody);
    void vStartProgram();
    void vSpoolBody();
    void vRunProgram();
    void vReportHit();
    // Runs fnThen once the requester has brought the path up to date (at once without a requester).
    template <class Fn>
    void vEnsureUptodate(const QString& clStrPath, Fn&& fnThen);
    bool fRouteRequest();
    bool fMatchesRoutingPattern() const;
    bool fHeadersFitForProgram() const;

    bool fPatchesAppletCodebase() const;
    // Opens the mapped file as its answer's source, or hands out its content
    // when it is kept in memory; false when it cannot be read.
    bool fOpenFile(const QString& clStrPath, bool fBody, qint64& iSize, qint64& iModified, QByteArray& clBody);
    void vAnswerError(int iCode);
    void vStartSending();
    void vResumeSending();
    void vPump();
    void vRateStep();
    bool fFillFromSource();
    // More bytes into the pending buffer; false while waiting or when the answer is complete.
    bool fRefillPending();
    void vFinalize();
    void vQueueScanRequests(const QByteArray& clBlock);
    // clBody goes behind clBytes, handed to the kernel from where it is (a kept file's content).
    void vWriteToSocket(QByteArray clBytes, QByteArray clBody = QByteArray());
    // Hands the outbox to the kernel; true when all of it went.
    bool fFlushOutbox();
    // Hands the next part of the plain file to the kernel; true when it went.
    bool fSendFile();
    void vWaitUntilWritable(bool fProgress);
    void vPushHeldBack();
    void vSendFileFrom(std::shared_ptr<CKeptFile> pclFile, off_t iSize);
    void vWatch(bool fRead, bool fWrite);
    void vEnd();
    void vCloseWhenFlushed();
    void vDrop();
    void vLingerAndClose();
    void vCloseFile();

    int m_iSocket;
    sockaddr_storage m_clPeer;
    std::shared_ptr<CPortRecord> m_pclRecord;
    CPortHandler& m_clHandler;
    CRequestParser m_clParser;
    CRequestInfoPtr m_pclRequest;
    QByteArray m_clPending;          // answer bytes not yet handed to the socket
    QByteArray m_clKeptBody;         // a kept file's content, to go out behind the pending headers without a copy
    QByteArray m_clOutbox;           // bytes handed to the socket that the kernel has not taken yet,
    QByteArray m_clOutboxBody;       // followed by these
    qsizetype m_iOutboxSent = 0;     // of both
    std::unique_ptr<QIODevice> m_pclSource; // the served file, a patched page or a program's output
    // The plain file the kernel sends, and how far it has got.
    std::shared_ptr<CKeptFile> m_pclPlainFile;
    off_t m_iFileOffset = 0;
    off_t m_iFileEnd = 0;
    // A file read through the server is remembered as plain when all of it was read without a data-view call.
    QString m_clStrPlainCandidate;
    CServedFileCache::Ident m_clCandidateIdent;
    bool m_fPlainSoFar = false;
    QByteArray m_clPlainBody;        // its content while it fits in one block
    struct stat m_clMappedStat {};   // the mapped path's status when it was mapped
    QString m_clStrRoot;             // the root the mapped path was built from
    CDataViewScanner m_clScanner;
    QStringList m_clStrAryScanPaths; // info files to bring up to date before more is sent
    QByteArray m_clScannedBlock;     // the block that names them: it goes out once they are up to date
    bool m_fWaitingForRequester = false;
    bool m_fBody = false;
    bool m_fSending = false;
    bool m_fEnded = false;
    bool m_fHitReported = false;
    bool m_fLinger = false;
    bool m_fFinalized = false;
    bool m_fPeerClosed = false;
    bool m_fWatched = false;      // in the socket window's event set
    bool m_fWatchRead = true;
    bool m_fWatchWrite = false;
    QPointer<CConnectSocket> m_pclRouting;
    bool m_fRouted = false;
    QPointer<CProgramRun> m_pclProgram;
    bool m_fProgramSlot = false;     // holds one of the server's program places
    bool m_fBodyWaits = false;       // the body stays unread until it is clear who reads it
    QByteArray m_clEarlyBody;        // body bytes that came with the headers
    std::unique_ptr<QTemporaryFile> m_pclBodySpool;
    qint64 m_iMemoryHeld = 0;        // of the server's request memory
    std::unique_ptr<QTimer> m_pclRateTimer;   // only on ports with a rate limit
    QByteArray m_clRateChunk;
};
