/*
 * Builds a Qt file dialog with German labels and, when preview extensions are given, adds a pane
 * to the right of its grid layout. A change of the current entry reaches vOnFileNameChange, which
 * passes the path to the pane's vShowFile if the extension is listed, or the blank page to
 * vShowPage if not. Without a pane the member pointer stays null, and the methods that use it test
 * for that first.
 */
#include "UiTools/CFileDialogWithPreview.h"

#include "UiTools/FileDialogFolder.h"

#include "Platform/System/CCodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QStringDecoder>
#include <QUrl>

namespace {

// Enough of a text file to see what it is.
constexpr qint64 s_iPreviewTextLimit = 256 * 1024;

} // namespace

void vSetFileDialogLabels(QFileDialog& clDialog, bool fOpenFileDialog)
{
    clDialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    clDialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
    clDialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    clDialog.setLabelText(QFileDialog::Accept, fOpenFileDialog ? QStringLiteral("Ö&ffnen") : QStringLiteral("&Speichern"));
    clDialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
}

// Reads the parts in pairs of name and patterns and stops at the first empty name.
// "Texte|*.txt;*.log||" splits into "Texte", "*.txt;*.log" and two empty parts, which gives the
// single filter "Texte (*.txt *.log)".
QStringList clStrAryNameFilters(const QString& clStrFilter)
{
    QString clStr = clStrFilter;
    clStr.replace(QChar(0), QLatin1Char('|'));
    const QStringList clStrAryParts = clStr.split(QLatin1Char('|'));
    QStringList clStrAryFilters;
    for (qsizetype i = 0; i + 1 < clStrAryParts.size(); i += 2) {
        if (clStrAryParts[i].isEmpty())
            break;
        QString clStrPatterns = clStrAryParts[i + 1];
        clStrPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that names its patterns already ("Bilder (*.gif;*.jpg)")
        // shows them once; the dialog reads the patterns from the last brackets.
        QString clStrName = clStrAryParts[i];
        // The comparison uses the patterns with their semicolons, as the description writes them.
        // For "Bilder (*.gif;*.jpg)" the name shrinks to "Bilder" and the filter becomes "Bilder
        // (*.gif *.jpg)".
        const QString clStrNamed = QStringLiteral("(%1)").arg(clStrAryParts[i + 1]);
        if (clStrName.endsWith(clStrNamed))
            clStrName = clStrName.left(clStrName.size() - clStrNamed.size()).trimmed();
        clStrAryFilters << QStringLiteral("%1 (%2)").arg(clStrName, clStrPatterns);
    }
    return clStrAryFilters;
}

CPreviewHtmlView::CPreviewHtmlView(QWidget* pclParent)
    : QTextBrowser(pclParent)
{
    setObjectName(QStringLiteral("2001"));
    // A click on a link must not lead the pane away from the selected file.
    setOpenLinks(false);
    setFrameShape(QFrame::Box);
    vShowPage(QStringLiteral("about:blank"));
}

void CPreviewHtmlView::vShowFile(const QString& clStrPath)
{
    m_clStrShown = clStrPath;
    const QFileInfo clInfo(clStrPath);
    const QString clStrSuffix = clInfo.suffix().toLower();
    // Whether Qt can read the file as an image decides here, not the extension list, so this test
    // runs before the suffix is looked at.
    if (QImageReader(clStrPath).canRead()) {
        const QUrl clUrl = QUrl::fromLocalFile(clInfo.absoluteFilePath());
        // Escaping keeps characters such as & in a file name from being read as markup inside the
        // attribute.
        setHtml(QStringLiteral("<img src=\"%1\">").arg(clUrl.toString().toHtmlEscaped()));
        return;
    }
    if (clStrSuffix == QLatin1String("htm") || clStrSuffix == QLatin1String("html")) {
        setSource(QUrl::fromLocalFile(clInfo.absoluteFilePath()), QTextDocument::HtmlResource);
        return;
    }
    QFile clFile(clStrPath);
    // A file that cannot be opened yields an empty array and so an empty pane, not an error.
    const QByteArray baText = clFile.open(QIODevice::ReadOnly) ? clFile.read(s_iPreviewTextLimit) : QByteArray();
    // Text files are Windows-1252 unless they are valid UTF-8.
    QStringDecoder clUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString clStrUtf8 = clUtf8.decode(baText);
    setPlainText(clUtf8.hasError() ? CCodePage::clStrFromAnsi(baText) : clStrUtf8);
}

void CPreviewHtmlView::vShowPage(const QString& clStrAddress)
{
    m_clStrShown = clStrAddress;
    const QUrl clUrl(clStrAddress);
    // A bare path such as "/tmp/a.htm" has no file scheme, so it is not a local file to QUrl and
    // empties the pane; a page must be given as a file URL.
    if (clStrAddress.isEmpty() || clStrAddress == QLatin1String("about:blank") || !clUrl.isLocalFile()) {
        clear();
        return;
    }
    setSource(clUrl);
}

CFileDialogWithPreview::CFileDialogWithPreview(const QString& clStrExtensions, const QString& clStrBlankPage,
                                               bool fOpenFileDialog, const QString& clStrDefaultExtension,
                                               const QString& clStrFileName, const QString& clStrFilter,
                                               QWidget* pclParent)
    : QFileDialog(pclParent),
      m_clStrBlankPage(clStrBlankPage.isEmpty() ? QStringLiteral("about:blank") : clStrBlankPage)
{
    setObjectName(QStringLiteral("FileDialogWithPreview"));
    // The pane lives inside the dialog, which the platform's own dialog would not allow.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(fOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(fOpenFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    vSetFileDialogLabels(*this, fOpenFileDialog);
    vStartInUsersFolder(*this);
    if (!clStrDefaultExtension.isEmpty())
        setDefaultSuffix(clStrDefaultExtension);
    if (!clStrFilter.isEmpty())
        setNameFilters(clStrAryNameFilters(clStrFilter));
    // Runs after vStartInUsersFolder, because a name with an absolute path also moves the dialog
    // into that file's folder.
    if (!clStrFileName.isEmpty())
        selectFile(clStrFileName);
    if (clStrExtensions.trimmed().isEmpty())
        return;
    // Blanks at both ends let an extension be looked up as a whole word: " HTM HTML " contains "
    // HTM " but not " HT ".
    m_clStrPreviewExtensions = QLatin1Char(' ') + clStrExtensions.toUpper() + QLatin1Char(' ');
    // Qt's own widget dialog, chosen above, is laid out as a grid. Should the layout be of another
    // kind, the dialog goes on without a preview.
    auto* pclGrid = qobject_cast<QGridLayout*>(layout());
    if (!pclGrid)
        return;
    m_pclBrowserControl = new CPreviewHtmlView(this);
    // From the folder box's row to the bottom, right of everything else.
    pclGrid->addWidget(m_pclBrowserControl, 0, pclGrid->columnCount(), pclGrid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &CFileDialogWithPreview::vOnFileNameChange);
}

void CFileDialogWithPreview::showEvent(QShowEvent* pclEvent)
{
    QFileDialog::showEvent(pclEvent);
    // Widening happens on the first show alone; without the flag the dialog would grow by the same
    // factor each time it is shown again.
    if (!m_pclBrowserControl || m_fWidened)
        return;
    m_fWidened = true;
    // Three quarters wider; the pane takes the right three sevenths less a margin.
    const int iWidth = width() * 7 / 4;
    // A dialog 560 wide grows to 980, and the pane gets at least 980 * 3 / 7 - 20 = 400.
    m_pclBrowserControl->setMinimumWidth(iWidth * 3 / 7 - 20);
    resize(iWidth, height());
}

void CFileDialogWithPreview::vOnFileNameChange(const QString& clStrPath)
{
    if (!m_pclBrowserControl)
        return;
    const QFileInfo clInfo(clStrPath);
    const qsizetype iPoint = clStrPath.lastIndexOf(QLatin1Char('.'));
    // The dot is sought in the whole path. For "/data.d/readme" this gives "D/README", which
    // matches no ordinary list entry, so the blank page appears.
    const QString clStrExtension = iPoint < 0 ? QString() : clStrPath.mid(iPoint + 1).toUpper();
    // Only a regular file (or a link to one) is read: a named pipe or a device
    // would block the window on its first read.
    const bool fPreviewed = clInfo.isFile() && !clStrExtension.isEmpty()
                            && !clStrExtension.contains(QLatin1Char(' '))
                            && m_clStrPreviewExtensions.contains(QLatin1Char(' ') + clStrExtension + QLatin1Char(' '));
    // Extensions with a blank were refused above, since "HTM HTML" would otherwise match across
    // two neighbouring list entries.
    if (fPreviewed)
        m_pclBrowserControl->vShowFile(clStrPath);
    else
        m_pclBrowserControl->vShowPage(m_clStrBlankPage);
}
