/*
 * Fills a sortable list with the modules of this process and the installed files it has not
 * loaded, one row of texts per file. All the work happens in the constructor: it sets up the
 * columns, then vFillList takes the loaded files from CModuleEnumerator and adds those of
 * aclStrInstalledFiles that are not among them. The interface must therefore be valid at
 * construction. The column titles are kept as a member, because the clipboard text is built from
 * them and the selected rows.
 */
#include "Applikationen/Kestrum/Applikation/AboutDlg/CModuleListDlg.h"

#include "Applikationen/Kestrum/Applikation/AboutDlg/CModuleEnumerator.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/CFileVersionInfo.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/ThousandsFormat.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CListCtrlManager.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// Title, alignment and sort kind of one column, kept together so that the three lists given to
// vSetColumns have the same length and order.
struct SColumn {
    const char16_t* pszTitle;
    int iAlignment;
    int iSortKind;
};

// The order has to match the values returned by clStrAryRow, which are placed by position alone.
// Versions, sizes and dates have sort kinds of their own, because as plain text "10" would come
// before "9".
const SColumn s_aclColumns[] = {
    {u"Modulname", CListCtrlManager::LVCFMT_LEFT, CListCtrlManager::ColumnText},
    {u"Geladen", CListCtrlManager::LVCFMT_LEFT, CListCtrlManager::ColumnText},
    {u"Modulversion", CListCtrlManager::LVCFMT_RIGHT, CListCtrlManager::ColumnFileVersion},
    {u"Modulgröße (Byte)", CListCtrlManager::LVCFMT_RIGHT, CListCtrlManager::ColumnNumber},
    {u"Letzte Änderung", CListCtrlManager::LVCFMT_LEFT, CListCtrlManager::ColumnDateTime},
    {u"Modulbeschreibung", CListCtrlManager::LVCFMT_LEFT, CListCtrlManager::ColumnText},
    {u"Produktname", CListCtrlManager::LVCFMT_LEFT, CListCtrlManager::ColumnText},
    {u"Produktversion", CListCtrlManager::LVCFMT_LEFT, CListCtrlManager::ColumnFileVersion},
    {u"Modulpfad", CListCtrlManager::LVCFMT_LEFT, CListCtrlManager::ColumnText},
};

// The row of one file: name, loaded, version, size, date, description,
// product name, product version, folder.
QStringList clStrAryRow(const QString& clStrPath, bool fLoaded)
{
    const QFileInfo clFile(clStrPath);
    CFileVersionInfo clVersion;
    clVersion.fRead(clStrPath);
    // The question marks stay when the file is no longer on disk, as with a library removed while
    // the process still runs it.
    QString clStrSize = QStringLiteral("?");
    QString clStrDate = QStringLiteral("?");
    if (clFile.exists()) {
        fFormatThousands(QString::number(clFile.size()), clStrSize);
        clStrDate = clFile.lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    // "/opt/a/libx.so" has its last slash at 6: the name is "libx.so" and the folder "/opt/a".
    // Without a slash the index is -1, so mid(0) gives the whole text and the folder is empty.
    const qsizetype iDivider = clStrPath.lastIndexOf(QLatin1Char('/'));
    return {clStrPath.mid(iDivider + 1), fLoaded ? QStringLiteral("ja") : QStringLiteral("nein"), clVersion.cStrGetFileVersion(),
            clStrSize, clStrDate, clVersion.cStrGetFileDescription(), clVersion.cStrGetProductName(), clVersion.cStrGetProductVersion(),
            iDivider < 0 ? QString() : clStrPath.left(iDivider)};
}

QStringList aclStrFilesIn(const QString& clStrFolder, bool fWithPrograms)
{
    QStringList aclStrFiles;
    // A folder that does not exist gives an empty list, so it needs no check.
    const QFileInfoList aclEntries = QDir(clStrFolder).entryInfoList(QDir::Files, QDir::Name);
    // suffix() is the part after the last point: "libx.so" is taken, "libx.so.3" is not, unless
    // programs are wanted and it is executable.
    for (const QFileInfo& clEntry : aclEntries)
        if (clEntry.suffix() == QLatin1String("so") || (fWithPrograms && clEntry.isExecutable()))
            aclStrFiles.append(clEntry.absoluteFilePath());
    return aclStrFiles;
}

} // namespace

CModuleListDlg::CModuleListDlg(QWidget* pclParent, CApplikationInterface* pclApplikationInterface)
    : QDialog(pclParent), m_pclApplikationInterface(pclApplikationInterface)
{
    setObjectName(QStringLiteral("159"));
    setWindowTitle(QStringLiteral("BORVANE Telluvo! - Module"));
    setSizeGripEnabled(true);
    m_pclList = new CListCtrlManager(this);
    m_pclList->setObjectName(QStringLiteral("1064"));
    m_pclList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* pclLine = new QFrame(this);
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    m_pclCopy = new QPushButton(QStringLiteral("&Kopieren"), this);
    m_pclCopy->setObjectName(QStringLiteral("1066"));
    m_pclCopy->setEnabled(false);
    // Buttons in a dialog are auto-default by themselves; switched off, Enter stays with "Beenden"
    // even when this one has the focus.
    m_pclCopy->setAutoDefault(false);
    auto* pclClose = new QPushButton(QStringLiteral("Beenden"), this);
    pclClose->setObjectName(QStringLiteral("1"));
    pclClose->setDefault(true);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addWidget(m_pclCopy);
    pclButtons->addStretch();
    pclButtons->addWidget(pclClose);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclList, 1);
    pclLayout->addWidget(pclLine);
    pclLayout->addLayout(pclButtons);
    resize(760, 420);

    connect(pclClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pclCopy, &QPushButton::clicked, this, &CModuleListDlg::vCopy);
    // Keeps the copy button usable only while at least one row is selected.
    connect(m_pclList, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_pclCopy->setEnabled(!m_pclList->selectedItems().isEmpty()); });

    vSubclassWindow(this);
    // Version, size and date are read file by file, which can take a while. Override cursors are
    // stacked, so this one needs its restoreOverrideCursor below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<int> aiAlignments;
    QList<int> aiSortKinds;
    for (const SColumn& clColumn : s_aclColumns) {
        m_clStrAryTitles.append(QString::fromUtf16(clColumn.pszTitle));
        aiAlignments.append(clColumn.iAlignment);
        aiSortKinds.append(clColumn.iSortKind);
    }
    // The columns are set before vFillList adds rows to them.
    m_pclList->vSetColumns(m_clStrAryTitles, aiAlignments, aiSortKinds);
    m_pclList->vSetSortable(true);
    m_pclList->vSetAutoColumnWidth(true);
    vFillList();
    m_pclList->clearSelection();
    QApplication::restoreOverrideCursor();
}

QStringList CModuleListDlg::aclStrInstalledFiles() const
{
    const CKestrumPathHandler& clPaths = *m_pclApplikationInterface->m_pclPathHandler;
    QString clStrManagers;
    clPaths.vGetManagerDirectory(clStrManagers);
    // Programs are taken only from the folder of the module path; the other two folders give ".so"
    // files alone. A file found in more than one of them is sorted out by vFillList.
    return aclStrFilesIn(clPaths.cStrGetSharedDllDirectory(), false) + aclStrFilesIn(clStrManagers, false)
           + aclStrFilesIn(QFileInfo(clPaths.cStrGetModulePath()).path(), true);
}

void CModuleListDlg::vFillList()
{
    // Redrawing and automatic column widths are off while the rows go in, and both are switched on
    // again at the end, also when no modules could be read.
    m_pclList->vSetRedraw(false);
    m_pclList->vSetAutoColumnWidth(false);
    QStringList aclStrLoaded;
    // 0 asks for this process. If its modules cannot be read the list stays empty, as without them
    // no installed file could be marked "nein" with certainty.
    if (CModuleEnumerator().fGetProcessModules(0, aclStrLoaded)) {
        // A file on disk counts as loaded when it is the same file, however
        // its path is spelled; it is shown as the process spells it.
        QSet<QString> clLoaded;
        for (const QString& clStrModule : std::as_const(aclStrLoaded))
            clLoaded.insert(QFileInfo(clStrModule).canonicalFilePath());
        for (const QString& clStrModule : std::as_const(aclStrLoaded))
            m_pclList->vAddListEntry(0, false, clStrAryRow(clStrModule, true));
        for (const QString& clStrFile : aclStrInstalledFiles()) {
            const QString clStrCanonical = QFileInfo(clStrFile).canonicalFilePath();
            if (clLoaded.contains(clStrCanonical))
                continue;
            // Remembered as well, so that a file reached through two folders or a symbolic link
            // gets one row.
            clLoaded.insert(clStrCanonical);
            m_pclList->vAddListEntry(0, false, clStrAryRow(clStrFile, false));
        }
    }
    m_pclList->vSetAutoColumnWidth(true);
    m_pclList->vSetRedraw(true);
}

QString CModuleListDlg::cStrClipboardText() const
{
    QString clStrText;
    for (const QString& clStrTitle : m_clStrAryTitles)
        clStrText += clStrTitle + QLatin1Char('\t');
    clStrText += QStringLiteral("\r\n");
    // Goes through the rows by position and not through selectedItems, so the text follows the
    // order shown, whatever order the rows were selected in.
    for (int iRow = 0; iRow < m_pclList->topLevelItemCount(); ++iRow) {
        const QTreeWidgetItem* pclRow = m_pclList->topLevelItem(iRow);
        if (!pclRow->isSelected())
            continue;
        for (int iColumn = 0; iColumn < m_clStrAryTitles.size(); ++iColumn)
            clStrText += pclRow->text(iColumn) + QLatin1Char('\t');
        clStrText += QStringLiteral("\r\n");
    }
    return clStrText;
}

void CModuleListDlg::vCopy()
{
    // Replaces what the clipboard held. The button is enabled only with a selection, so there is a
    // row below the titles.
    QApplication::clipboard()->setText(cStrClipboardText());
}
