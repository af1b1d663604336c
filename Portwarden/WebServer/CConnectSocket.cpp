// Routing connections.
#include "Portwarden/WebServer/CConnectSocket.h"

#include "BasicTools/CInteraction.h"
#include "Portwarden/WebServer/CAsyncSocketBody.h"
#include "Portwarden/WebServer/CGetWinSockErrorException.h"
#include "Portwarden/WebServer/CHitSink.h"
#include "Portwarden/WebServer/CPortHandler.h"
#include "Portwarden/WebServer/CPortRecord.h"

namespace {

constexpr qint64 s_iMinimumGapMs = 500;
constexpr qsizetype s_iPrefixWindow = 100;

const char s_szNotAnswering[] =
    "Der für das Webrouting angegebene Server '%1' antwortet nicht.\r\n"
    "Der Server ist entweder nicht aktiv, es besteht keine TCP/IP-Verbindung zu dem Server oder die "
    "angegebenen Serveradresse ist nicht korrekt.\r\n\r\n"
    "Wenn Sie das Problem ignorieren wollen und beim nächsten Zugriff wieder eine Verbindung aufgebaut "
    "werden soll betätigen Sie 'Ignorieren'.\r\n"
    "Wenn Sie das Problem sofort beheben können und den Verbindungsaufbau wiederholen wollen betätigen "
    "Sie 'Wiederholen'.\r\n"
    "Wenn Sie bis zum nächsten Neustart oder Änderung der Webservereinstellungen das Routing "
    "deaktivieren wollen betätigen Sie 'Abbrechen'.";

} // namespace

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
    return clRequest.left(3) + " /" + clPrefix + clRequest.mid(iRest);
}

void CConnectSocket::vStart()
{
    const CPortRecord& clRecord = m_pclClient->clGetRecord();
    m_clSocket.connectToHost(clRecord.m_clStrRoutingServer, quint16(clRecord.m_iRoutingPort));
}

void CConnectSocket::vOnConnected()
{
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
            clRequest.m_clStrPathTranslated = QString::fromUtf8(clParts.value(1));
        }
        clRequest.m_iStatus = 302;
        clRecord.m_pclHitSink->vAddHit(m_pclClient->pclGetRequest());
    }
    m_clSocket.write(m_clBuffer);
    m_clBuffer.clear();
    m_clLastActivity.start();
    m_clDeadline.start(clRecord.m_iRoutingTimeout * 1000);
}

void CConnectSocket::vOnReadyRead()
{
    const QByteArray clBytes = m_clSocket.readAll();
    if (m_pclClient)
        m_pclClient->vAppendRelayed(clBytes);
    // The routing server may pause for twice as long as it took for this answer, at least half a second.
    const qint64 iGap = qMax(s_iMinimumGapMs, 2 * m_clLastActivity.restart());
    m_clDeadline.start(int(iGap));
}

void CConnectSocket::vOnError(QAbstractSocket::SocketError eError)
{
    if (m_fConnected || m_fClosed)
        return;   // after the connection, an error ends it like a close
    if (!m_pclClient) {
        vClose();
        return;
    }
    const CPortRecord& clRecord = m_pclClient->clGetRecord();
    CPellmoorException clError(QString::fromUtf8(s_szNotAnswering).arg(clRecord.m_clStrRoutingServer),
                               CGetWinSockErrorException("Connect", clRecord.m_uiPortId, int(eError)));
    const int iAnswer = CInteraction::instance().iReportException(clError, MB_ABORTRETRYIGNORE,
                                                                    CInteraction::ReportTitle::Pellmoor);
    if (iAnswer == IDRETRY && m_pclClient) {
        m_clSocket.abort();
        vStart();
        return;
    }
    if (iAnswer == IDABORT && m_pclClient)
        m_pclClient->clGetHandler().vDisableRouting(0);
    m_fClosed = true;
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
    if (m_clSocket.bytesAvailable() > 0 && m_pclClient)
        m_pclClient->vAppendRelayed(m_clSocket.readAll());
    m_clSocket.abort();
    if (m_pclClient)
        m_pclClient->vRoutingEnded();
    m_pclClient = nullptr;
    deleteLater();
}

void CConnectSocket::vDetach()
{
    m_pclClient = nullptr;
    vClose();
}
