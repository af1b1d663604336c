// One HTTP request and its reply, opened by CHttpConnection: the header lines
// go out exactly as the caller wrote them (libcurl adds none under the same
// name, also when the caller spaced it "Content-Length : 5"), then the body;
// the reply's status code and text are known once the request is sent, and
// its body is read in pieces (CInternetFile).
#pragma once

#include "Platform/Internet/CInternetFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct CTransportSettings;
struct curl_slist;

class CHttpFile : public CInternetFile {
public:
    ~CHttpFile() override;

    // Lines separated by "\r\n".
    void vAddRequestHeaders(const QString& clStrHeaders);
    // Sends the request and waits for the reply's status; throws
    // CGetInternetException when it cannot be sent or no reply comes.
    void vSendRequest(const QByteArray& baBody = QByteArray());
    int iGetStatusCode() const { return m_iStatusCode; }
    const QString& cStrGetStatusText() const { return m_clStrStatusText; }

private:
    friend class CHttpConnection;

    CHttpFile(const CTransportSettings& clSettings, const QByteArray& baServerUrl, const QString& clStrObject,
              const QByteArray& baVerb, const QByteArray& baUser, const QByteArray& baPassword);
    void vStatusLine(const char* pcLine, size_t uiLength);
    unsigned long ulEnded(bool fClosedEarly);
    // Tells libcurl to add none of its own header lines of this name.
    void vKeepOwnHeaderOut(const QByteArray& baName);

    QString m_clStrObject;
    QByteArray m_baUrl;
    QByteArray m_baVerb;
    QByteArray m_baUser;
    QByteArray m_baPassword;
    QList<QByteArray> m_abaHeaders;
    bool m_fHeadersValid = true;
    QByteArray m_baBody;
    curl_slist* m_pHeaderList = nullptr;
    int m_iStatusCode = 0;
    QString m_clStrStatusText;
};
