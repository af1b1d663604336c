// The application's link to the preview server Portwarden: one port per kind
// of object (presentations P, help H, resources R, templates T), each with its
// own root folders. It decides which port each kind asks for, finds the
// server's window on the message channel or starts the server, sends each
// request as a port request record, remembers the ports and releases them.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class CContainerCommandInterface;
class CPortParameterInterface;
class CWebServerLinkHost;
class QEventLoop;

class CWebServerHandler {
public:
    // The data copy that asks for a port, and the message that releases one.
    static constexpr std::uint32_t WM_GETNEWPORT = 1034;
    static constexpr std::uint32_t WM_RELEASEPORT = 1035;
    // Sent by the server to the requester before it reports a port it could not open.
    static constexpr std::uint32_t WM_KILL_SPLASHSCREEN = 1104;
    // Sent by the server to the requester before it serves a path.
    static constexpr std::uint32_t WM_EnsureUptodate = 1036;

    // How long a port request may take, and how long a started server has
    // to register its window.
    static constexpr int s_iRequestTimeoutMs = 30000;
    static constexpr int s_iReleaseTimeoutMs = 5000;
    static constexpr int s_iStartTimeoutMs = 10000;

    CWebServerHandler();
    // Releases every port it holds, when it was initialised with a container
    // interface and the server window still exists; a server it started and
    // never got a port from is asked to close.
    ~CWebServerHandler();
    CWebServerHandler(const CWebServerHandler&) = delete;
    CWebServerHandler& operator=(const CWebServerHandler&) = delete;

    void vInit(CContainerCommandInterface* pclContainer, CWebServerLinkHost* pclHost);

    // True while requests run; their waits let the event loop run, so a
    // request to close can arrive in the middle of one.
    bool fIsBusy() const { return m_iBusyDepth > 0; }
    // The program is going: a wait in progress ends at once, no further port
    // is asked for and no failure is reported.
    void vAbandon();

    // Fixed-port kinds first (freeing their port from an auto-port kind that
    // holds it), then the auto-port kinds, in the order P, H, R, T.
    void vRequestAllPorts();
    void vRequestPort(char cKind);
    // When ports are held but their server is gone (its user ended it from
    // its tray menu), the server is started again and every port asked for
    // anew: each kind asks for the number it held, so addresses already
    // given out work again, unless someone took a number meanwhile: true
    // when a kind got another port than it held.
    bool fRenewPortsOfAGoneServer();
    // Finds or starts the server and sends the record; the port opened, or 0.
    long lSendPortRequest(const CPortParameterInterface& clRecord);

    // ":%d" with the kind's port; empty when it is 0 or 80.
    QString cStrGetPortSuffix(char cKind) const;
    int iGetPort(char cKind) const;
    // The name the server gives the kind's port.
    QString cStrGetPortName(char cKind) const;

    // State 5 shows the status-bar field, 0 removes it.
    void vUpdateBaudRateField(int iState);
    void vUpdateWebRoutingField(int iState);

private:
    static constexpr int s_iKinds = 5;

    int iGetKindIndex(char cKind) const;
    // The root folders of a kind, in the order the server tries them.
    QStringList clGetRootFolders(int iKind) const;
    // True when the server's window is known and still there (it is
    // forgotten when it is gone).
    bool fServerWindowExists();
    // Waits a while for a server whose answer failed to be gone; false when it stays.
    bool fServerWindowGoes();
    void vReleasePort(unsigned uiPort);
    // Starts the server and waits, boundedly, for its window.
    bool fStartServer();
    // One poll interval of that wait; vAbandon ends it early.
    void vPause();
    // Ends a server started here whose start was given up, so that it does
    // not run on without a port.
    void vEndUnusedServer(qint64 iProcessId);
    void vReportStartFailure(const QString& clStrCause) const;

    // Counts the requests in progress for the length of one call.
    class CBusyScope {
    public:
        explicit CBusyScope(int& iDepth) : m_iDepth(iDepth) { ++m_iDepth; }
        ~CBusyScope() { --m_iDepth; }
        CBusyScope(const CBusyScope&) = delete;
        CBusyScope& operator=(const CBusyScope&) = delete;

    private:
        int& m_iDepth;
    };

    int m_iBusyDepth = 0;
    bool m_fAbandoned = false;
    QEventLoop* m_pclPause = nullptr;
    int m_iBaudRateFieldId = 0;
    int m_iRoutingFieldId = 0;
    std::uint32_t m_hServerWindow = 0;
    // The server whose window is known was started by this link.
    bool m_fServerStartedHere = false;
    CContainerCommandInterface* m_pclContainer = nullptr;
    CWebServerLinkHost* m_pclHost = nullptr;
    std::array<char, s_iKinds> m_acKinds;
    std::array<unsigned, s_iKinds> m_auiPorts {};
    // While ports are asked for again after their server went: the numbers they had.
    std::array<unsigned, s_iKinds> m_auiPortsOfGoneServer {};
    std::array<QString, s_iKinds> m_aclStrPortNames;
    std::array<ERegistryNameId, s_iKinds> m_aeAutoPortIds;
    std::array<ERegistryNameId, s_iKinds> m_aeFixedPortIds;
    // The blank kind, which also stands for unknown letters; its index is
    // the number of real kinds.
    const int m_iBlankKind = s_iKinds - 1;
};
