/*
 * Drives a source editor for the object picked in the tree. HR_ManagerCommand hands each command
 * to vRunCommand: a notification loads the object's file into the editor, the tool-bar commands
 * save or reread that file, and the hide query decides what becomes of unsaved text. Loading sets
 * the object, its file path and, for a template, the open dialog's record, and saving works from
 * these, so a load has to come first. Apart from the commands, a timer carries the editor's
 * modified state to the buttons and a caret signal fills the status field.
 */
#include "Applikationen/Kestrum/Manager/Markupdesk/CMarkupdeskView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Manager/Markupdesk/CScriptFileGuard.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QVBoxLayout>

namespace {

// The modified state is polled, so the buttons follow an edit with a delay of up to about a
// quarter of a second.
constexpr int s_iButtonTimerMs = 250;
constexpr int s_iStatusFieldWidth = 88;
constexpr int s_iButtonsEnabled = 2;
constexpr int s_iButtonsDisabled = 3;
// Differs from both states vOnTimer can compute, so its comparison fails and the buttons are sent
// even if the modified state is the same as before.
constexpr int s_iButtonsForceSend = 5;

// The editor's action-label command on a template: the template's own dialog.
int iEditActionLabel(void* pvTemplate, QString clStrTitle, QString& clStrName, QString& clStrBinding, QString& clStrDefaultAction,
                     QString& clStrWidth, QString& clStrHeight, QString& clStrColor, QString& clStrBackground, QString& clStrTag)
{
    return static_cast<CDBTemplate*>(pvTemplate)->bEditActionLabelDlg(clStrTitle, clStrName, clStrBinding, clStrDefaultAction,
                                                                       clStrWidth, clStrHeight, clStrColor, clStrBackground, clStrTag);
}

} // namespace

// The widget named 1036 has to exist before vOnInitialUpdate runs, because that call gives the
// editor this name and this view to attach to. The two names must stay equal.
CMarkupdeskView::CMarkupdeskView(QWidget* pclParent) : CManagerView(pclParent, QStringLiteral("mquelltext.chm"))
{
    setObjectName(QStringLiteral("MarkupdeskView"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    m_pclEditorControl = new QWidget(this);
    m_pclEditorControl->setObjectName(QStringLiteral("1036"));
    pclLayout->addWidget(m_pclEditorControl);
    m_clButtonTimer.setInterval(s_iButtonTimerMs);
    // Ticks come from the event loop and not through HR_ManagerCommand, so they need their own
    // guard. The timer is only set up here; the init command starts it.
    connect(&m_clButtonTimer, &QTimer::timeout, this, [this] { vRunManagerGuarded(CManagerModulApp::clGet(), [this] { vOnTimer(); }); });
    connect(&m_clEditor, &CSyntaxpane::vCaretPosition, this, [this](int iColumn, int iLine) { vOnCaret(iColumn, iLine); });
    vOnInitialUpdate();
    vSubclassWindow(this);
}

CMarkupdeskView::~CMarkupdeskView() = default;

// Both paths grow from the database directory. vAppendPath changes its argument in place, so the
// folder is copied for the keyword file before the ini name is appended to it.
void CMarkupdeskView::vOnInitialUpdate()
{
    m_pclApplikationInterface = CDB::pcGetApplicationInterface();
    QString clStrFolder = CDB::pcGetKPH()->cStrGetDatabaseDirectory();
    QString clStrKeywords = clStrFolder;
    CPathTools::vAppendPath(clStrKeywords, QStringLiteral("Keywords.txt"));
    CPathTools::vAppendPath(clStrFolder, QStringLiteral("Syntaxpane.ini"));
    m_clEditor.SetKeywordPath(clStrKeywords);
    m_clEditor.SetIniPath(clStrFolder);
    m_clEditor.SetReportTextPos(true);
    m_clEditor.vSetExtProgHandler(&m_clScripts);
    m_clEditor.SubClassViewPosStatic(QStringLiteral("1036"), this);
}

// The return value is 0 for every command; an answer such as the one to CMD_ISHIDEABLE goes back
// through the command's parameters.
int CMarkupdeskView::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    vRunManagerGuarded(CManagerModulApp::clGet(), [&] { vRunCommand(*pclCommand); });
    return 0;
}

void CMarkupdeskView::vRunCommand(CManagerCommand& clCommand)
{
    vTakeInitDatabase(clCommand);
    CVarDatumArray& clParameters = clCommand.clVDAryAllPara;
    switch (clCommand.iCommand) {
    // Command 0 is handled like CMD_INIT. A repeated init just restarts the running timer.
    case 0:
    case CMD_INIT:
        vTakeApplikationInterface(clCommand);
        m_clButtonTimer.start();
        break;
    case CMD_SHOW:
        m_iButtonState = s_iButtonsForceSend;
        vCreateStatusField();
        m_clEditor.ReadSettings();
        m_clEditor.Activate();
        break;
    case CMD_HIDE:
        // The id goes back to -1 after the delete: vOnCaret writes to the field as long as an id
        // is set, and vCreateStatusField adds a new one only at -1.
        if (m_pclApplikationInterface && m_lStatusField != -1)
            m_pclApplikationInterface->vDeleteStatusField(m_lStatusField);
        m_lStatusField = -1;
        break;
    case CMD_NOTIFY:
        vLoad(*static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer()));
        break;
    case CMD_ISHIDEABLE:
        // Parameter 1 is the stay flag and parameter 0 the answer. The answer is written only on a
        // refusal; otherwise it keeps the value the caller put there. With fewer than two
        // parameters nothing is asked or saved.
        if (clParameters.GetSize() >= 2 && !fIsHideAble(clParameters.GetAt(1)->fGetBool()))
            clParameters.GetAt(0)->AssignBool(false);
        break;
    case CMD_TOOLBAR: {
        const int iBit = clParameters.GetAt(0)->iGetInt();
        // The value is compared as a whole and not masked, so one call runs at most one of the two
        // actions.
        if (iBit == TOOLBAR_RESTORE)
            vRestore();
        else if (iBit == TOOLBAR_APPLY)
            fSave();
        break;
    }
    default:
        break;
    }
}

void CMarkupdeskView::vCreateStatusField()
{
    if (m_lStatusField == -1 && m_pclApplikationInterface)
        m_lStatusField = m_pclApplikationInterface->lAddStatusField(s_iStatusFieldWidth, 0, 0, nullptr);
}

// Points the view and the script menu at the same object before its file is read. A failure hides
// the editor control, and the next load that succeeds shows it again.
void CMarkupdeskView::vLoad(const CTreeViewEntry& clEntry)
{
    try {
        m_iButtonState = s_iButtonsForceSend;
        vCreateStatusField();
        m_clEditor.Activate();
        m_clObject = CMarkupdeskObject(clEntry.m_lTableId, clEntry.m_lRecordId);
        m_clScripts.vSetObject(m_pclDaoDatabase, m_pclApplikationInterface, m_clObject);
        vLoadObject();
        m_pclEditorControl->show();
    } catch (const CException& e) {
        m_pclEditorControl->hide();
        if (m_pclApplikationInterface)
            m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_APPLY | TOOLBAR_RESTORE, s_iButtonsDisabled);
        // The cause is wrapped with the failed selection and reported here, so it is not passed on
        // to the guard around the command.
        CKestrumException(QStringLiteral("Fehler beim Selektieren eines neuen Objekts"), e).ReportError(MB_OK);
    }
}

void CMarkupdeskView::vLoadObject()
{
    std::unique_ptr<CDB> pclRecord = m_clObject.pclOpenRecord(m_pclDaoDatabase, m_pclApplikationInterface);
    if (!pclRecord)
        return;
    // The editor shows the page as it is generated now.
    if (m_clObject.fIsDocument())
        static_cast<CDBDocument&>(*pclRecord).vEnsureUptodate();
    m_clStrSourcePath = pclRecord->cStrSourcePath();
    // Has to come before the load. A script run that was cut short leaves its text in the file and
    // the saved content in a copy: for "a.htm" a copy such as ".$Markupdesk-a.htm.k3Xb9Q" is
    // renamed over the file, and the editor then reads the saved content.
    CScriptFileGuard::fRecoverLeftCopy(m_clStrSourcePath);
    if (!m_clEditor.fLoadHtml(m_clStrSourcePath))
        THROW_KESTRUM(m_clObject.cStrReadFailure(m_clStrSourcePath));
    vSetProtection();
    m_clEditor.SetExportName(pclRecord->GetFieldValue(QStringLiteral("Source")).cStrGetText());
    m_clEditor.vEnableContextmenu(true);
    // The editor's function and pointer are cleared before the old template is destroyed, so the
    // editor is not left with a pointer to a deleted record.
    m_clEditor.SetEditActionLabelFunction(nullptr, nullptr);
    m_pclTemplate.reset();
    if (m_clObject.fIsTemplate()) {
        // The record is closed, but the object lives on for the action-label dialog and for fSave.
        // After the move pclRecord is empty, so the pointer has to be taken from m_pclTemplate.
        pclRecord->Close();
        m_pclTemplate = std::move(pclRecord);
        m_clEditor.SetEditActionLabelFunction(&iEditActionLabel, m_pclTemplate.get());
    }
}

// Runs after a load, a save and a restore, so a protection lifted by the user is set again each
// time. A document gets read-only true and no-write-disable false; a template or text resource
// gets the reverse.
void CMarkupdeskView::vSetProtection()
{
    // A document is generated: it is read-only unless the user lifts the protection.
    m_clEditor.SetReadOnly(m_clObject.fIsDocument());
    m_clEditor.SetNoWriteDisable(!m_clObject.fIsDocument());
}

bool CMarkupdeskView::fSave()
{
    if (!CMarkupdeskObject::fIsShown(m_clObject.lGetTableId()) || m_clStrSourcePath.isEmpty())
        return false;
    const long lId = m_clObject.lGetRecordId();
    bool fWritten = false;
    if (m_clObject.fIsTemplate()) {
        // Relies on vLoadObject having kept the record, as m_pclTemplate is filled only for
        // templates.
        auto& clTemplate = static_cast<CDBTemplate&>(*m_pclTemplate);
        if (clTemplate.bBoundVariableWarning(lId) && m_clEditor.SaveHtml(m_clStrSourcePath)) {
            fWritten = true;
            // The dependents are invalidated and updated only once the file is written; done
            // earlier, this would work on the old content.
            clTemplate.vInvalidateWithDependents(lId);
            clTemplate.vUpdateInvalideRecords();
        }
    } else {
        fWritten = m_clEditor.SaveHtml(m_clStrSourcePath);
    }
    // Without an application interface the file is still written and true returned; only the
    // change notice is left out.
    if (fWritten && m_pclApplikationInterface) {
        m_pclApplikationInterface->vNotifyChange(static_cast<En_DbDataType>(m_clObject.lGetTableId()), lId, KoC_Modified);
        m_pclApplikationInterface->vSendChanges();
    }
    vSetProtection();
    return fWritten;
}

// Drops the edits by reading the file again. Any answer but Yes leaves the text alone, and a
// failed read throws to the guard around the command.
void CMarkupdeskView::vRestore()
{
    const QString clStrText = QStringLiteral("Sind Sie sicher, daß sie die Änderungen an %1 löschen wollen?").arg(m_clObject.cStrObjectWords());
    if (CInteraction::instance().iMessageBox(clStrText, MB_YESNO, QStringLiteral("Änderungen löschen?")) != IDYES)
        return;
    if (!m_clEditor.fLoadHtml(m_clStrSourcePath))
        THROW_KESTRUM(QStringLiteral("Fehler beim Wiederherstellen :\r\nDatei konnte nicht geladen werden"));
    vSetProtection();
}

// Unmodified text may go at once, and with fStay modified text refuses without a question. With
// automatic saving on, the text is saved unasked. Otherwise Cancel refuses, No lets the manager
// hide without saving, and Yes depends on fSave.
bool CMarkupdeskView::fIsHideAble(bool fStay)
{
    if (!m_clEditor.IsModified())
        return true;
    if (fStay)
        return false;
    CDefaultSettingsAccess* pclSettings = m_pclApplikationInterface ? m_pclApplikationInterface->m_pclSettings : nullptr;
    // Missing settings count as automatic saving switched off, so the user is asked and nothing is
    // written unasked.
    if (!pclSettings || pclSettings->dwGetDWord(DBSetting::AutoSaving) == 0) {
        const QString clStrText = QStringLiteral("Sie haben die Änderungen an %1 noch nicht gespeichert.\r\nMöchten sie die Daten jetzt speichern?")
                                      .arg(m_clObject.cStrObjectWords());
        const int iAnswer = CInteraction::instance().iMessageBox(clStrText, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
                                                                 QStringLiteral("Änderungen speichern?"));
        if (iAnswer == IDCANCEL)
            return false;
        if (iAnswer == IDNO)
            return true;
    }
    // Nothing written: the changes would go with the next load, so the manager stays.
    return fSave();
}

// Sends only on a change: from state 3 the first edit gives 2 and two calls, and later ticks stop
// at the comparison. Without an interface the stored state stays as it is, so the send is made up
// for once there is one.
void CMarkupdeskView::vOnTimer()
{
    const int iState = m_clEditor.IsModified() ? s_iButtonsEnabled : s_iButtonsDisabled;
    if (iState == m_iButtonState || !m_pclApplikationInterface)
        return;
    m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_APPLY, iState);
    m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_RESTORE, iState);
    m_iButtonState = iState;
}

void CMarkupdeskView::vOnCaret(int iColumn, int iLine)
{
    if (m_lStatusField != -1 && m_pclApplikationInterface)
        m_pclApplikationInterface->vSetStatusFieldText(m_lStatusField, QStringLiteral("Z: %1, Sp: %2").arg(QString::number(iLine + 1), QString::number(iColumn + 1)));
}
