// Reads one HTTP/1.0 request from the bytes of a connection as they arrive:
// the request line, the header lines and a body of the announced length.
// Lines end at a line feed, carriage returns are dropped wherever they are,
// and an unfinished line waits for the next bytes. The parser keeps to the
// limits of the server and keeps the raw bytes for routing. A NUL in a
// header line makes the request malformed, and so does a length that is no
// number or that a second length header contradicts.
#pragma once

#include "Portwarden/WebServer/CRequestInfo.h"
#include "Portwarden/WebServer/CServerLimits.h"

#include <QByteArray>
#include <QIODevice>

class CRequestParser {
public:
    enum State { RequestLine = 0, HeaderLines = 1, Body = 2, Complete = 4 };
    // HeadersComplete: only after vStopBeforeBody, at the end of a header block announcing a body.
    // Malformed: a NUL in a header line, a bad or contradicting length. BodyLost: the body sink did not take the bytes.
    enum class Result { NeedMore, HeadersComplete, Complete, TooLarge, Malformed, BodyLost };

    // fKeepRaw: every byte of the request is kept (a port that routes requests forwards them).
    explicit CRequestParser(const CServerLimits& clLimits, bool fKeepRaw = true);

    // Feeds received bytes into the request; bytes behind a complete request are ignored.
    Result eFeed(const char* pData, qsizetype iCount, CRequestInfo& clRequest);
    // How many bytes of the last feed were taken (fewer than fed only at HeadersComplete).
    qsizetype iGetTaken() const { return m_iTaken; }
    // The feed stops at the end of a header block that announces a body, so
    // that the reader can decide where the body goes, or refuse it unread.
    void vStopBeforeBody() { m_fStopBeforeBody = true; }
    // The body's bytes go to the sink instead of the request (null: to the request).
    void vSetBodySink(QIODevice* pclSink) { m_pclBodySink = pclSink; }

    State eGetState() const { return m_eState; }
    // Whether any byte of a request has arrived.
    bool fHasBegun() const { return m_iHeaderBytes > 0; }
    // Every byte of the request as received (request line, headers, body), when kept.
    const QByteArray& clGetRawRequest() const { return m_clRaw; }

    // Percent escapes with two hexadecimal digits become their byte, a doubled
    // percent sign becomes one; "+" stays. The bytes are read as UTF-8 when
    // they are valid UTF-8, else as Windows-1252.
    static QString cStrUrlDecode(const QByteArray& clEncoded);
    static QByteArray clUrlDecodeBytes(const QByteArray& clEncoded);
    // atoi: leading blanks, a sign, digits; anything else ends the number.
    static long long llAtoi(const QByteArray& clText);
    // A Content-Length value: blanks, an optional sign and digits, blanks; nothing else.
    static bool fIsLengthValue(const QByteArray& clText);

private:
    Result eHandleLine(const QByteArray& clLine, CRequestInfo& clRequest);
    void vParseRequestLine(const QByteArray& clLine, CRequestInfo& clRequest);
    // False when the line contradicts an earlier one.
    bool fParseHeaderLine(const QByteArray& clLine, CRequestInfo& clRequest);

    const CServerLimits& m_clLimits;
    State m_eState = RequestLine;
    QByteArray m_clLine;
    bool m_fKeepRaw;
    QByteArray m_clRaw;
    qsizetype m_iHeaderBytes = 0;   // of the request line and the headers so far
    int m_iHeaderCount = 0;
    qsizetype m_iTaken = 0;
    qsizetype m_iBodyReceived = 0;
    bool m_fStopBeforeBody = false;
    bool m_fHeadersReported = false;
    QIODevice* m_pclBodySink = nullptr;
};
