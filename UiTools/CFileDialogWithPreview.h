// The file dialog with a preview pane: beside the folder view it shows the
// selected file when its extension is in the given list (pictures and pages
// when a resource file is chosen), else the blank page. With an empty list it
// is the plain file dialog.
#pragma once

#include <QFileDialog>
#include <QTextBrowser>

// The preview pane: pictures as pictures, pages as pages, anything else as
// plain text. It shows local files only and runs nothing.
class CPreviewHtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit CPreviewHtmlView(QWidget* pclParent = nullptr);
    void vShowFile(const QString& clStrPath);
    // "about:blank" (or empty) empties the pane; another address is shown when it is a local file.
    void vShowPage(const QString& clStrAddress);
    // The path or address shown last.
    const QString& cStrGetShown() const { return m_clStrShown; }

private:
    QString m_clStrShown;
};

class CFileDialogWithPreview : public QFileDialog {
    Q_OBJECT
public:
    // clStrExtensions lists the previewed extensions separated by blanks
    // ("htm html gif jpeg jpg txt"); clStrBlankPage is shown for every other
    // selection ("about:blank" when empty). The filter is "Name|*.a;*.b|…||"
    // (a zero character may stand for the bar), the default extension is
    // given without its dot.
    CFileDialogWithPreview(const QString& clStrExtensions, const QString& clStrBlankPage, bool fOpenFileDialog,
                           const QString& clStrDefaultExtension = QString(), const QString& clStrFileName = QString(),
                           const QString& clStrFilter = QString(), QWidget* pclParent = nullptr);

    // Null without a preview.
    CPreviewHtmlView* pclGetPreview() const { return m_pclBrowserControl; }
    // The selection changed to the path.
    void vOnFileNameChange(const QString& clStrPath);

protected:
    void showEvent(QShowEvent* pclEvent) override;

private:
    QString m_clStrPreviewExtensions;
    QString m_clStrBlankPage;
    CPreviewHtmlView* m_pclBrowserControl = nullptr;
    bool m_fWidened = false;
};

// The name filters of the file dialog for a filter "Name|*.a;*.b|…||".
QStringList clStrAryNameFilters(const QString& clStrFilter);
// The labels of a file dialog of our own, for opening or for saving.
void vSetFileDialogLabels(QFileDialog& clDialog, bool fOpenFileDialog);
