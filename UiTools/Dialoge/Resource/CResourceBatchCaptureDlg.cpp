/*
 * Turns a list of chosen files into resource records. vAddFiles gives each path a row id, a free
 * name and a free file name; the list shows the texts, while m_mapItems keeps path and title under
 * the same id. A change of the prefix starts a timer whose vRename recomputes the listed names.
 * vCapture first runs a pending rename, then copies and stores the selected rows one by one,
 * taking each finished row off the list. The known names and files are read once in the
 * constructor and extended by vCapture, so later rows avoid both.
 */
#include "UiTools/Dialoge/Resource/CResourceBatchCaptureDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CFileDialogWithPreview.h"
#include "UiTools/CListCtrlManager.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/DialogHelp.h"
#include "UiTools/Dialoge/Resource/ResourceFileFilter.h"

#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Limit for both the resource name and the file name; the two unique-name functions cut their text
// to make room for a number within it.
constexpr int s_iBatchCaptureMaxLength = 50;
constexpr int s_iBatchCaptureTopicId = 157;

// Zero yields no digits because the first candidate carries no number; 7 yields 1 and 12 yields 2.
int iBatchCaptureDigits(int n)
{
    return n > 0 ? int(QString::number(n).size()) : 0;
}

} // namespace

// A type outside the open range between RST_First and RST_Last becomes RST_Other, so the type box
// can find an entry for it. A group id of 0 means no proposal; vFillGroups then picks one.
CResourceBatchCaptureDlg::CResourceBatchCaptureDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                                   const QString& clStrResourceFolder, long lGroupId, long lType, QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface),
      m_clStrResourceFolder(clStrResourceFolder), m_lResourceGroupId(lGroupId),
      m_lResourceType(lType > RST_First && lType < RST_Last ? lType : RST_Other)
{
    setObjectName(QStringLiteral("ResourceBatchCaptureDlg"));
    setWindowTitle(QStringLiteral("Sammelerfassung von Ressourcen"));
    setSizeGripEnabled(true);
    auto* pclPrefixLabel = new QLabel(QStringLiteral("&Präfix:"), this);
    m_pclPrefix = new CKestrumNameEdit(this);
    m_pclPrefix->setObjectName(QStringLiteral("1062"));
    m_pclPrefix->setMaxLength(16);
    pclPrefixLabel->setBuddy(m_pclPrefix);
    auto* pclTypeLabel = new QLabel(QStringLiteral("&Typ:"), this);
    m_pclType = new QComboBox(this);
    m_pclType->setObjectName(QStringLiteral("1000"));
    pclTypeLabel->setBuddy(m_pclType);
    auto* pclGroupLabel = new QLabel(QStringLiteral("Gehört zur &Gruppe:"), this);
    m_pclGroup = new QComboBox(this);
    m_pclGroup->setObjectName(QStringLiteral("1064"));
    m_pclGroup->setEditable(true);
    // Typed text must not become an item, since it would have no group id as data.
    // lGroupIdForCapture resolves the text instead.
    m_pclGroup->setInsertPolicy(QComboBox::NoInsert);
    pclGroupLabel->setBuddy(m_pclGroup);
    auto* pclNewGroup = new QPushButton(QStringLiteral("&Neu"), this);
    pclNewGroup->setObjectName(QStringLiteral("1013"));
    pclNewGroup->setAutoDefault(false);
    m_pclListCaption = new QLabel(QStringLiteral("&Zu erfassende Ressourcen (0 von 0)"), this);
    m_pclListCaption->setObjectName(QStringLiteral("1298"));
    m_pclList = new CListCtrlManager(this);
    m_pclList->setObjectName(QStringLiteral("1009"));
    m_pclList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pclList->vSetColumns({QStringLiteral("Ressource"), QStringLiteral("Datei")});
    m_pclList->vSetAutoColumnWidth(true);
    m_pclList->vSetSortable(true);
    m_pclList->vSetAutoSelectFirst(false);
    m_pclListCaption->setBuddy(m_pclList);
    auto* pclAdd = new QPushButton(QStringLiteral("&Dateien hinzufügen..."), this);
    pclAdd->setObjectName(QStringLiteral("1065"));
    pclAdd->setAutoDefault(false);
    m_pclRemove = new QPushButton(QStringLiteral("Aus Liste ent&fernen"), this);
    m_pclRemove->setObjectName(QStringLiteral("3"));
    m_pclRemove->setAutoDefault(false);
    m_pclCapture = new QPushButton(QStringLiteral("&Erfassen"), this);
    m_pclCapture->setObjectName(QStringLiteral("1"));
    m_pclCapture->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);

    auto* pclGrid = new QGridLayout;
    pclGrid->addWidget(pclPrefixLabel, 0, 0);
    pclGrid->addWidget(m_pclPrefix, 0, 1, 1, 2);
    pclGrid->addWidget(pclTypeLabel, 1, 0);
    pclGrid->addWidget(m_pclType, 1, 1, 1, 2);
    pclGrid->addWidget(pclGroupLabel, 2, 0);
    pclGrid->addWidget(m_pclGroup, 2, 1);
    pclGrid->addWidget(pclNewGroup, 2, 2);
    pclGrid->setColumnStretch(1, 1);
    auto* pclListButtons = new QHBoxLayout;
    pclListButtons->addWidget(pclAdd);
    pclListButtons->addWidget(m_pclRemove);
    pclListButtons->addStretch();
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(m_pclCapture);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclGrid);
    pclLayout->addWidget(m_pclListCaption);
    pclLayout->addWidget(m_pclList, 1);
    pclLayout->addLayout(pclListButtons);
    pclLayout->addLayout(pclButtons);
    resize(520, 460);
    vAddDialogHelp(this, s_iBatchCaptureTopicId);

    m_pclTimer = new QTimer(this);
    m_pclTimer->setSingleShot(true);
    m_pclTimer->setInterval(750);
    connect(m_pclTimer, &QTimer::timeout, this, &CResourceBatchCaptureDlg::vRename);
    // Every change restarts the 750 ms, so the rows are renamed once typing pauses and not after
    // each letter.
    connect(m_pclPrefix, &QLineEdit::textChanged, m_pclTimer, qOverload<>(&QTimer::start));
    connect(m_pclType, &QComboBox::currentIndexChanged, this,
            [this](int iIndex) { m_lResourceType = m_pclType->itemData(iIndex).toInt(); });
    connect(m_pclGroup, &QComboBox::editTextChanged, this, &CResourceBatchCaptureDlg::vUpdateButtons);
    connect(pclNewGroup, &QPushButton::clicked, this, &CResourceBatchCaptureDlg::vNewGroup);
    connect(m_pclList, &QTreeWidget::itemSelectionChanged, this, &CResourceBatchCaptureDlg::vUpdateButtons);
    connect(pclAdd, &QPushButton::clicked, this, &CResourceBatchCaptureDlg::vChooseFiles);
    connect(m_pclRemove, &QPushButton::clicked, this, &CResourceBatchCaptureDlg::vRemoveSelected);
    connect(m_pclCapture, &QPushButton::clicked, this, &CResourceBatchCaptureDlg::vCapture);
    connect(pclCancel, &QPushButton::clicked, this, &CResourceBatchCaptureDlg::reject);

    // Names and files already used by the project are loaded before any row can be added. A
    // failure here leaves the constructor as a CKestrumException that wraps the cause.
    try {
        CDaoRecordset clRows(m_pclDatabase);
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT Name, Source FROM RESOURCE"), dbReadOnly);
        for (; !clRows.IsEOF(); clRows.MoveNext()) {
            m_clStrAryKnownNames << clRows.GetFieldValue(0).cStrGetText();
            m_clStrAryKnownFiles << clRows.GetFieldValue(1).cStrGetText();
        }
        clRows.Close();
        // Filled without the change signal, which would take the first item as the chosen type.
        const QSignalBlocker clBlockType(m_pclType);
        // The type is stored as int item data, the form in which findData below and the change
        // handler above read it.
        for (long lShownType = RST_First + 1; lShownType < RST_Last; ++lShownType)
            m_pclType->addItem(CDBResource::cStrTypeName(lShownType), int(lShownType));
        // Sorting by name separates the position in the box from the type number, so the type must
        // come from the item data and never from the index.
        m_pclType->model()->sort(0);
        m_pclType->setCurrentIndex(m_pclType->findData(int(m_lResourceType)));
        vFillGroups();
    } catch (const CException& e) {
        throw CKestrumException(QStringLiteral("Fehler beim Initialisieren des Sammelerfassungsdialogs"), e);
    }
    // With no rows listed yet, this starts the dialog with "Erfassen" disabled and the caption
    // showing 0 of 0.
    vUpdateButtons();
    pclAdd->setFocus();
    vSubclassWindow(this);
}

CResourceBatchCaptureDlg::~CResourceBatchCaptureDlg() = default;

int CResourceBatchCaptureDlg::DoModal()
{
    return exec();
}

void CResourceBatchCaptureDlg::reject()
{
    // A rename still waiting must not fire after the dialog has ended. Resources captured earlier
    // stay stored, and alGetNewIds still returns them.
    m_pclTimer->stop();
    done(IDCANCEL);
}

// Splits at the last dot, so "a.b.html" has the stem "a.b" and the extension "html". The number
// goes directly behind the stem, and the extension is kept whole.
QString CResourceBatchCaptureDlg::cStrUniqueFileName(const QString& clStrFileName, const QStringList& clStrAryTaken)
{
    const qsizetype iDot = clStrFileName.lastIndexOf(u'.');
    QString clStrStem = iDot < 0 ? clStrFileName : clStrFileName.left(iDot);
    const QString clStrExtension = iDot < 0 ? QString() : clStrFileName.mid(iDot + 1);
    if (iDot >= 0)
        CKestrumNameAlphabet::vMap2InternetFilename(clStrStem);
    // Tries the plain name first, then 1, 2 and so on. With "bild.png" taken, the stem "bild"
    // gives "bild1.png". For a three-letter extension the stem may have 46 characters without a
    // number and 45 with one digit: 45 + 1 + 1 + 3 = 50.
    for (int n = 0;; ++n) {
        const qsizetype iStem = qMax<qsizetype>(0, s_iBatchCaptureMaxLength - 1 - clStrExtension.size() - iBatchCaptureDigits(n));
        const QString clStrCandidate = clStrStem.left(iStem) + (n > 0 ? QString::number(n) : QString()) + u'.' + clStrExtension;
        if (!clStrAryTaken.contains(clStrCandidate, Qt::CaseInsensitive))
            return clStrCandidate;
    }
}

// Works like cStrUniqueFileName but sets a space before the number: with "Logo" taken the result
// is "Logo 1". For n = 12 the text is cut to 47 characters, and 47 + 1 + 2 makes 50.
QString CResourceBatchCaptureDlg::cStrUniqueName(const QString& clStrText, const QStringList& clStrAryTaken)
{
    for (int n = 0;; ++n) {
        const QString clStrCandidate =
            n == 0 ? clStrText.left(s_iBatchCaptureMaxLength)
                   : clStrText.left(s_iBatchCaptureMaxLength - 1 - iBatchCaptureDigits(n)) + u' ' + QString::number(n);
        if (!clStrAryTaken.contains(clStrCandidate, Qt::CaseInsensitive))
            return clStrCandidate;
    }
}

// Rebuilds the box from the database and selects m_lResourceGroupId, so a caller that wants
// another group selected sets that member first or changes the index afterwards.
void CResourceBatchCaptureDlg::vFillGroups()
{
    CDBResourceGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    clGroups.vOpen();
    // The automatic group is not offered for selection. Its id is asked for only when the
    // recordset has a row; otherwise 0 stands in and the loop does not run.
    const long lAutomatic = clGroups.IsEOF() ? 0 : clGroups.lGetAutomaticResourceGroupId();
    m_pclGroup->clear();
    for (; !clGroups.IsEOF(); clGroups.MoveNext()) {
        if (clGroups.GetID() == lAutomatic)
            continue;
        // Without a proposed group the first one read is taken. This happens before the box is
        // sorted, so it need not be the topmost entry.
        if (m_lResourceGroupId == 0)
            m_lResourceGroupId = clGroups.GetID();
        m_pclGroup->addItem(clGroups.GetName(), qlonglong(clGroups.GetID()));
    }
    clGroups.Close();
    m_pclGroup->model()->sort(0);
    // An id that is not in the box gives index -1, which leaves no group selected.
    m_pclGroup->setCurrentIndex(m_pclGroup->findData(qlonglong(m_lResourceGroupId)));
}

void CResourceBatchCaptureDlg::vNewGroup()
{
    CDBResourceGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    const long lId = clGroups.lNew(static_cast<QObject*>(this));
    // An id below 1 means that no group was made; the box and the current selection then stay as
    // they are.
    if (lId >= 1) {
        m_lResourceGroupId = lId;
        vFillGroups();
    }
}

void CResourceBatchCaptureDlg::vChooseFiles()
{
    CFileDialogWithPreview clDialog(QStringLiteral("htm html gif jpeg jpg png txt"), QStringLiteral("about:blank"), true, QString(),
                                    QString(), cStrResourceFileFilter(), this);
    clDialog.setObjectName(QStringLiteral("ResourceFilesDialog"));
    clDialog.setFileMode(QFileDialog::ExistingFiles);
    // The current type only preselects a filter. The type stored with a resource is the one set in
    // the box when "Erfassen" runs, the same for all rows of that run.
    clDialog.selectNameFilter(cStrResourceNameFilter(m_lResourceType));
    if (clDialog.exec() == QDialog::Accepted)
        vAddFiles(clDialog.selectedFiles());
}

void CResourceBatchCaptureDlg::vAddFiles(const QStringList& clStrAryPaths)
{
    QStringList clStrAryTakenNames;
    QStringList clStrAryTakenFiles;
    // Names and files of the listed rows count as taken too, although nothing of them is stored
    // yet.
    m_pclList->vGetAllEntries(nullptr, {&clStrAryTakenNames, &clStrAryTakenFiles});
    clStrAryTakenNames += m_clStrAryKnownNames;
    clStrAryTakenFiles += m_clStrAryKnownFiles;
    QList<qint64> alIds;
    QStringList clStrAryNames;
    QStringList clStrAryFiles;
    for (const QString& clStrPath : clStrAryPaths) {
        const QString clStrTitle = CPathTools::cStrGetFileTitle(clStrPath);
        const QString clStrFile = cStrUniqueFileName(CPathTools::cStrGetFileName(clStrPath), clStrAryTakenFiles);
        const QString clStrName = cStrUniqueName(m_pclPrefix->text() + clStrTitle, clStrAryTakenNames);
        // Each result joins the taken lists at once, so files of the same name from different
        // folders do not collide within one call: the second one gets a number.
        clStrAryTakenNames << clStrName;
        clStrAryTakenFiles << clStrFile;
        // The title is kept apart from the shown name so that vRename can start from it again;
        // otherwise old prefixes and numbers would pile up. Ids only count upwards, so a removed
        // row's id is not used again.
        m_mapItems.insert(m_lNextItem, SCaptureItem{clStrPath, clStrTitle});
        alIds << m_lNextItem++;
        clStrAryNames << clStrName;
        clStrAryFiles << clStrFile;
    }
    // The selection is remembered as ids, because row numbers can change when entries are added to
    // a sortable list. The ids are turned into rows only after the new entries are in; old
    // selection and new rows then end up selected together.
    QList<qint64> alSelected;
    m_pclList->vGetSelectedIds(alSelected);
    m_pclList->vSetRedraw(false);
    m_pclList->vAddListEntries(&alIds, false, {clStrAryNames, clStrAryFiles});
    QList<int> aiRows;
    for (const qint64 lId : alSelected + alIds)
        aiRows << m_pclList->iFindItemById(lId);
    m_pclList->vSelectItems(aiRows);
    m_pclList->vSetRedraw(true);
    vUpdateButtons();
}

void CResourceBatchCaptureDlg::vRemoveSelected()
{
    QList<qint64> alRemoved;
    m_pclList->vRemoveSelectedIds(&alRemoved);
    // The map has to lose the same ids as the list, or it would keep paths for rows that are gone.
    for (const qint64 lId : alRemoved)
        m_mapItems.remove(lId);
    m_pclList->selectAll();
    vUpdateButtons();
}

void CResourceBatchCaptureDlg::vRunPendingRename()
{
    // An active timer means that the prefix changed after the last rename; without one the shown
    // names are already current.
    if (m_pclTimer->isActive())
        vRename();
}

// Names are given out again in the order of the rows. With the prefix "Web", two rows titled
// "Logo" become "WebLogo" and "WebLogo 1". The file names in the second column do not depend on
// the prefix and stay.
void CResourceBatchCaptureDlg::vRename()
{
    m_pclTimer->stop();
    // Starts from the stored names alone. The rows' present names are about to be replaced, and
    // counting them as taken would make a row collide with itself.
    QStringList clStrAryTaken = m_clStrAryKnownNames;
    for (int iRow = 0; iRow < m_pclList->topLevelItemCount(); ++iRow) {
        const QString clStrName =
            cStrUniqueName(m_pclPrefix->text() + m_mapItems.value(m_pclList->lGetItemId(iRow)).clStrTitle, clStrAryTaken);
        clStrAryTaken << clStrName;
        m_pclList->fSetItemText(iRow, clStrName, 0);
    }
}

void CResourceBatchCaptureDlg::vUpdateButtons()
{
    int iSelected = 0;
    for (int iRow = 0; iRow < m_pclList->topLevelItemCount(); ++iRow)
        iSelected += m_pclList->topLevelItem(iRow)->isSelected() ? 1 : 0;
    m_pclListCaption->setText(QStringLiteral("&Zu erfassende Ressourcen (%1 von %2)")
                                  .arg(QString::number(iSelected), QString::number(m_pclList->topLevelItemCount())));
    const bool fEnabled = !m_pclGroup->currentText().isEmpty() && iSelected > 0;
    // vCapture relies on this state as its precondition, so it has to be refreshed after every
    // change of the rows, the selection or the group text.
    m_pclCapture->setEnabled(fEnabled);
    m_pclRemove->setEnabled(fEnabled);
}

long CResourceBatchCaptureDlg::lGroupIdForCapture()
{
    // The text is read, not the item data, because the user may have typed a name that is not in
    // the box. A match without regard to case reuses the group; otherwise a new one is made and
    // its id returned.
    const QString clStrGroup = m_pclGroup->currentText();
    CDBResourceGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    clGroups.vOpen();
    // Compared here, not in the query text: the name is the user's.
    for (; !clGroups.IsEOF(); clGroups.MoveNext()) {
        if (clGroups.GetName().compare(clStrGroup, Qt::CaseInsensitive) == 0) {
            const long lId = clGroups.GetID();
            clGroups.Close();
            return lId;
        }
    }
    return clGroups.lNew(clStrGroup, QStringLiteral("Durch Sammelerfassung erstellte Ressourcengruppe"));
}

void CResourceBatchCaptureDlg::vCapture()
{
    // Must come before the rows are read below, or the resources would be stored under names with
    // the old prefix.
    vRunPendingRename();
    // Callers other than the button reach this method too, so the check for a group and a selected
    // row is repeated here through the button's state.
    if (!m_pclCapture->isEnabled())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<qint64> alRows;
    QStringList clStrAryNames;
    QStringList clStrAryFiles;
    // The three lists run in parallel: index i is the same row in each. They are taken before the
    // loop because the loop removes rows from the list.
    m_pclList->vGetSelectedEntries(&alRows, {&clStrAryNames, &clStrAryFiles});
    CDBResource clResources(m_pclDatabase);
    try {
        // Without a resource folder the files would land in the working folder.
        if (m_clStrResourceFolder.isEmpty())
            THROW_KESTRUM(QStringLiteral("Das Ressourcenverzeichnis ist nicht bekannt."));
        // Resolved once before any file is copied, so all rows of this run share one group even
        // when it has to be made first.
        const long lGroupId = lGroupIdForCapture();
        clResources.vInit(m_pclDatabase, m_pclApplicationInterface);
        clResources.vOpen();
        for (qsizetype i = 0; i < alRows.size(); ++i) {
            const SCaptureItem clItem = m_mapItems.value(alRows[i]);
            const QString clStrTarget = QDir(m_clStrResourceFolder).filePath(clStrAryFiles[i]);
            // Compared exactly: on this file system names differing in case are two files.
            if (QDir::cleanPath(clItem.clStrPath) != QDir::cleanPath(clStrTarget)) {
                // A failed copy is reported and costs just this row. Exceptions from the steps
                // after it reach the outer handler and end the run; rows finished before that are
                // already stored, off the list and in m_alNewIds.
                try {
                    QDir().mkpath(m_clStrResourceFolder);
                    if (!CPathTools::fCopyFile(clItem.clStrPath, clStrTarget, false))
                        THROW_KESTRUM(QStringLiteral("\"%1\" konnte nicht nach \"%2\" kopiert werden.").arg(clItem.clStrPath, clStrTarget));
                } catch (const CException& e) {
                    // The row stays listed, so that nothing the user chose is lost.
                    CKestrumException(QStringLiteral("Fehler während der Sammelerfassung beim Kopieren einer RessourcenDatei\r\n Die "
                                                     "betreffende Ressource wird nicht erfasst"),
                                      e)
                        .ReportError(MB_OK);
                    continue;
                }
            }
            // The record is written only after the file is in place, so a failed copy leaves no
            // resource without its file.
            clResources.AddNew();
            clResources.m_clStrName = clStrAryNames[i];
            clResources.m_clStrDescription.clear();
            clResources.m_clStrSource = clStrAryFiles[i];
            clResources.m_lType = m_lResourceType;
            clResources.m_lResourceGroupId = lGroupId;
            clResources.Update();
            // After Update a DAO recordset does not stand on the added record. Moving to the last
            // modified one makes m_lID below the id of the new resource.
            clResources.SetBookmark(clResources.GetLastModifiedBookmark());
            // The row is about to leave the list, where vAddFiles would have found its texts. From
            // here on the known lists keep them taken.
            m_clStrAryKnownNames << clStrAryNames[i];
            m_clStrAryKnownFiles << clStrAryFiles[i];
            m_alNewIds << clResources.m_lID;
            clResources.vInvalidateWithDependents();
            // takeTopLevelItem hands the item over to the caller, hence the delete. The row is
            // looked up by id each time, since earlier removals shift the positions.
            delete m_pclList->takeTopLevelItem(m_pclList->iFindItemById(alRows[i]));
            m_mapItems.remove(alRows[i]);
        }
        // The records were marked invalid one by one in the loop; the update runs once for all of
        // them.
        clResources.vUpdateInvalideRecords();
        clResources.Close();
        // Reloaded so that a group made for this run appears in the box. vFillGroups selects the
        // remembered group, so the group just used is selected afterwards.
        vFillGroups();
        m_pclGroup->setCurrentIndex(m_pclGroup->findData(qlonglong(lGroupId)));
    } catch (const CException& e) {
        if (clResources.IsOpen())
            clResources.Close();
        // The wait cursor is taken back before the message appears, and the buttons are brought in
        // line with the rows that are left.
        QApplication::restoreOverrideCursor();
        vUpdateButtons();
        CKestrumException(QStringLiteral("Fehler bei der Sammelerfassung von Ressourcen"), e).ReportError(MB_OK);
        return;
    }
    QApplication::restoreOverrideCursor();
    vUpdateButtons();
}
