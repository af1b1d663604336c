// The staged preview server Portwarden serving a fixture presentation on
// loopback, its port asked by portctl as the application asks it; every path
// the server is asked for comes back as the server's request to bring it up
// to date, so the test sees each request the browser made.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class CPreviewServer {
public:
    // A fixture presentation of three small pages, a.htm, b.htm and c.htm.
    CPreviewServer();
    ~CPreviewServer();

    // False when the server gave no port; 0 asks for any free one.
    bool fStart(int iPort = 0);
    int iPort() const { return m_iPort; }
    // "http://localhost:<port>/<page>".
    QString cStrAddress(const QString& clStrPage) const;
    // How often the server was asked for the page so far.
    int iRequests(const QString& clStrPage);
    // Waits (for events) until the page was asked for at least that often; false at the safety deadline.
    bool fWaitForRequests(const QString& clStrPage, int iCount);
    QString cStrRoot() const { return m_clRoot.path(); }

private:
    void vReadPaths();

    QTemporaryDir m_clRoot;
    QProcess m_clPortctl;
    QByteArray m_baPending;
    QStringList m_clStrAryPaths;
    int m_iPort = 0;
};

// How long a wait for another process's event may take on a loaded machine.
inline constexpr int s_iPreviewSafetyMs = 60000;
