/*
 * Writes three small linked pages into a temporary directory, has portctl serve them and reads its
 * standard output as a port followed by requested paths. vReadPaths does all the reading and runs
 * from the polling in fStart and iRequests, so a path is noticed when somebody asks for it. fStart
 * has to succeed before cStrAddress gives a usable address.
 */
#include "support/CPreviewServer.h"

#include <QFile>
#include <QTest>

#include <algorithm>

CPreviewServer::CPreviewServer()
{
    for (const char* pszPage : {"a", "b", "c"}) {
        QFile clPage(m_clRoot.filePath(QStringLiteral("%1.htm").arg(QLatin1String(pszPage))));
        if (clPage.open(QIODevice::WriteOnly))
            clPage.write(QByteArray("<html><head><title>Seite ") + pszPage + "</title></head><body><p>Seite " + pszPage
                         + "</p><a id=\"link\" href=\"c.htm\">weiter</a></body></html>");
    }
}

CPreviewServer::~CPreviewServer()
{
    if (m_clPortctl.state() != QProcess::NotRunning) {
        m_clPortctl.terminate();
        if (!m_clPortctl.waitForFinished(s_iPreviewSafetyMs))
            m_clPortctl.kill();
    }
}

bool CPreviewServer::fStart(int iPort)
{
    m_clPortctl.start(QStringLiteral(PORTCTL_PATH),
                      {"serve", "--kind", "P", "--root", m_clRoot.path(), "--port", QString::number(iPort)});
    // Reading inside the condition is what sets m_iPort; without it the wait would see just the
    // end of the process.
    if (!QTest::qWaitFor([&] { vReadPaths(); return m_iPort != 0 || m_clPortctl.state() == QProcess::NotRunning; },
                         s_iPreviewSafetyMs))
        return false;
    return m_iPort > 0;
}

QString CPreviewServer::cStrAddress(const QString& clStrPage) const
{
    return QStringLiteral("http://localhost:%1/%2").arg(m_iPort).arg(clStrPage);
}

int CPreviewServer::iRequests(const QString& clStrPage)
{
    vReadPaths();
    // The browser keeps the case the address was written in; the server finds the file without it.
    return int(std::count_if(m_clStrAryPaths.cbegin(), m_clStrAryPaths.cend(), [&](const QString& clStrPath) {
        // The logged path starts with a slash, so page "A.htm" matches "/a.htm".
        return clStrPath.compare(u'/' + clStrPage, Qt::CaseInsensitive) == 0;
    }));
}

bool CPreviewServer::fWaitForRequests(const QString& clStrPage, int iCount)
{
    return QTest::qWaitFor([&] { return iRequests(clStrPage) >= iCount; }, s_iPreviewSafetyMs);
}

void CPreviewServer::vReadPaths()
{
    // A read may stop in the middle of a line; the rest waits in m_baPending for its newline.
    m_baPending += m_clPortctl.readAllStandardOutput();
    qsizetype iEnd = 0;
    while ((iEnd = m_baPending.indexOf('\n')) >= 0) {
        const QString clStrLine = QString::fromUtf8(m_baPending.left(iEnd));
        m_baPending.remove(0, iEnd + 1);
        // The first line is the port, every further one a path.
        if (m_iPort == 0)
            m_iPort = clStrLine.toInt();
        else
            m_clStrAryPaths.append(clStrLine);
    }
}
