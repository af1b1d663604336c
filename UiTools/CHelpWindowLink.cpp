/*
 * Shows help pages in a single viewer window that comes from a shared library loaded at run time.
 * fShow gets the viewer from pclOpenViewer, which on its first call resolves the factory function
 * in libWeb.so and keeps the result in a static CHelpWindowLibrary. The request then becomes a
 * page, a keyword list or a message that the page does not exist. The remaining public functions
 * read the static object directly and never trigger loading.
 */
#include "UiTools/CHelpWindowLink.h"

#include "BasicTools/HelpTopic.h"
#include "Platform/System/CSharedLibrary.h"
#include "Platform/Web/CHelpViewer.h"
#include "UiTools/CWindowInteraction.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <dlfcn.h>

#include <memory>

namespace {

// The folder this library was loaded from: the web library is staged beside it.
QString cStrOwnLibraryFolder()
{
    // dladdr maps the address of a function in this library back to the file it was loaded from.
    // If that fails, the empty result makes pclOpenViewer give up.
    Dl_info clInfo {};
    if (::dladdr(reinterpret_cast<void*>(&HelpWindowLink::fShow), &clInfo) == 0 || !clInfo.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(clInfo.dli_fname)).absolutePath();
}

struct CHelpWindowLibrary {
    // Static objects end after the application: its windows cannot be
    // deleted then, so the window is left to the end of the process.
    ~CHelpWindowLibrary() { (void)pclViewer.release(); }

    CSharedLibrary clLibrary;
    std::unique_ptr<CHelpViewer> pclViewer;
    // Set before the first attempt and never cleared, so a failed load is not repeated and no
    // second viewer is made once the first has been deleted at quit.
    bool fTried = false;
};

CHelpWindowLibrary& clHelpLibrary()
{
    static CHelpWindowLibrary s_clLibrary;
    return s_clLibrary;
}

CHelpViewer* pclOpenViewer()
{
    CHelpWindowLibrary& clLink = clHelpLibrary();
    if (clLink.pclViewer || clLink.fTried)
        return clLink.pclViewer.get();
    clLink.fTried = true;
    const QString clStrFolder = cStrOwnLibraryFolder();
    if (clStrFolder.isEmpty())
        return nullptr;
    clLink.clLibrary.vSetFileName(QDir(clStrFolder).filePath(QStringLiteral("libWeb.so")));
    const auto pfnCreate = reinterpret_cast<FnCreateHelpViewer>(clLink.clLibrary.pfnResolve(s_pszCreateHelpViewerExport));
    if (!pfnCreate)
        return nullptr;
    // The unique_ptr owns the viewer from here on, although a dialog parent is passed to the
    // factory as well.
    clLink.pclViewer.reset(pfnCreate(CWindowInteraction::pclGetDialogParent()));
    // The page goes before the web engine's profile, which ends with the application.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { clHelpLibrary().pclViewer.reset(); });
    return clLink.pclViewer.get();
}

QString cStrHtmlEscaped(const QString& clStrText)
{
    return clStrText.toHtmlEscaped();
}

// Searches just the first 16384 bytes for the title. An unreadable file, a missing title and an
// empty title all give an empty string, which the caller replaces by the file's base name.
QString cStrPageTitle(const QString& clStrFile)
{
    QFile clFile(clStrFile);
    if (!clFile.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression s_clTitle(QStringLiteral("<title[^>]*>([^<]*)</title>"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch clMatch = s_clTitle.match(QString::fromLatin1(clFile.read(16384)));
    return clMatch.hasMatch() ? clMatch.captured(1).trimmed() : QString();
}

// The keyword lookup: the one page whose title or name holds the keyword
// opens; several are listed; with none the help file's whole index is listed.
void vShowKeyword(CHelpViewer& clViewer, const CHelpTopicPlace& clPlace, const CInteraction::CHelpRequest& clRequest)
{
    struct CPage {
        QString clStrPath;
        QString clStrTitle;
    };
    // Both lists are filled in one pass over the folder tree, so the full index is ready if
    // nothing matches.
    QList<CPage> aclAll;
    QList<CPage> aclMatching;
    QDirIterator clIt(clPlace.clStrFolder, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (clIt.hasNext()) {
        const QString clStrPath = clIt.next();
        CPage clPage {clStrPath, cStrPageTitle(clStrPath)};
        // The fallback drops the last suffix alone: "intro.de.htm" is listed as "intro.de".
        if (clPage.clStrTitle.isEmpty())
            clPage.clStrTitle = QFileInfo(clStrPath).completeBaseName();
        if (clPage.clStrTitle.contains(clRequest.clStrKeyword, Qt::CaseInsensitive)
            || QFileInfo(clStrPath).fileName().contains(clRequest.clStrKeyword, Qt::CaseInsensitive))
            aclMatching.append(clPage);
        aclAll.append(clPage);
    }
    if (aclMatching.size() == 1) {
        clViewer.vShowPage(QUrl::fromLocalFile(aclMatching.first().clStrPath), clRequest.clStrTitle, clRequest.oclRect);
        return;
    }
    const QList<CPage>& aclListed = aclMatching.isEmpty() ? aclAll : aclMatching;
    QString clStrHtml = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Index</title></head><body><ul>");
    // Both markers are filled by one arg call, so a percent code in the encoded address cannot be
    // taken for a marker.
    for (const CPage& clPage : aclListed)
        clStrHtml += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                         .arg(QUrl::fromLocalFile(clPage.clStrPath).toString(QUrl::FullyEncoded), cStrHtmlEscaped(clPage.clStrTitle));
    clStrHtml += QStringLiteral("</ul></body></html>");
    // The closing slash marks the address as a folder; without it, resolving a relative address
    // would replace the folder's own name.
    clViewer.vShowHtml(clStrHtml, QUrl::fromLocalFile(clPlace.clStrFolder + u'/'), clRequest.clStrTitle, clRequest.oclRect);
}

} // namespace

// True means a viewer was there to show something, which includes the message about a missing
// page. The keyword counts only when the topic's folder is known; otherwise the request is handled
// as a plain topic.
bool HelpWindowLink::fShow(const CInteraction::CHelpRequest& clRequest)
{
    CHelpViewer* pclViewer = pclOpenViewer();
    if (!pclViewer)
        return false;
    const CHelpTopicPlace clPlace = clLocateHelpTopic(clRequest.clStrTopic);
    if (!clRequest.clStrKeyword.isEmpty() && !clPlace.clStrFolder.isEmpty()) {
        vShowKeyword(*pclViewer, clPlace, clRequest);
    } else if (clPlace.fFound) {
        pclViewer->vShowPage(clPlace.clUrl, clRequest.clStrTitle, clRequest.oclRect);
    } else {
        // The path is escaped after it is put into the sentence, so a file name cannot add markup
        // to the page.
        const QString clStrHtml = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>%1</p></body></html>")
                                      .arg(cStrHtmlEscaped(QStringLiteral("Die Hilfeseite „%1“ ist nicht vorhanden.")
                                                               .arg(clPlace.clUrl.toLocalFile())));
        pclViewer->vShowHtml(clStrHtml, QUrl(), clRequest.clStrTitle, clRequest.oclRect);
    }
    return true;
}

// Before the first request, and after the viewer is deleted at quit, there is no rectangle to
// report.
std::optional<QRect> HelpWindowLink::oclGetRect()
{
    CHelpViewer* pclViewer = clHelpLibrary().pclViewer.get();
    return pclViewer ? pclViewer->oclGetRect() : std::nullopt;
}

void HelpWindowLink::vClose()
{
    if (CHelpViewer* pclViewer = clHelpLibrary().pclViewer.get())
        pclViewer->vClose();
}

CHelpViewer* HelpWindowLink::pclGetViewer()
{
    return clHelpLibrary().pclViewer.get();
}
