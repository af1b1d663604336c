// The visual editor's commands: the editing component's own by number, the
// font size steps, the text colour, the source edit, find and print, and the
// accelerator keys.
#include "Applikationen/Kestrum/Manager/Pagepane/CPagepaneView.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CFormatToolBar.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneMarkup.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"
#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"
#include "Platform/Web/CDesignHost.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>

#include <optional>

namespace {

// Pairs a command number of the view with the component's own number. Ctrl+B, for instance, gives
// 32772, which vOnCommand finds here and sends as 28; fPrompt is handed through unchanged.
struct CEngineCommand {
    int iCommand;
    int iExec;
    bool fPrompt;
};

// Commands that only send the component's command of the same meaning.
constexpr CEngineCommand s_aclEngineCommands[] = {
    {57643, 58, false}, {57644, 52, false}, {57635, 31, false}, {57634, 30, false}, {57637, 50, false},
    {57642, 54, false}, {32772, 28, false}, {32773, 43, false}, {32774, 57, false},
    {32775, 47, false}, {32776, 60, false}, {32778, 42, false}, {32777, 48, false}, {32779, 45, false},
    {32780, 44, false}, {32781, 46, false}, {32825, 53, false}, {32813, 14, false}, {32817, 16, false},
    {32822, 15, false}, {32823, 17, false}, {32818, 20, false}, {32819, 21, false}, {32820, 18, false},
    {32821, 19, false},
};

// The modifiers must match exactly, so Ctrl+Z and Ctrl+Shift+Z can be separate entries with
// different commands.
struct CAccelerator {
    Qt::KeyboardModifiers eModifiers;
    int iKey;
    int iCommand;
};

constexpr Qt::KeyboardModifiers s_eCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers s_eCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Accelerator table 175.
const CAccelerator s_aclAccelerators[] = {
    {s_eCtrl, Qt::Key_Z, 57643}, {s_eCtrlShift, Qt::Key_Z, 57644}, {s_eCtrl, Qt::Key_X, 57635},
    {s_eCtrl, Qt::Key_C, 57634}, {s_eCtrl, Qt::Key_V, 57637}, {s_eCtrl, Qt::Key_A, 57642},
    {s_eCtrl, Qt::Key_F, 57636}, {s_eCtrl, Qt::Key_Q, 32828}, {s_eCtrl, Qt::Key_M, 32787},
    {s_eCtrl, Qt::Key_E, 32788}, {s_eCtrl, Qt::Key_L, 32791}, {s_eCtrl, Qt::Key_D, 32792},
    {s_eCtrl, Qt::Key_B, 32772}, {s_eCtrl, Qt::Key_I, 32773}, {s_eCtrl, Qt::Key_U, 32774},
    // Shift with a digit gives the digit's shifted character on most layouts.
    {s_eCtrlShift, Qt::Key_1, 32775}, {s_eCtrlShift, Qt::Key_Exclam, 32775},
    {s_eCtrlShift, Qt::Key_2, 32776}, {s_eCtrlShift, Qt::Key_QuoteDbl, 32776}, {s_eCtrlShift, Qt::Key_At, 32776},
    {s_eCtrl, Qt::Key_T, 32778}, {s_eCtrlShift, Qt::Key_T, 32777}, {s_eCtrlShift, Qt::Key_L, 32779},
    {s_eCtrlShift, Qt::Key_M, 32780}, {s_eCtrlShift, Qt::Key_R, 32781}, {Qt::AltModifier, Qt::Key_V, 32827},
    {s_eCtrlShift, Qt::Key_S, 1}, {s_eCtrlShift, Qt::Key_C, 2}, {s_eCtrl, Qt::Key_O, 32786},
};

// Returns the view command for a key, or 0 when the table has none; no entry may therefore use 0
// as its command.
int iAcceleratorCommand(const QKeyEvent& clKey)
{
    // Other modifier bits, such as the one Qt sets for the numeric keypad, would spoil the exact
    // comparison below.
    const Qt::KeyboardModifiers eModifiers = clKey.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    for (const CAccelerator& clAccelerator : s_aclAccelerators)
        if (clAccelerator.iKey == clKey.key() && clAccelerator.eModifiers == eModifiers)
            return clAccelerator.iCommand;
    return 0;
}

// Marks the Delete key, which is no entry of the accelerator table. It only has to differ from 0;
// eventFilter handles it without passing it to vOnCommand.
constexpr int s_iDeleteCommand = -1;

// A one-line prompt with the buttons in the program's language; the text,
// or nothing when it was cancelled.
std::optional<QString> oclAskText(QWidget* pclParent, const QString& clStrTitle, const QString& clStrLabel, const QString& clStrText)
{
    QInputDialog clDialog(pclParent);
    clDialog.setObjectName(clStrTitle);
    clDialog.setWindowTitle(clStrTitle);
    clDialog.setLabelText(clStrLabel);
    clDialog.setTextValue(clStrText);
    clDialog.setOkButtonText(QStringLiteral("OK"));
    clDialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    // Only cancelling gives nothing. An empty text confirmed with OK is still a value, so callers
    // check for emptiness themselves.
    if (clDialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return clDialog.textValue();
}

} // namespace

void CPagepaneView::vCreateShortcuts()
{
    // Installed on the application, the filter sees the events of all its widgets, so eventFilter
    // must let everything that is not meant for the page pass. Qt drops the filter when the view
    // is destroyed.
    qApp->installEventFilter(this);
}

// Returning true swallows the event, so the page does not handle the key a second time; false lets
// it go its normal way.
bool CPagepaneView::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // This test must come before the cast to QKeyEvent below: both admitted types are delivered as
    // that class.
    if (pclEvent->type() != QEvent::KeyPress && pclEvent->type() != QEvent::ShortcutOverride)
        return false;
    auto* pclWidget = qobject_cast<QWidget*>(pclWatched);
    // Keys typed in the tool bar's boxes or in a dialog are not below the host in its window, so
    // Ctrl+C there still copies from that field.
    if (!pclWidget || !m_pclHost->isAncestorOf(pclWidget))
        return false;
    const auto& clKey = static_cast<const QKeyEvent&>(*pclEvent);
    const bool fDelete = clKey.key() == Qt::Key_Delete && clKey.modifiers() == Qt::NoModifier;
    const int iCommand = fDelete ? s_iDeleteCommand : iAcceleratorCommand(clKey);
    if (iCommand == 0)
        return false;
    if (pclEvent->type() == QEvent::ShortcutOverride) {
        // The key is the view's: no shortcut of the window takes it.
        pclEvent->accept();
        return true;
    }
    // Qt asks with ShortcutOverride before it sends the key press, so the command runs only here,
    // once per press.
    vRunManagerGuarded(CManagerModulApp::clGet(), [&] {
        if (fDelete)
            vExec(32, QVariant(), true);
        else
            vOnCommand(iCommand);
    });
    return true;
}

void CPagepaneView::vExec(int iCommand, const QVariant& clArg, bool fPrompt)
{
    m_pclHost->vExec(iCommand, clArg, fPrompt);
}

void CPagepaneView::vExec(int iCommand)
{
    m_pclHost->vExec(iCommand);
}

// Tests the enabled bit alone; the state buttons in vUpdateToolBar ask for both low bits instead.
bool CPagepaneView::fIsEnabled(int iCommand) const
{
    return (m_pclHost->iQueryStatus(iCommand) & CDesignHost::s_iEnabled) != 0;
}

// The table is searched first and a hit returns, so a number listed there never reaches the
// switch. For example, 57643 is sent as 58 at once, while 57636 goes on to vFind. Numbers known to
// neither are ignored.
void CPagepaneView::vOnCommand(int iCommand)
{
    for (const CEngineCommand& clCommand : s_aclEngineCommands)
        if (clCommand.iCommand == iCommand) {
            vExec(clCommand.iExec, QVariant(), clCommand.fPrompt);
            return;
        }
    switch (iCommand) {
    case 57636:
        vFind();
        break;
    case 32791:
        vEditHyperlink();
        break;
    case 32826:
        vPrint();
        break;
    case 32828:
        vEditSource();
        break;
    case 32787:
        vInsertActionLabel();
        break;
    case 32788:
        vInsertTable();
        break;
    case 32792:
        vInsertImage();
        break;
    case 32783:
        vChangeFontSize(1);
        break;
    case 32789:
        vChangeFontSize(-1);
        break;
    case 32824:
        vProperties();
        break;
    case 32827:
        vOpenActionLinks();
        break;
    case 1:
        vEditPageSettings();
        break;
    case 2:
        vEditEditorSettings();
        break;
    case 32786:
        vEditTextColor();
        break;
    case 32784:
        vExec(36, m_pclToolBar->clFontNames().currentText());
        break;
    case 32790:
        // The component gets the size as a number, not as text; a text that is no number would
        // become 0.
        vExec(37, static_cast<qint32>(m_pclToolBar->clFontSizes().currentText().toInt()));
        break;
    default:
        // Both ends of the range belong to the picture commands.
        if (iCommand >= 40000 && iCommand <= 40500)
            vPictureCommand(iCommand);
        break;
    }
}

// Reads the size at the selection and sends it back changed by the step, so 3 becomes 4 or 2. The
// limits are not checked here: vUpdateToolBar disables the larger button at 7 and the smaller one
// at 1.
void CPagepaneView::vChangeFontSize(int iStep)
{
    if (!fIsEnabled(37))
        return;
    vExec(37, static_cast<qint32>(m_pclHost->clGetValue(37).toInt() + iStep));
}

// The colour goes from the component's value to text, is changed in place by the colour dialog and
// is turned back into a number.
void CPagepaneView::vEditTextColor()
{
    if (!fIsEnabled(38))
        return;
    QString clStrColor = PagepaneMarkup::clStrColorText(m_pclHost->clGetValue(38));
    if (!CDB::bChooseColor(clStrColor, QStringLiteral("Einstellung Vordergrundfarbe")))
        return;
    const int iColor = PagepaneMarkup::iColorValue(clStrColor);
    // A negative number means the text gave no colour, and the selection keeps the one it has.
    if (iColor >= 0)
        vExec(38, iColor);
}

void CPagepaneView::vEditSource()
{
    // The parent element's inside, else the selected element whole.
    CDesignHost::En_Element eElement = CDesignHost::En_Element::RangeParent;
    QString clStrHtml = m_pclHost->clStrElementHtml(eElement);
    // Null means there is no such element, whereas an empty string is an element with nothing
    // inside, which can still be edited. eElement remembers which one was read, so that the
    // changed text goes back to the same place.
    if (clStrHtml.isNull()) {
        eElement = CDesignHost::En_Element::Selected;
        clStrHtml = m_pclHost->clStrElementHtml(eElement);
    }
    if (clStrHtml.isNull())
        return;
    if (CDB::fEditTextModal(clStrHtml, this, 2, 2, nullptr))
        m_pclHost->vSetElementHtml(eElement, clStrHtml);
}

void CPagepaneView::vFind()
{
    const std::optional<QString> oclText = oclAskText(this, QStringLiteral("Suchen"), QStringLiteral("Suchen nach:"), QString());
    // Cancelling and confirming an empty field both end without a search.
    if (oclText && !oclText->isEmpty())
        m_pclHost->vFind(*oclText);
}

// The engine makes a link only from a given address, so the editor asks for
// it; a link being edited offers its own address.
void CPagepaneView::vEditHyperlink()
{
    if (!fIsEnabled(40))
        return;
    const QString clStrHref = QStringLiteral("href");
    const std::optional<QString> oclAddress =
        oclAskText(this, QStringLiteral("Hyperlink"), QStringLiteral("Adresse:"),
                   m_pclHost->clMapAttributes(CDesignHost::En_Element::RangeParent, {clStrHref}).value(clStrHref).toString());
    // A blank address changes nothing, so clearing the field does not remove an existing link.
    // Spaces around an address are cut off before it is used.
    if (oclAddress && !oclAddress->trimmed().isEmpty())
        m_pclHost->vInsertLink(oclAddress->trimmed());
}

void CPagepaneView::vPrint()
{
    // The printer must live until the engine has printed.
    m_pclPrinter = std::make_unique<QPrinter>();
    QPrintDialog clDialog(m_pclPrinter.get(), this);
    if (clDialog.exec() == QDialog::Accepted)
        m_pclHost->print(m_pclPrinter.get());
}

// Runs whenever the host signals a state change and reads every shown state anew from the
// component, so no copy of it has to be kept in step.
void CPagepaneView::vUpdateToolBar()
{
    QComboBox& clNames = m_pclToolBar->clFontNames();
    // A list the user has just opened is left alone, so that the choice does not move while it is
    // being made.
    if (!CFormatToolBar::fIsDropped(clNames)) {
        clNames.setEnabled(fIsEnabled(36));
        if (fIsEnabled(36)) {
            const int iEntry = clNames.findText(m_pclHost->clGetValue(36).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            // A font missing from the list leaves the previous entry showing.
            if (iEntry >= 0)
                clNames.setCurrentIndex(iEntry);
        }
    }
    const QVariant clSize = m_pclHost->clGetValue(37);
    const bool fSizeEnabled = fIsEnabled(37);
    QComboBox& clSizes = m_pclToolBar->clFontSizes();
    if (!CFormatToolBar::fIsDropped(clSizes)) {
        clSizes.setEnabled(fSizeEnabled);
        // The list must hold the sizes in order from 1, since size 3 selects entry 2. A value of 0
        // would give entry -1, so it is left out.
        if (fSizeEnabled && clSize.toInt() > 0)
            clSizes.setCurrentIndex(clSize.toInt() - 1);
    }
    m_pclToolBar->pclButton(32783)->setEnabled(fSizeEnabled && clSize.toInt() != 7);
    m_pclToolBar->pclButton(32789)->setEnabled(fSizeEnabled && clSize.toInt() != 1);
    // Button and component command. The numbers must agree with s_aclEngineCommands, or a button
    // would show the state of a different command than it sends; 32786 is not in that table, as it
    // opens the colour choice, which uses 38.
    constexpr std::pair<int, int> s_aclStateButtons[] = {{32772, 28}, {32773, 43}, {32774, 57}, {32786, 38},
                                                         {32775, 47}, {32776, 60}, {32778, 42}, {32777, 48},
                                                         {32779, 45}, {32780, 44}, {32781, 46}};
    for (const auto& [iButton, iCommand] : s_aclStateButtons) {
        const int iStatus = m_pclHost->iQueryStatus(iCommand);
        QAction* pclButton = m_pclToolBar->pclButton(iButton);
        const bool fEnabled = (iStatus & 3) == 3;
        pclButton->setEnabled(fEnabled);
        // A disabled button is never shown pressed, whatever the latched bit says.
        pclButton->setChecked(fEnabled && (iStatus & CDesignHost::s_iLatched));
    }
    // A link needs a range to become the link's text.
    m_pclToolBar->pclButton(32791)->setEnabled(fIsEnabled(40));
    // Class 3 is the action label, the same value that leads vProperties to vEditActionLabel.
    m_pclToolBar->pclButton(32827)->setEnabled(m_pclHost->iSelectedClass() == 3);
}
