// The window answer of the file choice: the file dialog, for opening an
// existing file or for saving under a name (asking before it replaces one).
#include "UiTools/CWindowInteraction.h"

#include "UiTools/CFileDialogWithPreview.h"

bool CWindowInteraction::fChooseFile(CFileChoice& clChoice, QObject* pclParent)
{
    return iRunOnGuiThread([&] {
        QString clStrExtension = clChoice.clStrDefaultExtension;
        if (clStrExtension.startsWith(u'.'))
            clStrExtension.remove(0, 1);
        CFileDialogWithPreview clDialog(QString(), QString(), !clChoice.fSave, clStrExtension, clChoice.clStrFileName, clChoice.clStrFilter,
                                        pclGetDialogParent(pclParent));
        clDialog.setObjectName(QStringLiteral("FileChoiceDlg"));
        clDialog.setWindowTitle(clChoice.clStrTitle);
        // The folder first: the proposed name is then shown in it.
        if (!clChoice.clStrFolder.isEmpty())
            clDialog.setDirectory(clChoice.clStrFolder);
        if (!clChoice.clStrFileName.isEmpty())
            clDialog.selectFile(clChoice.clStrFileName);
        if (clDialog.exec() != QDialog::Accepted || clDialog.selectedFiles().isEmpty())
            return 0;
        clChoice.clStrChosen = clDialog.selectedFiles().first();
        return 1;
    }) != 0;
}
