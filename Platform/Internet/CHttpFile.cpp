/*
 * Carries out one HTTP request on a transport of its own. Headers are collected first, then
 * vSendRequest hands URL, login, body and headers to libcurl and starts the transfer. While it
 * runs, vStatusLine picks the status from the header lines; when it ends, ulEnded turns the result
 * into an error number. libcurl reads the body and the header list from this object's memory, so
 * both must stay unchanged until the transfer is over.
 */
#include "Platform/Internet/CHttpFile.h"

#include "Platform/Internet/CCurlTransport.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/InternetErrors.h"
#include "Platform/Internet/InternetThreadState.h"
#include "Platform/System/CCodePage.h"

namespace {

// The longest status text kept.
constexpr qsizetype s_iStatusTextLimit = 1024;

bool fHeaderLineSendable(const QByteArray& baLine)
{
    return !baLine.contains('\r') && !baLine.contains('\n') && !baLine.contains('\0');
}

} // namespace

CHttpFile::CHttpFile(const CTransportSettings& clSettings, const QByteArray& baServerUrl, const QString& clStrObject,
                     const QByteArray& baVerb, const QByteArray& baUser, const QByteArray& baPassword)
    : CInternetFile(std::make_shared<CCurlTransport>(clSettings), clStrObject,
                    [this](bool fClosedEarly, qint64) { return ulEnded(fClosedEarly); }),
      m_clStrObject(clStrObject), m_baUrl(baServerUrl + clStrObject.toUtf8()), m_baVerb(baVerb), m_baUser(baUser),
      m_baPassword(baPassword)
{
}

CHttpFile::~CHttpFile()
{
    // The transfer reads the header list; it ends before the list goes.
    Close();
    curl_slist_free_all(m_pHeaderList);
    m_baPassword.fill('\0');
}

void CHttpFile::vAddRequestHeaders(const QString& clStrHeaders)
{
    for (const QString& clStrLine : clStrHeaders.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QByteArray baLine = CCodePage::baToAnsi(clStrLine);
        // A bad line is only noted here and vSendRequest throws for it; no later good line clears
        // the mark. Since the text is split at CR LF, a lone CR or LF stays in its line and is
        // caught.
        m_fHeadersValid = m_fHeadersValid && fHeaderLineSendable(baLine);
        m_abaHeaders.append(baLine);
    }
}

void CHttpFile::vKeepOwnHeaderOut(const QByteArray& baName)
{
    // A name with a colon and nothing after it is libcurl's sign to leave its own line out.
    m_pHeaderList = curl_slist_append(m_pHeaderList, (baName + ':').constData());
}

void CHttpFile::vSendRequest(const QByteArray& baBody)
{
    InternetThreadState::vSetLastReply(QString());
    if (!m_fHeadersValid) {
        InternetThreadState::vSetLastError(InternetErrors::ulInvalidHeader);
        throw CGetInternetException(m_clStrObject, nullptr, InternetErrors::ulInvalidHeader);
    }
    // CURLOPT_POSTFIELDS does not copy the data, so the body is kept in a member rather than read
    // from the argument.
    m_baBody = baBody;
    CURL* pEasy = clTransport().pPrepare("http");
    curl_easy_setopt(pEasy, CURLOPT_URL, m_baUrl.constData());
    // With CURLAUTH_ANY libcurl picks the method from the server's answer, so one request may
    // bring several status lines.
    if (!m_baUser.isEmpty()) {
        curl_easy_setopt(pEasy, CURLOPT_USERNAME, m_baUser.constData());
        curl_easy_setopt(pEasy, CURLOPT_PASSWORD, m_baPassword.constData());
        curl_easy_setopt(pEasy, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    }
    // CURLOPT_NOBODY makes the request a HEAD and keeps libcurl from waiting for a body.
    if (m_baVerb == "HEAD") {
        curl_easy_setopt(pEasy, CURLOPT_NOBODY, 1L);
    } else if (m_baVerb != "GET" || !m_baBody.isEmpty()) {
        curl_easy_setopt(pEasy, CURLOPT_POSTFIELDS, m_baBody.constData());
        // The explicit size lets the body hold NUL bytes, where libcurl would otherwise stop
        // counting.
        curl_easy_setopt(pEasy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_baBody.size()));
        // POSTFIELDS alone makes the request a POST; for "PUT" only the word in the request line
        // is replaced.
        if (m_baVerb != "POST")
            curl_easy_setopt(pEasy, CURLOPT_CUSTOMREQUEST, m_baVerb.constData());
    }
    // Nothing is sent that the caller did not write, but the host and the agent.
    curl_slist_free_all(m_pHeaderList);
    // The list is built anew on each send, so lines of an earlier one are not sent twice.
    m_pHeaderList = nullptr;
    vKeepOwnHeaderOut("Accept");
    vKeepOwnHeaderOut("Expect");
    for (const QByteArray& baLine : m_abaHeaders) {
        const qsizetype iColon = baLine.indexOf(':');
        const QByteArray baName = iColon > 0 ? baLine.left(iColon) : QByteArray();
        // libcurl may not see "Content-Type : text/plain" as replacing its own header because of
        // the blank before the colon. Its own line is then left out by the trimmed name. A line
        // without a colon gives an empty name and adds nothing here.
        if (baName.trimmed() != baName)
            vKeepOwnHeaderOut(baName.trimmed());
        m_pHeaderList = curl_slist_append(m_pHeaderList, baLine.constData());
    }
    curl_easy_setopt(pEasy, CURLOPT_HTTPHEADER, m_pHeaderList);
    // Set before vStart, so that the first status line is not missed.
    clTransport().vSetHeaderSink([this](const char* pcLine, size_t uiLength) { vStatusLine(pcLine, uiLength); });
    vStart();
}

void CHttpFile::vStatusLine(const char* pcLine, size_t uiLength)
{
    // "HTTP/1.1 404 Not Found": the last status line is the reply's (after a
    // "100 Continue" or an answered authentication).
    const QByteArray baLine = QByteArray::fromRawData(pcLine, qsizetype(uiLength)).trimmed();
    if (!baLine.startsWith("HTTP/"))
        return;
    const QList<QByteArray> abaParts = baLine.split(' ');
    m_iStatusCode = abaParts.size() > 1 ? abaParts[1].toInt() : 0;
    // The text begins after the second blank: in "HTTP/1.1 404 Not Found" the blanks are at 8 and
    // 12, so it starts at 13. "HTTP/2 200" has no second blank and gives an empty text.
    const qsizetype iText = baLine.indexOf(' ', baLine.indexOf(' ') + 1);
    m_clStrStatusText = iText > 0 ? CCodePage::clStrFromAnsi(baLine.mid(iText + 1, s_iStatusTextLimit)) : QString();
}

unsigned long CHttpFile::ulEnded(bool fClosedEarly)
{
    // Closing before the end is the reader's choice and counts as no error. A cancelled transfer
    // is one even when libcurl reports success.
    if (fClosedEarly || (clTransport().eResult() == CURLE_OK && !clTransport().fCancelled()))
        return 0;
    const unsigned long ulError = clTransport().ulErrorNumber(false);
    InternetThreadState::vSetLastError(ulError);
    return ulError;
}
