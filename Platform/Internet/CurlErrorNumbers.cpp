/*
 * Maps a libcurl result to an internet error number in two steps, with the server's refusal
 * decided between them. The order matters: results in the first switch keep their own number
 * despite a refusal, those in the second do not.
 */
#include "Platform/Internet/CurlErrorNumbers.h"

#include "Platform/Internet/InternetErrors.h"

unsigned long ulInternetErrorOf(CURLcode eResult, bool fServerRefused)
{
    using namespace InternetErrors;
    switch (eResult) {
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return ulTimeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ulNameNotResolved;
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_ACCEPT_FAILED:
        return ulCannotConnect;
    case CURLE_LOGIN_DENIED:
        return ulLoginRefused;
    default:
        break;
    }
    // With a refusal CURLE_LOGIN_DENIED still gives 12014, but CURLE_PARTIAL_FILE gives 12003
    // instead of 12030.
    if (fServerRefused)
        return ulExtendedError;
    switch (eResult) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return ulInvalidName;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return ulConnectionAborted;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
        return ulInvalidServerReply;
    default:
        // CURLE_OK without a refusal would also end here, so success must be handled before the
        // call.
        return ulInternalError;
    }
}
