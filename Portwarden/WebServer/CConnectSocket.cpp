// Routing connections.
#include "Portwarden/WebServer/CConnectSocket.h"

#include "BasicTools/CInteraction.h"
#include "Portwarden/WebServer/CAsyncSocketBody.h"
#include "Portwarden/WebServer/CGetWinSockErrorException.h"
#include "Portwarden/WebServer/CHitSink.h"
#include "Portwarden/WebServer/CPortHandler.h"
#include "Portwarden/WebServer/CPortRecord.h"

#include <QHostInfo>

namespace {

// Passes one client's request on to the port's routing server and streams the answer back. vStart
// connects, vOnConnected sends the buffered request, vOnReadyRead relays each block, and a
// single-shot timer limits the silence after the connect. There are two ways out: vServeLocally
// hands the request back through vRoutingFailed when no connection came about, and vClose reports
// vRoutingEnded. Both set m_fClosed, clear m_pclClient and end in deleteLater, so the client hears
// of the end once at most.
constexpr qint64 s_iMinimumGapMs = 500;
constexpr qsizetype s_iPrefixWindow = 100;
// A status line longer than this is no status line.
constexpr qsizetype s_iMaxStatusLine = 256;

const char s_szNoSocket[] =
    "Der für das Webrouting des angegebenen Servers '%1' benötigte Kanal ( Socket) kann nicht erstellt werden.\r\n";
const char s_szNotAnswering[] =
    "Der für das Webrouting angegebene Server '%1' antwortet nicht.\r\n"
    "Der Server ist entweder nicht aktiv, es besteht keine TCP/IP-Verbindung zu dem Server oder die "
    "angegebenen Serveradresse ist nicht korrekt.\r\n\r\n";
// What the three answers of both questions do.
const char s_szChoices[] =
    "Wenn Sie das Problem ignorieren wollen und beim nächsten Zugriff wieder eine Verbindung aufgebaut "
    "werden soll betätigen Sie 'Ignorieren'.\r\n"
    "Wenn Sie das Problem sofort beheben können und den Verbindungsaufbau wiederholen wollen betätigen "
    "Sie 'Wiederholen'.\r\n"
    "Wenn Sie bis zum nächsten Neustart oder Änderung der Webservereinstellungen das Routing "
    "deaktivieren wollen betätigen Sie 'Abbrechen'.";

} // namespace

int CConnectSocket::iStatusOf(const QByteArray& clLine)
{
    // "HTTP/1.0 200 OK": the version, a blank, three digits and a blank or the end.
    const QByteArray clTrimmed = clLine.trimmed();
    const qsizetype iBlank = clTrimmed.indexOf(' ');
    if (!clTrimmed.startsWith("HTTP/") || iBlank < 0)
        return 0;
    // In "HTTP/1.0 200 OK" the blank is at 8, the code fills 9 to 11 and iAfter is 12, where a
    // blank must stand. "HTTP/1.0 200" has size 12 and ends right there. A fourth digit, as in
    // "2000", gives 0.
    const qsizetype iAfter = iBlank + 4;
    if (clTrimmed.size() < iAfter || (clTrimmed.size() > iAfter && clTrimmed[iAfter] != ' '))
        return 0;
    bool fNumber = false;
    const int iCode = clTrimmed.mid(iBlank + 1, 3).toInt(&fNumber);
    return fNumber && iCode >= 100 && iCode <= 999 ? iCode : 0;
}

void CConnectSocket::vNoteStatus(const QByteArray& clBytes)
{
    // Handed over, the request counts as a redirection; once the routing server
    // has answered, its status is the one the hit log keeps.
    if (m_fStatusKnown || !m_pclClient)
        return;
    // The first line may come in pieces, so each block adds its part up to the newline; judging
    // waits for that newline or for 256 collected characters, which keeps an answer without
    // newlines from piling up here.
    const qsizetype iEnd = clBytes.indexOf('\n');
    m_clFirstLine += clBytes.left(iEnd < 0 ? clBytes.size() : iEnd).left(s_iMaxStatusLine);
    if (iEnd < 0 && m_clFirstLine.size() < s_iMaxStatusLine)
        return;
    // Set whether or not the line can be read: it is judged once, and a line that iStatusOf turns
    // down leaves the request's status as it was.
    m_fStatusKnown = true;
    if (const int iStatus = iStatusOf(m_clFirstLine))
        m_pclClient->pclGetRequest()->m_iStatus = iStatus;
}

// The parent is the handler, not the client, so this object can outlive the client; the slots
// therefore test m_pclClient, which turns null when the client is deleted.
CConnectSocket::CConnectSocket(CAsyncSocketBody& clClient)
    : QObject(&clClient.clGetHandler())
    , m_pclClient(&clClient)
    , m_clBuffer(clClient.clGetRawRequest())
{
    m_clDeadline.setSingleShot(true);
    connect(&m_clDeadline, &QTimer::timeout, this, &CConnectSocket::vClose);
    connect(&m_clSocket, &QTcpSocket::connected, this, &CConnectSocket::vOnConnected);
    connect(&m_clSocket, &QTcpSocket::readyRead, this, &CConnectSocket::vOnReadyRead);
    connect(&m_clSocket, &QTcpSocket::disconnected, this, &CConnectSocket::vClose);
    connect(&m_clSocket, &QTcpSocket::errorOccurred, this, &CConnectSocket::vOnError);
}

QByteArray CConnectSocket::clApplyPrefix(const QByteArray& clRequest, const QByteArray& clPrefix)
{
    if (clPrefix.isEmpty() || !clRequest.left(4).toUpper().startsWith("GET "))
        return clRequest;
    qsizetype iRest = 3;
    while (iRest < clRequest.size() && clRequest[iRest] == ' ')
        ++iRest;
    const qsizetype iFound = clRequest.indexOf(clPrefix, iRest);
    if (iFound >= 0 && iFound - iRest <= s_iPrefixWindow)
        return clRequest;
    // With the prefix "app", "GET /index.html" has iRest 4 and becomes "GET /app/index.html": the
    // slash before the prefix is added here, the one after it comes from the path.
    return clRequest.left(3) + " /" + clPrefix + clRequest.mid(iRest);
}

void CConnectSocket::vStart()
{
    const CPortRecord& clRecord = m_pclClient->clGetRecord();
    // The name is resolved here, as part of the connect: a name that is not known is the user's to decide.
    QHostAddress clAddress(clRecord.m_clStrRoutingServer);
    // A null address means the text is no literal IP address and has to be looked up; fromName
    // blocks until the lookup is done.
    if (clAddress.isNull()) {
        const QList<QHostAddress> aclAddresses = QHostInfo::fromName(clRecord.m_clStrRoutingServer).addresses();
        if (aclAddresses.isEmpty()) {
            vAskUser(QAbstractSocket::HostNotFoundError);
            return;
        }
        clAddress = aclAddresses.first();
    }
    // A connect that fails at once is reported inside the call; it is answered after it.
    m_fStarting = true;
    // Cleared for each attempt, because vAskUser calls vStart again on a retry and an old failure
    // would raise the question a second time.
    m_fStartFailed = false;
    m_clSocket.connectToHost(clAddress, quint16(clRecord.m_iRoutingPort));
    m_fStarting = false;
    if (m_fStartFailed)
        vAskUser(m_eStartError);
}

void CConnectSocket::vOnConnected()
{
    // From here on vOnError ignores errors, and the connection ends through the disconnected
    // signal or the deadline, both of which lead to vClose.
    m_fConnected = true;
    if (!m_pclClient) {
        vClose();
        return;
    }
    const CPortRecord& clRecord = m_pclClient->clGetRecord();
    const QByteArray clPrefix = clRecord.m_clStrRoutingPrefix.toUtf8();
    m_clBuffer = clApplyPrefix(m_clBuffer, clPrefix);
    CRequestInfo& clRequest = *m_pclClient->pclGetRequest();
    if (clRecord.m_pclHitSink) {
        if (!clPrefix.isEmpty()) {
            const qsizetype iLineEnd = m_clBuffer.indexOf('\n');
            const QByteArray clLine = m_clBuffer.left(iLineEnd < 0 ? m_clBuffer.size() : iLineEnd);
            const QList<QByteArray> clParts = clLine.split(' ');
            // The second word of the changed request line is the path with its prefix; value(1)
            // gives an empty text when the line has no second word.
            clRequest.m_clStrPathTranslated = QString::fromUtf8(clParts.value(1));
        }
        // Provisional: vNoteStatus overwrites it once the routing server's status line has been
        // read.
        clRequest.m_iStatus = 302;
        clRecord.m_pclHitSink->vAddHit(m_pclClient->pclGetRequest());
    }
    m_clSocket.write(m_clBuffer);
    m_clBuffer.clear();
    // The clock must run before the first answer, since vOnReadyRead takes the waiting time from
    // restart(). The first wait has its own limit, the port's timeout in seconds: 30 gives 30000
    // ms.
    m_clLastActivity.start();
    m_clDeadline.start(clRecord.m_iRoutingTimeout * 1000);
}

void CConnectSocket::vOnReadyRead()
{
    const QByteArray clBytes = m_clSocket.readAll();
    vNoteStatus(clBytes);
    if (m_pclClient)
        m_pclClient->vAppendRelayed(clBytes);
    // The routing server may pause for twice as long as it took for this answer, at least half a second.
    const qint64 iGap = qMax(s_iMinimumGapMs, 2 * m_clLastActivity.restart());
    // An answer after 400 ms allows 800 ms for the next; one after 100 ms would allow 200 and is
    // raised to 500. Starting the timer again replaces the deadline that was running.
    m_clDeadline.start(int(iGap));
}

void CConnectSocket::vOnError(QAbstractSocket::SocketError eError)
{
    if (m_fConnected || m_fClosed)
        return;   // after the connection, an error ends it like a close
    // Only noted here: asking now would let a retry call connectToHost from within itself. vStart
    // asks once the call has returned.
    if (m_fStarting) {
        m_fStartFailed = true;
        m_eStartError = eError;
        return;
    }
    if (!m_pclClient) {
        vClose();
        return;
    }
    // The connect was under way and has failed: reported, and the request is served here after all.
    const CGetWinSockErrorException clError("OnConnect (" + m_clSocket.localAddress().toString() + ")",
                                            m_pclClient->clGetRecord().m_uiPortId,
                                            CGetWinSockErrorException::iWinSockErrorOf(eError));
    CInteraction::instance().iReportException(clError, MB_OK, CInteraction::ReportTitle::Pellmoor);
    vServeLocally();
}

void CConnectSocket::vAskUser(QAbstractSocket::SocketError eError)
{
    if (!m_pclClient) {
        vClose();
        return;
    }
    const CPortRecord& clRecord = m_pclClient->clGetRecord();
    // Out of sockets, or none of the address's kind: the socket itself could not be made.
    const bool fNoSocket = eError == QAbstractSocket::SocketResourceError
                           || eError == QAbstractSocket::UnsupportedSocketOperationError;
    const QString clStrText =
        QString::fromUtf8(fNoSocket ? s_szNoSocket : s_szNotAnswering) + QString::fromUtf8(s_szChoices);
    CPellmoorException clError(clStrText.arg(clRecord.m_clStrRoutingServer),
                               CGetWinSockErrorException(fNoSocket ? "Create" : "Connect", clRecord.m_uiPortId,
                                                         CGetWinSockErrorException::iWinSockErrorOf(eError)));
    const int iAnswer = CInteraction::instance().iReportException(clError, MB_ABORTRETRYIGNORE,
                                                                    CInteraction::ReportTitle::Pellmoor);
    // The client is tested again after the question; if it has ended meanwhile, there is nothing
    // to retry for and vServeLocally only cleans up. abort() returns the socket to its unconnected
    // state, which a new connect needs.
    if (iAnswer == IDRETRY && m_pclClient) {
        m_clSocket.abort();
        vStart();
        return;
    }
    // Switching routing off concerns later requests; this one is served locally, just as after the
    // answer to ignore.
    if (iAnswer == IDABORT && m_pclClient)
        m_pclClient->clGetHandler().vDisableRouting(0);
    vServeLocally();
}

void CConnectSocket::vServeLocally()
{
    // Set before abort(), so that a disconnected signal raised by it finds vClose already shut and
    // does not report vRoutingEnded as well.
    m_fClosed = true;
    m_clSocket.abort();
    if (m_pclClient)
        m_pclClient->vRoutingFailed();
    m_pclClient = nullptr;
    deleteLater();
}

void CConnectSocket::vClose()
{
    if (m_fClosed)
        return;
    m_fClosed = true;
    m_clDeadline.stop();
    // abort() discards what is still unread, so the tail of the answer is relayed first, and
    // vRoutingEnded follows only after the last byte has been handed over.
    if (m_clSocket.bytesAvailable() > 0 && m_pclClient) {
        const QByteArray clBytes = m_clSocket.readAll();
        vNoteStatus(clBytes);
        m_pclClient->vAppendRelayed(clBytes);
    }
    m_clSocket.abort();
    if (m_pclClient)
        m_pclClient->vRoutingEnded();
    m_pclClient = nullptr;
    deleteLater();
}

void CConnectSocket::vDetach()
{
    // Cleared first, so that vClose neither relays to the ending client nor calls it back.
    m_pclClient = nullptr;
    vClose();
}
