// Folder listings.
#include "Portwarden/WebServer/CFolderListing.h"

#include "Platform/System/CCodePage.h"
#include "Portwarden/WebServer/CPortRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// Builds the HTML page that lists a folder for the browser. clBuildListing puts together the
// heading, a title row, one linked row for each entry shown and a link upwards, then converts the
// whole text to bytes in one go. The rows stand in a <pre> block, so the columns line up through
// padding with blanks alone, and the title row takes the same path through cStrColumns as the
// entries.
const char s_szPageStart[] =
    "<html>\n<head>\n<title>BORVANE - WebServer</title>\n<style TYPE=\"text/css\">\n<!--\n"
    "BODY            {FONT-FAMILY: Arial, 'MS Sans Serif'; BACKGROUND-COLOR: #FFFFFF; FONT-SIZE: 10pt; MARGIN: 0pt}\n"
    "A               {TEXT-DECORATION: none}\n"
    "A:Hover         {FONT-WEIGHT: bold; BACKGROUND-COLOR: #C0C0C0}\n"
    "A:link          {COLOR: #000000}\n"
    "A:active        {COLOR: #999999}\n"
    "A:visited       {COLOR: #999999}\n"
    "H1              {FONT-SIZE: 12pt; FONT-WEIGHT: bold; border:1pt solid #000000; border-style: none; border-width: thin; margin:5pt; \n"
    "                 color: #FFFFFF; background-color: #000000; height: 14pt; WIDTH: 100%;}\n"
    "H2              {FONT-SIZE: 10pt; TEXT-ALIGN: left; MARGIN-LEFT: 5pt; MARGIN-RIGHT: 5pt }\n"
    "H3              {FONT-SIZE: 10pt; TEXT-ALIGN: left; MARGIN-LEFT: 5pt; MARGIN-RIGHT: 5pt }\n"
    "H4              {FONT-SIZE: 8pt; TEXT-ALIGN: left; MARGIN-LEFT: 5pt; MARGIN-RIGHT: 5pt }\n"
    "H5              {FONT-SIZE: 8pt; TEXT-ALIGN: left; MARGIN-LEFT: 5pt; MARGIN-RIGHT: 5pt }\n"
    "P               {MARGIN-LEFT: 5pt; MARGIN-RIGHT: 5pt}\n"
    "PRE             {MARGIN-LEFT: 5pt; MARGIN-RIGHT: 5pt}\n"
    "HR              {COLOR: #000000; HEIGHT: 1pt; WIDTH: 100%}-->\n"
    "</style>\n</head>\n<body>\n<h1>";
const char s_szHeadingEnd[] = "</h1><p>\n";
const QString s_clStrRootText = QStringLiteral(
    "Die angegebene URL ist ein Verzeichnis, in welchem sich kein Default-Dokument oder Applikation "
    "befindet. Sie sehen daher eine Liste mit den vorhandenen Dokumenten und Unterverzeichnissen und "
    "können diese auswählen:<p>\n");
const char s_szEmpty[] = "<strong>Das Verzeichnis ist leer</strong>\n";
const char s_szUploadInfo[] = "@UPLOADINFO_";

// printf's "%-Ns" and "%Ns": the text padded to at least N characters, never cut.
QString cStrLeft(const QString& clStrText, int iWidth)
{
    return clStrText.leftJustified(iWidth, ' ', false);
}

QString cStrRight(const QString& clStrText, int iWidth)
{
    return clStrText.rightJustified(iWidth, ' ', false);
}

// The name is padded as the browser shows it, then escaped: names come from the file system.
QString cStrColumns(const QString& clStrIcon, const QString& clStrName, const QString& clStrSize,
                    const QString& clStrDate)
{
    // "a&b" is padded to 50 characters and grows to 54 by escaping, yet still shows as 50. The
    // icon is finished markup and must not be escaped. A name longer than 50 pushes the other
    // columns to the right.
    return clStrIcon + cStrLeft(clStrName, 50).toHtmlEscaped() + cStrRight(clStrSize, 12) + cStrRight(clStrDate, 18);
}

// A link of the listing: every character that could end the attribute or
// change the address is percent-encoded (blanks as "%20"), the folder
// separators stay.
QString cStrListingHref(const QString& clStrPath)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(clStrPath, "/"));
}

} // namespace

// Gives an empty text when icons are switched off or the record is not valid, so callers can put
// the result in front of a name without asking. The URL is preferred only when it is both chosen
// and filled in; otherwise the icon folder is used.
QString CFolderListing::cStrIconText(const CPortRecord& clRecord, Icon eIcon)
{
    if (!clRecord.m_fListingIcons || !clRecord.m_fValid)
        return QString();
    QString clStrPrefix = clRecord.m_fIconsByUrl && !clRecord.m_clStrIconUrl.isEmpty() ? clRecord.m_clStrIconUrl
                                                                                        : clRecord.m_clStrIconFolder;
    // Either kind of slash counts as an ending, so "icons" becomes "icons/" and the file name can
    // follow directly.
    if (!clStrPrefix.endsWith('\\') && !clStrPrefix.endsWith('/'))
        clStrPrefix += '/';
    // Indexed by the value of the Icon enumerator, so both must keep the same order.
    static const char* const s_apszNames[] = {"Blank", "File", "Folder", "Prev"};
    return QStringLiteral("<img src=\"%1%2.gif\" align=bottom alt=\"     \" border=0 width=16 height=16>")
        .arg(clStrPrefix.toHtmlEscaped(), QLatin1String(s_apszNames[int(eIcon)]));
}

// Sizes are cut down to whole KB: 1023 shows as bytes, 1024 and 2047 both as 1 KB. Nine digits and
// a three-character unit make up the 12 characters of the column.
QString CFolderListing::cStrSizeColumn(qint64 iSize)
{
    if (iSize >= (qint64(1) << 32))
        return cStrRight(QStringLiteral("&gt ; 4GB"), 12);
    if (iSize > 1023)
        return cStrRight(QString::number(iSize / 1024), 9) + " KB";
    return cStrRight(QString::number(iSize), 9) + "  b";
}

QByteArray CFolderListing::clBuildListing(const CPortRecord& clRecord, const QString& clStrRequestPath,
                                          const QString& clStrFolder)
{
    const bool fSiteRoot = clStrRequestPath == "/";
    // The links carry the full path from the site root, so they work whether or not the request
    // ended in a slash: "/docs" and "a b.txt" give "/docs/a%20b.txt".
    const QString clStrLinkPrefix = clStrRequestPath.endsWith('/') ? clStrRequestPath : clStrRequestPath + '/';

    QString clStrPage = QString::fromLatin1(s_szPageStart);
    // The request path is the client's text: it is shown, never read as markup.
    clStrPage += ("http://" + clRecord.m_clStrServerName + clStrRequestPath).toHtmlEscaped() + s_szHeadingEnd;
    if (fSiteRoot)
        clStrPage += s_clStrRootText;
    clStrPage += "<pre><a>" + cStrColumns(cStrIconText(clRecord, Icon::Blank), "Name", "Grösse/Typ", "Letzter Zugriff")
                 + "</a>\n<hr>\n";

    const QFileInfoList clEntries = QDir(clStrFolder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::IgnoreCase);
    // Set only by a row that is really shown, so a folder holding nothing but skipped entries is
    // reported as empty too.
    bool fAnyRow = false;
    for (const QFileInfo& clEntry : clEntries) {
        const QString clStrName = clEntry.fileName();
        // Entries whose name starts with the upload marker stay out of the listing, as do hidden
        // ones.
        if (clStrName.startsWith(QLatin1String(s_szUploadInfo)) || clEntry.isHidden())
            continue;
        const bool fFolder = clEntry.isDir();
        const QString clStrIcon = cStrIconText(clRecord, fFolder ? Icon::Folder : Icon::File);
        const QString clStrLink = cStrListingHref(clStrLinkPrefix + clStrName);
        const QString clStrSize = fFolder ? cStrRight("Verzeichnis", 12) : cStrSizeColumn(clEntry.size());
        const QString clStrDate = clEntry.lastModified().toLocalTime().toString("dd.MM.yyyy  HH:mm");
        clStrPage += "<a href=\"" + clStrLink + "\">" + cStrColumns(clStrIcon, clStrName, clStrSize, clStrDate)
                     + "</a>\n";
        fAnyRow = true;
    }
    if (!fAnyRow)
        clStrPage += s_szEmpty;
    // The site root has no folder above it to go to.
    if (!fSiteRoot)
        clStrPage += "<hr><a href=\"..\">" + cStrIconText(clRecord, Icon::Prev) + " Übergeordnetes Verzeichnis</a>\n";
    clStrPage += "<hr>\r\n</pre>\n";
    return CCodePage::baToAnsi(clStrPage);
}
