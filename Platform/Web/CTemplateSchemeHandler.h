// The editor's own URL scheme: serves a template's bytes as they are on disk
// with the content type of their encoding (no size limit, unlike a page set
// from a string), and the pictures its relative addresses name. Only files
// inside the folders it was given are served.
#pragma once

#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class CTemplateSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    static constexpr const char* s_pszScheme = "borvane-vorlage";

    // Registers the scheme with the engine; must run before the engine starts,
    // so the library calls it when it is loaded.
    static void vRegisterScheme();
    static QUrl clUrlForFile(const QString& clStrPath);

    explicit CTemplateSchemeHandler(QObject* pclParent);
    void vSetServedFolders(const QStringList& clStrLstFolders);
    // The text to serve for the template the editor shows, in place of its bytes
    // (with its action code replaced by placeholders).
    void vSetTemplateText(const QString& clStrPath, const QString& clStrText);
    // The local file a URL of the scheme names when it lies inside a served folder, else empty.
    QString clStrServedFile(const QUrl& clUrl) const;

    void requestStarted(QWebEngineUrlRequestJob* pclJob) override;

private:
    QStringList m_clStrLstFolders;
    QString m_clStrTemplatePath;
    QByteArray m_baTemplateUtf8;
};
