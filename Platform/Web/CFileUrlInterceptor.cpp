// Redirecting local file addresses to the editor's scheme.
#include "Platform/Web/CFileUrlInterceptor.h"

#include "Platform/Web/CTemplateSchemeHandler.h"

// Redirects each request for a local file to the address clUrlForFile builds for the same path;
// requests with any other scheme pass through untouched.
CFileUrlInterceptor::CFileUrlInterceptor(QObject* pclParent)
    : QWebEngineUrlRequestInterceptor(pclParent)
{
}

void CFileUrlInterceptor::interceptRequest(QWebEngineUrlRequestInfo& clInfo)
{
    const QUrl clUrl = clInfo.requestUrl();
    if (clUrl.isLocalFile())
        clInfo.redirect(CTemplateSchemeHandler::clUrlForFile(clUrl.toLocalFile()));
}
