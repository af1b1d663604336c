// A private PostgreSQL server for a test: a cluster made by initdb in a
// temporary folder, listening on a free loopback port only, stopped and
// removed with the object. As root (CI), the server runs as the user
// "nobody", since PostgreSQL refuses to run as root.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class CPostgresTestServer {
public:
    CPostgresTestServer() = default;
    ~CPostgresTestServer();
    CPostgresTestServer(const CPostgresTestServer&) = delete;
    CPostgresTestServer& operator=(const CPostgresTestServer&) = delete;

    // Makes the cluster and starts the server; false with the reason when
    // no server can be started here.
    bool fStart(QString& clStrReason);
    // Runs SQL through psql on the server's database "postgres"; false with psql's output.
    bool fRunSql(const QString& clStrSql, QString& clStrError) const;
    // The DSN-less ODBC connect text of the database "postgres", extra items appended.
    QString cStrOdbcConnect(const QString& clStrExtraItems = QString()) const;
    int iPort() const { return m_iPort; }

private:
    // The program with its arguments, as the server's user.
    bool fRunAsServerUser(const QString& clStrProgram, const QStringList& clStrAryArguments, QString& clStrOutput) const;

    QTemporaryDir m_clDir{QDir::tempPath() + QStringLiteral("/borvane-pg-XXXXXX")};
    QString m_clStrBinDir;
    QString m_clStrCluster;
    int m_iPort = 0;
    bool m_fRunning = false;
    bool m_fAsNobody = false;
};
