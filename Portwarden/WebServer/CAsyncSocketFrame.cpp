// Listeners: one listening socket per open port.
#include "Portwarden/WebServer/CAsyncSocketFrame.h"

#include "Portwarden/WebServer/CAsyncSocketBody.h"
#include "Portwarden/WebServer/CPortHandler.h"
#include "Portwarden/WebServer/CPortRecord.h"

#include <QTcpSocket>

namespace {

// Browsers open several connections for one page at once.
constexpr int s_iListenBacklog = 128;

} // namespace

CAsyncSocketFrame::CAsyncSocketFrame(const CPortRecord& clRecord, CPortHandler& clHandler)
    : m_pclRecord(std::make_shared<CPortRecord>(clRecord))
    , m_clHandler(clHandler)
{
    m_clServer.setListenBacklogSize(s_iListenBacklog);
    m_clServer.setMaxPendingConnections(s_iListenBacklog);
    connect(&m_clServer, &QTcpServer::newConnection, this, &CAsyncSocketFrame::vOnNewConnection);
}

CAsyncSocketFrame::~CAsyncSocketFrame() = default;

bool CAsyncSocketFrame::fListen(const QHostAddress& clAddress, unsigned uiPort, QAbstractSocket::SocketError& eError)
{
    if (uiPort == 0 || uiPort > 65535) {
        eError = QAbstractSocket::SocketAddressNotAvailableError;
        return false;
    }
    if (m_clServer.listen(clAddress, quint16(uiPort)))
        return true;
    eError = m_clServer.serverError();
    return false;
}

unsigned CAsyncSocketFrame::uiGetPort() const
{
    return m_pclRecord->m_uiPortId;
}

void CAsyncSocketFrame::vOnNewConnection()
{
    while (QTcpSocket* pclSocket = m_clServer.nextPendingConnection())
        new CAsyncSocketBody(pclSocket, m_pclRecord, m_clHandler);
}
