// Serving template files and their pictures to the visual editor.
#include "Platform/Web/CTemplateSchemeHandler.h"

#include "Platform/Web/CTemplateBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

// Maps file paths to addresses of the editor's scheme and answers requests for them from the
// served folders only. A request's path is resolved to its canonical file and checked against the
// folders; the current template is then answered from the text held in memory, other files from
// disk. The web engine needs the scheme registered before the application object is created, and
// the folders and template text set before the page asks for them.
void CTemplateSchemeHandler::vRegisterScheme()
{
    if (QWebEngineUrlScheme::schemeByName(s_pszScheme).name() == s_pszScheme)
        return;
    QWebEngineUrlScheme clScheme(s_pszScheme);
    // A path syntax, so that "../Ressourcen/x.gif" resolves against the template's folder.
    clScheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Local access lets the "FILE://" pictures of a template reach the request
    // interceptor, which hands them to this scheme and its folder check.
    clScheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(clScheme);
}

QUrl CTemplateSchemeHandler::clUrlForFile(const QString& clStrPath)
{
    QUrl clUrl;
    clUrl.setScheme(s_pszScheme);
    clUrl.setPath(QFileInfo(clStrPath).absoluteFilePath());
    return clUrl;
}

CTemplateSchemeHandler::CTemplateSchemeHandler(QObject* pclParent)
    : QWebEngineUrlSchemeHandler(pclParent)
{
}

void CTemplateSchemeHandler::vSetServedFolders(const QStringList& clStrLstFolders)
{
    m_clStrLstFolders.clear();
    for (const QString& clStrFolder : clStrLstFolders) {
        const QString clStrCanonical = QFileInfo(clStrFolder).canonicalFilePath();
        // A folder that does not exist resolves to an empty path. Kept in the list, it would turn
        // the prefix test into "/", which every absolute path passes.
        if (!clStrCanonical.isEmpty())
            m_clStrLstFolders.append(clStrCanonical);
    }
}

void CTemplateSchemeHandler::vSetTemplateText(const QString& clStrPath, const QString& clStrText)
{
    // Canonical like the result of clStrServedFile, because requestStarted compares the two as
    // strings.
    m_clStrTemplatePath = QFileInfo(clStrPath).canonicalFilePath();
    m_baTemplateUtf8 = clStrText.toUtf8();
}

QString CTemplateSchemeHandler::clStrServedFile(const QUrl& clUrl) const
{
    // Links and ".." are resolved before the folder test, so the real location decides.
    const QString clStrFile = QFileInfo(clUrl.path()).canonicalFilePath();
    if (clStrFile.isEmpty())
        return {};
    for (const QString& clStrFolder : m_clStrLstFolders) {
        // The added slash keeps "/p/site" from matching "/p/site2/a.gif".
        if (clStrFile.startsWith(clStrFolder + QLatin1Char('/')))
            return clStrFile;
    }
    return {};
}

void CTemplateSchemeHandler::requestStarted(QWebEngineUrlRequestJob* pclJob)
{
    const QString clStrFile = clStrServedFile(pclJob->requestUrl());
    if (clStrFile.isEmpty()) {
        pclJob->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (clStrFile == m_clStrTemplatePath) {
        auto pclBuffer = new QBuffer(pclJob);
        pclBuffer->setData(m_baTemplateUtf8);
        // Always UTF-8, whatever the file's own encoding, because the text was converted when it
        // was set.
        pclJob->reply(CTemplateBytes::baContentType(CTemplateBytes::En_Encoding::Utf8), pclBuffer);
        return;
    }
    QFile clFile(clStrFile);
    if (!clFile.open(QIODevice::ReadOnly)) {
        pclJob->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    // The job owns the buffer, which must outlive this call because the engine reads it after
    // reply returns.
    auto pclBuffer = new QBuffer(pclJob);
    pclBuffer->setData(clFile.readAll());
    const QMimeType clMime = QMimeDatabase().mimeTypeForFile(clStrFile);
    QByteArray baType = clMime.name().toLatin1();
    if (clMime.inherits(QStringLiteral("text/html")))
        baType = CTemplateBytes::baContentType(CTemplateBytes::eDetectEncoding(pclBuffer->data()));
    pclJob->reply(baType, pclBuffer);
}
