/*
 * Hosts an HTML editing component below a format tool bar and carries out the manager frame's
 * commands on it. The frame must hand over the database and the application interface first; a
 * tree selection then reads a TEMPLATE row, whose path vReload opens and fSave writes. Whether
 * that path contains "$TE" is kept in m_fFragment, which picks the fragment or whole-file calls on
 * both ways. While the view is shown, a timer compares the component's modified flag with
 * m_iButtonState and passes changes on to the frame's apply and restore buttons.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/CPagepaneView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CFormatToolBar.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneHideDecision.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneSaveMerge.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CFileAccessException.h"
#include "Exception/CheckReport.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Platform/Web/CDesignHost.h"

#include <QVBoxLayout>

namespace {

constexpr int s_iTimerMs = 250;
constexpr int s_iButtonsEnabled = 2;
constexpr int s_iButtonsDisabled = 3;
// Equals neither state that vOnTimer computes, so the first tick after it is set reports the
// buttons even if nothing changed.
constexpr int s_iButtonsForceSend = 5;
constexpr int s_iMinimumWidth = 710;

// An empty result is at its end right after opening, so no row has to be read.
bool fHasRow(CDaoDatabase* pclDatabase, const QString& clStrSql)
{
    CDaoRecordset clRows(pclDatabase);
    clRows.Open(dbOpenSnapshot, clStrSql);
    return !clRows.IsEOF();
}

} // namespace

CPagepaneView::CPagepaneView(QWidget* pclParent) : QWidget(pclParent)
{
    setObjectName(QStringLiteral("PagepaneView"));
    setMinimumWidth(s_iMinimumWidth);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->setContentsMargins(0, 2, 0, 0);
    pclLayout->setSpacing(0);
    m_pclToolBar = new CFormatToolBar(this, [this](int iCommand) { vOnCommand(iCommand); });
    pclLayout->addWidget(m_pclToolBar);
    m_pclHost = new CDesignHost(this);
    m_pclHost->setObjectName(QStringLiteral("1232"));
    // A save writes back only what the user changed in the template.
    m_pclHost->vSetSaveMerge(&PagepaneSaveMerge::clStrMerge);
    m_pclHost->setContextMenuPolicy(Qt::CustomContextMenu);
    pclLayout->addWidget(m_pclHost, 1);
    // Qt sends this signal because of the CustomContextMenu policy set above. The position is
    // relative to the host and must be mapped to the screen before a menu can open there.
    connect(m_pclHost, &QWidget::customContextMenuRequested, this, [this](const QPoint& clPos) {
        vRunManagerGuarded(CManagerModulApp::clGet(), [&] { vShowContextMenu(m_pclHost->mapToGlobal(clPos)); });
    });
    connect(m_pclHost, &CDesignHost::vStateChanged, this, [this] { vRunManagerGuarded(CManagerModulApp::clGet(), [this] { vUpdateToolBar(); }); });
    // A load can still fail after it was started; that failure arrives here, while a failed start
    // is reported by vReload itself.
    connect(m_pclHost, &CDesignHost::vLoaded, this, [this](bool fOk) {
        if (!fOk)
            CKestrumException(QStringLiteral("Fehler bei Vorlagendarstellung"), CFileAccessException(m_clStrTemplatePath, nullptr)).ReportError(MB_OK);
    });
    // Only the interval is set here: CMD_SHOW starts the timer and CMD_HIDE stops it, so a hidden
    // view does not poll.
    m_clTimer.setInterval(s_iTimerMs);
    connect(&m_clTimer, &QTimer::timeout, this, [this] { vRunManagerGuarded(CManagerModulApp::clGet(), [this] { vOnTimer(); }); });
    // The key filter installed here uses m_pclHost, so the host has to exist first.
    vCreateShortcuts();
    m_pclHost->vExec(33, QVariant(), true);
    m_pclHost->vSetBooleanOption(13, true);
    vSubclassWindow(this);
}

// Defined here because the header only forward-declares the types its unique_ptr members delete,
// and deleting needs the full type.
CPagepaneView::~CPagepaneView() = default;

int CPagepaneView::HR_GetHelpTopic(QString* pclStrTopic)
{
    *pclStrTopic = QStringLiteral("mentwurf.chm");
    return 0;
}

// Answers travel back in the command's own parameters, as for CMD_ISHIDEABLE; the return value is
// 0 for every command.
int CPagepaneView::HR_ManagerCommand(CManagerCommand* pclCommand)
{
    vRunManagerGuarded(CManagerModulApp::clGet(), [&] { vRunCommand(*pclCommand); });
    return 0;
}

void CPagepaneView::vRunCommand(CManagerCommand& clCommand)
{
    CVarDatumArray& clParameters = clCommand.clVDAryAllPara;
    // Taken before the switch, so the command that brings the database can already use it, and
    // kept for later commands that bring none.
    if (clCommand.fHasInitPara == 1)
        m_pclDaoDatabase = static_cast<CDaoDatabase*>(clCommand.clVDAryInitPara.GetAt(0)->pvGetPointer());
    switch (clCommand.iCommand) {
    case 0:
    case CMD_INIT:
        m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(0)->pvGetPointer());
        if (const CKestrumPathHandler* pclPaths = CDB::pcGetKPH())
            m_pclHost->vSetServedFolders({pclPaths->cStrGetTemplateDirectory(), pclPaths->cStrGetResourceDirectory()});
        break;
    case CMD_SHOW:
        m_iButtonState = s_iButtonsForceSend;
        m_clTimer.start();
        vReload();
        break;
    case CMD_HIDE:
        m_clTimer.stop();
        break;
    case CMD_NOTIFY:
        // Parameter 0 carries the selected tree entry, whose record id is used as the TEMPLATE id.
        // If loading throws, the reload below is skipped.
        vLoadTemplateRecord(static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer())->m_lRecordId);
        m_iButtonState = s_iButtonsForceSend;
        vReload();
        break;
    case CMD_ISHIDEABLE:
        // Parameter 0 is the answer's place; fIsHideable reads its input from parameters 1 and 2.
        clParameters.GetAt(0)->AssignBool(fIsHideable(&clCommand));
        break;
    case CMD_TOOLBAR: {
        const int iBits = clParameters.GetAt(0)->iGetInt();
        if (iBits & TOOLBAR_RESTORE)
            vReload();
        if (iBits & TOOLBAR_APPLY)
            fSave();
        break;
    }
    default:
        break;
    }
}

// Reopens the one kept recordset on the new row. Path, id and fragment flag are set only once the
// row was found, so after a failure they still describe the previous template.
void CPagepaneView::vLoadTemplateRecord(long lTemplateId)
{
    try {
        if (!m_pclTemplate)
            m_pclTemplate = std::make_unique<CDBTemplate>(m_pclDaoDatabase);
        if (m_pclTemplate->IsOpen())
            m_pclTemplate->Close();
        m_pclTemplate->vInit(m_pclDaoDatabase, m_pclApplikationInterface);
        m_pclTemplate->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(QStringLiteral("TEMPLATE"), QString::number(lTemplateId)));
        if (m_pclTemplate->IsEOF())
            THROW_KESTRUM(QStringLiteral("Templatedaten nicht auffindbar (ID=%1)").arg(lTemplateId));
        m_clStrTemplatePath = m_pclTemplate->cStrSourcePath();
        m_lTemplateId = lTemplateId;
        m_fFragment = m_clStrTemplatePath.contains(QLatin1String("$TE"));
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Zugriff auf eine Vorlagendatei"), e);
    }
}

void CPagepaneView::vReload()
{
    // Shown before any template was chosen: nothing to load yet.
    if (m_clStrTemplatePath.isEmpty())
        return;
    try {
        const bool fStarted = m_fFragment ? m_pclHost->fLoadFragment(m_clStrTemplatePath) : m_pclHost->fLoadFile(m_clStrTemplatePath);
        if (!fStarted)
            throw CFileAccessException(m_clStrTemplatePath, nullptr);
        // A fresh load has nothing to apply or restore. m_iButtonState is left alone: if it was 2
        // before a restore, the next tick finds the page unmodified, computes 3 and reports again.
        if (m_pclApplikationInterface)
            m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_APPLY | TOOLBAR_RESTORE, s_iButtonsDisabled);
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler bei Vorlagendarstellung"), e).ReportError(MB_OK);
    }
}

bool CPagepaneView::fSave()
{
    // The work file already holds an unedited fragment: writing it would only
    // bring the engine's spelling of the same markup.
    if (m_fFragment && !m_pclHost->fIsModified())
        return true;
    try {
        CDBTemplate clTemplate(m_pclDaoDatabase);
        clTemplate.vInit(m_pclDaoDatabase, m_pclApplikationInterface);
        // Asked before anything is written, so declining leaves the file as it was.
        if (!clTemplate.bBoundVariableWarning(m_lTemplateId))
            return false;
        const bool fWritten = m_fFragment ? m_pclHost->fSaveFragment(m_clStrTemplatePath) : m_pclHost->fSaveFile(m_clStrTemplatePath);
        if (!fWritten)
            throw CFileAccessException(m_clStrTemplatePath, nullptr);
        if (m_fFragment)
            return true;
        // The records follow only after the file was written, and listeners are notified after the
        // records were updated. A fragment has returned before this point.
        clTemplate.vInvalidateWithDependents(m_lTemplateId);
        clTemplate.vUpdateInvalideRecords();
        if (m_pclApplikationInterface) {
            m_pclApplikationInterface->vNotifyChange(DBD_Template, m_lTemplateId, KoC_Modified);
            m_pclApplikationInterface->vSendChanges();
        }
        return true;
    } catch (const CException& e) {
        // Thrown on to the caller, unlike in vReload, which shows its errors itself.
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Schreiben der Vorlage"), e);
    }
}

// Follows the entry's VARIABLE row to its TVariableId and asks whether that TVARIABLE row belongs
// to the edited template. For entry 12 with TVariableId 7, the second query looks for ID 7 with
// TemplateId equal to m_lTemplateId. Entries of other tables give false without a query.
bool CPagepaneView::fIsLabelOfEditedTemplate(const CTreeViewEntry* pclEntry)
{
    if (!pclEntry || pclEntry->m_lTableId != DBD_Variable || !m_pclDaoDatabase)
        return false;
    CDaoRecordset clLabel(m_pclDaoDatabase);
    clLabel.Open(dbOpenSnapshot, QStringLiteral("SELECT TVariableId FROM VARIABLE WHERE ID = %1").arg(pclEntry->m_lRecordId));
    if (clLabel.IsEOF())
        return false;
    const long lTemplateLabel = static_cast<long>(clLabel.GetFieldValue(0).dGetDouble());
    return fHasRow(m_pclDaoDatabase, QStringLiteral("SELECT ID FROM TVARIABLE WHERE TemplateId=%1 AND ID = %2")
                                         .arg(QString::number(m_lTemplateId), QString::number(lTemplateLabel)));
}

bool CPagepaneView::fIsHideable(CManagerCommand* pclManagerCommandIn)
{
    // The name of the request in the check's text is the one its report shows.
    if (!KESTRUM_CHECK(pclManagerCommandIn->clVDAryAllPara.GetSize() >= 3))
        return true;
    CVarDatumArray& clParameters = pclManagerCommandIn->clVDAryAllPara;
    CPagepaneHideFacts clFacts;
    clFacts.fModified = m_pclHost->fIsModified();
    // The && keeps an unmodified page from costing database queries.
    clFacts.fLabelOfEditedTemplate = clFacts.fModified && fIsLabelOfEditedTemplate(static_cast<const CTreeViewEntry*>(clParameters.GetAt(2)->pvGetPointer()));
    clFacts.fStay = clParameters.GetAt(1)->fGetBool();
    CDefaultSettingsAccess* pclSettings = m_pclApplikationInterface ? m_pclApplikationInterface->m_pclSettings : nullptr;
    // Without settings, automatic saving counts as off.
    clFacts.fAutoSaving = pclSettings && pclSettings->dwGetDWord(DBSetting::AutoSaving) != 0;
    clFacts.fFragment = m_fFragment;
    // The question and the save are passed as callables, so they run only if the decision calls
    // for them. The save can also return false, when the bound-label warning is declined.
    return fPagepaneIsHideable(
        clFacts,
        [] {
            return CInteraction::instance().iMessageBox(QStringLiteral("Wollen Sie Änderungen an dieser Vorlage übernehmen?"),
                                                        MB_YESNOCANCEL | MB_ICONQUESTION, QStringLiteral("Änderungen übernehmen?"));
        },
        [this] { return fSave(); });
}

// Does nothing while the state stays the same, so the frame hears of a change once and not four
// times a second.
void CPagepaneView::vOnTimer()
{
    const int iState = m_pclHost->fIsModified() ? s_iButtonsEnabled : s_iButtonsDisabled;
    if (iState == m_iButtonState)
        return;
    m_iButtonState = iState;
    if (m_pclApplikationInterface) {
        m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_APPLY, iState);
        m_pclApplikationInterface->vShowToolbarButtons(TOOLBAR_RESTORE, iState);
    }
    vApplyEditorSettings();
}
