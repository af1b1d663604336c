// The server's one document and the hit sink of every port: each request is
// shown in the hit list at once and, when its connection has ended, written
// as one line to the daily hit log " Log %Y%m%d.hsl" beside the document's title.
// Log lines are collected and written together a moment later, and at the end.
#pragma once

#include "Portwarden/WebServer/CHitSink.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class CHttpSvrDoc : public QObject, public CHitSink {
    Q_OBJECT
public:
    explicit CHttpSvrDoc(const QString& clStrLogFolder, QObject* pclParent = nullptr);
    // Logs what has finished and writes every collected line.
    ~CHttpSvrDoc() override;

    void vAddHit(const CRequestInfoPtr& pclRequest) override;
    // Logs the pending requests whose connection has ended; answers whether others wait.
    bool fProcessPendingHits();
    // Collects the log line of one request for the next write of the log.
    void vLogHit(const CRequestInfo& clRequest);
    // Writes the collected lines to their log files. Throws CFileException when
    // a log cannot be written; its lines are kept for the next write.
    void vFlushLog();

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
    // Lines for one log file, in the order they came.
    struct LogChunk {
        QString clStrFile;
        QByteArray clHeading;   // written first when the file is still empty
        QByteArray clLines;
    };

    void vFlushLogReported();

    QString m_clStrTitle = "default1";
    QString m_clStrLogFolder;
    QString m_clStrRootFolder;
    QString m_clStrServerName;
    QList<CRequestInfoPtr> m_aclPending;
    bool m_fLog = true;
    QList<LogChunk> m_aclUnwritten;
    // The texts of the last request's second and day.
    qint64 m_iLogSecond = -1;
    QByteArray m_clLogTime;
    QDate m_clLogDay;
    QString m_clStrLogFile;
    bool m_fNewLogFile = false;    // the day's file has changed: its lines start a chunk of their own
    // A text of the log line and its bytes, encoded again only when the text changes:
    // a page is asked for many times in a row, and by the same client.
    struct EncodedText {
        QString clStrText;
        QByteArray clBytes;
        const QByteArray& clOf(const QString& clStrNew);
    };
    EncodedText m_clLogPath;
    EncodedText m_clLogAddress;
    QTimer m_clFlushTimer;
};
