/*
 * Turns the manager frame's commands into the loading, showing and storing of one action.
 * HR_ManagerCommand passes each command to vExecuteCommand; a notify sets the id of the action,
 * and vLoadAction fills the pages from the record sets, which stay open for later saves. Page
 * changes go through ShowTabPage, which first stores what the page being left has changed and may
 * refuse to leave the Code page. The record sets get their database in vTakeInitParameters, so
 * those parameters have to arrive before the first notify.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CActiondeskView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgAllgemein.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgBodyCode.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgParameter.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgRessourcen.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabsetCtrl.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "UiTools/Dialoge/CResourceLinkListCtrl.h"

#include <QVBoxLayout>

#include <exception>

namespace {

const QString s_clStrCodeQuestion = QStringLiteral(
    "Fehler im Code\r\n\r\nMöchten sie den Code weitereditieren oder das Speichern des Codes abbrechen und alle Änderungen verwerfen?");

} // namespace

CActiondeskView::CActiondeskView(QWidget* pclParent) : QWidget(pclParent)
{
    setObjectName(QStringLiteral("129"));
    m_pclTabset = new CTabsetCtrl(this);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 2, 0, 0);
    pclLayout->addWidget(m_pclTabset);
    m_pclTabAllgemein = new CTabDlgAllgemein(this, m_pclTabset);
    m_pclTabParameter = new CTabDlgParameter(this, m_pclTabset);
    m_pclTabRessourcen = new CTabDlgRessourcen(this, m_pclTabset);
    m_pclTabBodyCode = new CTabDlgBodyCode(this, m_pclTabset);
    m_pclTabset->addTab(m_pclTabAllgemein, QStringLiteral("Allgemein"));
    m_pclTabset->addTab(m_pclTabBodyCode, QStringLiteral("Code"));
    m_pclTabset->addTab(m_pclTabParameter, QStringLiteral("Parameter"));
    m_pclTabset->addTab(m_pclTabRessourcen, QStringLiteral("Ressourcen"));
    // Connected after the pages are added, so the signal Qt sends for the first added tab does not
    // get here. The -1 stands for no current tab, and a page already current needs no change.
    connect(m_pclTabset, &QTabWidget::currentChanged, this, [this](int iTab) {
        if (iTab != -1 && iTab != m_iAktTab)
            ShowTabPage(iTab);
    });
    // Until the first action is loaded there is nothing to edit.
    vEnableControls(false);
    // No application interface is known yet, so this call cannot create a status field.
    ShowTabPage(TabAllgemein);
    vSubclassWindow(this);
}

CActiondeskView::~CActiondeskView()
{
    vCloseRecords();
    if (m_clDBCodingGroup.IsOpen())
        m_clDBCodingGroup.Close();
}

// Both sets are filtered by the action's id, so they are closed before another action is opened.
// Calling this with nothing open does no harm, which the failure path relies on: it may run after
// only one set was opened.
void CActiondeskView::vCloseRecords()
{
    if (m_clDBCoding.IsOpen())
        m_clDBCoding.Close();
    if (m_clDBCodingParameter.IsOpen())
        m_clDBCodingParameter.Close();
}

// The topic follows the page recorded in m_iAktTab; the general page has no topic of its own and
// gets the index page.
int CActiondeskView::HR_GetHelpTopic(QString* pclStrTopic)
{
    const QString clStrRegister = QStringLiteral("mdefinition.chm::/hlp_extern/area_manager/definition/aktion/register/");
    switch (m_iAktTab) {
    case TabCode: *pclStrTopic = clStrRegister + QStringLiteral("def_aktion_15.htm"); break;
    case TabParameter: *pclStrTopic = clStrRegister + QStringLiteral("def_aktion_25.htm"); break;
    case TabRessourcen: *pclStrTopic = clStrRegister + QStringLiteral("def_aktion_41.htm"); break;
    default: *pclStrTopic = QStringLiteral("mdefinition.chm::/hlp_extern/area_manager/definition/aktion/index.htm"); break;
    }
    return 0;
}

int CActiondeskView::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    const QString clStrContext = QStringLiteral("Fehler in ManagerCommand Routine des Actiondesks");
    try {
        vExecuteCommand(pclCommand);
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(clStrContext, e);
    } catch (const std::exception& e) {
        // A standard exception is put into a CStdException first, so that both handlers wrap a
        // CException under the same context text.
        THROW_KESTRUM_WRAPPED(clStrContext, CStdException(e));
    }
    return 0;
}

void CActiondeskView::vExecuteCommand(CManagerCommand* pclCommand)
{
    CVarDatumArray& clParameters = pclCommand->clVDAryAllPara;
    switch (pclCommand->iCommand) {
    case 0:
    case CMD_INIT:
        // Stored before vTakeInitParameters runs below, because that method hands this pointer on
        // to the record sets.
        m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(0)->pvGetPointer());
        break;
    case CMD_SHOW:
        ShowTabPage(m_iAktTab);
        break;
    case CMD_HIDE:
        vOnHide();
        break;
    case CMD_NOTIFY:
        // The flag swallows exactly one notify and resets itself. The action on show stays loaded,
        // and the return also skips the init parameters.
        if (m_fIgnoreNextNotify) {
            m_fIgnoreNextNotify = false;
            return;
        }
        m_lAktCodingId = static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer())->m_lRecordId;
        vLoadAction();
        break;
    case CMD_ISHIDEABLE:
        vAnswerIsHideable(pclCommand);
        break;
    default:
        break;
    }
    // Runs after the switch for whatever command carried init parameters, not just for CMD_INIT.
    vTakeInitParameters(pclCommand);
}

void CActiondeskView::vTakeInitParameters(CManagerCommand* pclCommand)
{
    if (pclCommand->fHasInitPara != 1)
        return;
    // Entry 0 is the database and entry 2 the presentations; entry 1 is not used here.
    CVarDatumArray& clInit = pclCommand->clVDAryInitPara;
    m_pclDaoDatabase = static_cast<CDaoDatabase*>(clInit.GetAt(0)->pvGetPointer());
    m_pclAllPresentationsHandling = static_cast<CAllPresentationsHandling*>(clInit.GetAt(2)->pvGetPointer());
    m_clDBCoding.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    m_clDBCodingGroup.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
    m_clDBCodingParameter.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
}

// The flag and the id are reset together, so a second call does nothing and a later visit to the
// Code page creates a new field.
void CActiondeskView::vDeleteStatusField()
{
    if (!m_fStatusField)
        return;
    if (m_pclApplikationInterface)
        m_pclApplikationInterface->vDeleteStatusField(m_lStatusFieldId);
    m_lStatusFieldId = -1;
    m_fStatusField = false;
}

// Modified code is not stored here; that is done while answering CMD_ISHIDEABLE. CMD_SHOW brings
// the status field back through ShowTabPage.
void CActiondeskView::vOnHide()
{
    vDeleteStatusField();
    if (m_pclDaoDatabase)
        m_clDBCoding.vUpdateInvalideRecords();
}

// Returns true only when saving failed and the user chose to go on editing. After a successful
// save or dropped changes the caller may leave the page.
bool CActiondeskView::fSaveCodeOrStay()
{
    CSyntaxpane& clEditor = m_pclTabBodyCode->clEditor();
    try {
        m_pclTabBodyCode->vSaveCode();
        return false;
    } catch (CException& e) {
        if (m_pclApplikationInterface)
            m_pclApplikationInterface->vCompleteDaoException(e);
        const CKestrumException clQuestion(s_clStrCodeQuestion, e);
        if (clQuestion.ReportError(MB_RETRYCANCEL) == IDRETRY) {
            // Keeps the text marked as unsaved, so the next attempt to leave the page or hide the
            // view tries to store it again.
            clEditor.vSetModified(true);
            return true;
        }
        // The changes are dropped, as the question promised: the stored body comes back.
        clEditor.SetText(m_clDBCoding.cStrGetCode());
        clEditor.vSetModified(false);
        return false;
    }
}

void CActiondeskView::ShowTabPage(int iPage)
{
    // The order of the conditions matters: fSaveCodeOrStay writes to the database and may ask the
    // user, so it is reached only when a modified Code page is really being left.
    if (iPage != TabCode && m_iAktTab == TabCode && m_pclTabBodyCode->clEditor().IsModified() && fSaveCodeOrStay()) {
        // The user's click has already moved the tab, so it is set back. m_iAktTab still holds
        // TabCode at this point.
        m_pclTabset->vSelectQuietly(TabCode);
        return;
    }
    // Has to happen before m_iAktTab changes, since that member tells which page is being left.
    if (iPage != TabParameter && m_iAktTab == TabParameter)
        m_pclTabParameter->vApplyParameterChanges();
    m_iAktTab = iPage;
    // Showing the Code page again while its field exists adds no second one.
    if (iPage == TabCode && !m_fStatusField && m_pclApplikationInterface) {
        m_lStatusFieldId = m_pclApplikationInterface->lAddStatusField(88, 0, 0, nullptr);
        m_fStatusField = true;
    } else if (iPage != TabCode) {
        vDeleteStatusField();
    }
    if (iPage < TabAllgemein || iPage > TabRessourcen)
        return;
    if (iPage == TabCode) {
        m_pclTabBodyCode->clEditor().ReadSettings();
        m_pclTabBodyCode->clEditor().Activate();
    }
    m_pclTabset->vSelectQuietly(iPage);
    // The rows are read anew at each showing, which is also how a newly loaded action reaches this
    // page.
    if (iPage == TabParameter)
        m_pclTabParameter->vReloadParameters();
}

void CActiondeskView::vShowCaretPosition(int iColumn, int iLine)
{
    if (m_fStatusField && m_lStatusFieldId != -1 && m_pclApplikationInterface)
        m_pclApplikationInterface->vSetStatusFieldText(m_lStatusFieldId, QStringLiteral("Z: %1, Sp: %2").arg(QString::number(iLine + 1), QString::number(iColumn + 1)));
}

// Wraps vLoadActionInto so that a failure at any step leaves empty, disabled pages and not a
// mixture of two actions. The group set is closed here because the failure may come while the
// groups are being read.
void CActiondeskView::vLoadAction()
{
    try {
        vLoadActionInto();
    } catch (const CException& e) {
        if (m_clDBCodingGroup.IsOpen())
            m_clDBCodingGroup.Close();
        // Nothing of the previous action may stay editable: its record is gone.
        vShowNothingLoaded();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Initialisieren des Aktionsmanagers"), e);
    }
}

// Opens the records first and fills the pages from them afterwards. The action's set stays open,
// because saving the code, restoring it and stamping the version use it later.
void CActiondeskView::vLoadActionInto()
{
    vCloseRecords();
    m_clDBCoding.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODING WHERE (ID = %1)").arg(m_lAktCodingId));
    // A missing row is treated as a failure: vLoadAction catches this and empties the pages.
    if (m_clDBCoding.IsEmpty())
        THROW_KESTRUM(QStringLiteral("Aktion mit der AutoId %1 nicht gefunden").arg(m_lAktCodingId));
    m_clDBCodingParameter.Open(dbOpenDynaset,
                               QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (CODINGID = %1) ORDER BY Position").arg(m_lAktCodingId));
    CTabDlgAllgemein& clGeneral = *m_pclTabAllgemein;
    clGeneral.m_clStrName = m_clDBCoding.m_clStrName;
    clGeneral.m_clStrDescription = m_clDBCoding.m_clStrDescription;
    clGeneral.m_clStrProducer = m_clDBCoding.m_clStrProducer;
    clGeneral.m_clStrVersion = m_clDBCoding.cStrVersion();
    clGeneral.m_clStrLegalContext = m_clDBCoding.m_clStrLegalContext.trimmed();
    clGeneral.m_clStrParameterMarker = m_clDBCoding.m_clStrParameterMarker;

    CSyntaxpane& clEditor = m_pclTabBodyCode->clEditor();
    clEditor.SetText(m_clDBCoding.cStrGetCode());
    // A copy, because the mapping changes its argument in place and the action's own name must
    // stay as stored.
    QString clStrExportName = m_clDBCoding.m_clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrExportName);
    clEditor.SetExportName(clStrExportName + QStringLiteral("_code.html"));
    // The loaded body is not a user's edit; without this, leaving the Code page could try to save
    // it.
    clEditor.vSetModified(false);
    clEditor.SetParameterMarker(m_clDBCoding.m_clStrParameterMarker);
    clGeneral.vUpdateData(false);
    m_fReadOnly = m_clDBCoding.m_fIsReadOnly;

    CResourceLinkListCtrl& clResources = m_pclTabRessourcen->clResourceList();
    clResources.vInit(m_pclDaoDatabase, m_pclApplikationInterface, m_pclAllPresentationsHandling, DBD_CResource, m_lAktCodingId);
    clResources.vLoadListEntrys();
    vEnableControls(!m_fReadOnly);

    clGeneral.vClearGroups();
    m_clDBCodingGroup.Open(dbOpenDynaset, QString(), dbReadOnly);
    for (; !m_clDBCodingGroup.IsEOF(); m_clDBCodingGroup.MoveNext())
        clGeneral.vAddGroupName(m_clDBCodingGroup.m_clStrName);
    // The groups are needed just to fill the list, so their set is closed at once, unlike the
    // other two.
    m_clDBCodingGroup.Close();
    clGeneral.vSelectGroupById(m_clDBCoding.m_lCodingGroupId);
    // Passing the current page triggers no saving, since no page is being left; it refreshes the
    // page on show with the new action's data.
    ShowTabPage(m_iAktTab);
}

void CActiondeskView::vShowNothingLoaded()
{
    vCloseRecords();
    CTabDlgAllgemein& clGeneral = *m_pclTabAllgemein;
    for (QString* pclStrText : {&clGeneral.m_clStrName, &clGeneral.m_clStrDescription, &clGeneral.m_clStrProducer,
                                &clGeneral.m_clStrVersion, &clGeneral.m_clStrLegalContext, &clGeneral.m_clStrParameterMarker})
        pclStrText->clear();
    clGeneral.vUpdateData(false);
    clGeneral.vClearGroups();
    CSyntaxpane& clEditor = m_pclTabBodyCode->clEditor();
    clEditor.SetText(QString());
    // Keeps a later page change from trying to save the emptied editor into a record that is
    // closed.
    clEditor.vSetModified(false);
    m_pclTabRessourcen->clResourceList().vDeleteAllEntries();
    vEnableControls(false);
}

// One switch for all four pages. The editor and the parameter page take a read-only flag, so they
// get the opposite value.
void CActiondeskView::vEnableControls(bool fEnable)
{
    m_pclTabAllgemein->vEnableControls(fEnable);
    m_pclTabBodyCode->clEditor().SetReadOnly(!fEnable);
    m_pclTabParameter->vSetReadOnly(!fEnable);
    m_pclTabRessourcen->vEnableButtons(fEnable);
}

// Needs the action's record to be open. Edit has to come before the field is changed and Update
// after it, as DAO requires for writing a row.
void CActiondeskView::vStampVersion()
{
    m_clDBCoding.Edit();
    m_clDBCoding.m_clVersion = COleDateTime::GetCurrentTime();
    m_clDBCoding.Update();
    m_pclTabAllgemein->m_clStrVersion = m_clDBCoding.cStrVersion();
    m_pclTabAllgemein->vUpdateData(false);
}

// The answer in parameter 0 is only ever set to false, when the user stays with unsaved code;
// otherwise the host's own value stands. On the general and resource pages there is nothing to do.
void CActiondeskView::vAnswerIsHideable(CManagerCommand* pclCommand)
{
    if (m_iAktTab == TabCode) {
        if (m_pclTabBodyCode->clEditor().IsModified() && fSaveCodeOrStay())
            pclCommand->clVDAryAllPara.GetAt(0)->AssignBool(false);
        m_clDBCoding.vUpdateInvalideRecords();
    } else if (m_iAktTab == TabParameter) {
        m_pclTabParameter->vApplyParameterChanges();
        m_clDBCoding.vUpdateInvalideRecords();
    }
}
