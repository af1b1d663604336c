/*
 * Turns names into the server's bytes and back, with one flag choosing UTF-8 or the ANSI code page
 * for both directions.
 */
#include "Platform/Internet/CFtpNameCodec.h"

#include "Platform/System/CCodePage.h"

bool CFtpNameCodec::fEncode(const QString& clStrName, QByteArray& baOut) const
{
    for (const QChar c : clStrName)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return false;
    if (m_fUtf8) {
        baOut = clStrName.toUtf8();
        return true;
    }
    // The name is valid only if its bytes read back as the same text. baOut is filled even when
    // the answer is false, so use it only after true.
    baOut = CCodePage::baToAnsi(clStrName);
    // A character without a byte would go out as '?', a wildcard to many servers.
    return CCodePage::clStrFromAnsi(baOut) == clStrName;
}

QString CFtpNameCodec::clStrDecode(const QByteArray& baBytes) const
{
    return clStrDecode(baBytes.constData(), baBytes.size());
}

QString CFtpNameCodec::clStrDecode(const char* pcBytes, qsizetype iLength) const
{
    return m_fUtf8 ? QString::fromUtf8(pcBytes, iLength) : CCodePage::clStrFromAnsi(pcBytes, iLength);
}
