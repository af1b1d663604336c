// Status lines, header lines and error answers.
#include "Portwarden/WebServer/CHttpAnswer.h"

#include "Portwarden/WebServer/CLineWriter.h"
#include "Portwarden/WebServer/CRequestInfo.h"

#include <cstring>
#include <ctime>

namespace {

// Writes the head of an HTTP/1.0 answer into a connection's send buffer. Each head starts in
// vStatusLines, which gathers the status, Server and Date lines in a CLineWriter. vAppendError and
// vAppendFileHeaders also write the empty line that ends the head, while after vAppendStatus or
// vAppendStatusText the caller still has to add its header lines and that empty line. The date
// texts for the current second and for the last file time are kept and reused.
constexpr char s_szServer[] = "MS-MFC-HttpSvr/1.0";

struct StatusText {
    int iCode;
    const char* pszText;
};

// A code needs an entry here before it is sent: for an unlisted one clStatusText returns an empty
// array, and the status line would end right after "HTTP/1.0 ".
constexpr StatusText s_aStatusTexts[] = {
    {200, "200 OK"}, {201, "201 Created"}, {202, "202 Accepted"}, {204, "204 No Content"},
    {301, "301 Moved Permanently"}, {302, "302 Redirection"}, {304, "304 Not Modified"},
    {400, "400 Bad Request"}, {401, "401 Unauthorized"}, {403, "403 Forbidden"},
    {404, "404 Not Found"}, {408, "408 Request Timeout"}, {500, "500 Internal Server Error"}, {501, "501 Not Implemented"},
    {502, "502 Bad Gateway"}, {503, "503 Service Unavailable"},
};

} // namespace

QByteArray CHttpAnswer::clStatusText(int iCode)
{
    for (const auto& status : s_aStatusTexts) {
        if (status.iCode == iCode)
            return status.pszText;
    }
    return QByteArray();
}

QByteArray CHttpAnswer::clHttpDate(const QDateTime& clTime)
{
    return clHttpDate(clTime.toSecsSinceEpoch());
}

QByteArray CHttpAnswer::clHttpDate(qint64 iSecondsSinceEpoch)
{
    const std::time_t tTime = std::time_t(iSecondsSinceEpoch);
    std::tm tmUtc {};
    gmtime_r(&tTime, &tmUtc);
    static constexpr const char* s_apszDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* s_apszMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int iYear = tmUtc.tm_year + 1900;
    // The fast path below writes exactly four year digits, so 10000 would come out as "0000", and
    // a negative year would not give digits at all. Such years are formatted here, in a larger
    // buffer.
    if (iYear < 0 || iYear > 9999) {
        char szText[48];
        std::snprintf(szText, sizeof szText, "%s, %02d %s %04d %02d:%02d:%02d GMT", s_apszDays[tmUtc.tm_wday],
                      tmUtc.tm_mday, s_apszMonths[tmUtc.tm_mon], iYear, tmUtc.tm_hour, tmUtc.tm_min, tmUtc.tm_sec);
        return szText;
    }
    // Written digit by digit: every file answer carries one of these.
    char aText[29];
    // The pieces below add up to exactly 29 bytes without a terminating zero, so any change to
    // them must change the array's size too.
    char* p = aText;
    const auto vPut = [&p](const char* pszText, int iCount) {
        std::memcpy(p, pszText, size_t(iCount));
        p += iCount;
    };
    // Fills the places from the right, lowest digit first: 7 with two places writes '7', then '0',
    // which reads "07".
    const auto vDigits = [&p](int iValue, int iCount) {
        for (int i = iCount - 1; i >= 0; --i, iValue /= 10)
            p[i] = char('0' + iValue % 10);
        p += iCount;
    };
    vPut(s_apszDays[tmUtc.tm_wday], 3);
    vPut(", ", 2);
    vDigits(tmUtc.tm_mday, 2);
    vPut(" ", 1);
    vPut(s_apszMonths[tmUtc.tm_mon], 3);
    vPut(" ", 1);
    vDigits(iYear, 4);
    vPut(" ", 1);
    vDigits(tmUtc.tm_hour, 2);
    vPut(":", 1);
    vDigits(tmUtc.tm_min, 2);
    vPut(":", 1);
    vDigits(tmUtc.tm_sec, 2);
    vPut(" GMT", 4);
    return QByteArray(aText, p - aText);
}

namespace {

// The Date line changes once a second; it is built once per second.
const QByteArray& clCurrentDate()
{
    // No present time equals -1, so the first call builds the text.
    static qint64 s_iSecond = -1;
    static QByteArray s_clDate;
    const QDateTime clNow = QDateTime::currentDateTimeUtc();
    if (clNow.toSecsSinceEpoch() != s_iSecond) {
        s_iSecond = clNow.toSecsSinceEpoch();
        s_clDate = CHttpAnswer::clHttpDate(clNow);
    }
    return s_clDate;
}

} // namespace

namespace {

// The files of a page are often written in the same second: the last text is kept.
const QByteArray& clLastModified(qint64 iSeconds)
{
    thread_local qint64 s_iSeconds = 0;
    thread_local QByteArray s_clText;
    // The null check is needed for the first call: a file time of 0 (1 January 1970) equals the
    // start value of s_iSeconds and would otherwise return an empty text.
    if (s_clText.isNull() || iSeconds != s_iSeconds) {
        s_iSeconds = iSeconds;
        s_clText = CHttpAnswer::clHttpDate(iSeconds);
    }
    return s_clText;
}

void vStatusLines(CLineWriter& clOut, QByteArrayView clText)
{
    clOut << "HTTP/1.0 " << clText << "\r\n"
          << "Server: " << s_szServer << "\r\n"
          << "Date: " << clCurrentDate() << "\r\n";
}

} // namespace

void CHttpAnswer::vAppendStatusText(QByteArray& clBuffer, const QByteArray& clText)
{
    CLineWriter clOut(clBuffer);
    vStatusLines(clOut, clText);
}

void CHttpAnswer::vAppendStatus(QByteArray& clBuffer, int iCode, CRequestInfo& clRequest)
{
    vAppendStatusText(clBuffer, clStatusText(iCode));
    clRequest.m_iStatus = iCode;
}

void CHttpAnswer::vAppendError(QByteArray& clBuffer, int iCode, CRequestInfo& clRequest)
{
    {
        // The block ends the writer's life here, and its destructor moves the last gathered lines
        // into clBuffer.
        CLineWriter clOut(clBuffer);
        vStatusLines(clOut, clStatusText(iCode));
        clOut << "\r\n";
    }
    clRequest.m_iStatus = iCode;
}

void CHttpAnswer::vAppendHeader(QByteArray& clBuffer, const QByteArray& clName, const QByteArray& clValue)
{
    // The temporary writer is destroyed at the semicolon, so the line is in clBuffer on return.
    CLineWriter(clBuffer) << clName << ": " << clValue << "\r\n";
}

void CHttpAnswer::vAppendHeader(QByteArray& clBuffer, const QByteArray& clName, qint64 iValue)
{
    CLineWriter(clBuffer) << clName << ": " << iValue << "\r\n";
}

void CHttpAnswer::vAppendFileHeaders(QByteArray& clBuffer, CRequestInfo& clRequest, const QByteArray& clType,
                                     qint64 iSize, qint64 iModified)
{
    {
        CLineWriter clOut(clBuffer);
        vStatusLines(clOut, clStatusText(200));
        if (!clType.isEmpty())
            clOut << "Content-type: " << clType << "\r\n";
        // The body sent after this head must have exactly iSize bytes, since the client takes its
        // end from this number.
        clOut << "Content-length: " << iSize << "\r\n"
              << "Last-Modified: " << clLastModified(iModified) << "\r\n"
              << "\r\n";
    }
    clRequest.m_iStatus = 200;
}
