// One HTTP request as the engine reads and answers it. Shared between the
// connection and the hit list (which keeps it after the connection has gone),
// so it is handed around as a shared pointer; whoever wants to know when the
// connection has ended registers a finished observer.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class CRequestInfo {
public:
    enum ProgramKind { NoProgram = 0, PostRequest = 1, Program = 2, Library = 4 };

    CRequestInfo();

    QString m_clStrPathTranslated;
    QString m_clStrPathInfo;
    QString m_clStrClientAddress;
    QByteArray m_clMethod;
    QString m_clStrRequestPath;           // decoded, without the query
    QByteArray m_clVersion;               // may be empty
    QMap<QByteArray, QByteArray> m_clHeaders; // names in lower case
    QByteArray m_clBody;
    int m_iContentLength = 0;
    QString m_clStrFilePath;              // mapped file or folder, no trailing separator
    bool m_fIsFolder = false;
    bool m_fExists = false;
    int m_iProgramKind = NoProgram;
    QByteArray m_clQuery;                 // raw text behind "?"
    int m_iStatus = 0;
    bool m_fFinished = false;
    qint64 m_iBytesSent = 0;
    QDateTime m_clTime;

    // The value of a header (name in lower case); empty when absent.
    QByteArray clGetHeader(QByteArrayView clName) const { return m_clHeaders.value(clKey(clName)); }
    bool fHasHeader(QByteArrayView clName) const { return m_clHeaders.contains(clKey(clName)); }

    // Marks the request finished and tells the observers once.
    void vMarkFinished();
    void vAddFinishedObserver(std::function<void()> fnObserver);

private:
    // A header name to look up with, without copying its text: every request asks for some.
    static QByteArray clKey(QByteArrayView clName) { return QByteArray::fromRawData(clName.data(), clName.size()); }

    QList<std::function<void()>> m_aclFinishedObservers;
};

using CRequestInfoPtr = std::shared_ptr<CRequestInfo>;
