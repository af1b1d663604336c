/*
 * Drives one easy handle inside a private multi handle on the caller's thread and passes libcurl's
 * callbacks on to the sink, source and header functions. pPrepare must come first, because it
 * clears those functions and the options; then the caller sets its own, and ePerform, or vBegin
 * with fDriveUntil, runs the transfer. A transfer that has begun ends through vFinish, which fixes
 * the result that ulErrorNumber later translates.
 */
#include "Platform/Internet/CCurlTransport.h"

#include "Platform/Internet/CCancelSignal.h"
#include "Platform/Internet/CurlErrorNumbers.h"
#include "Platform/Internet/InternetErrors.h"

#include <cstring>
#include <new>

namespace {

// How long one wait lasts before the loop looks again: libcurl (7.88) at times
// is not woken when a passive data connection it opens is ready, and would
// wait out the whole wait; so a wait that finds nothing is short at first and
// grows while nothing happens. A cancel wakes any wait at once.
constexpr int s_iFirstWaitMs = 1;
constexpr int s_iLongestWaitMs = 100;

} // namespace

CCurlTransport::CCurlTransport(const CTransportSettings& clSettings)
    : m_clSettings(clSettings), m_pMulti(curl_multi_init()), m_pEasy(curl_easy_init())
{
    // Null handles also when libcurl could not be loaded or initialised.
    if (!m_pMulti || !m_pEasy) {
        // The destructor does not run when a constructor throws, so whichever handle was created
        // is released here; both calls accept null.
        curl_easy_cleanup(m_pEasy);
        curl_multi_cleanup(m_pMulti);
        throw std::bad_alloc();
    }
    // One connection to the one server: the cache needs no more.
    curl_multi_setopt(m_pMulti, CURLMOPT_MAXCONNECTS, 2L);
    m_clSettings.pclCancel->vRegister(m_pMulti);
}

CCurlTransport::~CCurlTransport()
{
    // The order matters: the easy handle leaves the multi handle first, and the signal forgets the
    // multi handle before it is freed, or a cancel could wake a freed handle.
    vEnd();
    m_clSettings.pclCancel->vUnregister(m_pMulti);
    curl_easy_cleanup(m_pEasy);
    curl_multi_cleanup(m_pMulti);
}

CURL* CCurlTransport::pPrepare(const char* pszScheme)
{
    vEnd();
    // The reset drops the options but keeps open connections, and it also drops the error buffer
    // and callbacks, so these are set again below.
    curl_easy_reset(m_pEasy);
    m_fnSink = nullptr;
    m_fnSource = nullptr;
    m_fnHeader = nullptr;
    m_iLocalError = 0;
    m_fStoppedBySink = false;
    m_fCancelled = false;
    m_eResult = CURLE_OK;
    m_acError[0] = '\0';
    curl_easy_setopt(m_pEasy, CURLOPT_ERRORBUFFER, m_acError);

    const CInternetLimits& clLimits = m_clSettings.clLimits;
    curl_easy_setopt(m_pEasy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_pEasy, CURLOPT_PROTOCOLS_STR, pszScheme);
    curl_easy_setopt(m_pEasy, CURLOPT_CONNECTTIMEOUT_MS, long(clLimits.iConnectTimeoutMs));
    curl_easy_setopt(m_pEasy, CURLOPT_ACCEPTTIMEOUT_MS, long(clLimits.iConnectTimeoutMs));
    curl_easy_setopt(m_pEasy, CURLOPT_LOW_SPEED_LIMIT, clLimits.lLowSpeedBytes);
    curl_easy_setopt(m_pEasy, CURLOPT_LOW_SPEED_TIME, long(clLimits.iLowSpeedSeconds));
    curl_easy_setopt(m_pEasy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(clLimits.iLowSpeedSeconds));
    if (!m_clSettings.baAgent.isEmpty())
        curl_easy_setopt(m_pEasy, CURLOPT_USERAGENT, m_clSettings.baAgent.constData());

    const CInternetProxy& clProxy = m_clSettings.clProxy;
    if (clProxy.eAccess() != EInternetAccess::ePreconfigured) {
        // An empty proxy means a direct connection, whatever the environment says.
        const QByteArray baProxy = clProxy.cStrProxyFor(QString::fromLatin1(pszScheme)).toUtf8();
        // libcurl copies string options, so the local byte array may end with this block.
        curl_easy_setopt(m_pEasy, CURLOPT_PROXY, baProxy.constData());
        curl_easy_setopt(m_pEasy, CURLOPT_NOPROXY, "");
    }
    // FTP through an HTTP proxy only works in a tunnel (commands and data alike).
    if (qstrcmp(pszScheme, "ftp") == 0)
        curl_easy_setopt(m_pEasy, CURLOPT_HTTPPROXYTUNNEL, 1L);

    curl_easy_setopt(m_pEasy, CURLOPT_WRITEFUNCTION, &CCurlTransport::s_uiWrite);
    curl_easy_setopt(m_pEasy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_pEasy, CURLOPT_READFUNCTION, &CCurlTransport::s_uiRead);
    curl_easy_setopt(m_pEasy, CURLOPT_READDATA, this);
    curl_easy_setopt(m_pEasy, CURLOPT_HEADERFUNCTION, &CCurlTransport::s_uiHeader);
    curl_easy_setopt(m_pEasy, CURLOPT_HEADERDATA, this);
    return m_pEasy;
}

CURLcode CCurlTransport::ePerform()
{
    vBegin();
    fDriveUntil(nullptr);
    return m_eResult;
}

void CCurlTransport::vBegin()
{
    // On failure m_fRunning stays false, so fDriveUntil returns true at once and the caller finds
    // CURLE_FAILED_INIT in the result.
    if (curl_multi_add_handle(m_pMulti, m_pEasy) != CURLM_OK) {
        m_eResult = CURLE_FAILED_INIT;
        return;
    }
    m_fRunning = true;
}

bool CCurlTransport::fDriveUntil(const std::function<bool()>& fnStop)
{
    int iWaitMs = s_iFirstWaitMs;
    while (m_fRunning) {
        if (m_clSettings.pclCancel->fIsSet()) {
            m_fCancelled = true;
            vFinish(CURLE_ABORTED_BY_CALLBACK);
            break;
        }
        int iRunning = 0;
        if (curl_multi_perform(m_pMulti, &iRunning) != CURLM_OK) {
            vFinish(CURLE_FAILED_INIT);
            break;
        }
        // The result is passed by value because vFinish removes the handle, after which the
        // message is no longer valid.
        int iQueued = 0;
        while (CURLMsg* pMessage = curl_multi_info_read(m_pMulti, &iQueued))
            if (pMessage->msg == CURLMSG_DONE && pMessage->easy_handle == m_pEasy)
                vFinish(pMessage->data.result);
        if (!m_fRunning)
            break;
        // Asked only while the transfer still runs; returning here leaves it running, so a later
        // call can drive it on.
        if (fnStop && fnStop())
            return false;
        int iReady = 0;
        curl_multi_poll(m_pMulti, nullptr, 0, iWaitMs, &iReady);
        // With nothing ready the waits go 1, 2, 4 and so on to 64, then 100 ms, as 128 is capped;
        // activity brings the wait back to 1 ms.
        iWaitMs = iReady > 0 ? s_iFirstWaitMs : qMin(2 * iWaitMs, s_iLongestWaitMs);
    }
    // A cancel that arrives while a transfer is failing counts as the cause, but a transfer that
    // ended well stays a success.
    if (m_clSettings.pclCancel->fIsSet() && m_eResult != CURLE_OK)
        m_fCancelled = true;
    return true;
}

void CCurlTransport::vResume()
{
    // Resuming may call the sink at once, from inside this call.
    if (m_fRunning)
        curl_easy_pause(m_pEasy, CURLPAUSE_CONT);
}

void CCurlTransport::vEnd()
{
    if (m_fRunning)
        vFinish(CURLE_OK);
}

void CCurlTransport::vFinish(CURLcode eResult)
{
    // A sink that answers 0 makes libcurl report a write error; that becomes CURLE_OK only if the
    // sink announced the stop. Other errors are kept.
    m_eResult = m_fStoppedBySink && eResult == CURLE_WRITE_ERROR ? CURLE_OK : eResult;
    curl_multi_remove_handle(m_pMulti, m_pEasy);
    m_fRunning = false;
}

bool CCurlTransport::fReplyTooLong() const
{
    // libcurl ends such a transfer as a failed receive; only its text tells the cause.
    return m_eResult == CURLE_RECV_ERROR && std::strncmp(m_acError, "Too large response", 18) == 0;
}

unsigned long CCurlTransport::ulErrorNumber(bool fServerRefused) const
{
    // The first cause wins: a cancel or a local file error reaches libcurl only as an aborted
    // callback or write error, which would hide the real reason.
    if (m_fCancelled)
        return InternetErrors::ulCancelled;
    if (m_iLocalError != 0)
        return static_cast<unsigned long>(m_iLocalError);
    if (fReplyTooLong())
        return InternetErrors::ulReplyTooLong;
    return ulInternetErrorOf(m_eResult, fServerRefused);
}

size_t CCurlTransport::s_uiWrite(char* pcData, size_t uiSize, size_t uiCount, void* pvSelf)
{
    CCurlTransport* pclSelf = static_cast<CCurlTransport*>(pvSelf);
    const size_t uiBytes = uiSize * uiCount;
    // Without a sink the bytes count as taken, because a smaller count would fail the transfer.
    return pclSelf->m_fnSink ? pclSelf->m_fnSink(pcData, uiBytes) : uiBytes;
}

size_t CCurlTransport::s_uiRead(char* pcData, size_t uiSize, size_t uiCount, void* pvSelf)
{
    CCurlTransport* pclSelf = static_cast<CCurlTransport*>(pvSelf);
    return pclSelf->m_fnSource ? pclSelf->m_fnSource(pcData, uiSize * uiCount) : 0;
}

size_t CCurlTransport::s_uiHeader(char* pcData, size_t uiSize, size_t uiCount, void* pvSelf)
{
    CCurlTransport* pclSelf = static_cast<CCurlTransport*>(pvSelf);
    const size_t uiBytes = uiSize * uiCount;
    if (pclSelf->m_fnHeader)
        pclSelf->m_fnHeader(pcData, uiBytes);
    return uiBytes;
}
