/*
 * Shows the publication page: the user picks a location, marks files of a presentation and starts
 * the run that sends them. Commands from the manager frame bring the database, the interface and
 * the presentation. Loading then goes one way: locations, collected files, state records of the
 * chosen location, the two merged, rows filled from the result. Rows hold copies, so a change to
 * the collection or the records shows after another merge and refill. Changes set a flag that a
 * timer turns into button states and status text. The current record of the location recordset is
 * shared by settings, deletion, state file and publishing.
 */
#include "Applikationen/Kestrum/Manager/Upload/CUploadView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Manager/Upload/CActionHelpLocationDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CFtpLocationWizard.h"
#include "Applikationen/Kestrum/Manager/Upload/CLocalLocationDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CLocationSettingsDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CLocationValues.h"
#include "Applikationen/Kestrum/Manager/Upload/CNewLocationDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CPresentationFileCollector.h"
#include "Applikationen/Kestrum/Manager/Upload/CProgressDlg.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "Applikationen/Kestrum/Manager/Upload/CUploadTransfer.h"
#include "Applikationen/Kestrum/Manager/Upload/UploadInfoMarks.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/ThousandsFormat.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitMarks.h"
#include "Exception/CheckReport.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The values index the texts handed to the row's constructor as well as the header labels, so a
// new or moved column has to change in all three places alike.
enum FileColumn { ColName, ColSize, ColModified, ColPublished, ColType };

// A row of the file list; it sorts each column by its kind: names as text,
// sizes as numbers, times by their values.
class CFileRow : public QTreeWidgetItem {
public:
    // Size and times are kept as numbers beside their texts, because the comparison needs the
    // values. They are copies: a later change to the file entry reaches the row through the next
    // vFillFileList.
    explicit CFileRow(const CPubFile& clFile)
        : QTreeWidgetItem({clFile.cStrName(), clFile.cStrSize(), clFile.cStrModified(), clFile.cStrPublished(), clFile.cStrTypeDescription()}),
          m_lSize(clFile.lSize()), m_ulModified(clFile.ulModified()), m_ulPublished(clFile.ulPublished())
    {
        setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
        setTextAlignment(ColModified, Qt::AlignCenter);
        setTextAlignment(ColPublished, Qt::AlignCenter);
    }

    // Called by the tree widget while it sorts. Sizes must not be compared as text: "1000" would
    // come before "900", whereas 900 < 1000 as numbers gives the right order.
    bool operator<(const QTreeWidgetItem& clOther) const override
    {
        // The cast holds because vFillFileList puts nothing but CFileRow objects into the list. A
        // row of another type would make it undefined behaviour.
        const auto& clRow = static_cast<const CFileRow&>(clOther);
        // A row that is in no tree yet has no sort column and is compared by name.
        switch (treeWidget() ? treeWidget()->sortColumn() : ColName) {
        case ColSize:
            return m_lSize < clRow.m_lSize;
        case ColModified:
            return m_ulModified < clRow.m_ulModified;
        case ColPublished:
            return m_ulPublished < clRow.m_ulPublished;
        default:
            // Name and type description have no number behind them; the base class compares the
            // texts of the sort column.
            return QTreeWidgetItem::operator<(clOther);
        }
    }

    qint64 m_lSize;
    std::uint32_t m_ulModified;
    std::uint32_t m_ulPublished;
};

QString cStrThousands(qint64 lValue)
{
    QString clStrOut;
    fFormatThousands(QString::number(lValue), clStrOut);
    return clStrOut;
}

// Shows the error and returns, so the caller carries on after the user has closed the message.
void vReport(const CKestrumException& clError)
{
    clError.ReportError(MB_OK);
}

} // namespace

CUploadView::CUploadView(QWidget* pclParent) : QWidget(pclParent)
{
    setObjectName(QStringLiteral("129"));
    vBuildForm();
    // Marking many rows sends many selection signals. They just set m_fChanged, and the timer
    // makes of them one refresh per 200 ms, at most five a second.
    m_clTimer.setInterval(200);
    connect(&m_clTimer, &QTimer::timeout, this, &CUploadView::OnTimer);
    m_clTimer.start();
    vSubclassWindow(this);
}

CUploadView::~CUploadView() = default;

// The control number becomes the object name. The view is the first parent; adding the button to a
// group's layout hands it over to that group box, so nobody deletes it by hand.
QPushButton* CUploadView::pclButton(int iId, const QString& clStrText)
{
    auto* pclButton = new QPushButton(clStrText, this);
    pclButton->setObjectName(QString::number(iId));
    return pclButton;
}

void CUploadView::vBuildForm()
{
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclLocationGroup = new QGroupBox(QStringLiteral("Publikationsort"), this);
    auto* pclLocationRow = new QHBoxLayout(pclLocationGroup);
    m_pclLocationList = new QComboBox(pclLocationGroup);
    m_pclLocationList->setObjectName(QStringLiteral("1063"));
    m_pclSettings = pclButton(1064, QStringLiteral("Ein&stellungen"));
    m_pclNew = pclButton(1071, QStringLiteral("&Neu"));
    m_pclDelete = pclButton(1065, QStringLiteral("&Löschen"));
    pclLocationRow->addWidget(m_pclLocationList, 1);
    pclLocationRow->addWidget(m_pclSettings);
    pclLocationRow->addWidget(m_pclNew);
    pclLocationRow->addWidget(m_pclDelete);
    pclLayout->addWidget(pclLocationGroup);

    auto* pclFileGroup = new QGroupBox(QStringLiteral("Präsentationsdateien"), this);
    pclFileGroup->setObjectName(QStringLiteral("1069"));
    auto* pclFileLayout = new QVBoxLayout(pclFileGroup);
    m_pclFileList = new QTreeWidget(pclFileGroup);
    m_pclFileList->setObjectName(QStringLiteral("1057"));
    m_pclFileList->setRootIsDecorated(false);
    // The selection is the marking: the selected rows are the files OnPublish sends, and there is
    // no second list of marks to keep in step.
    m_pclFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pclFileList->setHeaderLabels({QStringLiteral("Datei"), QStringLiteral("Größe"), QStringLiteral("Geändert am"),
                                    QStringLiteral("Publiziert am"), QStringLiteral("Typbeschreibung")});
    m_pclFileList->headerItem()->setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
    m_pclFileList->headerItem()->setTextAlignment(ColModified, Qt::AlignCenter);
    m_pclFileList->headerItem()->setTextAlignment(ColPublished, Qt::AlignCenter);
    m_pclFileList->setSortingEnabled(true);
    // Sets the order for the start. Afterwards the header keeps whatever column the user clicked,
    // and vFillFileList sorts by it again when it turns sorting back on.
    m_pclFileList->sortByColumn(ColName, Qt::AscendingOrder);
    m_pclFileList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The mouse's menu request reaches the viewport, the keyboard's the list.
    m_pclFileList->installEventFilter(this);
    m_pclFileList->viewport()->installEventFilter(this);
    // The marked rows show also while the list has no focus.
    m_pclFileList->setProperty(Tintkit::pszShowSelAlwaysProperty, true);
    pclFileLayout->addWidget(m_pclFileList, 1);
    m_pclStatus = new QLabel(pclFileGroup);
    m_pclStatus->setObjectName(QStringLiteral("1206"));
    pclFileLayout->addWidget(m_pclStatus);
    auto* pclButtonRow = new QHBoxLayout;
    m_pclPublish = pclButton(1037, QStringLiteral("&Publizieren"));
    QPushButton* pclMarkNew = pclButton(1067, QStringLiteral("Neue ma&rkieren"));
    QPushButton* pclMarkAll = pclButton(1066, QStringLiteral("Alle &markieren"));
    QPushButton* pclUnmarkAll = pclButton(1068, QStringLiteral("Alle demar&kieren"));
    pclButtonRow->addWidget(m_pclPublish);
    pclButtonRow->addStretch();
    pclButtonRow->addWidget(pclMarkNew);
    pclButtonRow->addWidget(pclMarkAll);
    pclButtonRow->addWidget(pclUnmarkAll);
    pclFileLayout->addLayout(pclButtonRow);
    pclLayout->addWidget(pclFileGroup, 1);

    // Without a presentation there is nothing to act on. From here on OnTimer alone decides about
    // these three buttons.
    m_pclPublish->setEnabled(false);
    m_pclSettings->setEnabled(false);
    m_pclDelete->setEnabled(false);
    // The signal activated comes from the user's choice and not from setCurrentIndex. Code that
    // fills or sets the box therefore triggers nothing and calls OnSelchangeLocation itself where
    // it is wanted.
    connect(m_pclLocationList, &QComboBox::activated, this, [this] { vGuarded([this] { OnSelchangeLocation(); }); });
    connect(m_pclSettings, &QPushButton::clicked, this, [this] { vGuarded([this] { OnLocationSettings(); }); });
    connect(m_pclNew, &QPushButton::clicked, this, [this] { vGuarded([this] { OnNewLocation(); }); });
    connect(m_pclDelete, &QPushButton::clicked, this, [this] { vGuarded([this] { OnDeleteLocation(); }); });
    connect(m_pclPublish, &QPushButton::clicked, this, [this] { vGuarded([this] { OnPublish(); }); });
    connect(pclMarkNew, &QPushButton::clicked, this, &CUploadView::OnMarkNew);
    connect(pclMarkAll, &QPushButton::clicked, this, &CUploadView::OnMarkAll);
    connect(pclUnmarkAll, &QPushButton::clicked, this, &CUploadView::OnUnmarkAll);
    connect(m_pclFileList, &QTreeWidget::itemSelectionChanged, this, &CUploadView::OnItemchangedFileList);
}

// Commands and the handlers that reach the database pass through here, so how they are run is
// settled in one place. vRunCommand throws its errors on, and they arrive at this wrapper.
void CUploadView::vGuarded(const std::function<void()>& fnWork)
{
    vRunManagerGuarded(CManagerModulApp::clGet(), fnWork);
}

int CUploadView::HR_GetHelpTopic(QString* pclStrTopic)
{
    *pclStrTopic = QStringLiteral("mpublikation.chm");
    return 0;
}

int CUploadView::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    vGuarded([&] { vRunCommand(*pclCommand); });
    return 0;
}

// Carries out one command of the manager frame. CMD_INIT has to come first, since it hands over
// the interface and prepares the recordsets that the loading commands use.
void CUploadView::vRunCommand(CManagerCommand& clCommand)
{
    // The database pointer is taken before the switch because CMD_INIT passes it on to the
    // recordsets in the same call.
    if (clCommand.fHasInitPara == 1)
        m_pclDaoDatabase = static_cast<CDaoDatabase*>(clCommand.clVDAryInitPara.GetAt(0)->pvGetPointer());
    CVarDatumArray& clParameters = clCommand.clVDAryAllPara;
    try {
        switch (clCommand.iCommand) {
        case CMD_INIT:
            m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(0)->pvGetPointer());
            vInit();
            break;
        case CMD_SHOW:
            vShowRefresh();
            break;
        case CMD_HIDE:
            // 0 stands for no presentation shown; vDatabaseChanged then leaves the list alone
            // while the page is hidden.
            m_lShownPresentationId = 0;
            break;
        case CMD_NOTIFY: {
            // The load fills the list, and OnSelchangeLocation then stores the location that is
            // really selected and marks what is new. The id is set after both have returned, so an
            // error on the way leaves the earlier id in place.
            const long lId = static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer())->m_lRecordId;
            vLoadPresentation(lId);
            OnSelchangeLocation();
            m_lShownPresentationId = lId;
            vShowRefresh();
            break;
        }
        case CMD_DbChanged:
            vDatabaseChanged();
            break;
        case CMD_TOOLBAR:
            // A refresh collects the files again but marks none of them, as the refilled list
            // starts without a selection.
            if (clParameters.GetAt(0)->iGetInt() == TOOLBAR_REFRESH)
                vLoadPresentation(m_lShownPresentationId);
            else
                KESTRUM_UNDEFINED_STATE();
            break;
        default:
            break;
        }
        // What a command changed shows at once, not only at the timer's next round.
        OnTimer();
    } catch (CException& e) {
        // An error during the first command can come before there is an interface, hence the test.
        // The bare throw passes on the same object with its full type.
        if (m_pclApplikationInterface)
            m_pclApplikationInterface->vCompleteDaoException(e);
        throw;
    }
}

// Needs both pointers, which vRunCommand has set before. The default location's id and name are
// read here once; the later tests that bar publishing, changing or deleting it compare against
// them.
void CUploadView::vInit()
{
    m_clPresentation.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    m_clLocations.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    m_clLocations.vGetDefaultPublication(m_lDefaultLocationId, m_clStrDefaultLocationName);
}

void CUploadView::vShowRefresh()
{
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_REFRESH, 2);
}

void CUploadView::vDatabaseChanged()
{
    if (m_lShownPresentationId == 0 || !m_pclApplikationInterface)
        return;
    const CApplikationInterface& clInterface = *m_pclApplikationInterface;
    // The two lists are read in step, so the shorter one ends the loop: with three tables and two
    // kinds, entries 0 and 1 are looked at. One document entry is enough, as the reload covers all
    // changes together.
    for (qsizetype i = 0; i < clInterface.m_clAryChangeTable.size() && i < clInterface.m_clAryChangeKind.size(); ++i) {
        // A document that came, went or was renamed changes the presentation's
        // files: the list follows the tree, as after the tool bar's refresh.
        if (clInterface.m_clAryChangeTable[i] == DBD_Document) {
            vLoadPresentation(m_lShownPresentationId);
            OnSelchangeLocation();
            return;
        }
    }
}

// The order matters: the locations are chosen by the presentation's record, the state records by
// the location, and the rows show the files after the merge. Any CException on the way is wrapped
// in one message about the presentation folder.
void CUploadView::vLoadPresentation(long lPresentationId)
{
    if (m_fBusy) {
        m_fReloadPending = true;
        return;
    }
    try {
        m_clPresentation.vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(m_clPresentation.GetDefaultSQL(), QString::number(lPresentationId)));
        vFillLocationList();
        // The starting point for vCheckDefaultDocument, which renames the start document only when
        // a location's default document differs from this one.
        m_clStrLastDefaultDocument = m_clLocations.IsRecord() ? m_clLocations.m_clStrDefaultDocument : QString();
        const QString clStrUploadFolder = m_clPresentation.clGetUploadDirectory();
        vCollect(clStrUploadFolder);
        vReadStateRecords();
        vApplyUploadInfo();
        vFillFileList();
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Zugriff auf das Präsentationsverzeichnis"), e);
    }
}

// Fills the collection that the rows, the pending deletions and the transfer all use. Whoever
// calls this must merge the state records and refill the list afterwards, or the rows still show
// the files of before.
void CUploadView::vCollect(const QString& clStrUploadFolder)
{
    CPresentationFileCollector(m_pclDaoDatabase, m_pclApplikationInterface)
        .vCollectPresentationFiles(m_clPresentation.m_lID, m_clPresentation.m_clStrName, clStrUploadFolder, m_clCollection);
}

// Offers the locations that no other presentation uses, and the default one besides, which any
// number may share. If presentation 5 uses location 7 and presentation 6 uses location 8, the list
// for 5 holds 7 and the default but not 8.
void CUploadView::vFillLocationList()
{
    m_clLocations.vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID NOT IN (SELECT PublicationID FROM [PRESENTATION] WHERE ID <> %2) OR Protocol=%3")
                            .arg(m_clLocations.GetDefaultSQL(), QString::number(m_clPresentation.m_lID), QString::number(CDBPublication::Protocol_Default)));
    QStringList clStrAryNames;
    for (m_clLocations.MoveFirst(); !m_clLocations.IsEOF(); m_clLocations.MoveNext())
        clStrAryNames.append(m_clLocations.m_clStrName);
    // The box is sorted by name, unlike the recordset, so a box index says nothing about a record.
    // Entry and record are matched by name.
    clStrAryNames.sort(Qt::CaseInsensitive);
    m_pclLocationList->clear();
    m_pclLocationList->addItems(clStrAryNames);
    // The loop above left the recordset at its end. This search puts it on the presentation's
    // location, or on the default one if that is not offered, and other methods rely on that
    // current record.
    if (!m_clLocations.FindFirstValue(QStringLiteral("ID"), m_clPresentation.m_lPublicationId))
        m_clLocations.FindFirstValue(QStringLiteral("Protocol"), CDBPublication::Protocol_Default);
    m_pclLocationList->setCurrentIndex(m_clLocations.IsRecord() ? m_pclLocationList->findText(m_clLocations.m_clStrName) : -1);
    m_fDefaultLocation = m_clLocations.IsRecord() && m_clLocations.m_lProtocol == CDBPublication::Protocol_Default;
    m_fChanged = true;
}

// Also false when there is no current record, which is why OnDeleteLocation tests for one
// separately.
bool CUploadView::fIsDefaultLocation() const
{
    return m_clLocations.IsRecord() && m_clLocations.m_lID == m_lDefaultLocationId;
}

// Changes the presentation's current record. DAO takes new field values only between Edit and
// Update, so the three steps belong together.
void CUploadView::vStorePublicationId(long lPublicationId)
{
    m_clPresentation.Edit();
    m_clPresentation.m_lPublicationId = lPublicationId;
    m_clPresentation.Update();
}

// Makes the location named in the box the current one, for the user's choice as well as for the
// methods that set the box themselves. The presentation's record is written only when its location
// really changes, so choosing the same one again costs no database write.
void CUploadView::OnSelchangeLocation()
{
    const QString clStrName = m_pclLocationList->currentText();
    m_fDefaultLocation = clStrName == m_clStrDefaultLocationName;
    // The name is the key here, so it has to be unique among the locations; the dialogs are given
    // fNameTaken for that. Without a match the state records and the list stay as they are.
    if (!m_clLocations.FindFirst(QStringLiteral("Name = %1").arg(cStrSqlTextLiteral(clStrName))))
        return;
    if (m_clPresentation.m_lPublicationId != m_clLocations.m_lID)
        vStorePublicationId(m_clLocations.m_lID);
    vReadStateRecords();
    // Must come before the merge, because it may collect the files anew and the new entries then
    // still need their state.
    vCheckDefaultDocument(m_clPresentation.clGetUploadDirectory());
    vApplyUploadInfo();
    vFillFileList();
    m_fChanged = true;
    // The default location cannot be published to, so marking files for it would serve nothing.
    if (!fIsDefaultLocation())
        OnMarkNew();
}

// Gives the start document the name the location expects. With "index.htm" remembered and
// "default.htm" wanted, it renames the source, updates the dependent documents and collects again;
// a second call with "default.htm" returns at once. The callers merge and refill afterwards.
void CUploadView::vCheckDefaultDocument(const QString& clStrUploadFolder)
{
    const QString clStrDefaultDocument = m_clLocations.m_clStrDefaultDocument;
    if (clStrDefaultDocument == m_clStrLastDefaultDocument)
        return;
    CDBDocument clStart(m_pclDaoDatabase);
    clStart.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    clStart.vOpen(QStringLiteral("SELECT * FROM %1 WHERE IsStartdocument=true AND PresentationId=%2")
                      .arg(clStart.GetDefaultSQL(), QString::number(m_clPresentation.m_lID)));
    // An empty default document means the location asks for no particular name: nothing is
    // renamed, but the empty name is remembered below.
    if (clStart.IsRecord() && !clStrDefaultDocument.isEmpty()) {
        QString clStrNewName = clStrDefaultDocument;
        clStart.vRenameSource(clStrNewName);
        clStart.vInvalidateAllWithDependents();
        clStart.vUpdateInvalideRecords();
        OnUnmarkAll();
        vCollect(clStrUploadFolder);
    }
    // Set last, so that an error while renaming leaves the old name and the next call tries again.
    m_clStrLastDefaultDocument = clStrDefaultDocument;
}

// The path depends on the location's id, so what was published to one location does not count for
// another. Both recordsets must stand on the right record when this is called.
QString CUploadView::cStrUploadInfoFile()
{
    return CUploadInfoFile::cStrPath(m_clPresentation.clGetUploadDirectory(), m_clLocations.m_lID);
}

void CUploadView::vReadStateRecords()
{
    try {
        CUploadInfoFile::vLoad(cStrUploadInfoFile(), m_clStateRecords);
    } catch (const CKestrumException& e) {
        // A damaged state file counts as never published; the user learns why.
        vReport(e);
    }
}

// A failed write is reported and not thrown, so the callers still bring the list up to date.
void CUploadView::vWriteStateRecords()
{
    try {
        CUploadInfoFile::vSave(cStrUploadInfoFile(), m_clStateRecords);
    } catch (const CKestrumException& e) {
        vReport(e);
    }
}

// The leading :: picks the free function. Without it the lookup would stop at this member, which
// takes no arguments.
void CUploadView::vApplyUploadInfo()
{
    ::vApplyUploadInfo(m_clCollection, m_clStateRecords);
}

// Builds all rows anew from the collection and leaves none marked; callers that want the new files
// marked call OnMarkNew afterwards. The list owns the rows and deletes them in clear().
void CUploadView::vFillFileList()
{
    // Clearing the list can send selection signals. The flag keeps OnItemchangedFileList out
    // meanwhile, and the two counters are set to zero by hand below.
    m_fRefilling = true;
    m_pclFileList->setUpdatesEnabled(false);
    // With sorting on, the list would sort while rows go in. Turning it on again after the
    // insertion sorts once.
    m_pclFileList->setSortingEnabled(false);
    m_pclFileList->clear();
    QList<QTreeWidgetItem*> aclRows;
    aclRows.reserve(m_clCollection.iGetCount());
    for (const CPubFile& clFile : m_clCollection)
        aclRows.append(new CFileRow(clFile));
    m_pclFileList->addTopLevelItems(aclRows);
    m_pclFileList->setSortingEnabled(true);
    m_pclFileList->clearSelection();
    m_iMarkedCount = 0;
    m_lMarkedBytes = 0;
    m_pclFileList->setUpdatesEnabled(true);
    m_fRefilling = false;
    m_fChanged = true;
}

// Sets the marks both ways: new or changed files are marked, all others lose their mark, including
// those the user had chosen. The selection signals this sends keep the counters right.
void CUploadView::OnMarkNew()
{
    m_pclFileList->setUpdatesEnabled(false);
    for (int i = 0; i < m_pclFileList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pclRow = m_pclFileList->topLevelItem(i);
        // The rows stand in the order the user sorted them, not in that of the collection, so the
        // file is looked up by name.
        const CPubFile* pclFile = m_clCollection.pclFind(pclRow->text(ColName));
        pclRow->setSelected(pclFile && fIsNewOrChanged(*pclFile));
    }
    m_pclFileList->setUpdatesEnabled(true);
}

void CUploadView::OnMarkAll()
{
    m_pclFileList->selectAll();
}

void CUploadView::OnUnmarkAll()
{
    m_pclFileList->clearSelection();
}

// Counts afresh from the selection instead of adding differences, so it cannot drift: rows of 1200
// and 300 bytes give 2 files and 1500 bytes.
void CUploadView::OnItemchangedFileList()
{
    if (m_fRefilling)
        return;
    m_iMarkedCount = 0;
    m_lMarkedBytes = 0;
    for (const QTreeWidgetItem* pclRow : m_pclFileList->selectedItems()) {
        ++m_iMarkedCount;
        m_lMarkedBytes += static_cast<const CFileRow*>(pclRow)->m_lSize;
    }
    m_fChanged = true;
}

// Brings buttons and status text in line with the current marks and location. It runs from the
// timer and directly after a command, and does nothing unless something has changed.
void CUploadView::OnTimer()
{
    if (!m_fChanged)
        return;
    // Cleared before the work, so a change reported while it runs is picked up in the next round.
    m_fChanged = false;
    // Pending deletions are reason enough to publish: with no file marked but one published file
    // gone from the presentation, the button is still enabled. The default location bars it in
    // either case.
    m_pclPublish->setEnabled((m_iMarkedCount != 0 || fDeletionsPending()) && !m_fDefaultLocation);
    m_pclStatus->setText(QStringLiteral("%1 von %2 Dateien mit einer Gesamtgröße von %3 Bytes markiert")
                             .arg(QString::number(m_iMarkedCount), QString::number(m_clCollection.iGetCount()), cStrThousands(m_lMarkedBytes)));
    const bool fOwnLocation = m_pclLocationList->currentIndex() >= 0 && m_pclLocationList->currentText() != m_clStrDefaultLocationName;
    m_pclSettings->setEnabled(fOwnLocation);
    m_pclDelete->setEnabled(fOwnLocation);
}

// Compares names: with a.htm and b.htm in the state records and a.htm alone in the collection,
// b.htm is left over and still has to be removed from the location.
bool CUploadView::fDeletionsPending() const
{
    QStringList clStrAryLeft;
    m_clStateRecords.vGetNamesMissingIn(m_clCollection, clStrAryLeft);
    return !clStrAryLeft.isEmpty();
}

// Runs one publication in a modal dialog and then records its outcome. The collection and the
// state records are lent to the run by reference, so nothing here may change them before the
// dialog has closed.
void CUploadView::OnPublish()
{
    // A file published before that left the presentation is work too: the run removes it from the location.
    if ((m_iMarkedCount == 0 && !fDeletionsPending()) || !m_clLocations.IsRecord())
        return;
    QStringList clStrAryMarked;
    // Walks the rows from top to bottom, so the names reach the run in the order shown.
    for (int i = 0; i < m_pclFileList->topLevelItemCount(); ++i)
        if (m_pclFileList->topLevelItem(i)->isSelected())
            clStrAryMarked.append(m_pclFileList->topLevelItem(i)->text(ColName));
    // A copy of the record's values: the worker thread needs no access to the recordset.
    const CLocationValues clLocation = CLocationValues::clRead(m_clLocations);
    {
        // The dialog is created first and so destroyed last; the transfer holds a reference to it
        // as its host. The block ends both before the state records are used again.
        CProgressDlg clDialog(this);
        CUploadTransfer clTransfer(clLocation, m_clCollection, clStrAryMarked, m_clStateRecords, cStrUploadInfoFile(), clDialog);
        clDialog.vSetTransfer(&clTransfer);
        clDialog.exec();
    }
    // Whatever the outcome: the files that arrived before a cancel or an error are recorded.
    vWriteStateRecords();
    vApplyUploadInfo();
    vFillFileList();
}

// Asks the database in a snapshot of its own. The location recordset leaves out locations of other
// presentations and would miss their names, and searching it would move the current record.
bool CUploadView::fNameTaken(const QString& clStrName)
{
    CDaoRecordset clRows(m_pclDaoDatabase);
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM %1 WHERE Name = %2").arg(m_clLocations.GetDefaultSQL(), cStrSqlTextLiteral(clStrName)));
    return !clRows.IsEOF();
}

void CUploadView::OnLocationSettings()
{
    if (!m_clLocations.IsRecord())
        return;
    // Copied before the dialog, so that the old values are still there to compare once the record
    // has been written.
    const CLocationValues clOld = CLocationValues::clRead(m_clLocations);
    CLocationSettingsDlg clDialog(clOld, [this](const QString& clStrName) { return fNameTaken(clStrName); }, this);
    if (clDialog.exec() != QDialog::Accepted)
        return;
    const CLocationValues& clNew = clDialog.clValues();
    // Entry and record are matched by name, so a new name has to replace the entry. It goes to the
    // end of the box and reaches its sorted place when vFillLocationList next runs.
    if (clNew.clStrName != clOld.clStrName) {
        m_pclLocationList->removeItem(m_pclLocationList->currentIndex());
        m_pclLocationList->addItem(clNew.clStrName);
        m_pclLocationList->setCurrentIndex(m_pclLocationList->findText(clNew.clStrName));
    }
    // Only a new server address or path makes the records worthless. A change of the name alone
    // keeps what is known about published files.
    const bool fServerChanged = clNew.clStrServerAddress != clOld.clStrServerAddress || clNew.clStrServerLocalPath != clOld.clStrServerLocalPath;
    const bool fDefaultDocumentChanged = clNew.clStrDefaultDocument != clOld.clStrDefaultDocument;
    m_clLocations.Edit();
    clNew.vWrite(m_clLocations);
    m_clLocations.Update();
    if (fServerChanged) {
        // Another server or folder: nothing counts as published there yet.
        m_clStateRecords.vRemoveAll();
        // The empty records are written at once; otherwise the next read of the state file would
        // bring the old ones back.
        vWriteStateRecords();
        vFillLocationList();
        vApplyUploadInfo();
        vFillFileList();
        OnMarkNew();
    }
    // May follow the server branch in the same call. The rename collects the files again and drops
    // the marks, so merge, list and marks are made once more.
    if (fDefaultDocumentChanged) {
        vCheckDefaultDocument(m_clPresentation.clGetUploadDirectory());
        vApplyUploadInfo();
        vFillFileList();
        OnMarkNew();
    }
}

QString CUploadView::cStrProviderFile() const
{
    // Prefers the interface's path handler and falls back to the database layer's when there is no
    // interface or it has none.
    const CKestrumPathHandler* pclPaths = m_pclApplikationInterface && m_pclApplikationInterface->m_pclPathHandler
                                              ? m_pclApplikationInterface->m_pclPathHandler
                                              : CDB::pcGetKPH();
    return QDir(pclPaths->cStrGetDatabaseDirectory()).filePath(QStringLiteral("Provider.txt"));
}

// Lets the user choose a kind of location, runs the dialog for that kind and gives the new
// location to the presentation. A cancel in any of these dialogs returns before the presentation's
// record is touched.
void CUploadView::OnNewLocation()
{
    QStringList clStrAryActions;
    CDaoRecordset clActions(m_pclDaoDatabase);
    clActions.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM CODING WHERE IsReadOnly=false"));
    for (; !clActions.IsEOF(); clActions.MoveNext())
        clStrAryActions.append(clActions.GetFieldValue(QStringLiteral("Name")).cStrGetText());
    // The kind dialog is told whether there are any actions to choose from; their names go to the
    // third kind's dialog below.
    CNewLocationDlg clKind(!clStrAryActions.isEmpty(), this);
    if (clKind.exec() != QDialog::Accepted)
        return;
    const auto fnNameTaken = [this](const QString& clStrName) { return fNameTaken(clStrName); };
    const QString clStrProposal = m_clLocations.cStrGenerateUniqueName(QString(), QString());
    bool fOpenSettings = false;
    if (clKind.iKind() == 1) {
        CLocalLocationDlg clDialog(m_clLocations, clStrProposal, fnNameTaken, this);
        if (clDialog.exec() != QDialog::Accepted)
            return;
    } else if (clKind.iKind() == 2) {
        CFtpLocationWizard clWizard(m_clLocations, m_pclDaoDatabase, m_pclApplikationInterface, CProviderTemplate::aclReadAll(cStrProviderFile()),
                                    clStrProposal, fnNameTaken, this);
        if (clWizard.exec() != QDialog::Accepted)
            return;
        // A provider that asks nothing leaves the server to the settings.
        fOpenSettings = clWizard.fFinishedOnFirstStep();
    } else {
        CActionHelpLocationDlg clDialog(m_clLocations, m_pclDaoDatabase, m_pclApplikationInterface, clStrAryActions, clStrProposal,
                                        fnNameTaken, this);
        if (clDialog.exec() != QDialog::Accepted)
            return;
    }
    // Relies on the accepted dialog having left the recordset on the new location. The id must be
    // stored before the list is filled, because vFillLocationList selects by it.
    vStorePublicationId(m_clLocations.m_lID);
    if (fOpenSettings) {
        // OnLocationSettings replaces the box's current entry when the name changes, so the new
        // location has to be in the box and selected before it opens.
        m_pclLocationList->addItem(m_clLocations.m_clStrName);
        m_pclLocationList->setCurrentIndex(m_pclLocationList->findText(m_clLocations.m_clStrName));
        OnLocationSettings();
    }
    vFillLocationList();
    OnSelchangeLocation();
}

// Deletes the current location after a question and moves the presentation to the default one. The
// default itself is refused, since presentations fall back to it.
void CUploadView::OnDeleteLocation()
{
    if (!m_clLocations.IsRecord() || fIsDefaultLocation())
        return;
    // "No" is the preselected button, so pressing Enter by habit deletes nothing.
    if (CInteraction::instance().iMessageBox(QStringLiteral("Wollen Sie \"%1\" wirklich löschen?\r\n").arg(m_clLocations.m_clStrName),
                                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QStringLiteral("Publikationsort löschen"))
        != IDYES)
        return;
    // After Delete the recordset no longer stands on a usable record. Storing the default id first
    // lets vFillLocationList reopen it and find the default location, whose state
    // OnSelchangeLocation then shows.
    m_clLocations.Delete();
    vStorePublicationId(m_lDefaultLocationId);
    vFillLocationList();
    OnSelchangeLocation();
}
