/*
 * Lets the user pick a replacement template and settle, old label by old label, which new label
 * takes over. A filter change runs vFillCandidates, which ends in vOnCandidateChanged; that reads
 * the candidate's labels, maps them automatically and refreshes table and preview. Position i of
 * m_aiMapping stands for old label i, and its value is an index into m_clNewLabels or negative for
 * no target, so the mapping must be rebuilt whenever m_clNewLabels changes. A list laid over the
 * table edits one entry, and m_iEditRow tells whether it is open. accept hands candidate and
 * mapping to m_clData for the exchange.
 */
#include "UiTools/Dialoge/CExchangeTemplateDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CListCtrlManager.h"
#include "UiTools/Dialoge/DialogHelp.h"

#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int s_iExchangeTemplateTopicId = 208;
const QString s_clStrExchangeIgnore = QStringLiteral("***ignorieren***");

} // namespace

// Creates the controls, fills the groups, connects the signals and applies the stored filters
// last. In this order adding the groups starts no candidate query, and vSetFilters finds the
// controls and the group list ready for the first fill.
CExchangeTemplateDlg::CExchangeTemplateDlg(CDBTemplate& clTemplate, long lDocumentId, long lPresentationId, QWidget* pclParent)
    : QDialog(pclParent), m_clData(clTemplate, lDocumentId, lPresentationId)
{
    setObjectName(QStringLiteral("ExchangeTemplateDlg"));
    setWindowTitle(QStringLiteral("Vorlage austauschen"));

    auto* pclCandidatesLabel = new QLabel(QStringLiteral("Auswahl der &Ersatzvorlage"), this);
    m_pclCandidates = new QListWidget(this);
    m_pclCandidates->setObjectName(QStringLiteral("1267"));
    pclCandidatesLabel->setBuddy(m_pclCandidates);
    m_pclPreview = new QCheckBox(QStringLiteral("Vorlagen&vorschau"), this);
    m_pclPreview->setObjectName(QStringLiteral("1049"));
    m_pclGroupFilter = new QCheckBox(QStringLiteral("nur Vorlagen aus der &Gruppe:"), this);
    m_pclGroupFilter->setObjectName(QStringLiteral("1270"));
    m_pclGroups = new QComboBox(this);
    m_pclGroups->setObjectName(QStringLiteral("1271"));
    m_pclCountFilter = new QCheckBox(QStringLiteral("nur Vorlagen mit gleicher Aktionsmarkenan&zahl"), this);
    m_pclCountFilter->setObjectName(QStringLiteral("1272"));
    m_pclNameFilter = new QCheckBox(QStringLiteral("nur Vorlagen mit gleich&namigen Aktionsmarken"), this);
    m_pclNameFilter->setObjectName(QStringLiteral("1273"));
    m_pclDescription = new QPlainTextEdit(this);
    m_pclDescription->setObjectName(QStringLiteral("1266"));
    m_pclDescription->setReadOnly(true);
    m_pclDescription->setFixedHeight(m_pclDescription->fontMetrics().lineSpacing() * 3 + 12);
    m_pclMapping = new CListCtrlManager(this);
    m_pclMapping->setObjectName(QStringLiteral("1269"));
    m_pclMapping->vSetColumns({QStringLiteral("Alte Aktionsmarke"), QStringLiteral("Neue Aktionsmarke")});
    m_pclMapping->vSetAutoColumnWidth(true);
    m_pclMapping->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pclMapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* pclAuto = new QPushButton(QStringLiteral("&Autozuordnung"), this);
    pclAuto->setObjectName(QStringLiteral("1054"));
    pclAuto->setAutoDefault(false);
    m_pclChange = new QPushButton(QStringLiteral("Zuordnung &ändern"), this);
    m_pclChange->setObjectName(QStringLiteral("1055"));
    m_pclChange->setAutoDefault(false);
    m_pclChange->setEnabled(false);
    // A child of the table's viewport, so that the row rectangle found in vStartEdit serves as its
    // position without conversion.
    m_pclChoice = new QListWidget(m_pclMapping->viewport());
    m_pclChoice->setObjectName(QStringLiteral("1274"));
    m_pclChoice->hide();
    m_pclChoice->installEventFilter(this);
    auto* pclNote = new QLabel(QStringLiteral("Als neue Aktionsmarken werden nur diejenigen berücksichtigt, die nicht fest mit einer Aktion verknüpft sind."), this);
    pclNote->setWordWrap(true);
    m_pclOk = new QPushButton(QStringLiteral("OK"), this);
    m_pclOk->setObjectName(QStringLiteral("1"));
    m_pclOk->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);

    auto* pclFilters = new QGridLayout;
    pclFilters->addWidget(m_pclGroupFilter, 0, 0);
    pclFilters->addWidget(m_pclGroups, 0, 1);
    pclFilters->addWidget(m_pclCountFilter, 1, 0, 1, 2);
    pclFilters->addWidget(m_pclNameFilter, 2, 0, 1, 2);
    auto* pclLeft = new QVBoxLayout;
    pclLeft->addWidget(pclCandidatesLabel);
    pclLeft->addWidget(m_pclCandidates, 1);
    pclLeft->addWidget(m_pclPreview);
    auto* pclRight = new QVBoxLayout;
    pclRight->addLayout(pclFilters);
    pclRight->addWidget(m_pclDescription);
    pclRight->addWidget(m_pclMapping, 1);
    auto* pclMappingButtons = new QHBoxLayout;
    pclMappingButtons->addWidget(pclAuto);
    pclMappingButtons->addWidget(m_pclChange);
    pclMappingButtons->addStretch();
    pclRight->addLayout(pclMappingButtons);
    auto* pclTop = new QHBoxLayout;
    pclTop->addLayout(pclLeft, 2);
    pclTop->addLayout(pclRight, 3);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addWidget(pclNote, 1);
    pclButtons->addWidget(m_pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclTop, 1);
    pclLayout->addLayout(pclButtons);
    resize(720, 420);

    m_aclGroups = m_clData.aclGroups();
    QStringList clStrAryGroups;
    for (const CExchangeTemplateData::SGroup& clGroup : m_aclGroups)
        clStrAryGroups << clGroup.clStrName;
    // The box is sorted while m_aclGroups keeps the order it was read in, so a row of the box is
    // no index into m_aclGroups; vFillCandidates looks the group up by name instead.
    clStrAryGroups.sort(Qt::CaseInsensitive);
    m_pclGroups->addItems(clStrAryGroups);
    m_pclGroups->setEnabled(false);

    connect(m_pclCandidates, &QListWidget::currentRowChanged, this, &CExchangeTemplateDlg::vOnCandidateChanged);
    connect(m_pclGroupFilter, &QCheckBox::toggled, this, [this](bool fOn) {
        m_pclGroups->setEnabled(fOn);
        vFillCandidates();
    });
    connect(m_pclGroups, &QComboBox::currentIndexChanged, this, &CExchangeTemplateDlg::vFillCandidates);
    connect(m_pclCountFilter, &QCheckBox::toggled, this, &CExchangeTemplateDlg::vFillCandidates);
    connect(m_pclNameFilter, &QCheckBox::toggled, this, &CExchangeTemplateDlg::vFillCandidates);
    connect(m_pclPreview, &QCheckBox::toggled, this, [this] { vUpdatePreview(); });
    connect(pclAuto, &QPushButton::clicked, this, [this] {
        // Replaces the whole mapping, choices made by hand included.
        m_aiMapping = CTemplateLabelMapping::clAutoMap(m_clData.clOldLabels().clStrAryNames, m_clNewLabels.clStrAryNames).aiNewIndex;
        vShowMapping();
    });
    connect(m_pclMapping, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_pclChange->setEnabled(!m_pclMapping->selectedItems().isEmpty()); });
    connect(m_pclChange, &QPushButton::clicked, this, &CExchangeTemplateDlg::vStartEdit);
    connect(m_pclMapping, &QTreeWidget::itemDoubleClicked, this, [this] { vStartEdit(); });
    connect(m_pclChoice, &QListWidget::itemDoubleClicked, this, [this] { vEndEdit(true); });
    connect(m_pclOk, &QPushButton::clicked, this, &CExchangeTemplateDlg::accept);
    connect(pclCancel, &QPushButton::clicked, this, &CExchangeTemplateDlg::reject);
    vAddDialogHelp(this, s_iExchangeTemplateTopicId);
    vSetFilters(m_clData.cStrStoredFilters());
    vSubclassWindow(this);
}

void CExchangeTemplateDlg::vSetFilters(const QString& clStrSetting)
{
    const CTemplateLabelMapping::SFilters clFilters = CTemplateLabelMapping::clParseFilters(clStrSetting);
    // Without the blockers each changed control would start its own fill with half of the filters
    // set. They also keep the group box's handler from running, which is why the drop-down is
    // enabled or disabled by hand below.
    const QSignalBlocker clBlockGroup(m_pclGroupFilter), clBlockGroups(m_pclGroups), clBlockCount(m_pclCountFilter),
        clBlockNames(m_pclNameFilter);
    m_pclGroupFilter->setChecked(clFilters.fGroup);
    m_pclCountFilter->setChecked(clFilters.fCount);
    m_pclNameFilter->setChecked(clFilters.fNames);
    // The first group that begins with the stored name, as a drop-down list selects by text.
    int iGroup = 0;
    // A name sorts before its own extensions, so with "Brief" and "Brief kurz" in the box a stored
    // "Brief" finds the exact one. An empty stored name matches at once and, like a name that
    // matches nothing, leaves row 0.
    for (int i = 0; i < m_pclGroups->count(); ++i)
        if (m_pclGroups->itemText(i).startsWith(clFilters.clStrGroup, Qt::CaseInsensitive)) {
            iGroup = i;
            break;
        }
    m_pclGroups->setCurrentIndex(iGroup);
    m_pclGroups->setEnabled(clFilters.fGroup);
    vFillCandidates();
}

// Counterpart of vSetFilters. The group name is passed on even while its check box is off.
QString CExchangeTemplateDlg::cStrGetFilters() const
{
    return CTemplateLabelMapping::cStrFormatFilters(
        {m_pclGroupFilter->isChecked(), m_pclCountFilter->isChecked(), m_pclNameFilter->isChecked(), m_pclGroups->currentText()});
}

// Queries the candidates for the current filters and shows them. Row i of the list is
// m_aclCandidates[i]; pclCurrentCandidate relies on this, so the list must be neither sorted nor
// filtered on its own.
void CExchangeTemplateDlg::vFillCandidates()
{
    // Paired with restoreOverrideCursor at the end; a return added in between would leave the wait
    // cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    long lGroupId = 0;
    // 0 stays when the box has no group or its name is not found. There is no break, so of several
    // groups with the same name the last one counts.
    if (m_pclGroupFilter->isChecked())
        for (const CExchangeTemplateData::SGroup& clGroup : m_aclGroups)
            if (clGroup.clStrName == m_pclGroups->currentText())
                lGroupId = clGroup.lId;
    // A group filter without a group lets no candidate through.
    m_aclCandidates = m_pclGroupFilter->isChecked() && lGroupId == 0
                          ? QList<CExchangeTemplateData::SCandidate>()
                          : m_clData.aclCandidates(lGroupId, m_pclCountFilter->isChecked(), m_pclNameFilter->isChecked());
    {
        // Clearing the list and selecting row 0 would each report a new row; blocked, the
        // candidate is evaluated once, by the call further down.
        const QSignalBlocker clBlock(m_pclCandidates);
        m_pclCandidates->clear();
        for (const CExchangeTemplateData::SCandidate& clCandidate : m_aclCandidates)
            m_pclCandidates->addItem(clCandidate.clStrName);
        if (!m_aclCandidates.isEmpty())
            m_pclCandidates->setCurrentRow(0);
    }
    // With nothing to show the preview box is switched off silently. The preview window itself is
    // closed by vUpdatePreview, which vOnCandidateChanged calls in any case.
    if (m_aclCandidates.isEmpty() && m_pclPreview->isChecked()) {
        const QSignalBlocker clBlock(m_pclPreview);
        m_pclPreview->setChecked(false);
    }
    // Called directly and also for an empty list, so that OK is disabled and description, labels
    // and mapping of the previous candidate disappear.
    vOnCandidateChanged();
    QApplication::restoreOverrideCursor();
}

// The pointer leads into m_aclCandidates and holds until the next vFillCandidates replaces that
// list. It is null when no row is current.
const CExchangeTemplateData::SCandidate* CExchangeTemplateDlg::pclCurrentCandidate() const
{
    const int iRow = m_pclCandidates->currentRow();
    return iRow >= 0 && iRow < m_aclCandidates.size() ? &m_aclCandidates[iRow] : nullptr;
}

// Brings everything that depends on the candidate up to date: labels first, then the description
// and mapping made from them, then the display.
void CExchangeTemplateDlg::vOnCandidateChanged()
{
    // The open choice list still offers the labels of the previous candidate, and its row would
    // point to a different label in the new set, so the edit is dropped instead of applied.
    if (fIsEditing())
        vEndEdit(false);
    const CExchangeTemplateData::SCandidate* pclCandidate = pclCurrentCandidate();
    m_pclOk->setEnabled(pclCandidate != nullptr);
    m_clNewLabels = pclCandidate ? m_clData.clLabels(pclCandidate->lId) : CExchangeTemplateData::SLabels();
    m_pclDescription->setPlainText(pclCandidate ? CTemplateLabelMapping::cStrDescribe(m_clNewLabels.clStrAryNames, pclCandidate->clStrDescription)
                                           : QString());
    m_aiMapping = CTemplateLabelMapping::clAutoMap(m_clData.clOldLabels().clStrAryNames, m_clNewLabels.clStrAryNames).aiNewIndex;
    vShowMapping();
    vUpdatePreview();
}

// Rebuilds the table from m_aiMapping. With the mapping 1, -1 the first old label shows the second
// new label and the second old label shows the ignore text; an index outside the new labels shows
// the ignore text too.
void CExchangeTemplateDlg::vShowMapping()
{
    const QStringList& clStrAryOld = m_clData.clOldLabels().clStrAryNames;
    QStringList clStrAryTargets;
    for (int i = 0; i < clStrAryOld.size(); ++i) {
        const int iNew = m_aiMapping.value(i, CTemplateLabelMapping::s_iIgnore);
        clStrAryTargets << (iNew >= 0 && iNew < m_clNewLabels.clStrAryNames.size() ? m_clNewLabels.clStrAryNames[iNew]
                                                                                   : s_clStrExchangeIgnore);
    }
    // Refilling the table can lose the selection, so the row is remembered and selected again. The
    // rows stand for the old labels, whose number does not change while the dialog is open.
    const int iSelected = m_pclMapping->iGetFirstSelected();
    m_pclMapping->vSetListEntries(nullptr, false, {clStrAryOld, clStrAryTargets});
    if (iSelected >= 0)
        m_pclMapping->fSelectSingleItem(iSelected);
}

// Opens the choice list over the second column of the selected row. A call while it is already
// open does nothing, so m_iEditRow keeps the row that was started.
void CExchangeTemplateDlg::vStartEdit()
{
    const int iRow = m_pclMapping->iGetFirstSelected();
    if (iRow < 0 || fIsEditing())
        return;
    m_iEditRow = iRow;
    m_pclChoice->clear();
    m_pclChoice->addItem(s_clStrExchangeIgnore);
    m_pclChoice->addItems(m_clNewLabels.clStrAryNames);
    const int iNew = m_aiMapping.value(iRow, CTemplateLabelMapping::s_iIgnore);
    // Row 0 is the ignore entry, so new label 2 is row 3 and the ignore value has to be -1 to give
    // row 0. vEndEdit subtracts the 1 again.
    m_pclChoice->setCurrentRow(iNew + 1);
    const QRect clRow = m_pclMapping->visualItemRect(m_pclMapping->topLevelItem(iRow));
    // One row height more than there are entries: three new labels and the ignore entry make four
    // entries and a height of five rows.
    m_pclChoice->setGeometry(m_pclMapping->columnWidth(0), clRow.top(), m_pclMapping->columnWidth(1),
                             clRow.height() * (m_pclChoice->count() + 1));
    m_pclChoice->show();
    m_pclChoice->raise();
    m_pclChoice->setFocus();
}

void CExchangeTemplateDlg::vEndEdit(bool fApply)
{
    if (!fIsEditing())
        return;
    const int iRow = m_iEditRow;
    // Reset before hiding, because hiding takes the focus away and eventFilter would otherwise end
    // the same edit a second time and apply a choice that was cancelled.
    m_iEditRow = -1;
    m_pclChoice->hide();
    if (!fApply)
        return;
    // Row 0 becomes -1, no target, and row 3 becomes new label 2.
    CTemplateLabelMapping::vAssign(m_aiMapping, iRow, m_pclChoice->currentRow() - 1);
    vShowMapping();
}

bool CExchangeTemplateDlg::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclWatched == m_pclChoice && fIsEditing()) {
        // Clicking elsewhere or changing to another window takes the highlighted entry, just as
        // Enter does.
        if (pclEvent->type() == QEvent::FocusOut && m_pclChoice->isVisible())
            vEndEdit(true);
        if (pclEvent->type() == QEvent::KeyPress) {
            const int iKey = static_cast<QKeyEvent*>(pclEvent)->key();
            if (iKey == Qt::Key_Escape || iKey == Qt::Key_Return || iKey == Qt::Key_Enter) {
                vEndEdit(iKey != Qt::Key_Escape);
                // The key is used up here; passed on, Escape or Enter could reach the dialog as
                // well and close it along with the list.
                return true;
            }
        }
    }
    return QDialog::eventFilter(pclWatched, pclEvent);
}

// Runs after a candidate change and when the check box is toggled, and opens, replaces or closes
// the preview accordingly. m_fPreviewShown records that this dialog opened it, so that a preview
// opened elsewhere is not closed.
void CExchangeTemplateDlg::vUpdatePreview()
{
    const CExchangeTemplateData::SCandidate* pclCandidate = pclCurrentCandidate();
    if (m_pclPreview->isChecked() && pclCandidate) {
        const QString clStrTitle = QStringLiteral("Vorschau Vorlage \"%1\"").arg(pclCandidate->clStrName);
        CDBHelpServices::OpenHTMLHelp(m_clData.cStrPreviewAddress(*pclCandidate), clStrTitle, nullptr);
        m_fPreviewShown = true;
        // Gives the focus back to the list, so that the user can go on through the candidates with
        // the arrow keys.
        m_pclCandidates->setFocus();
    } else if (m_fPreviewShown) {
        CDBHelpServices::CloseHTMLHelp(false);
        m_fPreviewShown = false;
    }
}

int CExchangeTemplateDlg::DoModal()
{
    return exec();
}

void CExchangeTemplateDlg::accept()
{
    // While the choice list is open, OK finishes that edit and the dialog stays, so the user sees
    // the resulting mapping before it is used.
    if (fIsEditing()) {
        vEndEdit(true);
        return;
    }
    const CExchangeTemplateData::SCandidate* pclCandidate = pclCurrentCandidate();
    if (!pclCandidate)
        return;
    // The filters are kept even when the question below sends the user back.
    m_clData.vStoreFilters(cStrGetFilters());
    QStringList clStrAryLost;
    const QStringList& clStrAryOld = m_clData.clOldLabels().clStrAryNames;
    // Collects the old labels without a target. If old labels A, B, C have the mapping 0, -1, 2,
    // the question names B; if every label has a target, no question is asked.
    for (int i = 0; i < clStrAryOld.size(); ++i)
        if (m_aiMapping.value(i, CTemplateLabelMapping::s_iIgnore) < 0)
            clStrAryLost << clStrAryOld[i];
    if (!clStrAryLost.isEmpty()
        && CInteraction::instance().iMessageBox(
               QStringLiteral("Die Aktionsmarkenverknüpfungen\r\n\r\n %1\r\n\r\ngehen bei diesem Vorlagenaustausch unwiderbringlich "
                              "verloren. Wollen Sie den Austausch durchführen?")
                   .arg(clStrAryLost.join(u',')),
               MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, QStringLiteral("Vorlagenaustausch"))
               != IDOK)
        return;
    // The mapping holds positions in the name lists, not label ids, so it fits this candidate
    // alone; vOnCandidateChanged has rebuilt it for the row that is current now.
    m_clData.vExchange(pclCandidate->lId, m_aiMapping);
    if (m_fPreviewShown)
        CDBHelpServices::CloseHTMLHelp(false);
    done(IDOK);
}

void CExchangeTemplateDlg::reject()
{
    // Escape and the close box arrive here too; the first one leaves the edit without applying it,
    // the next one closes the dialog.
    if (fIsEditing()) {
        vEndEdit(false);
        return;
    }
    if (m_fPreviewShown)
        CDBHelpServices::CloseHTMLHelp(false);
    done(IDCANCEL);
}
