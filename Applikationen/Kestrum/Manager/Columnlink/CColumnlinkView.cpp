/*
 * Shows one record of a data view as a form of reusable entry slots spread over field pages, and
 * lets the user step, search, add, edit and delete. A notification from the frame runs through
 * vLoadForm and vOpenRecords, which read the bindings, lay out the pages and place the cursor.
 * From there vShowFieldPage settles unsaved input in fQuerySaveChanges, then sets the field range,
 * binds the slots and reads the values. Methods share m_lPosition, the range m_iPageFirst up to
 * but excluding m_iPageEnd, m_eEditMode and m_iToolbarState. A new record lives in an open
 * transaction until fEndTransaction commits it or rolls it back.
 */
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkLayout.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkMultiLine.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkSearchCriteria.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkSteps.h"
#include "Applikationen/Kestrum/Datenbank/DataView/FieldDefault.h"
#include "Applikationen/Kestrum/Datenbank/DataView/FieldValueText.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CDataSearchDlg.h"
#include "Applikationen/Kestrum/Manager/Columnlink/ColumnlinkChoiceLists.h"
#include "Applikationen/Kestrum/Manager/Columnlink/ColumnlinkChoices.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Exception/EngineMessages.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int s_iToolbarEnabled = 2;
constexpr int s_iToolbarDisabled = 3;
// Put straight into m_iToolbarState, not sent to the toolbar. It says that unsaved input has been
// settled, so fQuerySaveChanges asks nothing more, and as it differs from both other states the
// next vSetToolbarState is passed on to the toolbar.
constexpr int s_iToolbarDiscarded = 0;

// Per slot: label, single-line, multi-line, combo, "Ja", "Nein", frame "Ja", frame "Nein".
constexpr int s_aaiSlotIds[12][8] = {
    {1005, 1006, 1007, 1135, 1074, 1075, 1098, 1114}, {1008, 1009, 1010, 1136, 1076, 1077, 1099, 1115},
    {1011, 1013, 1014, 1137, 1078, 1079, 1102, 1116}, {1015, 1016, 1017, 1101, 1080, 1081, 1103, 1117},
    {1018, 1019, 1020, 1104, 1082, 1083, 1105, 1118}, {1021, 1022, 1023, 1127, 1084, 1085, 1106, 1119},
    {1024, 1025, 1026, 1128, 1086, 1087, 1107, 1120}, {1027, 1028, 1029, 1129, 1088, 1089, 1108, 1121},
    {1030, 1031, 1032, 1130, 1090, 1091, 1110, 1122}, {1033, 1034, 1035, 1132, 1092, 1093, 1111, 1123},
    {1036, 1037, 1038, 1133, 1094, 1095, 1112, 1124}, {1039, 1040, 1041, 1134, 1096, 1097, 1113, 1125}};

const QString s_clStrEmptyView = QStringLiteral(
    "\r\nDie Datensicht hat keine Datensätze.\r\n\r\nUm einen neuen Datensatz anzulegen, betätigen Sie die Schaltfläche mit dem Symbol >* .");

int iAsk(const QString& clStrText, unsigned uiType)
{
    return CInteraction::instance().iMessageBox(clStrText, uiType);
}

void vReport(const QString& clStrText, const CException& clCause)
{
    iReportWithoutEngineMessages(clStrText, clCause);
}

QFrame* pclLine(QWidget* pclParent)
{
    auto* pclLine = new QFrame(pclParent);
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    return pclLine;
}

} // namespace

CColumnlinkView::CColumnlinkView(QWidget* pclParent) : QWidget(pclParent)
{
    setObjectName(QStringLiteral("129"));
    vBuildForm();
    vSubclassWindow(this);
}

CColumnlinkView::~CColumnlinkView() = default;

// The number becomes the object name and nothing else; what a click does is set with vConnect in
// vBuildForm.
QPushButton* CColumnlinkView::pclButton(int iId, const QString& clStrText)
{
    auto* pclButton = new QPushButton(clStrText, this);
    pclButton->setObjectName(QString::number(iId));
    pclButton->setFixedWidth(32);
    return pclButton;
}

// Builds the controls once, for the life of the window. Later loads only rebind the slots and
// show, hide or enable what is created here, so the order matters just within this method: the
// slots must exist before the event filter is put on their windows.
void CColumnlinkView::vBuildForm()
{
    auto* pclLayout = new QVBoxLayout(this);
    m_pclTitle = new QLabel(QStringLiteral("Daten einspaltig"), this);
    m_pclTitle->setObjectName(QStringLiteral("1012"));
    m_pclTitle->setAlignment(Qt::AlignCenter);
    QFont clTitleFont = m_pclTitle->font();
    clTitleFont.setBold(true);
    clTitleFont.setPointSize(10);
    m_pclTitle->setFont(clTitleFont);
    pclLayout->addWidget(m_pclTitle);
    pclLayout->addWidget(pclLine(this));

    // Takes the place of the slot area when there is no record to show; vShowMessage swaps the
    // two, and OnNewRecord and vOpenRecords swap them back.
    m_pclMessage = new QPlainTextEdit(this);
    m_pclMessage->setObjectName(QStringLiteral("1109"));
    m_pclMessage->setReadOnly(true);
    m_pclMessage->hide();
    pclLayout->addWidget(m_pclMessage);

    m_pclSlotArea = new QWidget(this);
    auto* pclGrid = new QGridLayout(m_pclSlotArea);
    pclGrid->setContentsMargins(0, 0, 0, 0);
    pclGrid->setVerticalSpacing(2);
    // Two columns of equal width, also while the right one is empty.
    pclGrid->setColumnStretch(0, 1);
    pclGrid->setColumnStretch(1, 1);
    for (int iSlot = 0; iSlot < CColumnlinkLayout::s_iSlots; ++iSlot) {
        // The slots fill the left column from top to bottom, then the right one: slot 5 is the
        // sixth row on the left, slot 7 gives row 7 % 6 = 1 and column 7 / 6 = 1, the second row
        // on the right.
        auto pclSlot = std::make_unique<CFieldEntrySlot>(m_pclSlotArea, pclGrid, iSlot % 6, iSlot / 6, s_aaiSlotIds[iSlot]);
        pclSlot->m_fnChanged = [this] { vEntryChanged(); };
        m_aclSlots.push_back(std::move(pclSlot));
    }
    pclLayout->addWidget(m_pclSlotArea, 1);
    // Only the windows that carry the slot property are watched. eventFilter reads the same
    // property to get from the window back to its slot, for the focus, the context menu and the
    // keys.
    for (QWidget* pclChild : m_pclSlotArea->findChildren<QWidget*>())
        if (pclChild->property("columnlinkSlot").isValid())
            pclChild->installEventFilter(this);
    pclLayout->addWidget(pclLine(this));

    m_pclRecordProgress = new QProgressBar(this);
    m_pclRecordProgress->setObjectName(QStringLiteral("1059"));
    m_pclRecordProgress->setTextVisible(false);
    m_pclRecordProgress->setMaximumHeight(6);
    m_pclFieldProgress = new QProgressBar(this);
    m_pclFieldProgress->setObjectName(QStringLiteral("1066"));
    m_pclFieldProgress->setTextVisible(false);
    m_pclFieldProgress->setMaximumHeight(6);
    auto* pclBars = new QHBoxLayout;
    pclBars->addWidget(m_pclRecordProgress);
    m_pclStepMode = new QLabel(QStringLiteral("|<  >| (Anfang, Ende) "), this);
    m_pclStepMode->setObjectName(QStringLiteral("1073"));
    pclBars->addWidget(m_pclStepMode);
    pclBars->addWidget(m_pclFieldProgress);
    pclLayout->addLayout(pclBars);

    auto* pclRows = new QHBoxLayout;
    m_pclFirst = pclButton(1060, QStringLiteral("|<"));
    m_pclPrevious = pclButton(1061, QStringLiteral("<"));
    m_pclCounter = new QLabel(QStringLiteral("64000. Datensatz von 64000"), this);
    m_pclCounter->setObjectName(QStringLiteral("1065"));
    m_pclCounter->setAlignment(Qt::AlignCenter);
    m_pclNext = pclButton(1062, QStringLiteral(">"));
    m_pclLast = pclButton(1063, QStringLiteral(">|"));
    m_pclNew = pclButton(1064, QStringLiteral(">*"));
    m_pclDelete = pclButton(1100, QStringLiteral("X"));
    for (QWidget* pclControl : {static_cast<QWidget*>(m_pclFirst), static_cast<QWidget*>(m_pclPrevious),
                                static_cast<QWidget*>(m_pclCounter), static_cast<QWidget*>(m_pclNext), static_cast<QWidget*>(m_pclLast),
                                static_cast<QWidget*>(m_pclNew), static_cast<QWidget*>(m_pclDelete)})
        pclRows->addWidget(pclControl);
    pclRows->addStretch();
    m_pclFirstPage = pclButton(1068, QStringLiteral("|<"));
    m_pclPreviousPage = pclButton(1070, QStringLiteral("<"));
    m_pclPageText = new QLabel(this);
    m_pclPageText->setObjectName(QStringLiteral("1067"));
    m_pclPageText->setAlignment(Qt::AlignCenter);
    m_pclNextPage = pclButton(1069, QStringLiteral(">"));
    m_pclLastPage = pclButton(1071, QStringLiteral(">|"));
    for (QWidget* pclControl : {static_cast<QWidget*>(m_pclFirstPage), static_cast<QWidget*>(m_pclPreviousPage),
                                static_cast<QWidget*>(m_pclPageText), static_cast<QWidget*>(m_pclNextPage),
                                static_cast<QWidget*>(m_pclLastPage)})
        pclRows->addWidget(pclControl);
    pclLayout->addLayout(pclRows);

    // Runs each button's action inside the manager guard. The action is copied into the click
    // handler, because the argument of vConnect is gone by the time of the click; the step modes
    // are read through this and so are those in force at the click.
    const auto vConnect = [this](QPushButton* pclButton, auto fnAction) {
        connect(pclButton, &QPushButton::clicked, this, [this, fnAction] { vRunManagerGuarded(CManagerModulApp::clGet(), fnAction); });
    };
    vConnect(m_pclFirst, [this] { vMoveRecord(-1, m_iMultiStepMode); });
    vConnect(m_pclLast, [this] { vMoveRecord(+1, m_iMultiStepMode); });
    vConnect(m_pclPrevious, [this] {
        // Set before the step, because the step may first cancel a pending new record.
        // vShowPosition then needs to know that the user was going backwards, and clears the flag
        // once it has used it.
        m_fMovedBackwards = true;
        vStepSingle(-1, m_iSingleStepMode);
    });
    vConnect(m_pclNext, [this] { vStepSingle(+1, m_iSingleStepMode); });
    vConnect(m_pclNew, [this] { OnNewRecord(); });
    vConnect(m_pclDelete, [this] { OnDeleteRecord(); });
    vConnect(m_pclFirstPage, [this] { vShowFieldPage(0); });
    vConnect(m_pclLastPage, [this] { vShowFieldPage(static_cast<int>(m_aiPageStarts.size()) - 1); });
    // No check of the upper end here: vUpdatePageButtons disables the button on the last page, and
    // a page out of range would make the at() in vComputePageRange throw.
    vConnect(m_pclNextPage, [this] { vShowFieldPage(m_iPage + 1); });
    vConnect(m_pclPreviousPage, [this] {
        m_fMovedBackwards = true;
        vShowFieldPage(m_iPage - 1);
    });
    // The filter gives these four buttons their context menu, where the step size or the meaning
    // of a single step is chosen. Their slot property is not set, so eventFilter sees a null slot
    // for them.
    for (QPushButton* pclButton : {m_pclFirst, m_pclPrevious, m_pclNext, m_pclLast})
        pclButton->installEventFilter(this);
    vHideEntries();
}

int CColumnlinkView::HR_GetHelpTopic(QString* pclStrTopic)
{
    *pclStrTopic = QStringLiteral("mdatensatz.chm::/HLP_EXTERN/area_manager/datensatz/index.htm");
    return 0;
}

// Entry for the commands of the frame. A CException is reported here with the manager's own text
// and goes no further, and the result is 0 after a reported failure as well.
int CColumnlinkView::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    vRunManagerGuarded(CManagerModulApp::clGet(), [&] {
        try {
            vRunCommand(*pclCommand);
        } catch (const CException& e) {
            vReport(QStringLiteral("Fehler Manager Columnlink"), e);
        }
    });
    return 0;
}

void CColumnlinkView::vRunCommand(CManagerCommand& clCommand)
{
    // Positions 0 and 2 are cast without a check, so the sender must put a CDaoDatabase and a
    // CAllPresentationsHandling there. The block runs before the switch, so a command that brings
    // these pointers can already work with them.
    if (clCommand.fHasInitPara == 1) {
        m_pclDaoDatabase = static_cast<CDaoDatabase*>(clCommand.clVDAryInitPara.GetAt(0)->pvGetPointer());
        m_pclAllLists = static_cast<CAllPresentationsHandling*>(clCommand.clVDAryInitPara.GetAt(2)->pvGetPointer());
    }
    CVarDatumArray& clParameters = clCommand.clVDAryAllPara;
    switch (clCommand.iCommand) {
    case CMD_INIT:
        m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(0)->pvGetPointer());
        m_lNodeTableId = 0;
        m_lNodeRecordId = 0;
        break;
    case CMD_SHOW:
        if (!m_fLoaded)
            vLoadForm();
        break;
    case CMD_HIDE:
        vClose();
        break;
    case CMD_NOTIFY: {
        const auto* pclEntry = static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer());
        // The form is loaded anew, also for the same data view (a reload, a
        // changed definition): a pending new record's transaction ends first,
        // or the workspace would stay in it, holding the user database's lock.
        fEndTransaction(EndCancel);
        // The form's own reload of its data view (a rebuilt layout after a
        // save, a refresh) stays on the record and page it showed.
        const bool fOwnReload = m_fOwnReload && pclEntry->m_lTableId == m_lNodeTableId && pclEntry->m_lRecordId == m_lNodeRecordId;
        // An own reload holds for one notification. The flag is cleared whether or not the entry
        // matched, so a later notification for the same data view starts at its first record and
        // page again.
        m_fOwnReload = false;
        if (!fOwnReload) {
            m_lPosition = 0;
            m_iPage = 0;
        }
        // vLoadForm tells a failed load by this flag still being false after vOpenRecords, so it
        // has to be cleared before the call.
        m_fLoaded = false;
        m_lNodeTableId = pclEntry->m_lTableId;
        m_lNodeRecordId = pclEntry->m_lRecordId;
        vLoadForm();
        break;
    }
    case CMD_DbChanged:
        vDataChanged();
        break;
    case CMD_ISHIDEABLE:
        if (clParameters.GetSize() < 2)
            THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("pclManagerCommandIn->clVDAryAllPara.GetSize() >= 2")));
        // Parameter 1 goes in as fStay, parameter 0 brings the answer back. With fStay true,
        // unsaved input gives false at once without a question; with false the user is offered OK
        // and cancel, with no way to drop the input and go on.
        clParameters.GetAt(0)->AssignBool(fQuerySaveChanges(clParameters.GetAt(1)->fGetBool(), false));
        break;
    case CMD_TOOLBAR: {
        const int iBit = clParameters.GetAt(0)->iGetInt();
        if (iBit == TOOLBAR_RESTORE)
            vRestoreChanges();
        else if (iBit == TOOLBAR_APPLY)
            fSaveRecord();
        else if (iBit == TOOLBAR_REFRESH)
            vRequestReload();
        break;
    }
    default:
        break;
    }
}

// Order matters: the rollback in fEndTransaction reaches the workspace through the data view's
// database, so it comes before CloseDatabase, and the source table is brought up to date while it
// is still open. Clearing m_fLoaded makes the next CMD_SHOW load the form again.
void CColumnlinkView::vClose()
{
    if (m_clDataView.IsOpen()) {
        fEndTransaction(EndCancel);
        m_clDataView.CloseDatabase();
    }
    if (m_pclSourceTable && m_pclSourceTable->IsOpen()) {
        m_pclSourceTable->vUpdateInvalideRecords();
        m_pclSourceTable->Close();
    }
    m_fLoaded = false;
}

// Expects m_fLoaded to be false on entry. vOpenRecords sets it as its last step, so an error, a
// data view that cannot be read or an empty read-only one all leave it false and end here with
// hidden entries.
void CColumnlinkView::vLoadForm()
{
    try {
        // A value no state has, so that the vSetToolbarState below reaches the toolbar even if
        // this form had already disabled the buttons; another manager may have changed them since.
        m_iToolbarState = -1;
        vSetToolbarState(s_iToolbarDisabled);
        if (m_pclApplikationInterface)
            m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_REFRESH, s_iToolbarEnabled);
        m_fAutoNew = false;
        vOpenRecords();
        if (!m_fLoaded) {
            vHideEntries();
            return;
        }
    } catch (const CException& e) {
        m_fLoaded = false;
        vHideEntries();
        vReport(QStringLiteral("Fehler bei der Initalisierung des Managers Columnlink"), e);
        return;
    }
    vShowPageRow();
    if (m_lRecordCount == 0) {
        // Marks the new record as one the user did not ask for. While nothing is typed into it,
        // fQuerySaveChanges lets the user leave without a question. It is set before OnNewRecord,
        // which keeps it as long as no new record is pending yet.
        m_fAutoNew = true;
        OnNewRecord();
    } else {
        vShowFieldPage(-1);
    }
}

// Opens the source table's record and its data view from the start and ends with the cursor on a
// record. It returns early, with m_fLoaded still false, when the view has errors or no fields and
// when it is empty and read-only.
void CColumnlinkView::vOpenRecords()
{
    if (m_clDataView.IsOpen())
        m_clDataView.CloseDatabase();
    if (m_pclSourceTable && m_pclSourceTable->IsOpen())
        m_pclSourceTable->Close();
    std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(DBD_SourceTable, m_pclDaoDatabase, m_pclApplikationInterface);
    m_pclSourceTable.reset(dynamic_cast<CDBSourceTable*>(pclRecord.release()));
    m_pclSourceTable->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = %1").arg(m_lNodeRecordId));
    if (m_pclSourceTable->IsEOF())
        THROW_KESTRUM(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QStringLiteral("!m_clDBSourceTable.IsEmpty ()")));

    // The bindings are read once, in the order the query returns them.
    m_aclFields.clear();
    try {
        std::unique_ptr<CDB> pclBindingRecord = CDB::GetInstanceFromId(DBD_FieldBinding, m_pclDaoDatabase, m_pclApplikationInterface);
        auto* pclBindings = dynamic_cast<CDBFieldBinding*>(pclBindingRecord.get());
        pclBindings->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [FIELDBINDING] WHERE SourceTableId = %1").arg(m_pclSourceTable->m_lID),
                          dbReadOnly);
        for (; !pclBindings->IsEOF(); pclBindings->MoveNext())
            m_aclFields.push_back({pclBindings->m_clStrFieldName, pclBindings->m_lType, pclBindings->m_lFieldType});
    } catch (const CException& e) {
        // A list read halfway would give a form with some of the fields missing, so it is emptied
        // before the error goes on to vLoadForm.
        m_aclFields.clear();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Ermitteln der Feldnamen für den Managers Columnlink"), e);
    }
    m_pclTitle->setText(m_pclSourceTable->m_clStrName);
    // Cleared before the view is initialized, so that the message built below lists the errors of
    // this attempt and none of a view shown earlier.
    m_clDataView.ClearErrorMessages();
    m_pclSourceTable->InitializeDataView(m_clDataView, 0);
    if (!m_pclSourceTable->m_fDBValid || !m_pclSourceTable->m_fSQLValid || m_aclFields.empty()) {
        vHideEntries();
        vEnableNavigation(false);
        m_pclNew->setEnabled(false);
        m_pclDelete->setEnabled(false);
        m_lRecordCount = 0;
        m_pclFieldProgress->setRange(0, 0);
        // No record to count: the counter keeps no text of an earlier view or of its layout.
        m_pclCounter->clear();
        // Both texts go in with a single arg call, so a "%2" that happens to be part of the name
        // is not taken for the place of the error messages.
        vShowMessage(QStringLiteral("Beim Zugriff auf die Datensicht \"%1\" traten folgende Fehler auf :\r\n\r\n%2Bitte korrigieren Sie die "
                                    "Datenbankparameter bzw. das SQL-Kommando oder wählen eine andere Datensicht.")
                         .arg(m_pclSourceTable->m_clStrName, m_clDataView.GetErrorMessages()));
        return;
    }
    m_pclMessage->hide();
    m_pclSlotArea->show();
    m_pclNew->setEnabled(true);
    m_pclDelete->setEnabled(true);
    m_pclFieldProgress->setRange(0, static_cast<int>(m_aclFields.size()));
    vCountRecords();
    // A view with neither a record nor the right to add one has nothing to edit. Returning before
    // m_fLoaded is set keeps vLoadForm from starting a new record in it.
    if (m_lRecordCount == 0 && m_pclSourceTable->m_fReadOnly) {
        vHideEntries();
        m_pclNew->setEnabled(false);
        m_pclDelete->setEnabled(false);
        return;
    }
    vLayOutFields();
    // An own reload keeps the old page and position, but the new layout may have fewer pages and
    // the set fewer records. With two pages left, a kept page index of 2 falls back to 0; the
    // position is treated alike.
    if (m_iPage >= static_cast<int>(m_aiPageStarts.size()))
        m_iPage = 0;
    if (m_lPosition >= m_lRecordCount)
        m_lPosition = 0;
    vMoveTo(m_lPosition);
    vSetMultiStepMode(ColumnlinkSteps::iFittingMode(m_iMultiStepMode, m_lRecordCount));
    // Last on purpose: an exception or an early return above must leave the form marked as not
    // loaded.
    m_fLoaded = true;
}

// Decides for each field which control shows it, then which slot it gets. Image and link fields
// become combos and booleans a yes/no pair by type alone; for the others the data has to be looked
// at, which is done for all of them in one call.
void CColumnlinkView::vLayOutFields()
{
    // These two lists run in parallel: the names to be checked and the index of each in
    // m_aclFields. With fields text, boolean, text the names are fields 0 and 2 and aiOpen is {0,
    // 2}, so an answer of {false, true} makes field 2 multi-line.
    QStringList clStrAryOpen;
    std::vector<std::size_t> aiOpen;
    m_fHasImageFields = m_fHasLinkFields = false;
    for (std::size_t i = 0; i < m_aclFields.size(); ++i) {
        CFormField& clField = m_aclFields[i];
        m_fHasImageFields = m_fHasImageFields || clField.lValueType == FVT_Image;
        m_fHasLinkFields = m_fHasLinkFields || clField.lValueType == FVT_Link;
        if (clField.lValueType == FVT_Image || clField.lValueType == FVT_Link)
            clField.eKind = CFieldEntrySlot::KindCombo;
        else if (clField.lDaoType == dbBoolean)
            clField.eKind = CFieldEntrySlot::KindYesNo;
        else {
            // An empty data view has no long text either: its first record
            // is laid out as every other, single-line.
            clField.eKind = CFieldEntrySlot::KindEdit;
            clStrAryOpen << clField.clStrName;
            aiOpen.push_back(i);
        }
        CDaoFieldInfo clInfo;
        m_clDataView.GetFieldInfo(clField.clStrName, clInfo, AFX_DAO_ALL_INFO);
        // A counter field gets its value from the database, so vBindPageFields binds its slot
        // read-only.
        clField.fAutoIncrement = (clInfo.m_lAttributes & dbAutoIncrField) != 0;
        // The text a new record shows for this field while it is untouched; vReadFieldValues uses
        // it in place of a stored value.
        clField.clStrNewText = FieldDefault::cStrShown(clInfo.m_strDefaultValue, clInfo.m_nType);
    }
    const std::vector<bool> afMultiLine = ColumnlinkMultiLine::afMultiLineFields(m_clDataView, clStrAryOpen);
    for (std::size_t i = 0; i < aiOpen.size(); ++i)
        if (afMultiLine[i])
            m_aclFields[aiOpen[i]].eKind = CFieldEntrySlot::KindMultiLine;
    std::vector<bool> afTakesTwo(m_aclFields.size());
    for (std::size_t i = 0; i < m_aclFields.size(); ++i)
        afTakesTwo[i] = m_aclFields[i].eKind == CFieldEntrySlot::KindMultiLine;
    const CColumnlinkLayout clLayout = CColumnlinkLayout::clLayOut(afTakesTwo);
    for (std::size_t i = 0; i < m_aclFields.size(); ++i)
        m_aclFields[i].iSlot = clLayout.aiSlots[i];
    m_aiPageStarts = clLayout.aiPageStarts;
    // vFillChoiceLists fills just the lists asked for, and none without m_pclAllLists, so the
    // choices of the view shown before have to go first.
    m_clStrAryImageChoices.clear();
    m_clStrAryDocumentChoices.clear();
    vFillChoiceLists(m_fHasImageFields, m_fHasLinkFields);
}

void CColumnlinkView::vCountRecords()
{
    m_lRecordCount = 0;
    // The first record added to an empty set leaves the set before its
    // start (BOF and EOF), though it holds the record now.
    if (m_clDataView.IsEmpty() && !(m_clDataView.IsOpen() && m_clDataView.GetRecordCount() > 0))
        return;
    // A DAO dynaset counts the records visited so far, so GetRecordCount is complete only after a
    // move to the end. The cursor is left on the first record; callers that need another one call
    // vMoveTo afterwards.
    m_clDataView.MoveLast();
    m_clDataView.MoveFirst();
    m_lRecordCount = m_clDataView.GetRecordCount();
}

// Positions count from 0. In an empty set the position is noted but the cursor stays alone, since
// there is no record to move to.
void CColumnlinkView::vMoveTo(long lPosition)
{
    m_lPosition = lPosition;
    if (m_lRecordCount == 0)
        return;
    if (lPosition == 0)
        m_clDataView.MoveFirst();
    else
        m_clDataView.SetAbsolutePosition(lPosition);
}

void CColumnlinkView::vShowMessage(const QString& clStrText)
{
    m_pclMessage->setPlainText(clStrText);
    m_pclMessage->show();
    m_pclSlotArea->hide();
}

void CColumnlinkView::vHideEntries()
{
    for (auto& pclSlot : m_aclSlots)
        pclSlot->vHide();
}

// Covers the record and the page buttons together. They come back one by one through
// vUpdateRecordButtons and vUpdatePageButtons when a record is shown again.
void CColumnlinkView::vEnableNavigation(bool fEnable)
{
    for (QPushButton* pclButton : {m_pclFirst, m_pclPrevious, m_pclNext, m_pclLast, m_pclFirstPage, m_pclPreviousPage, m_pclNextPage,
                                   m_pclLastPage})
        pclButton->setEnabled(fEnable);
}

// ---- Navigation.

void CColumnlinkView::vMoveRecord(int iDirection, int iMode)
{
    // Asked before the target is worked out, because the answer can change m_lPosition and
    // m_lRecordCount: saving a new record moves to it, dropping one returns to the earlier record.
    // The field page stays the same, so reading the values is enough and no slot is bound anew.
    if (!fQuerySaveChanges(false, true))
        return;
    vMoveTo(ColumnlinkSteps::lTarget(m_lPosition, iDirection, iMode, m_lRecordCount));
    vUpdateRecordButtons();
    vReadFieldValues();
}

// A single step by record or by field page. By pages, the pages of all records form one ring: with
// 3 pages, forwards from page 2 of position 4 leads to page 0 of position 5, and backwards from
// page 0 of position 0 to page 2 of the last record.
void CColumnlinkView::vStepSingle(int iDirection, int iMode)
{
    if (!fQuerySaveChanges(false, true))
        return;
    if (iMode == ColumnlinkSteps::s_iStepRecords) {
        // vMoveRecord asks about unsaved input again, but the check above has settled it, so the
        // user sees no second question.
        vMoveRecord(iDirection, 32772);
        return;
    }
    const int iLastPage = static_cast<int>(m_aiPageStarts.size()) - 1;
    if (iDirection > 0) {
        if (m_iPage < iLastPage) {
            ++m_iPage;
        } else {
            // The page is reset before the record changes. OnNewRecord below uses m_iPage as it
            // stands, so a new record reached by paging on opens at its first fields.
            m_iPage = 0;
            if (m_lPosition + 1 < m_lRecordCount) {
                vMoveTo(m_lPosition + 1);
            } else if (m_pclSourceTable->m_fReadOnly
                       || iAsk(QStringLiteral("Möchten Sie weiterblättern und einen neuen Datensatz anlegen (Ja)\r\n\r\noder keinen Datensatz "
                                              "anlegen (Nein)\r\nund zurück zum ersten Datensatz blättern"),
                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
                              != IDYES) {
                vMoveTo(0);
            } else {
                OnNewRecord();
                return;
            }
        }
    } else if (m_iPage > 0) {
        --m_iPage;
    } else {
        // m_iPage changes here while the range in m_iPageFirst and m_iPageEnd is still that of the
        // page on screen; vShowFieldPage brings the two together.
        m_iPage = iLastPage;
        vMoveTo(m_lPosition > 0 ? m_lPosition - 1 : m_lRecordCount - 1);
    }
    vShowFieldPage(-1);
}

// Shows a page of the current record; -1 keeps m_iPage, for callers that have set it already. The
// order is fixed: unsaved input is settled while the range still names the old fields, then the
// new range is computed, and binding and reading run over it.
void CColumnlinkView::vShowFieldPage(int iPage)
{
    if (!fQuerySaveChanges(false, true))
        return;
    if (iPage != -1)
        m_iPage = iPage;
    vComputePageRange();
    vUpdatePageButtons();
    vBindPageFields();
    vUpdateRecordButtons();
    vReadFieldValues();
}

// The end is one past the last field of the page. With page starts {0, 12, 20} and 25 fields, page
// 1 runs from 12 to 20 and shows "Feld 13-20 von 25"; page 2 has no next start and ends at 25.
void CColumnlinkView::vComputePageRange()
{
    const int iFieldCount = static_cast<int>(m_aclFields.size());
    m_iPageFirst = m_aiPageStarts.at(m_iPage);
    m_iPageEnd = m_iPage + 1 < static_cast<int>(m_aiPageStarts.size()) ? m_aiPageStarts[m_iPage + 1] : iFieldCount;
    m_pclPageText->setText(QStringLiteral("Feld %1-%2 von %3").arg(QString::number(m_iPageFirst + 1), QString::number(m_iPageEnd), QString::number(iFieldCount)));
    m_pclFieldProgress->setValue(m_iPageEnd);
}

void CColumnlinkView::vBindPageFields()
{
    // The pages share the slots, so those of the old page are hidden first. A page with fewer
    // fields would otherwise keep showing entries of the page before.
    vHideEntries();
    for (int i = m_iPageFirst; i < m_iPageEnd; ++i) {
        const CFormField& clField = m_aclFields[i];
        // The binding comes before vFillCombo, which asks the slot for its value type to choose
        // between the image and the document list.
        clEntry(i).vBind(clField.eKind, clField.clStrName, clField.lValueType, clField.lDaoType,
                         clField.fAutoIncrement || m_pclSourceTable->m_fReadOnly);
        if (clField.eKind == CFieldEntrySlot::KindCombo)
            vFillCombo(clEntry(i));
    }
}

void CColumnlinkView::vReadFieldValues()
{
    try {
        // Setting a text makes the slots report a change, and the toolbar would flicker through
        // states of a half-filled page. The reports are held back and vEntryChanged runs once at
        // the end; the flag is cleared in the error path too, or later typing would go unnoticed.
        m_fSuppressNotifications = true;
        // A new record shows the defaults its untouched fields are stored with.
        const bool fNew = m_eEditMode == EditNew;
        for (int i = m_iPageFirst; i < m_iPageEnd; ++i)
            clEntry(i).vSetStoredText(fNew ? m_aclFields[i].clStrNewText : cStrFieldText(i));
        m_fSuppressNotifications = false;
    } catch (const CException& e) {
        m_fSuppressNotifications = false;
        vReport(QStringLiteral("Fehler beim Ermitteln der Feldinhaltes für den Managers Columnlink"), e);
    }
    vEntryChanged();
}

// The types read with a decimal comma. The whole-number types are not among them, which is why
// cStrFieldText names them separately.
bool CColumnlinkView::fIsNumber(const CFormField& clField)
{
    return clField.lDaoType == dbCurrency || clField.lDaoType == dbDouble || clField.lDaoType == dbSingle;
}

// The types for which an emptied entry is stored as Null instead of an empty text; fSaveRecord
// asks here. Text, memo and boolean fields are not among them.
bool CColumnlinkView::fIsNumberOrDate(long lDaoType)
{
    switch (lDaoType) {
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbCurrency:
    case dbSingle:
    case dbDouble:
    case dbDate: return true;
    default: return false;
    }
}

QString CColumnlinkView::cStrFieldText(int iField)
{
    // Numbers as the user types them back; a value that is no number (a
    // text in an untyped column) shows as the data view gives it.
    const CFormField& clField = m_aclFields[iField];
    if (fIsNumber(clField) || clField.lDaoType == dbByte || clField.lDaoType == dbInteger || clField.lDaoType == dbLong) {
        const COleVariant clValue = m_clDataView.GetFieldValue(clField.clStrName);
        // A missing number shows as an empty entry and not as 0, which fits fSaveRecord writing an
        // empty number back as Null.
        if (clValue.vt == VT_NULL || clValue.vt == VT_EMPTY)
            return QString();
        QString clStrText;
        if (FieldValueText::fNumberText(clValue, static_cast<short>(clField.lDaoType), clStrText))
            return clStrText;
    }
    return m_clDataView.GetFieldValue(clField.clStrName, FVT_Text);
}

// Brings m_lPosition in line with the cursor and shows it counted from 1. With 5 stored records a
// pending new one takes position 5 and reads "6. Datensatz von 6", though the set itself still
// counts 5.
void CColumnlinkView::vShowPosition()
{
    if (m_eEditMode != EditNew && m_lRecordCount > 0 && !m_clDataView.IsEOF() && !m_clDataView.IsBOF())
        m_lPosition = m_clDataView.GetAbsolutePosition();
    long lCount = m_lRecordCount;
    if (m_eEditMode == EditNew) {
        lCount = m_lRecordCount + 1;
        m_lPosition = m_lRecordCount;
    } else if (m_fCancelledNew && m_fMovedBackwards) {
        // After a new record was dropped by stepping back, the position stays one past the end for
        // the step that follows. With 5 records it is 5, so the step back lands on 4, the last
        // record, and not on the one before the record shown earlier.
        m_lPosition = m_lRecordCount;
    }
    m_fCancelledNew = false;
    m_fMovedBackwards = false;
    m_pclRecordProgress->setRange(0, static_cast<int>(lCount));
    m_pclRecordProgress->setValue(static_cast<int>(m_lPosition + 1));
    m_pclCounter->setText(QStringLiteral("%1. Datensatz von %2").arg(QString::number(m_lPosition + 1), QString::number(lCount)));
}

// vShowPosition runs first, since it may correct m_lPosition, on which the buttons depend. A
// pending new record counts as the last one: with 5 stored records lLast is 5 and not 4. When
// single steps go by page, the single-step buttons also stay enabled while pages are left in the
// record.
void CColumnlinkView::vUpdateRecordButtons()
{
    vShowPosition();
    const long lLast = m_eEditMode == EditNew ? m_lRecordCount : m_lRecordCount - 1;
    const int iLastPage = static_cast<int>(m_aiPageStarts.size()) - 1;
    const bool fPageSteps = m_iSingleStepMode == ColumnlinkSteps::s_iStepPages;
    m_pclFirst->setEnabled(m_lPosition > 0);
    m_pclPrevious->setEnabled(m_lPosition > 0 || (fPageSteps && m_iPage > 0));
    m_pclLast->setEnabled(m_lPosition < lLast);
    m_pclNext->setEnabled(m_lPosition < lLast || (fPageSteps && m_iPage < iLastPage));
}

void CColumnlinkView::vUpdatePageButtons()
{
    // While single steps go by page the row of page buttons is switched off by vMenuCommand;
    // returning here keeps a page change from enabling it again.
    if (!m_fPageRowActive || m_aiPageStarts.size() < 2)
        return;
    const int iLastPage = static_cast<int>(m_aiPageStarts.size()) - 1;
    m_pclFirstPage->setEnabled(m_iPage > 0);
    m_pclPreviousPage->setEnabled(m_iPage > 0);
    m_pclNextPage->setEnabled(m_iPage < iLastPage);
    m_pclLastPage->setEnabled(m_iPage < iLastPage);
}

void CColumnlinkView::vSetMultiStepMode(int iMode)
{
    m_iMultiStepMode = iMode;
    const QString clStrStep = QString::number(ColumnlinkSteps::iStepOf(iMode));
    m_pclStepMode->setText(iMode == ColumnlinkSteps::s_iStartEnd ? QStringLiteral("  |<    >|  =  (Anfang, Ende)")
                                                                 : QStringLiteral("  |<    >|  =  (-%1, +%2)").arg(clStrStep, clStrStep));
}

// With one page there is nothing to turn, so the page row goes and single steps go by record. The
// mode is not set back to pages when a later view has more of them; the user chooses it again in
// the menu.
void CColumnlinkView::vShowPageRow()
{
    const bool fPages = m_aiPageStarts.size() > 1;
    for (QWidget* pclControl : {static_cast<QWidget*>(m_pclFirstPage), static_cast<QWidget*>(m_pclPreviousPage),
                                static_cast<QWidget*>(m_pclPageText), static_cast<QWidget*>(m_pclNextPage),
                                static_cast<QWidget*>(m_pclLastPage), static_cast<QWidget*>(m_pclFieldProgress)})
        pclControl->setVisible(fPages);
    if (!fPages)
        m_iSingleStepMode = ColumnlinkSteps::s_iStepRecords;
}

// ---- Editing.

void CColumnlinkView::vEntryChanged()
{
    if (m_fSuppressNotifications)
        return;
    for (int i = m_iPageFirst; i < m_iPageEnd; ++i)
        clEntry(i).vUpdateLabel();
    vSetToolbarState(m_eEditMode == EditNew || fAnyEntryTyped() ? s_iToolbarEnabled : s_iToolbarDisabled);
}

// Looks at the shown page alone. That is enough, because vShowFieldPage and vMoveRecord have
// unsaved input saved or dropped before other values come into the slots.
bool CColumnlinkView::fAnyEntryTyped() const
{
    for (int i = m_iPageFirst; i < m_iPageEnd; ++i)
        if (clEntry(i).iGetState() & CFieldEntrySlot::StateChanged)
            return true;
    return false;
}

// Passes a state on only when it changes, as this runs after each keystroke that the slots report.
// Code that writes m_iToolbarState directly uses that: the next call then differs and reaches the
// toolbar.
void CColumnlinkView::vSetToolbarState(int iState)
{
    if (iState == m_iToolbarState)
        return;
    m_iToolbarState = iState;
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_RESTORE | TOOLBAR_APPLY, iState);
}

// True means the caller may go on: there was nothing to save, it was saved, or the user dropped
// it. False means stay. fStay refuses without asking; fYesNoCancel adds the answer "Nein", which
// drops the input. Saving or dropping a new record moves the cursor, so callers must read the
// position after this call.
bool CColumnlinkView::fQuerySaveChanges(bool fStay, bool fYesNoCancel)
{
    // The automatic new record of an empty view is no change of its own; what the user typed into it is.
    if (m_iToolbarState != s_iToolbarEnabled || (m_fAutoNew && !fAnyEntryTyped()))
        return true;
    if (fStay)
        return false;
    CDefaultSettingsAccess* pclSettings = m_pclApplikationInterface ? m_pclApplikationInterface->m_pclSettings : nullptr;
    // With automatic saving the question is left out. A failed save still gives false, so the form
    // stays on the values that could not be stored.
    if (pclSettings && pclSettings->dwGetDWord(DBSetting::AutoSaving) != 0)
        return fSaveRecord();
    // The message box takes the focus; it is noted here and given back below, so that the user
    // goes on typing in the same entry after a cancel.
    QWidget* pclFocus = focusWidget();
    const int iAnswer = fYesNoCancel
                            ? iAsk(QStringLiteral("Die aktuellen Änderungen sind noch nicht gespeichert!\r\n\r\nWollen Sie die Änderungen "
                                                  "übernehmen <Ja>,\r\ndie Änderungen NICHT übernehmen <Nein>,\r\noder den Vorgang abbrechen "
                                                  "<Abbrechen> ?"),
                                   MB_YESNOCANCEL | MB_ICONQUESTION)
                            : iAsk(QStringLiteral("Die aktuellen Änderungen sind noch nicht gespeichert.\r\n\r\nWollen Sie die Änderungen "
                                                  "übernehmen <Ok>,\r\noder den Vorgang abbrechen <Abbrechen> ?"),
                                   MB_OKCANCEL | MB_ICONQUESTION);
    if (pclFocus)
        pclFocus->setFocus();
    if (iAnswer == IDCANCEL)
        return false;
    // A save that failed keeps the typed values: the form stays where it is.
    if ((iAnswer == IDOK || iAnswer == IDYES) && !fSaveRecord())
        return false;
    // Still enabled here means the answer was "Nein", as a successful save has disabled the
    // buttons. A pending new record is rolled back; for a stored record nothing is pending, and
    // the typed texts go when the caller reads the values anew.
    if (m_iToolbarState == s_iToolbarEnabled) {
        fEndTransaction(EndCancel);
        m_iToolbarState = s_iToolbarDiscarded;
    }
    return true;
}

void CColumnlinkView::OnNewRecord()
{
    const bool fAutoNew = m_fAutoNew;
    // A request while a new record is pending means the one on screen is to be kept or dropped
    // first, even the automatic one. Clearing the mark makes fQuerySaveChanges ask about it; if
    // the user cancels, the mark is put back.
    if (m_eEditMode == EditNew)
        m_fAutoNew = false;
    if (!fQuerySaveChanges(false, true)) {
        m_fAutoNew = fAutoNew;
        return;
    }
    // Dropping the pending record of an empty view has just put up the message for no records, so
    // the entries are brought back here.
    m_pclMessage->hide();
    m_pclSlotArea->show();
    vShowPageRow();
    try {
        m_lSavedPosition = m_lPosition;
        m_iSavedPage = m_iPage;
        m_clDataView.m_pDatabase->m_pWorkspace->BeginTrans();
        // Set after BeginTrans: if that throws, the mode is still EditNone and fEndTransaction in
        // the handler returns at once, with no rollback for a transaction that was not begun.
        m_eEditMode = EditNew;
        m_clDataView.AddNew();
        m_iToolbarState = s_iToolbarDiscarded;
        m_fSuppressNotifications = false;
        // The steps of vShowFieldPage without its question, as unsaved input has been settled
        // above. With the mode at EditNew, the position shown is that of the new record and the
        // slots show the default texts.
        vComputePageRange();
        vUpdatePageButtons();
        vBindPageFields();
        vUpdateRecordButtons();
        vReadFieldValues();
        vSetToolbarState(s_iToolbarEnabled);
        m_pclDelete->setEnabled(false);
    } catch (const CException& e) {
        vReport(QStringLiteral("Fehler Beim Anlegen eines neuen Datensatzes"), e);
        fEndTransaction(EndCancel);
    }
}

void CColumnlinkView::OnDeleteRecord()
{
    if (iAsk(QStringLiteral("Wollen Sie den aktuellen Datensatz wirklich löschen?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Texts typed into this record but not saved go with it. With the buttons disabled, the page
    // shown after the deletion does not ask about them.
    vSetToolbarState(s_iToolbarDisabled);
    try {
        m_lSavedPosition = m_lPosition;
        m_iSavedPage = m_iPage;
        m_eEditMode = EditDelete;
        m_clDataView.m_pDatabase->m_pWorkspace->BeginTrans();
        m_clDataView.Delete();
        fEndTransaction(EndCommit);
        // The published data files must lose the deleted record too.
        m_pclSourceTable->vInvalidateWithDependents();
    } catch (const CException& e) {
        vReport(QStringLiteral("Fehler Beim Löschen eines Datensatzes"), e);
        fEndTransaction(EndCancel);
    }
}

// Writes the changed entries of the shown page. True means stored; false means the error was
// reported and the typed texts are still in the slots. A new record is saved even when nothing was
// typed, and then gets the data source's defaults.
bool CColumnlinkView::fSaveRecord()
{
    struct CWrite {
        int iField;
        COleVariant clValue;
    };
    std::vector<CWrite> aclWrites;
    bool fRebuild = false;
    // A new record has its transaction since AddNew; an edit of a stored
    // record gets one of its own, so that a failed write leaves nothing.
    CDaoWorkspace& clWorkspace = *m_clDataView.m_pDatabase->m_pWorkspace;
    bool fOwnTransaction = false;
    try {
        // Every value is converted before anything is written, so that a
        // text that is no number changes nothing.
        for (int i = m_iPageFirst; i < m_iPageEnd; ++i) {
            CFieldEntrySlot& clSlot = clEntry(i);
            if (!(clSlot.iGetState() & CFieldEntrySlot::StateChanged))
                continue;
            // A slot may report that its text now calls for another kind of control. The layout
            // cannot change while the slots are being read, so this is noted and the form is
            // reloaded after the save.
            fRebuild = fRebuild || (clSlot.iGetState() & CFieldEntrySlot::StateOtherKind);
            const QString& clStrText = clSlot.cStrCurrentText();
            // A cleared number or date is no value, as an emptied cell of the
            // grid: the field's own rule decides whether it may stay empty.
            if (fIsNumberOrDate(clSlot.lDaoType()) && clStrText.trimmed().isEmpty()) {
                aclWrites.push_back({i, COleVariant::Null()});
                continue;
            }
            switch (clSlot.lDaoType()) {
            case dbBoolean:
                // "Ja" in upper or lower case is stored as true, any other text, an empty one
                // included, as false.
                aclWrites.push_back({i, COleVariant(clStrText.compare(QStringLiteral("Ja"), Qt::CaseInsensitive) == 0 ? "true" : "false")});
                break;
            case dbCurrency: {
                COleCurrency clAmount;
                if (!FieldValueText::fReadAmount(clStrText, clAmount))
                    THROW_KESTRUM(FieldValueText::cStrNoNumber(clStrText));
                aclWrites.push_back({i, COleVariant(clAmount)});
                break;
            }
            case dbDouble:
            // A single-precision field is given a double too; cStrFieldText reads the value back
            // afterwards, so the user sees what was stored.
            case dbSingle: {
                double dValue = 0.0;
                if (!FieldValueText::fReadDouble(clStrText, dValue))
                    THROW_KESTRUM(FieldValueText::cStrNoNumber(clStrText));
                aclWrites.push_back({i, COleVariant(dValue)});
                break;
            }
            default:
                // Texts, whole numbers and dates are passed on as typed, so an unfit one shows up
                // as an error of the write and ends in the handler below.
                aclWrites.push_back({i, COleVariant(clStrText)});
                break;
            }
        }
        if (m_eEditMode != EditNew) {
            clWorkspace.BeginTrans();
            // Noted after BeginTrans has succeeded, so that the handler does not roll back a
            // transaction that was not begun.
            fOwnTransaction = true;
            m_clDataView.Edit();
        }
        for (const CWrite& clWrite : aclWrites)
            m_clDataView.SetFieldValue(m_aclFields[clWrite.iField].clStrName, clWrite.clValue);
        m_clDataView.Update();
        if (fOwnTransaction)
            clWorkspace.CommitTrans();
    } catch (const CException& e) {
        // The typed values stay; a new record stays pending in its
        // transaction, with a fresh buffer for the next try.
        try {
            // The edit buffer is dropped before the transaction is rolled back. A new record then
            // gets an empty buffer from AddNew while its transaction stays open, so the next save
            // can write the slots into it again.
            if (m_clDataView.GetEditMode() != dbEditNone)
                m_clDataView.CancelUpdate();
            if (fOwnTransaction)
                clWorkspace.Rollback();
            if (m_eEditMode == EditNew)
                m_clDataView.AddNew();
        } catch (const CException&) {
            // The new record could not be set up again, so it is given up. For an edit of a stored
            // record this does nothing, as the mode is EditNone.
            fEndTransaction(EndCancel);
        }
        vReport(QStringLiteral("Fehler beim Speichern der geänderten Daten"), e);
        return false;
    }
    const bool fWasNew = m_eEditMode == EditNew;
    // Commits a new record, recounts and moves the cursor to it, which the reading of the stored
    // values below relies on. For an edit it returns at once: its transaction is already committed
    // and the cursor has not moved.
    fEndTransaction(EndCommit);
    m_pclSourceTable->vInvalidateWithDependents();
    m_fSuppressNotifications = true;
    if (fWasNew) {
        // A new record shows what the data source made of it, its new key
        // and the fields' defaults too.
        for (int i = m_iPageFirst; i < m_iPageEnd; ++i)
            clEntry(i).vSetStoredText(cStrFieldText(i));
    } else {
        // Texts stay as typed; numbers and dates show what was stored.
        for (const CWrite& clWrite : aclWrites) {
            CFieldEntrySlot& clSlot = clEntry(clWrite.iField);
            const long lDaoType = m_aclFields[clWrite.iField].lDaoType;
            // Type 0 counts as text. For the others the value is read back from the record, so an
            // amount typed with more places than the field holds shows as stored.
            clSlot.vSetStoredText(lDaoType == dbText || lDaoType == dbMemo || lDaoType == 0 ? clSlot.cStrCurrentText()
                                                                                              : cStrFieldText(clWrite.iField));
        }
    }
    for (int i = m_iPageFirst; i < m_iPageEnd; ++i)
        clEntry(i).vUpdateLabel();
    m_fSuppressNotifications = false;
    vSetToolbarState(s_iToolbarDisabled);
    m_fAutoNew = false;
    // The toolbar state is disabled by now, so the reload is queued without a question.
    if (fRebuild)
        vRequestReload();
    return true;
}

// Ends what OnNewRecord or OnDeleteRecord began, and places cursor and page for what is shown
// next. The result says whether anything was pending; vRestoreChanges uses that to tell a new
// record from an edit of a stored one.
bool CColumnlinkView::fEndTransaction(EndKind eKind)
{
    if (m_eEditMode == EditNone)
        return false;
    const EditMode eEnded = m_eEditMode;
    // Cleared before anything is shown. The calls below go through vShowFieldPage and
    // vShowPosition, which would otherwise still treat the form as a new record and show default
    // texts.
    m_eEditMode = EditNone;
    CDaoWorkspace& clWorkspace = *m_clDataView.m_pDatabase->m_pWorkspace;
    if (eKind == EndCancel) {
        // A failed AddNew or Delete left nothing to cancel; the rollback must run all the same.
        if (m_clDataView.IsOpen() && m_clDataView.GetEditMode() != dbEditNone)
            m_clDataView.CancelUpdate();
        clWorkspace.Rollback();
        m_lPosition = m_lSavedPosition;
        if (eEnded == EditNew && m_lRecordCount == 0) {
            vShowEmptyMessage();
        } else {
            m_fCancelledNew = eEnded == EditNew;
            m_iPage = m_iSavedPage;
            // Counting leaves the cursor on the first record, so the saved position is set after
            // it.
            vCountRecords();
            vMoveTo(m_lSavedPosition);
            // Without this vShowFieldPage would take the dropped input for unsaved changes and ask
            // about it again.
            m_iToolbarState = s_iToolbarDiscarded;
            vShowFieldPage(-1);
        }
    } else {
        clWorkspace.CommitTrans();
        const long lBefore = m_lPosition;
        vCountRecords();
        if (eEnded == EditNew) {
            // DAO puts a record added to a dynaset at its end, so the last position is the record
            // just saved.
            vMoveTo(m_lRecordCount - 1);
            vUpdateRecordButtons();
        } else if (m_lRecordCount > 0) {
            // The next record moves up into the place of the deleted one. From 5 records, deleting
            // position 2 stays on 2; deleting position 4 leaves 4 records, and min(4, 3) goes to
            // the new last one.
            vMoveTo(std::min(lBefore, m_lRecordCount - 1));
            m_iToolbarState = s_iToolbarDiscarded;
            vShowFieldPage(-1);
        } else {
            vShowEmptyMessage();
            vUpdateRecordButtons();
        }
    }
    if (m_lRecordCount > 0) {
        // OnNewRecord disabled the button; it comes back only while there is a record to delete.
        // The step size is fitted again because the number of records may have changed.
        m_pclDelete->setEnabled(true);
        vSetMultiStepMode(ColumnlinkSteps::iFittingMode(m_iMultiStepMode, m_lRecordCount));
    }
    return true;
}

void CColumnlinkView::vShowEmptyMessage()
{
    vHideEntries();
    vEnableNavigation(false);
    m_pclDelete->setEnabled(false);
    m_pclNew->setEnabled(true);
    vShowMessage(s_clStrEmptyView);
    // Nor does the counter keep the cancelled new record's "1. Datensatz von 1".
    m_pclCounter->clear();
    // A new record started from here is the user's own wish, so leaving it brings up the question
    // even when nothing was typed.
    m_fAutoNew = false;
    m_lRecordCount = 0;
    // An empty range: the loops over the page's fields do nothing until OnNewRecord or a reload
    // computes it again.
    m_iPageFirst = m_iPageEnd = 0;
    vSetToolbarState(s_iToolbarDisabled);
}

void CColumnlinkView::vRestoreChanges()
{
    m_fSuppressNotifications = true;
    // Marks the input as settled before the rollback, which shows the page again and would
    // otherwise ask whether to save what is being undone.
    m_iToolbarState = s_iToolbarDiscarded;
    // A pending new record is dropped as a whole. If there is none, the changed entries of the
    // page get their stored texts back; the record itself was not touched, since edits are written
    // only in fSaveRecord.
    if (!fEndTransaction(EndCancel))
        for (int i = m_iPageFirst; i < m_iPageEnd; ++i)
            if (clEntry(i).iGetState() & CFieldEntrySlot::StateChanged)
                clEntry(i).vSetCurrentText(clEntry(i).cStrStoredText());
    m_fSuppressNotifications = false;
    vEntryChanged();
}

// The reload waits for the event loop, as it hides and rebinds the slots whose event may be
// running at this moment. The timer belongs to this window and goes with it if the window is
// destroyed first.
void CColumnlinkView::vRequestReload()
{
    if (fQuerySaveChanges(false, true))
        QTimer::singleShot(0, this, [this] { vRunManagerGuarded(CManagerModulApp::clGet(), [this] { vReload(); }); });
}

void CColumnlinkView::vReload()
{
    // Set before the call, so that a notification arriving from within it already finds the mark
    // and vRunCommand keeps the record and the page.
    m_fOwnReload = true;
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vRenotifyManager();
}

// Hands the focus on to an entry: the one that had it last if it is still shown, else the first of
// the page, else the next control in the window.
void CColumnlinkView::focusInEvent(QFocusEvent* pclEvent)
{
    QWidget::focusInEvent(pclEvent);
    CFieldEntrySlot* pclEntry = m_pclFocused && m_pclFocused->fIsShown() ? m_pclFocused : nullptr;
    // The page's range may still be that of a data view shown before.
    if (!pclEntry && m_iPageFirst < m_iPageEnd && m_iPageEnd <= static_cast<int>(m_aclFields.size()) && clEntry(m_iPageFirst).fIsShown())
        pclEntry = &clEntry(m_iPageFirst);
    if (pclEntry)
        pclEntry->vFocus();
    else
        focusNextChild();
}

bool CColumnlinkView::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // Null for the four step buttons, which are watched as well but have no slot.
    auto* pclSlot = static_cast<CFieldEntrySlot*>(pclWatched->property("columnlinkSlot").value<void*>());
    if (pclEvent->type() == QEvent::FocusIn && pclSlot) {
        m_pclFocused = pclSlot;
    } else if (pclEvent->type() == QEvent::ContextMenu) {
        auto* pclWindow = static_cast<QWidget*>(pclWatched);
        const QPoint clPoint = static_cast<QContextMenuEvent*>(pclEvent)->globalPos();
        vRunManagerGuarded(CManagerModulApp::clGet(), [&] { vContextMenu(pclWindow, clPoint); });
        // Taken as handled, so that the entry does not open its own standard menu on top of this
        // one.
        return true;
    } else if (pclEvent->type() == QEvent::KeyPress) {
        const auto* pclKey = static_cast<QKeyEvent*>(pclEvent);
        // The modifiers must be Ctrl alone; with Shift added the key goes on to the entry.
        // Returning true keeps the entry from moving its text cursor or scrolling as well.
        if (pclKey->modifiers() == Qt::ControlModifier && (pclKey->key() == Qt::Key_Down || pclKey->key() == Qt::Key_Up)) {
            vRunManagerGuarded(CManagerModulApp::clGet(), [&] { pclKey->key() == Qt::Key_Down ? vNextEntry() : vPreviousEntry(); });
            return true;
        }
        if (pclKey->modifiers() == Qt::ControlModifier && (pclKey->key() == Qt::Key_PageDown || pclKey->key() == Qt::Key_PageUp)) {
            // Noted before the move, since a question about unsaved input can shift the focus. It
            // is given back afterwards, so that the user pages through the records in the same
            // field.
            CFieldEntrySlot* pclFocused = m_pclFocused;
            vRunManagerGuarded(CManagerModulApp::clGet(), [&] {
                vMoveRecord(pclKey->key() == Qt::Key_PageDown ? +1 : -1, ColumnlinkSteps::s_iKeyWrapStep);
            });
            if (pclFocused && pclFocused->fIsShown())
                pclFocused->vFocus();
            return true;
        }
    }
    return QWidget::eventFilter(pclWatched, pclEvent);
}

// ---- Search.

void CColumnlinkView::vOpenSearch()
{
    if (m_aclFields.empty() || m_lRecordCount == 0 || !fQuerySaveChanges(false, false))
        return;
    QList<ColumnlinkSearchCriteria::CSearchField> aclFields;
    const auto vAdd = [&](const CFormField& clField) { aclFields.append({clField.clStrName, clField.eKind == CFieldEntrySlot::KindYesNo}); };
    // The field with the focus comes first, ahead of the full list, and so appears twice. With 3
    // fields and the focus on field 2 the list holds fields 2, 0, 1, 2, which shifts field n to
    // index n + 1.
    vAdd(m_aclFields[m_pclFocused ? static_cast<std::size_t>(iFieldOf(m_pclFocused)) : static_cast<std::size_t>(m_iPageFirst)]);
    for (const CFormField& clField : m_aclFields)
        vAdd(clField);
    CFieldEntrySlot* pclFocused = m_pclFocused;
    CDataSearchDlg clDialog(m_clDataView, aclFields, pclFocused ? pclFocused->cStrCurrentText() : QString(), *this, this);
    clDialog.exec();
    if (m_pclFocused)
        m_pclFocused->pclWindow()->setFocus();
}

// A slot that is not on the shown page gives the first field of the page, not an error. Callers
// that must tell the two apart check fIsShown first.
int CColumnlinkView::iFieldOf(const CFieldEntrySlot* pclSlot) const
{
    for (int i = m_iPageFirst; i < m_iPageEnd; ++i)
        if (m_aclSlots[m_aclFields[i].iSlot].get() == pclSlot)
            return i;
    return m_iPageFirst;
}

void CColumnlinkView::vNextEntry()
{
    if (m_iPageEnd <= m_iPageFirst)
        return;
    int iField = m_iPageFirst;
    if (m_pclFocused && m_pclFocused->fIsShown()) {
        iField = iFieldOf(m_pclFocused) + 1;
        // Past the last field of the page the step goes to the next page, or from the last page to
        // the next record. m_iPageFirst is read again after it, because the step may have changed
        // the range.
        if (iField == m_iPageEnd) {
            vStepSingle(+1, ColumnlinkSteps::s_iKeyPageStep);
            iField = m_iPageFirst;
        }
    }
    if (iField < m_iPageEnd)
        clEntry(iField).vFocus();
}

void CColumnlinkView::vPreviousEntry()
{
    if (m_iPageEnd <= m_iPageFirst)
        return;
    int iField = m_iPageFirst;
    if (m_pclFocused && m_pclFocused->fIsShown()) {
        iField = iFieldOf(m_pclFocused);
        if (iField == m_iPageFirst) {
            vStepSingle(-1, ColumnlinkSteps::s_iKeyPageStep);
            // Stepping back enters the earlier page from below, at its last field, using the range
            // the step has just set. Should that range be empty, iField is -1 and the check below
            // leaves the focus where it is.
            iField = m_iPageEnd - 1;
        } else {
            --iField;
        }
    }
    if (iField >= m_iPageFirst && iField < m_iPageEnd)
        clEntry(iField).vFocus();
}

void CColumnlinkView::vShowPageOfField(int iField)
{
    // On the shown page nothing is done, so that the texts and the selection in the slots stay.
    if (iField >= m_iPageFirst && iField < m_iPageEnd)
        return;
    int iPage = 0;
    // Stops at the last page whose start is not beyond the field. With starts {0, 12, 20}, field
    // 15 passes 12 but not 20 and gives page 1.
    while (iPage + 1 < static_cast<int>(m_aiPageStarts.size()) && m_aiPageStarts[iPage + 1] <= iField)
        ++iPage;
    vShowFieldPage(iPage);
}

bool CColumnlinkView::fFindInRecord(bool fAllFields, long lFindType, const QString& clStrText, int iComparison, int iOccurrence,
                                    bool fFreshSearch)
{
    // Looks for the given hit in one field, or field by field through the whole record, turning
    // pages as needed. Hits are numbered through from the start of the search, while a slot counts
    // from 1 in its own text; m_iOccurrenceOffset holds the hits that lie in the fields already
    // passed.
    const int iFieldCount = static_cast<int>(m_aclFields.size());
    int iStart = m_pclFocused ? iFieldOf(m_pclFocused) : m_iPageFirst;
    // The start of a new pass through the record. A fresh search for hit 1 begins at the field
    // with the focus, the others at field 0.
    if (fAllFields && iOccurrence < 2) {
        m_iOccurrenceOffset = 0;
        if (!fFreshSearch || iOccurrence == 0)
            iStart = 0;
    }
    if (iOccurrence == 0) {
        iOccurrence = 1;
        iStart = 0;
    }
    if (fAllFields)
        iOccurrence -= m_iOccurrenceOffset;
    const bool fBackwards = lFindType == AFX_DAO_PREV || lFindType == AFX_DAO_LAST;
    int iField = iStart;
    for (;;) {
        vShowPageOfField(iField);
        CFieldEntrySlot& clSlot = clEntry(iField);
        const qsizetype iPos = ColumnlinkSearchCriteria::iOccurrence(clSlot.cStrCurrentText().toUpper(), clStrText, iComparison, iOccurrence);
        if (iPos >= 0) {
            // The hit is kept for vShowLastHit. The field also becomes the focused one, so that
            // the search for the next hit goes on from here.
            m_pclHitEntry = &clSlot;
            m_iHitStart = iPos;
            m_iHitEnd = iPos + clStrText.size();
            m_iHitPage = m_iPage;
            m_pclFocused = &clSlot;
            clSlot.pclWindow()->setFocus();
            clSlot.vSetSelection(m_iHitStart, m_iHitEnd);
            return true;
        }
        if (!fAllFields)
            return false;
        clSlot.vSetSelection(-1, -1);
        // Runs round in a circle in the direction of the search: with 25 fields, backwards from 0
        // gives (0 + 24) % 25 = 24. Back at the start, the record holds no further hit.
        iField = fBackwards ? (iField + iFieldCount - 1) % iFieldCount : (iField + 1) % iFieldCount;
        if (iField == iStart)
            return false;
        // If hit 3 was sought in a field with 2 hits, the offset grows by 2 and the next field is
        // searched for its first. When the caller then asks for hit 4, 4 - 2 = 2 gives the second
        // hit in that field.
        m_iOccurrenceOffset += iOccurrence - 1;
        iOccurrence = 1;
        m_pclFocused = &clEntry(iField);
    }
}

void CColumnlinkView::vShowLastHit()
{
    if (!m_pclHitEntry)
        return;
    // The slot alone does not identify the hit: on another page the same slot shows another field,
    // so the page of the hit is brought back first.
    if (m_iHitPage != m_iPage)
        vShowFieldPage(m_iHitPage);
    m_pclHitEntry->vSetSelection(m_iHitStart, m_iHitEnd);
}

// ---- Context menus.

void CColumnlinkView::vContextMenu(QWidget* pclWindow, const QPoint& clPoint)
{
    QMenu clMenu(this);
    // The numbers of the choices hold for one menu. Left over from another entry's menu, they
    // would be found first by vMenuCommand.
    m_clChoiceCommands.clear();
    const auto vItem = [&](int iId, const QString& clStrText, bool fEnabled = true, bool fChecked = false) {
        QAction* pclAction = clMenu.addAction(clStrText);
        pclAction->setData(iId);
        pclAction->setEnabled(fEnabled);
        // Only the item in force is made checkable. A QAction that is not checkable ignores
        // setChecked, so the others show no mark.
        pclAction->setCheckable(fChecked);
        pclAction->setChecked(fChecked);
    };
    if (pclWindow == m_pclPrevious || pclWindow == m_pclNext) {
        // The item number is also the step mode: vMenuCommand stores it as chosen, and it is
        // compared here to mark the mode in force. The items for the multi-step modes below work
        // the same way.
        vItem(32779, QStringLiteral("&Datensatz wechseln"), true, m_iSingleStepMode == 32779);
        vItem(32780, QStringLiteral("&Feldseite wechseln"), m_aiPageStarts.size() > 1, m_iSingleStepMode == 32780);
    } else if (pclWindow == m_pclFirst || pclWindow == m_pclLast) {
        vItem(32771, QStringLiteral("&Sprung zum Start,Ende"), true, m_iMultiStepMode == 32771);
        const std::vector<int> aiModes = ColumnlinkSteps::aiMenuModes(m_lRecordCount);
        for (const int iMode : aiModes)
            vItem(iMode, QStringLiteral("+ - %1 Datensätze").arg(ColumnlinkSteps::iStepOf(iMode)), true, m_iMultiStepMode == iMode);
        // The set is too small for a step of several records; the item is shown disabled so that
        // the menu still tells of the possibility.
        if (aiModes.empty())
            vItem(32773, QStringLiteral("+ - 10 Datensätze"), false);
    } else {
        auto* pclSlot = static_cast<CFieldEntrySlot*>(pclWindow->property("columnlinkSlot").value<void*>());
        if (!pclSlot)
            return;
        // A right click need not have moved the focus, so the entry clicked is made the focused
        // one; vMenuCommand works on that.
        m_pclFocused = pclSlot;
        if (pclSlot->eKind() == CFieldEntrySlot::KindYesNo) {
            vItem(32783, QStringLiteral("Rü&ckgängig"), pclSlot->iGetState() & CFieldEntrySlot::StateChanged);
            clMenu.addSeparator();
            vItem(32781, QStringLiteral("&Suchen ..."));
        } else {
            const bool fWritable = !pclSlot->fIsReadOnly();
            const bool fSelection = pclSlot->fHasSelection();
            vItem(32783, QStringLiteral("Rü&ckgängig"), pclSlot->fCanUndo());
            clMenu.addSeparator();
            vItem(32784, QStringLiteral("&Ausschneiden"), fSelection && fWritable);
            vItem(32785, QStringLiteral("&Kopieren"), fSelection);
            vItem(32786, QStringLiteral("Ein&fügen"), fWritable);
            vItem(32787, QStringLiteral("&Löschen"), fSelection && fWritable);
            clMenu.addSeparator();
            vItem(32788, QStringLiteral("Alles &markieren"), !pclSlot->cStrCurrentText().isEmpty());
            clMenu.addSeparator();
            vItem(32781, QStringLiteral("&Suchen ..."));
            vItem(32782, QStringLiteral("&Editor ..."), fWritable);
            if (pclSlot->lValueType() == FVT_Link)
                vAddChoiceMenu(clMenu, m_clStrAryDocumentChoices, false);
            else if (pclSlot->lValueType() == FVT_Image)
                vAddChoiceMenu(clMenu, m_clStrAryImageChoices, true);
        }
    }
    // The item chosen however the menu was left (mouse, key, trigger).
    QAction* pclChosen = nullptr;
    connect(&clMenu, &QMenu::triggered, this, [&pclChosen](QAction* pclAction) { pclChosen = pclAction; });
    clMenu.exec(clPoint);
    // The actions belong to clMenu, so the number is read while the menu still exists.
    if (pclChosen)
        vMenuCommand(pclChosen->data().toInt());
    pclWindow->setFocus();
}

void CColumnlinkView::vAddChoiceMenu(QMenu& clMenu, const QStringList& clStrAryChoices, bool fImages)
{
    if (clStrAryChoices.isEmpty())
        return;
    const std::vector<ColumnlinkChoices::CChoiceGroup> aclGroups = ColumnlinkChoices::aclGroups(clStrAryChoices, fImages);
    QMenu* pclTitle = clMenu.addMenu(fImages ? QStringLiteral("&Bild-Ressource auswählen") : QStringLiteral("&Dokument auswählen"));
    for (const ColumnlinkChoices::CChoiceGroup& clGroup : aclGroups) {
        // With a single group a submenu of its own would be one step too many, so its items hang
        // directly under the title; with two or more, each group gets a submenu.
        QMenu* pclGroupMenu = aclGroups.size() == 1 ? pclTitle : pclTitle->addMenu(clGroup.clStrParent);
        for (const ColumnlinkChoices::CChoiceItem& clItem : clGroup.aclItems) {
            pclGroupMenu->addAction(clItem.clStrText)->setData(clItem.iId);
            // The text shown in the menu and the text inserted can differ, so the one to insert is
            // kept under the item's number for vMenuCommand.
            m_clChoiceCommands[clItem.iId] = clItem.clStrInsert;
        }
    }
}

void CColumnlinkView::vMenuCommand(int iId)
{
    // Looked up before the fixed commands, so a choice wins should its number equal one of them. A
    // read-only entry takes no text.
    if (const auto it = m_clChoiceCommands.find(iId); it != m_clChoiceCommands.end()) {
        if (m_pclFocused && !m_pclFocused->fIsReadOnly())
            m_pclFocused->vTypeText(it->second);
        return;
    }
    switch (iId) {
    case 32771:
        vSetMultiStepMode(iId);
        return;
    case 32779:
        m_iSingleStepMode = iId;
        m_fPageRowActive = true;
        vUpdatePageButtons();
        return;
    case 32780:
        m_iSingleStepMode = iId;
        // With single steps going by page, the step buttons do the work of the page row, which is
        // switched off. The flag keeps vUpdatePageButtons from enabling it again at the next page.
        m_fPageRowActive = false;
        for (QPushButton* pclButton : {m_pclFirstPage, m_pclPreviousPage, m_pclNextPage, m_pclLastPage})
            pclButton->setEnabled(false);
        return;
    case 32781:
        // Queued, so that the search runs after the menu has gone.
        QTimer::singleShot(0, this, [this] { vRunManagerGuarded(CManagerModulApp::clGet(), [this] { vOpenSearch(); }); });
        return;
    case 32782: {
        if (!m_pclFocused)
            return;
        // The editor works on a copy, which reaches the entry as typed text only if the dialog was
        // confirmed. The change is thus unsaved input like any other and can be undone.
        QString clStrText = m_pclFocused->cStrCurrentText();
        if (CDB::fEditTextModal(clStrText, this, 1, 7, nullptr))
            m_pclFocused->vTypeText(clStrText);
        return;
    }
    default:
        break;
    }
    // The numbers 32772 to 32778 are step sizes. Those from 32783 to 32788 become edit commands 0
    // to 5 in the order of the menu: 32785, copy, is command 2.
    if (iId >= 32772 && iId <= 32778)
        vSetMultiStepMode(iId);
    else if (iId >= 32783 && iId <= 32788 && m_pclFocused)
        m_pclFocused->vEditCommand(iId - 32783);
}

// ---- Change notifications and choice lists.

void CColumnlinkView::vDataChanged()
{
    // The reload is queued, so the frame can finish passing on the change first. The choice lists
    // below are brought up to date without waiting for it.
    if (fIsOwnRecordChanged())
        QTimer::singleShot(0, this, [this] { vRunManagerGuarded(CManagerModulApp::clGet(), [this] { vReload(); }); });
    if (!m_pclApplikationInterface)
        return;
    const QList<long>& alTables = m_pclApplikationInterface->m_clAryChangeTable;
    const bool fDocuments = m_fHasLinkFields && alTables.contains(DBD_Document);
    const bool fImages = m_fHasImageFields && alTables.contains(DBD_Resource);
    if (!fDocuments && !fImages)
        return;
    // Only the list whose table changed is read again, and only if the view has fields of that
    // kind. The combos of the shown page are refilled below; those of other pages get the new
    // choices when vBindPageFields binds them.
    vFillChoiceLists(fImages, fDocuments);
    for (int i = m_iPageFirst; i < m_iPageEnd; ++i)
        if (m_aclFields[i].eKind == CFieldEntrySlot::KindCombo && clEntry(i).fIsShown())
            vFillCombo(clEntry(i));
}

bool CColumnlinkView::fIsOwnRecordChanged() const
{
    // Also a form that could not open: its data view may have been mended.
    if (!m_pclApplikationInterface)
        return false;
    const CApplikationInterface& clInterface = *m_pclApplikationInterface;
    // The three lists belong together index by index, one entry per change. The shortest sets the
    // limit, so that no index runs past the end of one of them.
    const qsizetype iCount = std::min({clInterface.m_clAryChangeKind.size(), clInterface.m_clAryChangeTable.size(),
                                       clInterface.m_clAryChangeId.size()});
    for (qsizetype i = 0; i < iCount; ++i) {
        const long lKind = clInterface.m_clAryChangeKind[i];
        // Table and record must both match, as record numbers repeat between tables. The test of
        // the kind relies on KoC_New and KoC_Deleted being the two ends of the range of kinds that
        // count.
        if (clInterface.m_clAryChangeTable[i] == m_lNodeTableId && clInterface.m_clAryChangeId[i] == m_lNodeRecordId
            && lKind >= KoC_New && lKind <= KoC_Deleted)
            return true;
    }
    return false;
}

// A list that is not asked for keeps its content. Note the order of the flags, images first, which
// vLayOutFields and vDataChanged both follow.
void CColumnlinkView::vFillChoiceLists(bool fImages, bool fDocuments)
{
    if (!m_pclAllLists)
        return;
    if (fImages)
        m_clStrAryImageChoices = ColumnlinkChoiceLists::clStrAryImageChoices(*m_pclAllLists);
    if (fDocuments)
        m_clStrAryDocumentChoices = ColumnlinkChoiceLists::clStrAryDocumentChoices(*m_pclAllLists);
}

// The slot must be bound already, since its value type decides which list it gets; every type but
// an image is given the documents.
void CColumnlinkView::vFillCombo(CFieldEntrySlot& clSlot)
{
    const bool fImages = clSlot.lValueType() == FVT_Image;
    clSlot.vSetChoices(ColumnlinkChoices::clStrAryComboTexts(fImages ? m_clStrAryImageChoices : m_clStrAryDocumentChoices, fImages));
}
