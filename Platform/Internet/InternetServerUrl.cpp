/*
 * Checks a server name character by character and builds the start of a URL from it, writing the
 * output only once the name has passed.
 */
#include "Platform/Internet/InternetServerUrl.h"

#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool fOnlyOf(const QByteArray& baText, const char* pszAllowed)
{
    // The cast matters: a Latin-1 byte above 0x7F can be negative as a char, which isalnum must
    // not be given.
    for (const char c : baText)
        if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr(pszAllowed, c))
            return false;
    // An empty text fails, so a blank server name is refused here.
    return !baText.isEmpty();
}

} // namespace

bool fServerUrl(const char* pszScheme, const QString& clStrServer, quint16 usPort, QByteArray& baOut)
{
    const QString clStrHost = clStrServer.trimmed();
    QByteArray baHost;
    if (clStrHost.contains(QLatin1Char(':'))) {
        baHost = clStrHost.toLatin1();
        if (!fOnlyOf(baHost, ":."))
            return false;
        baHost = '[' + baHost + ']';
    } else {
        // An international name goes in its ASCII form; an ASCII one as it is.
        const bool fAscii = std::all_of(clStrHost.begin(), clStrHost.end(), [](QChar c) { return c.unicode() < 0x80; });
        baHost = fAscii ? clStrHost.toLatin1() : QUrl::toAce(clStrHost);
        if (!fOnlyOf(baHost, ".-_"))
            return false;
    }
    baOut = QByteArray(pszScheme) + "://" + baHost + ':' + QByteArray::number(usPort);
    return true;
}
