// The request reader: line splitting, request line, header lines, body.
#include "Portwarden/WebServer/CRequestParser.h"

#include "Platform/System/CCodePage.h"

#include <QStringDecoder>

#include <climits>
#include <cstring>

CRequestParser::CRequestParser(const CServerLimits& clLimits, bool fKeepRaw)
    : m_clLimits(clLimits)
    , m_fKeepRaw(fKeepRaw)
{
}

CRequestParser::Result CRequestParser::eFeed(const char* pData, qsizetype iCount, CRequestInfo& clRequest)
{
    qsizetype iPos = 0;
    m_iTaken = iCount;
    while (iPos < iCount && m_eState != Complete) {
        if (m_eState == Body) {
            const qsizetype iWanted = clRequest.m_iContentLength - m_iBodyReceived;
            const qsizetype iTake = qMin(iWanted, iCount - iPos);
            if (!m_pclBodySink)
                clRequest.m_clBody.append(pData + iPos, iTake);
            else if (m_pclBodySink->write(pData + iPos, iTake) != iTake)
                return Result::BodyLost;
            if (m_fKeepRaw)
                m_clRaw.append(pData + iPos, iTake);
            iPos += iTake;
            m_iBodyReceived += iTake;
            if (m_iBodyReceived >= clRequest.m_iContentLength)
                m_eState = Complete;
            break;
        }
        const char* pBegin = pData + iPos;
        const auto* pFeed = static_cast<const char*>(std::memchr(pBegin, '\n', size_t(iCount - iPos)));
        const qsizetype iEnd = pFeed ? pFeed - pData : iCount;
        if (m_iHeaderBytes + (iEnd - iPos) + 1 > m_clLimits.iMaxHeaderBytes)
            return Result::TooLarge;
        m_iHeaderBytes += iEnd - iPos + (pFeed ? 1 : 0);
        if (m_fKeepRaw) {
            if (m_clRaw.isEmpty())
                m_clRaw.reserve(qMin<qsizetype>(iCount, m_clLimits.iMaxHeaderBytes));
            m_clRaw.append(pBegin, iEnd - iPos + (pFeed ? 1 : 0));
        }
        // The line without its carriage returns, in runs between them.
        for (const char* p = pBegin; p < pData + iEnd;) {
            const auto* pReturn = static_cast<const char*>(std::memchr(p, '\r', size_t(pData + iEnd - p)));
            const char* pRunEnd = pReturn ? pReturn : pData + iEnd;
            m_clLine.append(p, pRunEnd - p);
            p = pReturn ? pReturn + 1 : pRunEnd;
        }
        if (m_clLine.size() > m_clLimits.iMaxLineBytes)
            return Result::TooLarge;
        iPos = iEnd;
        if (!pFeed)
            break;
        ++iPos;
        const Result eLine = eHandleLine(m_clLine, clRequest);
        m_clLine.resize(0);   // the buffer serves the next line
        if (eLine != Result::NeedMore)
            return eLine;
        if (m_eState == Body && m_fStopBeforeBody && !m_fHeadersReported) {
            m_fHeadersReported = true;
            m_iTaken = iPos;
            return Result::HeadersComplete;
        }
    }
    return m_eState == Complete ? Result::Complete : Result::NeedMore;
}

CRequestParser::Result CRequestParser::eHandleLine(const QByteArray& clLine, CRequestInfo& clRequest)
{
    if (clLine.isEmpty()) {
        // The empty line ends the header block (a request line never comes empty:
        // blank lines before it end an empty request like any other).
        const QByteArray clLengthText = clRequest.clGetHeader("content-length");
        // "5x" is no length: reading it as 5 would leave the rest of the body to be taken for another request.
        if (clRequest.fHasHeader("content-length") && !fIsLengthValue(clLengthText))
            return Result::Malformed;
        // A transfer coding beside a length leaves open where the body ends, as two lengths do.
        if (clRequest.fHasHeader("content-length") && clRequest.fHasHeader("transfer-encoding"))
            return Result::Malformed;
        const long long llLength = llAtoi(clLengthText);
        if (llLength > m_clLimits.iMaxBodyBytes)
            return Result::TooLarge;
        // A negative length announces no body, like a missing one.
        clRequest.m_iContentLength = int(qMax(0LL, llLength));
        m_eState = llLength > 0 ? Body : Complete;
        return Result::NeedMore;
    }
    if (m_eState == RequestLine) {
        vParseRequestLine(clLine, clRequest);
        m_eState = HeaderLines;
    } else {
        if (++m_iHeaderCount > m_clLimits.iMaxHeaderCount)
            return Result::TooLarge;
        // A NUL would cut the name or value short wherever it is read as text.
        if (clLine.contains('\0'))
            return Result::Malformed;
        if (!fParseHeaderLine(clLine, clRequest))
            return Result::Malformed;
    }
    return Result::NeedMore;
}

void CRequestParser::vParseRequestLine(const QByteArray& clLine, CRequestInfo& clRequest)
{
    const qsizetype iBlank = clLine.indexOf(' ');
    if (iBlank < 0)
        return;
    clRequest.m_clMethod = clLine.left(iBlank);
    qsizetype iRest = iBlank;
    while (iRest < clLine.size() && clLine[iRest] == ' ')
        ++iRest;
    QByteArray clPath;
    const qsizetype iSecond = clLine.indexOf(' ', iRest);
    if (iSecond < 0) {
        clPath = clLine.mid(iRest);
        while (clPath.endsWith(' '))
            clPath.chop(1);
    } else {
        clPath = clLine.mid(iRest, iSecond - iRest);
        qsizetype iVersion = iSecond;
        while (iVersion < clLine.size() && clLine[iVersion] == ' ')
            ++iVersion;
        clRequest.m_clVersion = clLine.mid(iVersion);
    }
    const qsizetype iQuery = clPath.indexOf('?');
    if (iQuery >= 0) {
        clRequest.m_clQuery = clPath.mid(iQuery + 1);
        clPath.truncate(iQuery);
    }
    clRequest.m_clStrRequestPath = cStrUrlDecode(clPath);
}

bool CRequestParser::fParseHeaderLine(const QByteArray& clLine, CRequestInfo& clRequest)
{
    const qsizetype iColon = clLine.indexOf(':');
    if (iColon < 0)
        return true;
    qsizetype iValue = iColon + 1;
    while (iValue < clLine.size() && (clLine[iValue] == ' ' || clLine[iValue] == '\t'))
        ++iValue;
    const QByteArray clName = clLine.left(iColon).toLower();
    const QByteArray clValue = clLine.mid(iValue);
    // Two different lengths leave open where the body ends: whichever is taken, a
    // server or proxy before this one may have taken the other.
    if (clName == "content-length" && clRequest.m_clHeaders.contains(clName)
        && clRequest.m_clHeaders.value(clName).trimmed() != clValue.trimmed())
        return false;
    clRequest.m_clHeaders.insert(clName, clValue);
    return true;
}

namespace {

int iHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray CRequestParser::clUrlDecodeBytes(const QByteArray& clEncoded)
{
    QByteArray clOut;
    clOut.reserve(clEncoded.size());
    for (qsizetype i = 0; i < clEncoded.size(); ++i) {
        const char c = clEncoded[i];
        if (c == '%' && i + 1 < clEncoded.size() && clEncoded[i + 1] == '%') {
            clOut.append('%');
            ++i;
        } else if (c == '%' && i + 2 < clEncoded.size() && iHexValue(clEncoded[i + 1]) >= 0
                   && iHexValue(clEncoded[i + 2]) >= 0) {
            clOut.append(char(iHexValue(clEncoded[i + 1]) * 16 + iHexValue(clEncoded[i + 2])));
            i += 2;
        } else {
            clOut.append(c);
        }
    }
    return clOut;
}

QString CRequestParser::cStrUrlDecode(const QByteArray& clEncoded)
{
    // Most paths are plain ASCII without escapes: they read the same in every encoding.
    bool fPlain = true;
    for (const char c : clEncoded) {
        if (c == '%' || (c & 0x80) != 0) {
            fPlain = false;
            break;
        }
    }
    if (fPlain)
        return QString::fromLatin1(clEncoded);
    const QByteArray clBytes = clUrlDecodeBytes(clEncoded);
    QStringDecoder clUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString clStrText = clUtf8.decode(clBytes);
    if (!clUtf8.hasError())
        return clStrText;
    return CCodePage::clStrFromAnsi(clBytes);
}

bool CRequestParser::fIsLengthValue(const QByteArray& clText)
{
    const QByteArray clTrimmed = clText.trimmed();
    const qsizetype iFirst = clTrimmed.startsWith('+') || clTrimmed.startsWith('-') ? 1 : 0;
    if (clTrimmed.size() <= iFirst)
        return false;
    for (qsizetype i = iFirst; i < clTrimmed.size(); ++i) {
        if (clTrimmed[i] < '0' || clTrimmed[i] > '9')
            return false;
    }
    return true;
}

long long CRequestParser::llAtoi(const QByteArray& clText)
{
    qsizetype i = 0;
    while (i < clText.size() && (clText[i] == ' ' || clText[i] == '\t'))
        ++i;
    bool fNegative = false;
    if (i < clText.size() && (clText[i] == '+' || clText[i] == '-'))
        fNegative = clText[i++] == '-';
    long long llValue = 0;
    for (; i < clText.size() && clText[i] >= '0' && clText[i] <= '9'; ++i) {
        if (llValue > (LLONG_MAX - 9) / 10)
            return fNegative ? LLONG_MIN : LLONG_MAX;
        llValue = llValue * 10 + (clText[i] - '0');
    }
    return fNegative ? -llValue : llValue;
}
