// Reading and checking a program's header block.
#include "Portwarden/WebServer/CProgramHeaders.h"

#include "Portwarden/WebServer/CHttpAnswer.h"
#include "Portwarden/WebServer/CProgramRun.h"

#include <QIODevice>

#include <cstring>

bool CProgramHeaders::fRead(QIODevice& clOutput)
{
    m_clStatusText.clear();
    m_clHeaderLines.clear();
    qint64 iBlockBytes = 0;
    // The limit passed to readLine never falls below 2, since a block above the maximum has
    // already returned; 0 would mean no limit.
    while (!clOutput.atEnd()) {
        // One byte more than still fits tells a line that is too long.
        QByteArray clLine = clOutput.readLine(s_iMaxBlockBytes - iBlockBytes + 2);
        iBlockBytes += clLine.size();
        if (iBlockBytes > s_iMaxBlockBytes)
            return false;
        // Both line ends are accepted; fTakeLine writes "\r\n" behind each line it passes on. The
        // bytes were counted with their line end.
        if (clLine.endsWith('\n'))
            clLine.chop(clLine.endsWith("\r\n") ? 2 : 1);
        // An empty first line is a valid block too: no headers, and the status stays that of 200.
        if (clLine.isEmpty())
            return true;
        if (!fTakeLine(clLine))
            return false;
    }
    // Output that ends inside the block has headers only; no output at all is no answer.
    return iBlockBytes > 0;
}

bool CProgramHeaders::fTakeLine(const QByteArray& clLine)
{
    const qsizetype iColon = clLine.indexOf(':');
    if (iColon < 0)
        return false;
    const QByteArray clName = clLine.left(iColon);
    const QByteArray clValue = clLine.mid(iColon + 1).trimmed();
    // The value is checked untrimmed because the line is passed on untrimmed: trimming would hide
    // a stray "\r" at its end.
    if (!fIsTokenName(clName) || !CProgramRun::fIsValidHeaderValue(clLine.mid(iColon + 1)))
        return false;
    if (clName.compare("status", Qt::CaseInsensitive) == 0) {
        // The status line is kept apart and not passed on, while a "Location" line sets the 302
        // text and is still passed on below.
        m_clStatusText = clValue;
        return fIsStatusText(clValue);
    }
    if (clName.compare("location", Qt::CaseInsensitive) == 0)
        m_clStatusText = CHttpAnswer::clStatusText(302);
    m_clHeaderLines.append(clLine).append("\r\n");
    return true;
}

bool CProgramHeaders::fIsTokenName(const QByteArray& clName)
{
    if (clName.isEmpty())
        return false;
    for (const char c : clName) {
        const bool fAlnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // strchr also finds the terminating zero of its string, so '\0' needs a test of its own. A
        // blank is no token character: "Status : 200 OK" is refused.
        if (!fAlnum && (c == '\0' || !std::strchr("!#$%&'*+-.^_`|~", c)))
            return false;
    }
    return true;
}

bool CProgramHeaders::fIsStatusText(const QByteArray& clText)
{
    // The length comes first, as it makes the indexes valid. "404" alone is too short, "600 Odd"
    // fails on its first digit.
    if (clText.size() < 5 || clText[3] != ' ' || clText[0] < '1' || clText[0] > '5')
        return false;
    for (int i = 1; i < 3; ++i) {
        if (clText[i] < '0' || clText[i] > '9')
            return false;
    }
    return !clText.mid(4).trimmed().isEmpty();
}
