// One libcurl transfer handle with a connection cache of its own, driven on
// the calling thread. The cache keeps a connection open between transfers, so
// the transfers of one transport share one (control) connection. Every wait
// inside a transfer ends at once when the session is cancelled.
#pragma once

#include "Platform/Internet/CTransportSettings.h"

#include <curl/curl.h>

#include <functional>

class CCurlTransport {
public:
    // Takes bytes of the transfer: answers their count, CURL_WRITEFUNC_PAUSE
    // to hold them until vResume, or 0 to end the transfer (after vSetLocalError).
    using Sink = std::function<size_t(const char*, size_t)>;
    // Gives bytes to send: answers their count, 0 at the end, CURL_READFUNC_ABORT on failure.
    using Source = std::function<size_t(char*, size_t)>;
    // One line of a server reply or of a header, with its line end.
    using HeaderSink = std::function<void(const char*, size_t)>;

    explicit CCurlTransport(const CTransportSettings& clSettings);
    ~CCurlTransport();
    CCurlTransport(const CCurlTransport&) = delete;
    CCurlTransport& operator=(const CCurlTransport&) = delete;

    // Clears the options of the last transfer and sets the session's for the
    // scheme ("ftp", "http"); answers the handle for the transfer's own options.
    CURL* pPrepare(const char* pszScheme);
    void vSetSink(Sink fnSink) { m_fnSink = std::move(fnSink); }
    void vSetSource(Source fnSource) { m_fnSource = std::move(fnSource); }
    void vSetHeaderSink(HeaderSink fnHeader) { m_fnHeader = std::move(fnHeader); }
    // A local file failed (an errno value): the transfer's error is that one.
    void vSetLocalError(int iErrno) { m_iLocalError = iErrno; }
    // The sink ends the transfer on purpose (it has all it keeps): that counts as done.
    void vSetStoppedBySink() { m_fStoppedBySink = true; }

    // Begins the prepared transfer and drives it to its end.
    CURLcode ePerform();
    // The same in steps: begin, drive until the transfer ends (true) or fnStop
    // answers true (false), resume a paused sink, end the transfer early.
    void vBegin();
    bool fDriveUntil(const std::function<bool()>& fnStop);
    void vResume();
    void vEnd();

    CURLcode eResult() const { return m_eResult; }
    // The server's replies together were longer than libcurl takes (one reply line of megabytes).
    bool fReplyTooLong() const;
    bool fCancelled() const { return m_fCancelled; }
    CURL* pEasy() const { return m_pEasy; }
    // The internet error number of the ended transfer; fServerRefused when a
    // server reply refused what was asked.
    unsigned long ulErrorNumber(bool fServerRefused) const;

private:
    static size_t s_uiWrite(char* pcData, size_t uiSize, size_t uiCount, void* pvSelf);
    static size_t s_uiRead(char* pcData, size_t uiSize, size_t uiCount, void* pvSelf);
    static size_t s_uiHeader(char* pcData, size_t uiSize, size_t uiCount, void* pvSelf);
    void vFinish(CURLcode eResult);

    CTransportSettings m_clSettings;
    CURLM* m_pMulti;
    CURL* m_pEasy;
    Sink m_fnSink;
    Source m_fnSource;
    HeaderSink m_fnHeader;
    int m_iLocalError = 0;
    bool m_fStoppedBySink = false;
    bool m_fRunning = false;
    bool m_fCancelled = false;
    CURLcode m_eResult = CURLE_OK;
    char m_acError[CURL_ERROR_SIZE] = {};
};
