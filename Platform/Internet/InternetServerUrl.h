// The start of a URL for a server: "scheme://host:port". A host name is
// letters, digits, dots, hyphens and underscores (an international name in
// its ASCII form), or an IPv6 address; anything else could change what the
// URL means and is refused.
#pragma once

#include <QByteArray>
#include <QString>

bool fServerUrl(const char* pszScheme, const QString& clStrServer, quint16 usPort, QByteArray& baOut);
