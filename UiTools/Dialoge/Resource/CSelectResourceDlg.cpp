/*
 * Runs a modal picker over the RESOURCE table. vFillList reads the records through m_pclResource
 * into the list, and the capture buttons run it again with the new ids so that those rows end up
 * selected. The preview in the help window follows selection changes and the check box;
 * m_fPreviewOpen records whether that window holds a preview, and so whether leaving the dialog
 * closes it. accept and reject settle the ids that the caller reads once DoModal has returned.
 */
#include "UiTools/Dialoge/Resource/CSelectResourceDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CListCtrlManager.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int s_iSelectResourceTopicId = 131;

} // namespace

CSelectResourceDlg::CSelectResourceDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, bool fMultiSelect,
                                       long lTypeFilter, const QList<long>& alExcludeIds, QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_fMultiSelect(fMultiSelect),
      m_lTypeFilter(lTypeFilter), m_alExcludeIds(alExcludeIds), m_pclResource(std::make_unique<CDBResource>(pclDatabase))
{
    setObjectName(QStringLiteral("SelectResourceDlg"));
    setWindowTitle(QStringLiteral("Ressourcenauswahl"));
    setSizeGripEnabled(true);
    m_pclResource->vInit(pclDatabase, pclApplicationInterface);

    auto* pclNewBox = new QGroupBox(QStringLiteral("Neue Ressource(n)"), this);
    pclNewBox->setObjectName(QStringLiteral("1044"));
    auto* pclSingle = new QPushButton(QStringLiteral("&Einzelerfassung..."), pclNewBox);
    pclSingle->setObjectName(QStringLiteral("3"));
    // With auto-default off, a focused capture button does not take over Enter, which stays with
    // the default button "Auswählen".
    pclSingle->setAutoDefault(false);
    auto* pclBatch = new QPushButton(QStringLiteral("&Sammelerfassung..."), pclNewBox);
    pclBatch->setObjectName(QStringLiteral("4"));
    pclBatch->setAutoDefault(false);
    auto* pclNewRow = new QHBoxLayout(pclNewBox);
    pclNewRow->addWidget(pclSingle);
    pclNewRow->addWidget(pclBatch);
    pclNewRow->addStretch();

    auto* pclChoiceBox = new QGroupBox(QStringLiteral("&Auswahl"), this);
    auto* pclHint = new QLabel(QStringLiteral("Wählen Sie eine oder mehrere Ressourcen aus.\r\nMit den Schaltflächen \"Einzelerfassung\" "
                                              "oder \"Sammelerfassung\" können Sie noch nicht erfasste Ressourcen hinzufügen.")
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                               pclChoiceBox);
    pclHint->setWordWrap(true);
    m_pclList = new CListCtrlManager(pclChoiceBox);
    m_pclList->setObjectName(QStringLiteral("1010"));
    m_pclList->setSelectionMode(fMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_pclList->vSetColumns({QStringLiteral("Bezeichnung"), QStringLiteral("Typ"), QStringLiteral("Gruppe")},
                           {CListCtrlManager::LVCFMT_CENTER, CListCtrlManager::LVCFMT_CENTER, CListCtrlManager::LVCFMT_CENTER});
    m_pclList->vSetAutoColumnWidth(true);
    m_pclList->vSetSortable(true);
    auto* pclChoice = new QVBoxLayout(pclChoiceBox);
    pclChoice->addWidget(pclHint);
    pclChoice->addWidget(m_pclList, 1);

    m_pclPreview = new QCheckBox(QStringLiteral("&Vorschau"), this);
    m_pclPreview->setObjectName(QStringLiteral("1049"));
    auto* pclChoose = new QPushButton(QStringLiteral("Aus&wählen"), this);
    pclChoose->setObjectName(QStringLiteral("1"));
    pclChoose->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addWidget(m_pclPreview);
    pclButtons->addStretch();
    pclButtons->addWidget(pclChoose);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclNewBox);
    pclLayout->addWidget(pclChoiceBox, 1);
    pclLayout->addLayout(pclButtons);
    // 352 × 286 dialog units of the template.
    resize(560, 470);

    connect(pclSingle, &QPushButton::clicked, this, &CSelectResourceDlg::vSingleCapture);
    connect(pclBatch, &QPushButton::clicked, this, &CSelectResourceDlg::vBatchCapture);
    connect(pclChoose, &QPushButton::clicked, this, &CSelectResourceDlg::accept);
    connect(pclCancel, &QPushButton::clicked, this, &CSelectResourceDlg::reject);
    // The first press of an ordinary double click has already selected the row, so accept finds it
    // among the selected ones.
    connect(m_pclList, &QTreeWidget::itemDoubleClicked, this, &CSelectResourceDlg::accept);
    // A row that became selected is previewed.
    connect(m_pclList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this](const QItemSelection& clSelected) {
        // clSelected holds just the newly selected cells, so a mere deselection previews nothing.
        // When several rows are added at once, the first index decides which one is shown.
        if (!clSelected.isEmpty() && !clSelected.indexes().isEmpty() && m_pclPreview->isChecked())
            vPreviewRow(long(m_pclList->lGetItemId(clSelected.indexes().first().row())));
    });
    connect(m_pclPreview, &QCheckBox::toggled, this, &CSelectResourceDlg::vOnPreviewToggled);
    // The help topic replaces the preview in the help window.
    auto* pclHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(pclHelp, &QShortcut::activated, this, [this] {
        // From here on the window holds a topic and no longer a preview, so vClosePreview leaves
        // it open when the dialog ends.
        m_fPreviewOpen = false;
        CDBHelpServices::OpenHTMLHelp(s_iSelectResourceTopicId);
    });

    // The selection signal is already connected, but the preview box starts unticked, so this
    // first fill opens no preview. With no ids to select, the first row is chosen.
    vFillList({});
    m_pclList->setFocus();
    vSubclassWindow(this);
}

CSelectResourceDlg::~CSelectResourceDlg()
{
    // vFillList leaves the recordset open between fills so that it can be requeried; it is closed
    // here at the latest.
    if (m_pclResource->IsOpen())
        m_pclResource->Close();
}

int CSelectResourceDlg::DoModal()
{
    return exec();
}

// Collects the ids by walking the rows from top to bottom, which gives row order whatever the
// order of the clicks. With no row selected the dialog still ends with IDOK and the list of ids is
// empty, so the caller has to expect that.
void CSelectResourceDlg::accept()
{
    m_alChosenIds.clear();
    for (int iRow = 0; iRow < m_pclList->topLevelItemCount(); ++iRow)
        if (m_pclList->topLevelItem(iRow)->isSelected())
            m_alChosenIds << long(m_pclList->lGetItemId(iRow));
    vClosePreview();
    done(IDOK);
}

// QDialog also sends Escape and the window's close button through reject, so leaving without a
// choice hands the caller an empty id list on these ways too.
void CSelectResourceDlg::reject()
{
    m_alChosenIds.clear();
    vClosePreview();
    done(IDCANCEL);
}

// Takes the text after the last dot and looks it up as a whole word: the blanks around it stop
// "htm" from matching inside "html" and "jp" inside "jpg". The comparison is case-sensitive, so
// "a.png" has a preview and "a.PNG" has none. A name without a dot, or with nothing after it, has
// none either.
bool CSelectResourceDlg::fHasPreview(const QString& clStrSource)
{
    const qsizetype iDot = clStrSource.lastIndexOf(u'.');
    const QString clStrExtension = iDot < 0 ? QString() : clStrSource.mid(iDot + 1);
    return !clStrExtension.isEmpty() && QStringLiteral(" gif jpg jpeg htm html png txt ").contains(u' ' + clStrExtension + u' ');
}

// Compares the free width left and right of the dialog; the preview gets the dialog's height and
// all the width on the chosen side. On a screen 1920 wide, a dialog at x 200 with width 560 ends
// at 760, and 200 < 1160 puts the preview at 760 to 1919. At x 1000 the right side has 360 left,
// so the preview takes 0 to 999. Equal room goes to the left.
QRect CSelectResourceDlg::clPreviewRect(const QRect& clDialog, int iScreenWidth)
{
    const int iRight = clDialog.x() + clDialog.width();
    if (clDialog.left() < iScreenWidth - iRight)
        return QRect(QPoint(iRight, clDialog.top()), QPoint(iScreenWidth - 1, clDialog.bottom()));
    return QRect(QPoint(0, clDialog.top()), QPoint(clDialog.left() - 1, clDialog.bottom()));
}

// Reloads the list from the database and selects the rows of alSelect. Ids that have no row,
// because the type filter or the exclusion list kept them out, are skipped; if none remains, the
// first row is selected, so a filled list does not stay without a selection.
void CSelectResourceDlg::vFillList(const QList<long>& alSelect)
{
    m_pclList->vSetRedraw(false);
    m_pclList->vDeleteAllEntries();
    if (m_lTypeFilter != 0) {
        // With a type filter the query is opened afresh on each fill; without one, an open
        // recordset is just requeried, which also brings in newly captured records.
        if (m_pclResource->IsOpen())
            m_pclResource->Close();
        m_pclResource->vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE (Type=%1)").arg(m_lTypeFilter));
    } else if (m_pclResource->IsOpen()) {
        m_pclResource->Requery();
    } else {
        m_pclResource->vOpen(QStringLiteral("SELECT * FROM RESOURCE"));
    }
    // Many resources can share a group, so the group's name is fetched once per group id and then
    // taken from this map.
    QMap<long, QString> mapGroupNames;
    QList<qint64> alIds;
    QStringList clStrAryNames, clStrAryTypes, clStrAryGroups, clStrAryTips;
    for (; !m_pclResource->IsEOF(); m_pclResource->MoveNext()) {
        if (m_alExcludeIds.contains(m_pclResource->m_lID))
            continue;
        const long lGroupId = m_pclResource->m_lResourceGroupId;
        if (!mapGroupNames.contains(lGroupId))
            mapGroupNames.insert(lGroupId, m_pclResource->clGetResourceGroupName());
        // The id list and the four text lists run in parallel: each record that is not excluded
        // appends one entry to every one of them, so equal positions belong to the same resource.
        alIds << m_pclResource->m_lID;
        clStrAryNames << m_pclResource->m_clStrName;
        clStrAryTypes << CDBResource::cStrTypeName(m_pclResource->m_lType);
        clStrAryGroups << mapGroupNames.value(lGroupId);
        clStrAryTips << m_pclResource->m_clStrDescription;
    }
    m_pclList->vSetListEntries(&alIds, true, {clStrAryNames, clStrAryTypes, clStrAryGroups, clStrAryTips});
    if (m_pclList->topLevelItemCount() > 0) {
        QList<int> aiRows;
        for (const long lId : alSelect)
            if (const int iRow = m_pclList->iFindItemById(lId); iRow >= 0)
                aiRows << iRow;
        // Single selection allows one row, and an empty result falls back to row 0. If the ids sit
        // in rows 4 and 2, multiple selection keeps both, while single selection keeps row 4, the
        // first one asked for.
        if (aiRows.isEmpty() || !m_fMultiSelect)
            aiRows = {aiRows.isEmpty() ? 0 : aiRows.first()};
        m_pclList->vClearSelection();
        m_pclList->vSelectItems(aiRows);
        // NoUpdate moves the current item without touching the selection; otherwise this call
        // could reduce several selected rows to one.
        m_pclList->setCurrentItem(m_pclList->topLevelItem(aiRows.first()), 0, QItemSelectionModel::NoUpdate);
        m_pclList->scrollToItem(m_pclList->topLevelItem(aiRows.first()));
    }
    m_pclList->vSetRedraw(true);
}

void CSelectResourceDlg::vGetDefaults(long& lType, long& lGroupId)
{
    // Both values stay 0 when the list is empty or the record is no longer found.
    lType = 0;
    lGroupId = 0;
    int iRow = m_pclList->iGetFirstSelected();
    if (iRow < 0)
        iRow = 0;
    if (iRow >= m_pclList->topLevelItemCount())
        return;
    // m_pclResource stands behind its last record after a fill, so the row's record is read by its
    // id through a recordset of its own.
    CDBResource clRow(m_pclDatabase);
    clRow.vInit(m_pclDatabase, m_pclApplicationInterface);
    clRow.vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE ID = %1").arg(m_pclList->lGetItemId(iRow)));
    if (clRow.IsRecord()) {
        lType = clRow.m_lType;
        lGroupId = clRow.m_lResourceGroupId;
    }
    clRow.Close();
}

// The new resource starts with the type and group of the selected row. An id of 0 from lNew leads
// to a refill that selects the first row, as does a resource whose type the filter leaves out. A
// CException is reported and the dialog stays open.
void CSelectResourceDlg::vSingleCapture()
{
    long lType = 0;
    long lGroupId = 0;
    vGetDefaults(lType, lGroupId);
    try {
        CDBResource clNew(m_pclDatabase);
        clNew.vInit(m_pclDatabase, m_pclApplicationInterface);
        const long lId = clNew.lNew(this, lGroupId, static_cast<OP_RESOURCETYPE>(lType));
        vFillList(lId ? QList<long>{lId} : QList<long>{});
    } catch (const CException& e) {
        CInteraction::instance().iReportException(e, MB_OK, CInteraction::ReportTitle::Kestrum);
    }
}

void CSelectResourceDlg::vBatchCapture()
{
    long lType = 0;
    long lGroupId = 0;
    vGetDefaults(lType, lGroupId);
    try {
        const QList<long> alCaptured =
            CInteraction::instance().alCaptureResources(lGroupId, lType, this, m_pclDatabase, m_pclApplicationInterface);
        // This runs whether or not something was captured, and before the list is read again.
        // Without an application interface it is skipped.
        if (m_pclApplicationInterface)
            vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        // Unlike after a single capture, an empty result leaves the list and its selection as they
        // are.
        if (!alCaptured.isEmpty())
            vFillList(alCaptured);
    } catch (const CException& e) {
        CInteraction::instance().iReportException(e, MB_OK, CInteraction::ReportTitle::Kestrum);
    }
}

// Looks the resource up by its id and shows its own address or the substitute page in the help
// window. An id of 0 or one without a record leaves the window unchanged.
void CSelectResourceDlg::vPreviewRow(long lId)
{
    if (lId == 0)
        return;
    CDBResource clRow(m_pclDatabase);
    clRow.vInit(m_pclDatabase, m_pclApplicationInterface);
    clRow.vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE ID = %1").arg(lId));
    if (!clRow.IsRecord())
        return;
    QString clStrAddress;
    if (fHasPreview(clRow.m_clStrSource)) {
        clStrAddress = clRow.cStrSourceUrl();
    } else {
        const QString clStrPort = m_pclApplicationInterface ? m_pclApplicationInterface->cStrGetPortSuffix('H') : QString();
        clStrAddress = QStringLiteral("http://localhost%1/NoPreview.html").arg(clStrPort);
    }
    clRow.Close();
    const QScreen* pclScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    // frameGeometry includes the title bar and borders, so the preview adjoins the visible edge of
    // the dialog and does not cover its frame.
    const QRect clRect = clPreviewRect(frameGeometry(), pclScreen ? pclScreen->geometry().width() : 0);
    m_fPreviewOpen = true;
    // The focus returns to the list so that the arrow keys go on moving through the rows while the
    // preview is shown.
    if (CDBHelpServices::OpenHTMLHelp(clStrAddress, QStringLiteral("Ressourcenvorschau"), &clRect))
        m_pclList->setFocus();
}

void CSelectResourceDlg::vOnPreviewToggled(bool fOn)
{
    if (fOn) {
        // Ticking the box changes no selection and thus raises no selection signal, so the row
        // already selected is previewed here.
        const int iRow = m_pclList->iGetFirstSelected();
        if (iRow >= 0)
            vPreviewRow(long(m_pclList->lGetItemId(iRow)));
        return;
    }
    // A help topic the user opened keeps its place for the next time; the preview's place is the dialog's.
    CDBHelpServices::CloseHTMLHelp(!m_fPreviewOpen);
    m_fPreviewOpen = false;
}

void CSelectResourceDlg::vClosePreview()
{
    // A help topic the user opened clears the flag, so the window is left alone in that case.
    if (!m_fPreviewOpen)
        return;
    m_fPreviewOpen = false;
    CDBHelpServices::CloseHTMLHelp(false);
}
