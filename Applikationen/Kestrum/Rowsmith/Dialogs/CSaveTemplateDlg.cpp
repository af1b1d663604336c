// The template save dialog with its check box in place of the file types.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CSaveTemplateDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "UiTools/CFileDialogWithPreview.h"
#include "UiTools/FileDialogFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>

// Asks for the file of a table template and whether the rows go into it. The constructor sets up
// Qt's own file dialog, proposes the table name as file name and puts a check box, ticked at
// first, where the file types were. After acceptance cStrChosenPath gives the path, and
// m_fWithData holds the state of the box.
CSaveTemplateDlg::CSaveTemplateDlg(const QString& clStrTable, QWidget* pclParent) : QFileDialog(pclParent)
{
    setObjectName(QStringLiteral("SaveTemplateDlg"));
    // The file type row is replaced, so the dialog must be ours, not the desktop's.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    vSetFileDialogLabels(*this, false);
    setDefaultSuffix(QStringLiteral("qtv"));
    setNameFilters(clStrAryNameFilters(QStringLiteral("Telluvo! Tabellenvorlagen|*.qtv|Alle Dateien|*.*||")));
    // Where the folder is missing the dialog starts in the user's folder.
    vStartInUsersFolder(*this);
    const QString clStrFolder = QDir(CDBRecordServices::pcGetKPH()->cStrGetDatabaseDirectory()).filePath(QStringLiteral("DBVorlagen"));
    if (QFileInfo(clStrFolder).isDir())
        setDirectory(clStrFolder);
    selectFile(clStrTable);

    auto* pclTypeLabel = findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    auto* pclTypeList = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* pclGrid = qobject_cast<QGridLayout*>(layout());
    m_pclWithData = new QCheckBox(QStringLiteral("Speichern inklusive Daten"), this);
    m_pclWithData->setObjectName(QStringLiteral("24000"));
    m_pclWithData->setChecked(true);
    // The label and the list are found by the names Qt gives them inside its dialog, so either may
    // be null. The box then gets a new row below the grid instead.
    if (pclTypeLabel && pclTypeList && pclGrid) {
        int iRow = 0, iColumn = 0, iRowSpan = 0, iColumnSpan = 0;
        pclGrid->getItemPosition(pclGrid->indexOf(pclTypeLabel), &iRow, &iColumn, &iRowSpan, &iColumnSpan);
        pclTypeLabel->hide();
        pclTypeList->hide();
        pclGrid->addWidget(m_pclWithData, iRow, iColumn, 1, 2);
    } else if (pclGrid) {
        pclGrid->addWidget(m_pclWithData, pclGrid->rowCount(), 0, 1, pclGrid->columnCount());
    }
}

// Gives an empty string when nothing is selected.
QString CSaveTemplateDlg::cStrChosenPath() const
{
    const QStringList clStrAryFiles = selectedFiles();
    return clStrAryFiles.isEmpty() ? QString() : clStrAryFiles.first();
}

// The box is read before the base class runs, as that may close the dialog. If it stays open, the
// next attempt reads the box again.
void CSaveTemplateDlg::accept()
{
    m_fWithData = m_pclWithData->isChecked();
    QFileDialog::accept();
}
