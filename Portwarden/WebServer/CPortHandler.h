// The server's open ports: one listener per port request, opened on the
// wanted port or, for port 0, on the port above the last automatic one;
// while an address is in use the next port is tried, 100 ports in all. A
// port below 1024 that this process may not bind is taken where automatic
// ports are, and the port opened is the answer.
// A port that cannot be opened closes the requester's splash window and is
// reported; its answer is 0. Also answers the host name and address text.
#pragma once

#include "Portwarden/WebServer/CCapacity.h"
#include "Portwarden/WebServer/CServedFileCache.h"
#include "Portwarden/WebServer/CServerLimits.h"
#include "Portwarden/WebServer/CSocketWindow.h"
#include "Portwarden/WebServer/CTimeLimitWatch.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

class CAsyncSocketFrame;
class QLockFile;
class CRequesterLink;
struct CPortRecord;

class CPortHandler : public QObject {
    Q_OBJECT
public:
    // The listeners bind to clAddress (loopback unless a setting asks for more).
    CPortHandler(CRequesterLink* pclLink, const CServerLimits& clLimits,
                 const QHostAddress& clAddress = QHostAddress::LocalHost, QObject* pclParent = nullptr);
    ~CPortHandler() override;

    // Opens a port for the record; answers the port opened, or 0.
    unsigned iRequestPort(const CPortRecord& clRecord);
    // Closes the port; answers the number of ports still open.
    int iReleasePort(unsigned uiPort);
    // Switches routing off for the port, 0 = every port.
    void vDisableRouting(unsigned uiPort);
    int iGetPortCount() const { return int(m_aclListeners.size()); }
    bool fFindPort(unsigned uiPort, CAsyncSocketFrame*& pclListener) const;
    bool fGetPortAt(int iPosition, CAsyncSocketFrame*& pclListener) const;
    QString cStrGetIpAddresses();
    QString cStrGetHostName();

    CRequesterLink* pclGetLink() const { return m_pclLink; }
    const QHostAddress& clGetListenAddress() const { return m_clAddress; }
    const CServerLimits& clGetLimits() const { return m_clLimits; }
    // What every listener and connection of the server shares.
    CSocketWindow& clGetSocketWindow() { return m_clSocketWindow; }
    CTimeLimitWatch& clGetTimeLimits() { return m_clTimeLimits; }
    CServedFileCache& clGetFileCache() { return m_clFileCache; }
    // Connections take descriptors only up to this ceiling below the process's
    // limit, so that the message channel, the served files and the programs
    // always find some; descriptors are handed out lowest first, so a
    // connection whose descriptor is at or above it is refused. It follows the
    // limit, which may be lowered while the server runs.
    static int iGetConnectionCeiling();
    // The connections open, the programs running and the request bytes held in memory, each under its cap.
    CCapacity& clGetConnections() { return m_clConnections; }
    CCapacity& clGetPrograms() { return m_clPrograms; }
    CCapacity& clGetRequestMemory() { return m_clRequestMemory; }
    // The port above which automatic ports are taken (80 at first).
    unsigned uiGetLastAutomaticPort() const { return m_uiLastAutomaticPort; }

private:
    void vUpdateIconUrls();

    CRequesterLink* m_pclLink;
    CServerLimits m_clLimits;
    CSocketWindow m_clSocketWindow;
    CTimeLimitWatch m_clTimeLimits;
    CServedFileCache m_clFileCache;
    std::shared_ptr<QLockFile> m_pclSpoolLock;   // the spool files of this server are its own while it lives
    CCapacity m_clConnections;
    CCapacity m_clPrograms;
    CCapacity m_clRequestMemory;
    QHostAddress m_clAddress;
    QMap<unsigned, CAsyncSocketFrame*> m_clPortMap;
    QList<CAsyncSocketFrame*> m_aclListeners;   // in the order they were opened
    unsigned m_uiLastAutomaticPort;
    QString m_clStrHostName;
    QString m_clStrIpAddresses;
};
