/*
 * Makes server text fit to show, one UTF-16 unit at a time, with both public functions sharing the
 * same escaping step.
 */
#include "Platform/Internet/ServerText.h"

namespace {

constexpr int s_iMessageLines = 5;
constexpr qsizetype s_iMessageLineLength = 200;

bool fIsControl(char16_t c)
{
    // A tab is the one character below 0x20 that is shown as it is.
    return (c < 0x20 && c != u'\t') || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

void vAppendShown(QString& clStrOut, char16_t c)
{
    if (fIsControl(c))
        clStrOut += QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, u'0');
    else
        clStrOut += QChar(c);
}

} // namespace

namespace ServerText {

QString cStrEscaped(const QString& clStrText)
{
    QString clStrOut;
    clStrOut.reserve(clStrText.size());
    for (const QChar c : clStrText)
        vAppendShown(clStrOut, c.unicode());
    return clStrOut;
}

QString cStrReplyForMessages(const QString& clStrReply)
{
    QString clStrOut;
    int iLines = 0;
    qsizetype iLineLength = 0;
    for (qsizetype i = 0; i < clStrReply.size(); ++i) {
        const char16_t c = clStrReply[i].unicode();
        // A carriage return counts as part of a line end only directly before a line feed; a lone
        // one is escaped as "\x0D".
        if (c == u'\n' || (c == u'\r' && i + 1 < clStrReply.size() && clStrReply[i + 1] == u'\n')) {
            clStrOut += QChar(c);
            if (c != u'\n')
                continue;
            iLineLength = 0;
            // After the fifth line end "…" is added only if more text follows; a reply ending
            // exactly there is complete.
            if (++iLines == s_iMessageLines && i + 1 < clStrReply.size())
                return clStrOut + u'…';
            continue;
        }
        if (iLineLength > s_iMessageLineLength)
            continue;
        // The 201st character of a line is replaced by one "…", and the count then stays at 201,
        // so the rest is skipped up to the line end.
        if (++iLineLength > s_iMessageLineLength)
            clStrOut += u'…';
        else
            vAppendShown(clStrOut, c);
    }
    return clStrOut;
}

} // namespace ServerText
