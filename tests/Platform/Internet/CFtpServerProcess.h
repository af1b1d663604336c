// A real FTP server for the tests and the benchmark: pyftpdlib on 127.0.0.1 and a free port,
// serving a folder with one user who may write, or to anonymous users (who
// only read, as an update server's visitors). Started by the constructor,
// which waits until the port accepts; ended by its process id.
#pragma once

#include <QProcess>
#include <QString>

class CFtpServerProcess {
public:
    static constexpr const char* s_pszUser = "publisher";
    static constexpr const char* s_pszPassword = "Geheim-42";

    enum class ELogin { eUser, eAnonymous };

    explicit CFtpServerProcess(const QString& clStrRoot, quint16 usPort = 0, ELogin eLogin = ELogin::eUser);
    // A server for the user that misbehaves as misbehaving_ftp.py (beside this file) names it
    // (several misbehaviours separated by commas).
    CFtpServerProcess(const QString& clStrRoot, const char* pszMisbehaviour);
    ~CFtpServerProcess();
    CFtpServerProcess(const CFtpServerProcess&) = delete;
    CFtpServerProcess& operator=(const CFtpServerProcess&) = delete;

    bool fRunning() const { return m_fRunning; }
    quint16 usPort() const { return m_usPort; }
    // Ends the server; its connections drop.
    void vStop();

private:
    void vStart(const QStringList& clStrAryArguments);

    QProcess m_clProcess;
    quint16 m_usPort;
    bool m_fRunning = false;
};

// A port on 127.0.0.1 that nothing listens on at the moment.
quint16 usFreeLoopbackPort();
// The same outside the ports of outgoing connections, for a server that restarts on it.
quint16 usServerPort();
