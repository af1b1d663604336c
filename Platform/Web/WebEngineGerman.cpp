#include "Platform/Web/WebEngineGerman.h"

#include <QByteArray>
#include <QWebEngineProfile>

namespace {

constexpr const char* s_pszFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";

// Every program that shows a web page loads this library before its engine starts.
void vStartInGermanOnLoad() { WebEngineGerman::vStartInGerman(); }
Q_CONSTRUCTOR_FUNCTION(vStartInGermanOnLoad)

} // namespace

void WebEngineGerman::vStartInGerman()
{
    QByteArray baFlags = qgetenv(s_pszFlagsVariable);
    if (baFlags.contains("--lang="))
        return;
    baFlags += " --lang=de";
    qputenv(s_pszFlagsVariable, baFlags.trimmed());
}

void WebEngineGerman::vAskForGerman(QWebEngineProfile& clProfile)
{
    clProfile.setHttpAcceptLanguage(QStringLiteral("de"));
}
