/*
 * Lets the user pick a folder in Qt's widget dialog and writes it through a pointer to the
 * caller's string. That string must outlive the dialog, because accept stores into it while
 * DoModal runs.
 */
#include "UiTools/CFolderDialog.h"

#include "UiTools/FileDialogFolder.h"

#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QLineEdit>

CFolderDialog::CFolderDialog(QString* pclStrResult, const QString& clStrTitle, QWidget* pclParent)
    : QFileDialog(pclParent), m_pclStrResult(pclStrResult)
{
    setObjectName(QStringLiteral("FolderDialog"));
    setWindowTitle(clStrTitle);
    // Our own dialog, so that its file name and type fields can be hidden.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
    setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    vStartInUsersFolder(*this);
    // The fields are found by the object names Qt gives them; a name that is not found is skipped
    // and its field stays visible.
    for (const char* pszName : {"fileNameEdit", "fileNameLabel", "fileTypeCombo", "fileTypeLabel"})
        if (QWidget* pclField = findChild<QWidget*>(QString::fromLatin1(pszName)))
            pclField->hide();
}

void CFolderDialog::vSetInitialFolder(const QString& clStrFolder)
{
    // No folder named: the dialog stays in the user's folder.
    if (!clStrFolder.trimmed().isEmpty())
        setDirectory(clStrFolder);
}

int CFolderDialog::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// The base class's accept is not called, so the selection and the hidden name field play no part.
void CFolderDialog::accept()
{
    *m_pclStrResult = QDir::toNativeSeparators(directory().absolutePath());
    done(QDialog::Accepted);
}

void vChooseFolderInto(QLineEdit& clEdit, const QString& clStrTitle, QWidget* pclParent)
{
    // The local string keeps the edit untouched on cancel.
    QString clStrChosen;
    CFolderDialog clDialog(&clStrChosen, clStrTitle, pclParent);
    clDialog.vSetInitialFolder(clEdit.text().trimmed());
    if (clDialog.DoModal() == IDOK)
        clEdit.setText(clStrChosen);
}
