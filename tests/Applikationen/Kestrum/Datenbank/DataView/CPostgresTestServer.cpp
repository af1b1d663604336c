// The private PostgreSQL server of the data-view tests.
#include "Applikationen/Kestrum/Datenbank/DataView/CPostgresTestServer.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The bin folder of the newest installed PostgreSQL, empty when there is none.
QString cStrPostgresBinDir()
{
    QStringList clStrAryVersions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator clNumeric;
    clNumeric.setNumericMode(true);
    std::sort(clStrAryVersions.begin(), clStrAryVersions.end(),
              [&](const QString& a, const QString& b) { return clNumeric.compare(a, b) > 0; });
    for (const QString& clStrVersion : clStrAryVersions) {
        const QString clStrBin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(clStrVersion);
        if (QFileInfo(clStrBin + QStringLiteral("/initdb")).isExecutable() && QFileInfo(clStrBin + QStringLiteral("/pg_ctl")).isExecutable() &&
            QFileInfo(clStrBin + QStringLiteral("/psql")).isExecutable())
            return clStrBin;
    }
    return QString();
}

// A loopback port nobody listens on right now.
int iFreePostgresLoopbackPort()
{
    const int iSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (iSocket < 0)
        return 0;
    sockaddr_in clAddress{};
    clAddress.sin_family = AF_INET;
    clAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t iLength = sizeof(clAddress);
    int iPort = 0;
    if (::bind(iSocket, reinterpret_cast<sockaddr*>(&clAddress), sizeof(clAddress)) == 0 &&
        ::getsockname(iSocket, reinterpret_cast<sockaddr*>(&clAddress), &iLength) == 0)
        iPort = ntohs(clAddress.sin_port);
    ::close(iSocket);
    return iPort;
}

// runuser lives in the administrator's folders, which a user's PATH may leave out.
QString cStrRunuser()
{
    const QString clStrOnPath = QStandardPaths::findExecutable(QStringLiteral("runuser"));
    return clStrOnPath.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("runuser"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                                 : clStrOnPath;
}

bool fRunPostgresProgram(const QString& clStrProgram, const QStringList& clStrAryArguments, QString& clStrOutput, int iTimeoutMs = 60000)
{
    QProcess clProcess;
    clProcess.setProcessChannelMode(QProcess::MergedChannels);
    clProcess.start(clStrProgram, clStrAryArguments);
    if (!clProcess.waitForStarted(10000)) {
        clStrOutput = clProcess.errorString();
        return false;
    }
    const bool fFinished = clProcess.waitForFinished(iTimeoutMs);
    clStrOutput = QString::fromLocal8Bit(clProcess.readAll());
    if (!fFinished) {
        clProcess.kill();
        clProcess.waitForFinished(5000);
        clStrOutput += QStringLiteral("\n(Zeitüberschreitung)");
        return false;
    }
    return clProcess.exitStatus() == QProcess::NormalExit && clProcess.exitCode() == 0;
}

} // namespace

CPostgresTestServer::~CPostgresTestServer()
{
    if (m_fRunning) {
        QString clStrIgnored;
        fRunAsServerUser(m_clStrBinDir + QStringLiteral("/pg_ctl"),
                         {QStringLiteral("-D"), m_clStrCluster + QStringLiteral("/data"), QStringLiteral("-m"), QStringLiteral("immediate"),
                          QStringLiteral("-w"), QStringLiteral("stop")},
                         clStrIgnored);
    }
}

bool CPostgresTestServer::fRunAsServerUser(const QString& clStrProgram, const QStringList& clStrAryArguments, QString& clStrOutput) const
{
    if (!m_fAsNobody)
        return fRunPostgresProgram(clStrProgram, clStrAryArguments, clStrOutput);
    return fRunPostgresProgram(cStrRunuser(), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), clStrProgram} + clStrAryArguments,
                       clStrOutput);
}

bool CPostgresTestServer::fStart(QString& clStrReason)
{
    m_clStrBinDir = cStrPostgresBinDir();
    if (m_clStrBinDir.isEmpty()) {
        clStrReason = QStringLiteral("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)");
        return false;
    }
    if (!m_clDir.isValid()) {
        clStrReason = QStringLiteral("no temporary folder for the cluster");
        return false;
    }
    m_clStrCluster = m_clDir.filePath(QStringLiteral("cluster"));
    QDir().mkpath(m_clStrCluster);
    m_fAsNobody = ::geteuid() == 0;
    if (m_fAsNobody) {
        const passwd* pclNobody = ::getpwnam("nobody");
        if (!pclNobody) {
            clStrReason = QStringLiteral("running as root without a user \"nobody\" to run the server as");
            return false;
        }
        // The server's user must reach and own its folder.
        QFile::setPermissions(m_clDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther);
        if (::chown(QFile::encodeName(m_clStrCluster).constData(), pclNobody->pw_uid, pclNobody->pw_gid) != 0) {
            clStrReason = QStringLiteral("cannot hand the cluster folder to \"nobody\"");
            return false;
        }
    }
    QString clStrOutput;
    if (!fRunAsServerUser(m_clStrBinDir + QStringLiteral("/initdb"),
                          {QStringLiteral("-D"), m_clStrCluster + QStringLiteral("/data"), QStringLiteral("-U"), QStringLiteral("postgres"),
                           QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                           QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
                          clStrOutput)) {
        clStrReason = QStringLiteral("initdb failed: ") + clStrOutput;
        return false;
    }
    // A port taken between the probe and the start is tried again with another.
    for (int iAttempt = 0; iAttempt < 3 && !m_fRunning; ++iAttempt) {
        m_iPort = iFreePostgresLoopbackPort();
        const QString clStrOptions =
            QStringLiteral("-p %1 -c listen_addresses=127.0.0.1 -c unix_socket_directories= -c fsync=off").arg(m_iPort);
        m_fRunning = fRunAsServerUser(m_clStrBinDir + QStringLiteral("/pg_ctl"),
                                      {QStringLiteral("-D"), m_clStrCluster + QStringLiteral("/data"), QStringLiteral("-o"), clStrOptions,
                                       QStringLiteral("-l"), m_clStrCluster + QStringLiteral("/server.log"), QStringLiteral("-w"),
                                       QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                                      clStrOutput);
    }
    if (!m_fRunning)
        clStrReason = QStringLiteral("pg_ctl start failed: ") + clStrOutput;
    return m_fRunning;
}

bool CPostgresTestServer::fRunSql(const QString& clStrSql, QString& clStrError) const
{
    const QString clStrFile = m_clDir.filePath(QStringLiteral("script.sql"));
    QFile clScript(clStrFile);
    if (!clScript.open(QIODevice::WriteOnly | QIODevice::Truncate) || clScript.write(clStrSql.toUtf8()) < 0) {
        clStrError = QStringLiteral("cannot write ") + clStrFile;
        return false;
    }
    clScript.close();
    return fRunPostgresProgram(m_clStrBinDir + QStringLiteral("/psql"),
                       {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_iPort), QStringLiteral("-U"),
                        QStringLiteral("postgres"), QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-v"),
                        QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-q"), QStringLiteral("-f"), clStrFile},
                       clStrError);
}

QString CPostgresTestServer::cStrOdbcConnect(const QString& clStrExtraItems) const
{
    return QStringLiteral("ODBC;DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=%1;DATABASE=postgres;UID=postgres;%2").arg(QString::number(m_iPort), clStrExtraItems);
}
