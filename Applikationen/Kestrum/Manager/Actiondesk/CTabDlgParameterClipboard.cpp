// The Parameter tab's context menu and its parameter clipboard: a
// parameter's type, Properties, default value and description copied as
// text and pasted onto another parameter, of this action or another one.
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgParameter.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CClipboard.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CActiondeskView.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CNodeData.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ReportedCommand.h"
#include "BasicTools/AlarmBeep.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CMenu.h"
#include "UiTools/CMenuAdapter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// The menu handler in vShowContextMenu tests for ID_PARAMETER_COPY alone and takes any other id as
// paste, so a further command needs its own branch there.
enum : unsigned { ID_PARAMETER_COPY = 32771, ID_PARAMETER_PASTE = 32772 };

// Data views and field masks depend on other parameters of their action: their settings do not travel.
bool fKeepsToItsAction(long lType)
{
    return lType == CPT_Datensicht || lType == CPT_Feldmaske;
}

} // namespace

// Sees the keys before the tree does. Returning true ends the event here, so the tree's own key
// handling does not act on it as well; other keys and other objects go on to QWidget.
bool CTabDlgParameter::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclWatched != m_pclTree || pclEvent->type() != QEvent::KeyPress)
        return QWidget::eventFilter(pclWatched, pclEvent);
    const auto* pclKey = static_cast<QKeyEvent*>(pclEvent);
    // The modifiers are compared as a whole, not tested for one bit: Ctrl+Shift+C does not match
    // and is passed on.
    if (pclKey->modifiers() == Qt::ControlModifier && (pclKey->key() == Qt::Key_C || pclKey->key() == Qt::Key_V)) {
        vRunReported([this, pclKey] { pclKey->key() == Qt::Key_C ? vOnCopy() : vOnPaste(); });
        return true;
    }
    if (pclKey->modifiers() == Qt::ShiftModifier && pclKey->key() == Qt::Key_F10) {
        // Without a current item no menu opens, but the key still counts as handled. A menu opened
        // by key appears at the middle of the item's row.
        if (QTreeWidgetItem* pclItem = m_pclTree->currentItem())
            vShowContextMenu(m_pclTree->viewport()->mapToGlobal(m_pclTree->visualItemRect(pclItem).center()));
        return true;
    }
    return QWidget::eventFilter(pclWatched, pclEvent);
}

// The tests run from left to right and stop at the first failure: no clipboard, no text on it, or
// text that fParse does not accept. Use clSettings only after true.
bool CTabDlgParameter::fReadClipboardParameter(ParameterClipboardText::SSettings& clSettings) const
{
    const CClipboard* pclClipboard = CInteraction::instance().pclGetClipboard();
    QByteArray baText;
    return pclClipboard && pclClipboard->fGetText(baText) && ParameterClipboardText::fParse(baText, clSettings);
}

// An index parameter stays one and no other parameter becomes one, so with CPT_Index on either
// side both types must be equal. In the remaining cases only the new type counts, and 7 is
// refused.
bool CTabDlgParameter::fMayTakeType(long lOldType, long lNewType)
{
    if (lOldType == CPT_Index || lNewType == CPT_Index)
        return lOldType == lNewType;
    return lNewType != 7;
}

// The point only places the menu; its commands work on the tree's current item, so a caller has to
// make the clicked item current first. Categories and an empty selection beep.
void CTabDlgParameter::vShowContextMenu(const QPoint& clAt)
{
    CNodeData* pclData = pclNode(m_pclTree->currentItem());
    if (!pclData || pclData->m_fIsCategory) {
        vAlarmBeep();
        return;
    }
    vRunReported([this, pclData, clAt] {
        activateWindow();
        // m_pclRows is one cursor shared by the whole tab. It must stand on this node's row before
        // m_lType is read.
        pclData->vPosition();
        const bool fTied = fKeepsToItsAction(m_pclRows->m_lType);
        ParameterClipboardText::SSettings clSettings;
        // Offered only where the paste would be taken, not refused with a beep.
        const bool fPaste = !m_fReadOnly && fReadClipboardParameter(clSettings) && fPasteTaken(*pclData, clSettings);
        // popup() below returns at once, so the menu model is kept in a member and not in a local
        // that would be gone while the menu is open. The next opening replaces it.
        m_pclContextMenu = std::make_unique<CMenu>();
        m_pclContextMenu->AppendMenu(fTied ? MF_GRAYED : MF_STRING, ID_PARAMETER_COPY, QStringLiteral("Parametrisierung &kopieren\tStrg+C"));
        m_pclContextMenu->AppendMenu(fPaste ? MF_STRING : MF_GRAYED, ID_PARAMETER_PASTE, QStringLiteral("Parametrisierung &einfügen\tStrg+V"));
        // The command runs after this method has returned, outside the vRunReported around it, and
        // therefore gets one of its own.
        QMenu* pclMenu = pclCreateModelMenu(*m_pclContextMenu, QString(), this, [this](unsigned uiCommand) {
            vRunReported([this, uiCommand] { uiCommand == ID_PARAMETER_COPY ? vOnCopy() : vOnPaste(); });
        });
        pclMenu->setObjectName(QStringLiteral("ContextMenu"));
        // No pointer to the popup is kept, so it has to delete itself when it closes.
        pclMenu->setAttribute(Qt::WA_DeleteOnClose);
        pclMenu->popup(clAt);
    });
}

// Copying reads the stored row and not the controls. Pending edits are therefore written first, or
// the clipboard would get the values from before them. A read-only tab does not prevent copying.
void CTabDlgParameter::vOnCopy()
{
    vApplyParameterChanges();
    CNodeData* pclData = pclNode(m_pclTree->currentItem());
    if (!pclData || pclData->m_fIsCategory) {
        vAlarmBeep();
        return;
    }
    m_pclCurrentNode = pclData;
    pclData->vPosition();
    // The menu greys the command for these types, but Ctrl+C arrives here without passing the
    // menu, so the test is needed again.
    if (fKeepsToItsAction(m_pclRows->m_lType)) {
        vAlarmBeep();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CClipboard* pclClipboard = CInteraction::instance().pclGetClipboard();
    const bool fCopied = pclClipboard && pclClipboard->fSetText(ParameterClipboardText::baFormat(
                                             {int(m_pclRows->m_lType), m_pclRows->m_clStrProperties, m_pclRows->m_clStrDefaultValue,
                                              m_pclRows->m_clStrToolTip}));
    QApplication::restoreOverrideCursor();
    if (!fCopied)
        vAlarmBeep();
}

// Ctrl+V comes without the menu's checks, so they are made here in full. Both refusals return
// before anything is written, pending edits included.
void CTabDlgParameter::vOnPaste()
{
    CNodeData* pclData = pclNode(m_pclTree->currentItem());
    ParameterClipboardText::SSettings clSettings;
    if (!pclData || pclData->m_fIsCategory || m_fReadOnly || !fReadClipboardParameter(clSettings)) {
        vAlarmBeep();
        return;
    }
    if (!fPasteTaken(*pclData, clSettings)) {
        vAlarmBeep();
        return;
    }
    // vPasteInto overwrites only type, Properties, default value and description. Other pending
    // edits, such as a new condition, are kept because they are stored here first.
    vApplyParameterChanges();
    vPasteInto(*pclData, clSettings);
}

// Changes no data, so the menu can ask it in advance. It leaves m_pclRows on the node's row, whose
// type decides first: a data view or field mask takes no paste.
bool CTabDlgParameter::fPasteTaken(CNodeData& clNode, const ParameterClipboardText::SSettings& clSettings)
{
    clNode.vPosition();
    const long lOldType = m_pclRows->m_lType;
    if (fKeepsToItsAction(lOldType) || !fMayTakeType(lOldType, clSettings.iType))
        return false;
    if (clSettings.iType != CPT_Auswahl)
        return true;
    // Choices from a data view cannot carry the conditions of others.
    CDBSelectionTypeHandler clHandler;
    // The source kind is taken from the pasted Properties, since the row still holds the old ones.
    clHandler.vSetCodingPara(&clSettings.clStrProperties);
    if (clHandler.m_lSourceKind != AQ_Datensicht)
        return true;
    // A recordset of its own keeps m_pclRows on its row. Finding one dependent is enough: for
    // parameter 42 the query asks for DependsOn = 42, and any row refuses the paste.
    CDBCodingParameter clDependents(m_pclRows->m_pDatabase);
    clDependents.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM CODINGPARAMETER WHERE DependsOn = %1").arg(clNode.m_lParameterId));
    const bool fHasDependents = !clDependents.IsEOF();
    clDependents.Close();
    return !fHasDependents;
}

// Expects that fPasteTaken has accepted these settings for this node; it does not test them again.
// The node gets the window of the new type before vShowItem shows it.
void CTabDlgParameter::vPasteInto(CNodeData& clNode, const ParameterClipboardText::SSettings& clSettings)
{
    m_pclCurrentNode = &clNode;
    clNode.m_pclTypeWindow = pclWindowForType(clSettings.iType);
    {
        // The row and the conditions on its choices change together, as an apply changes them.
        CDataModelTransaction clTransaction(m_pclRows->m_pDatabase, m_pclView->m_pclApplikationInterface);
        clNode.vPosition();
        m_pclRows->Edit();
        m_pclRows->m_lType = clSettings.iType;
        m_pclRows->m_clStrProperties = CTypeFormView::cStrStored(clSettings.clStrProperties);
        m_pclRows->m_clStrDefaultValue = CTypeFormView::cStrStored(clSettings.clStrDefaultValue);
        m_pclRows->m_clStrToolTip = CTypeFormView::cStrStored(clSettings.clStrToolTip);
        m_pclRows->Update();
        // -1 stays for types without choices and for choices from a data view, and drops all
        // conditions on this parameter. Otherwise the count is the first index that no longer
        // exists: six entries in pairs are three choices, so conditions on 0 to 2 stay and those
        // from 3 on go.
        long lChoices = -1;
        QStringList clStrAryChoices;
        bool fPairs = false;
        if ((clSettings.iType == CPT_Auswahl || clSettings.iType == CPT_Mehrfachauswahl) &&
            fConditionChoices(clSettings.iType, clSettings.clStrProperties, clStrAryChoices, fPairs))
            lChoices = long(fPairs ? clStrAryChoices.size() / 2 : clStrAryChoices.size());
        vClearConditionsOn(clNode.m_lParameterId, lChoices);
        clTransaction.vCommit();
    }
    // Positioned anew, so that the invalidation starts from the pasted parameter wherever the
    // steps before left the cursor.
    clNode.vPosition();
    m_pclRows->vInvalidateWithDependents();
    m_pclView->vStampVersion();
    m_pclDescription->setPlainText(clSettings.clStrToolTip);
    // Called directly because setCurrentItem reports no change when the item is already the
    // current one, which is the usual case after a paste.
    vShowItem(clNode.m_hTreeItem);
    m_pclTree->setCurrentItem(clNode.m_hTreeItem);
}
