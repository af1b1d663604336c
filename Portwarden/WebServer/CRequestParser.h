// Reads one HTTP/1.0 request from the bytes of a connection as they arrive:
// the request line, the header lines and a body of the announced length.
// Lines end at a line feed, carriage returns are dropped wherever they are,
// and an unfinished line waits for the next bytes. The parser keeps to the
// limits of the server and keeps the raw bytes for routing.
#pragma once

#include "Portwarden/WebServer/CRequestInfo.h"
#include "Portwarden/WebServer/CServerLimits.h"

#include <QByteArray>

class CRequestParser {
public:
    enum State { RequestLine = 0, HeaderLines = 1, Body = 2, Complete = 4 };
    enum class Result { NeedMore, Complete, TooLarge };

    // fKeepRaw: every byte of the request is kept (a port that routes requests forwards them).
    explicit CRequestParser(const CServerLimits& clLimits, bool fKeepRaw = true);

    // Feeds received bytes into the request; bytes behind a complete request are ignored.
    Result eFeed(const char* pData, qsizetype iCount, CRequestInfo& clRequest);

    State eGetState() const { return m_eState; }
    // Every byte of the request as received (request line, headers, body), when kept.
    const QByteArray& clGetRawRequest() const { return m_clRaw; }

    // Percent escapes with two hexadecimal digits become their byte, a doubled
    // percent sign becomes one; "+" stays. The bytes are read as UTF-8 when
    // they are valid UTF-8, else as Windows-1252.
    static QString cStrUrlDecode(const QByteArray& clEncoded);
    static QByteArray clUrlDecodeBytes(const QByteArray& clEncoded);
    // atoi: leading blanks, a sign, digits; anything else ends the number.
    static long long llAtoi(const QByteArray& clText);

private:
    Result eHandleLine(const QByteArray& clLine, CRequestInfo& clRequest);
    void vParseRequestLine(const QByteArray& clLine, CRequestInfo& clRequest);
    void vParseHeaderLine(const QByteArray& clLine, CRequestInfo& clRequest);

    const CServerLimits& m_clLimits;
    State m_eState = RequestLine;
    QByteArray m_clLine;
    bool m_fKeepRaw;
    QByteArray m_clRaw;
    qsizetype m_iHeaderBytes = 0;   // of the request line and the headers so far
    int m_iHeaderCount = 0;
};
