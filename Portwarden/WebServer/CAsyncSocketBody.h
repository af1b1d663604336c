// One accepted connection of a port: reads one HTTP/1.0 request, asks the
// requester to bring the path up to date, maps the path onto the port's
// roots and answers with a file, a redirect to a default document, a folder
// listing, a program's output or an error status, or hands the request to
// the routing server. The connection ends after the answer. Everything runs
// on the main thread's event loop; waits (the requester's answer, a program,
// the routing server, a rate limit) never block the other connections.
#pragma once

#include "Portwarden/WebServer/CDataViewScanner.h"
#include "Portwarden/WebServer/CRequestInfo.h"
#include "Portwarden/WebServer/CRequestParser.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QTcpSocket;
class CConnectSocket;
class CPortHandler;
class CProgramRun;
struct CPortRecord;

class CAsyncSocketBody : public QObject {
    Q_OBJECT
public:
    CAsyncSocketBody(QTcpSocket* pclSocket, std::shared_ptr<CPortRecord> pclRecord, CPortHandler& clHandler);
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
    void vOnReadyRead();
    void vOnBytesWritten();
    void vRequestComplete();
    void vProcessRequest();
    void vMapRequest(std::function<void()> fnThen);
    void vMapPathInfo(std::function<void()> fnThen);
    void vFinishMapping(const QString& clStrRoot, std::function<void()> fnThen);
    void vSendHeaders(bool fBody);
    void vStartProgram();
    void vReportHit();
    void vEnsureUptodate(const QString& clStrPath, std::function<void()> fnThen);
    bool fRouteRequest();
    bool fMatchesRoutingPattern() const;
    bool fHeadersFitForProgram() const;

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
    void vWriteToSocket(const QByteArray& clBytes);
    void vEnd();
    void vDrop();
    void vLingerAndClose();

    QPointer<QTcpSocket> m_pclSocket;
    std::shared_ptr<CPortRecord> m_pclRecord;
    CPortHandler& m_clHandler;
    CRequestParser m_clParser;
    CRequestInfoPtr m_pclRequest;
    QByteArray m_clPending;          // answer bytes not yet handed to the socket
    std::unique_ptr<QIODevice> m_pclSource; // the served file, a patched page or a program's output
    QString m_clStrRoot;             // the root the mapped path was built from
    CDataViewScanner m_clScanner;
    QStringList m_clStrAryScanPaths; // info files to bring up to date before more is sent
    bool m_fWaitingForRequester = false;
    bool m_fBody = false;
    bool m_fSending = false;
    bool m_fEnded = false;
    bool m_fHitReported = false;
    bool m_fLinger = false;
    bool m_fFinalized = false;
    QPointer<CConnectSocket> m_pclRouting;
    bool m_fRouted = false;
    QPointer<CProgramRun> m_pclProgram;
    QTimer m_clRequestTimer;
    QTimer m_clStallTimer;
    QTimer m_clRateTimer;
    QByteArray m_clRateChunk;
};
