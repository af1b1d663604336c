#include "UiTools/FileDialogFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString& clStrLastFolder()
{
    static QString s_clStrLast;
    return s_clStrLast;
}

} // namespace

QString cStrFileDialogStartFolder()
{
    const QString& clStrLast = clStrLastFolder();
    return !clStrLast.isEmpty() && QFileInfo(clStrLast).isDir() ? clStrLast : QDir::homePath();
}

void vStartInUsersFolder(QFileDialog& clDialog)
{
    clDialog.setDirectory(cStrFileDialogStartFolder());
    QObject::connect(&clDialog, &QDialog::accepted, &clDialog, [&clDialog] {
        // A file named by a whole path lies in its own folder, not in the one shown.
        const QStringList clStrAryChosen = clDialog.selectedFiles();
        clStrLastFolder() = clDialog.fileMode() != QFileDialog::Directory && !clStrAryChosen.isEmpty()
                                ? QFileInfo(clStrAryChosen.first()).absolutePath()
                                : clDialog.directory().absolutePath();
    });
}
