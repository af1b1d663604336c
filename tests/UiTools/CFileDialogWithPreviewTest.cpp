// The file dialog with preview: which selections show in the pane, the
// plain dialog without an extension list, and the filter texts.
#include "UiTools/CFileDialogWithPreview.h"

#include "UiTestPrinters.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The assertion leaves only this helper; the calling test is marked as failed but runs on.
void vWritePreviewFile(const QString& clStrPath, const QByteArray& baContent)
{
    QFile clFile(clStrPath);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.write(baContent);
}

} // namespace

// Drives the preview through vOnFileNameChange without showing the dialog, so each selection's
// result can be read from the pane at once.
TEST(CFileDialogWithPreview, ShowsListedExtensionsWithoutCaseAndTheBlankPageForEverythingElse)
{
    QTemporaryDir clDir;
    const QDir clFolder(clDir.path());
    QImage clImage(8, 8, QImage::Format_RGB32);
    clImage.fill(Qt::blue);
    ASSERT_TRUE(clImage.save(clFolder.filePath("Bild.JPG"), "JPG"));
    vWritePreviewFile(clFolder.filePath("seite.html"), "<html><body><p>Willkommen</p></body></html>");
    // "htmx" begins with the listed "htm", so it stays blank only if the whole extension is
    // compared. The file without a dot and the folder named like a page cover the other near
    // misses.
    vWritePreviewFile(clFolder.filePath("notiz.htmx"), "kein Treffer");
    vWritePreviewFile(clFolder.filePath("ohne"), "kein Punkt");
    clFolder.mkdir("Ordner.htm");
    // A named pipe blocks its reader until a writer comes; a link to one is no better.
    ASSERT_EQ(mkfifo(QFile::encodeName(clFolder.filePath("rohr.txt")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(clFolder.filePath("rohr.txt"), clFolder.filePath("verweis.txt")));
    ASSERT_TRUE(QFile::link(clFolder.filePath("seite.html"), clFolder.filePath("verweis.htm")));

    CFileDialogWithPreview clDlg("htm html gif jpeg jpg txt", QString(), true);
    CPreviewHtmlView* pclPane = clDlg.pclGetPreview();
    ASSERT_TRUE(pclPane);
    EXPECT_EQ(pclPane->objectName(), QStringLiteral("2001"));
    struct Row {
        const char* pszName;
        bool fShown;
    };
    // The order counts, because the pane carries over from row to row: notiz.htmx follows a page
    // that was shown, so the blank page proves that the pane was cleared. For links the target
    // decides: verweis.txt leads to the pipe and stays blank, verweis.htm leads to a regular file
    // and is shown.
    const Row aRows[] = {
        {"Bild.JPG", true}, {"seite.html", true}, {"notiz.htmx", false},
        {"ohne", false}, {"Ordner.htm", false}, {"fehlt.jpg", false},
        {"rohr.txt", false}, {"verweis.txt", false}, {"verweis.htm", true},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.pszName);
        const QString clStrPath = clFolder.filePath(r.pszName);
        clDlg.vOnFileNameChange(clStrPath);
        EXPECT_EQ(pclPane->cStrGetShown(), r.fShown ? clStrPath : QStringLiteral("about:blank"));
    }
    // The rows above compare only the path; this looks at the text that was really loaded.
    clDlg.vOnFileNameChange(clFolder.filePath("seite.html"));
    EXPECT_TRUE(pclPane->toPlainText().contains(QStringLiteral("Willkommen")));
    // Text files show in Windows-1252 unless they are UTF-8.
    vWritePreviewFile(clFolder.filePath("ansi.txt"), "Gr\xFC\xDF" "e");
    clDlg.vOnFileNameChange(clFolder.filePath("ansi.txt"));
    EXPECT_EQ(pclPane->toPlainText(), QStringLiteral("Grüße"));
    // Here ü is C3 BC and ß is C3 9F, two bytes each, against the single bytes FC and DF above.
    // The literal is split before the e because e is a hexadecimal digit and would otherwise be
    // read as part of the escape.
    vWritePreviewFile(clFolder.filePath("utf8.txt"), "Gr\xC3\xBC\xC3\x9F" "e");
    clDlg.vOnFileNameChange(clFolder.filePath("utf8.txt"));
    EXPECT_EQ(pclPane->toPlainText(), QStringLiteral("Grüße"));
}

TEST(CFileDialogWithPreview, ClicksInTheFolderViewReachThePane)
{
    QTemporaryDir clDir;
    const QDir clFolder(clDir.path());
    vWritePreviewFile(clFolder.filePath("liesmich.txt"), "Grüße aus der Vorschau");
    clFolder.mkdir("Unterordner.txt");
    CFileDialogWithPreview clDlg("txt", QString(), true);
    clDlg.setDirectory(clDir.path());
    clDlg.show();
    // "listView" is the object name inside Qt's own widget dialog; a native system dialog would
    // have no such child.
    auto* pclView = clDlg.findChild<QListView*>("listView");
    ASSERT_TRUE(pclView);
    // Finds the entry by its shown text and clicks it as a user would, so the path from the view's
    // selection to the pane is tested too.
    const auto fnClick = [&](const QString& clStrName) {
        QModelIndex clIndex;
        // The folder's contents reach the model from a background thread, so the row may not exist
        // yet right after the dialog is shown.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QModelIndex clRoot = pclView->rootIndex();
            for (int i = 0; i < pclView->model()->rowCount(clRoot); ++i) {
                if (pclView->model()->index(i, 0, clRoot).data().toString() == clStrName)
                    clIndex = pclView->model()->index(i, 0, clRoot);
            }
            return clIndex.isValid();
        }, 5000));
        // Item views take mouse events on their viewport, and visualRect is in the viewport's
        // coordinates.
        QTest::mouseClick(pclView->viewport(), Qt::LeftButton, Qt::NoModifier, pclView->visualRect(clIndex).center());
    };
    fnClick("liesmich.txt");
    EXPECT_EQ(clDlg.pclGetPreview()->cStrGetShown(), clFolder.filePath("liesmich.txt"));
    EXPECT_TRUE(clDlg.pclGetPreview()->toPlainText().contains(QStringLiteral("Grüße aus der Vorschau")));
    fnClick("Unterordner.txt");
    EXPECT_EQ(clDlg.pclGetPreview()->cStrGetShown(), QStringLiteral("about:blank"));
    // The pane widened the dialog by three quarters.
    EXPECT_GT(clDlg.pclGetPreview()->width(), clDlg.width() / 3);
}

TEST(CFileDialogWithPreview, WithoutExtensionsItIsThePlainDialog)
{
    // With false as the third argument the dialog saves instead of opening, and the empty
    // extension list leaves out the pane.
    CFileDialogWithPreview clDlg(QString(), QString(), false, "qkm", "Archiv.qkm", "Archive|*.qkm;*.qkx|Alle Dateien|*.*||");
    EXPECT_EQ(clDlg.pclGetPreview(), nullptr);
    EXPECT_EQ(clDlg.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(clDlg.nameFilters(), (QStringList{"Archive (*.qkm *.qkx)", "Alle Dateien (*.*)"}));
}

TEST(CFileDialogWithPreview, FilterTextsWithBarsOrZerosGiveTheSameNameFilters)
{
    // Descriptions and patterns alternate, and an empty entry ends the list. Semicolons between
    // patterns become the spaces that Qt's name filters use.
    EXPECT_EQ(clStrAryNameFilters("Bilder|*.gif;*.jpg||"), QStringList{"Bilder (*.gif *.jpg)"});
    EXPECT_EQ(clStrAryNameFilters(QString("Bilder|*.gif;*.jpg||").replace('|', QChar(0))), QStringList{"Bilder (*.gif *.jpg)"});
    EXPECT_TRUE(clStrAryNameFilters(QString()).isEmpty());
    // A description that names its patterns shows them once; one that names others keeps its own.
    EXPECT_EQ(clStrAryNameFilters("Text (*.txt;*.csv)|*.txt;*.csv|Alle Dateien (*.*)|*.*|Alle Objekte (*.qk?)|*.qkp;*.qka||"),
              (QStringList{"Text (*.txt *.csv)", "Alle Dateien (*.*)", "Alle Objekte (*.qk?) (*.qkp *.qka)"}));
}
