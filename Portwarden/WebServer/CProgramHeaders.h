// The header block at the start of a program's output, checked before any of
// it reaches the client: each line a name of token characters, a colon and a
// value without control characters; the block at most 64 KB, ended by an
// empty line or by the end of the output. "Status" gives the status line and
// "Location" makes the answer a redirect; the other lines are passed on.
#pragma once

#include <QByteArray>

class QIODevice;

class CProgramHeaders {
public:
    static constexpr qint64 s_iMaxBlockBytes = 64 * 1024;

    // Reads the block from where the output stands; false when the output is
    // empty or breaks the rules. Afterwards the output stands at the body.
    bool fRead(QIODevice& clOutput);
    // The status line's text ("404 Not Found"); empty for 200.
    const QByteArray& clGetStatusText() const { return m_clStatusText; }
    // The lines to pass on, each ended by "\r\n".
    const QByteArray& clGetHeaderLines() const { return m_clHeaderLines; }

private:
    // A header name of HTTP token characters.
    static bool fIsTokenName(const QByteArray& clName);
    // Three digits, a blank and a text: "404 Not Found".
    static bool fIsStatusText(const QByteArray& clText);
    bool fTakeLine(const QByteArray& clLine);

    QByteArray m_clStatusText;
    QByteArray m_clHeaderLines;
};
