// The server's one document and the hit sink of every port: each request is
// shown in the hit list at once and, when its connection has ended, written
// as one line to the daily hit log " Log %Y%m%d.hsl" beside the document's title.
#pragma once

#include "Portwarden/WebServer/CHitSink.h"

#include <QList>
#include <QObject>
#include <QString>

class CHttpSvrDoc : public QObject, public CHitSink {
    Q_OBJECT
public:
    explicit CHttpSvrDoc(const QString& clStrLogFolder, QObject* pclParent = nullptr);

    void vAddHit(const CRequestInfoPtr& pclRequest) override;
    // Logs the pending requests whose connection has ended; answers whether others wait.
    bool fProcessPendingHits();
    // Writes the log line of one request. Throws CFileException when the log cannot be written.
    void vLogHit(const CRequestInfo& clRequest);

    QString cStrGetTitle() const { return m_clStrTitle; }
    QString cStrGetRootFolder() const { return m_clStrRootFolder; }
    void vSetRootFolder(const QString& clStrFolder) { m_clStrRootFolder = clStrFolder; }
    void vSetServerName(const QString& clStrName) { m_clStrServerName = clStrName; }
    void vSetLogging(bool fOn) { m_fLog = fOn; }
    // The log file of a day.
    QString cStrLogFile(const QDateTime& clTime) const;

signals:
    void hitAdded(const CRequestInfoPtr& pclRequest);

private:
    QString m_clStrTitle = "default1";
    QString m_clStrLogFolder;
    QString m_clStrRootFolder;
    QString m_clStrServerName;
    QList<CRequestInfoPtr> m_aclPending;
    bool m_fLog = true;
    bool m_fProcessScheduled = false;
};
