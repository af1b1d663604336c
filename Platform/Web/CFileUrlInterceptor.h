// Hands the "FILE://" addresses of a template's pictures to the editor's own
// scheme, whose folder check decides what is served.
#pragma once

#include <QWebEngineUrlRequestInterceptor>

class CFileUrlInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit CFileUrlInterceptor(QObject* pclParent);
    void interceptRequest(QWebEngineUrlRequestInfo& clInfo) override;
};
