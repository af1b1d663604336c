/*
 * Runs the editing of one cell: fShowAt moves the editor from its resting window to the cell,
 * vSetValue takes in typed and chosen values, and vHide puts the editor back. A change is reported
 * through TextChanged by the change timer or by vHide, and both compare with m_clLastNotified
 * first, so that one change isn't reported twice. Keys of the edit field, the button and the
 * control meet in fHandleKey. Focus losses meet in vOnFocusLost, which ends editing once the focus
 * is outside the control's own windows.
 */
#include "UiTools/PropertyList/CInPlaceControl.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/PropertyList/CIPCEdit.h"
#include "UiTools/PropertyList/CIPCEllipseButton.h"
#include "UiTools/PropertyList/CIPCListBox.h"
#include "UiTools/PropertyList/CIPCListBoxDlg.h"
#include "UiTools/PropertyList/InPlaceColors.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace {

// A scrolling list shows its cells in its viewport: the editor shows there.
QWidget* pclCellWindow(QWidget* pclParentList)
{
    if (auto* pclScrollArea = qobject_cast<QAbstractScrollArea*>(pclParentList))
        return pclScrollArea->viewport();
    return pclParentList;
}

// While hidden, the editors of a list wait in one hidden window of the list,
// so that painting and scrolling its cells never walk through thousands of them.
QWidget* pclRestingWindow(QWidget* pclParentList)
{
    const QString clStrName = QStringLiteral("InPlaceControlsAtRest");
    // The first editor of a list creates the window and later ones find it by name. Only direct
    // children are searched, so a list nested in this one keeps its own.
    QWidget* pclResting = pclParentList->findChild<QWidget*>(clStrName, Qt::FindDirectChildrenOnly);
    if (!pclResting) {
        pclResting = new QWidget(pclParentList);
        pclResting->setObjectName(clStrName);
        pclResting->hide();
    }
    return pclResting;
}

} // namespace

CInPlaceControl::CInPlaceControl(const CIPCValue& clValue, int iFlags, QWidget* pclParentList)
    : QWidget(pclRestingWindow(pclParentList)), m_pclParentList(pclParentList), m_clValue(clValue), m_iFlags(iFlags)
{
    setFocusPolicy(Qt::StrongFocus);
    m_pclButton = new CIPCEllipseButton(this);
    m_pclButton->hide();
    m_pclEdit = new CIPCEdit(this);
    m_pclEdit->hide();
    m_pclButton->installEventFilter(this);
    m_pclEdit->installEventFilter(this);
    connect(m_pclButton, &QAbstractButton::clicked, this, &CInPlaceControl::OnEllipsis);
    // Needs both child widgets, and runs this class's version even for a derived control, whose
    // part isn't constructed yet.
    vEnable(true);
    hide();
}

CInPlaceControl::~CInPlaceControl()
{
    // The popup is a child widget and is deleted after the members, so its list has to drop its
    // pointers before m_clValueList goes.
    vClearList();
}

bool CInPlaceControl::fShowAt(const QRect& clCell)
{
    if (!m_fEnabled)
        return false;
    // The start value is what Escape returns to; the last notified value is what a later change is
    // measured against.
    m_clStartValue = m_clValue;
    m_clLastNotified = m_clValue;
    m_fActive = true;
    m_pclEdit->setFont(m_pclParentList->font());
    m_pclButton->setFont(m_pclParentList->font());
    m_iRowHeight = clCell.height();
    QRect clEditRect(0, 0, clCell.width(), m_iRowHeight);
    if (m_iFlags & IPC_ICON)
        clEditRect.setLeft(clEditRect.left() + m_iRowHeight + 4);
    if (m_iFlags & IPC_BUTTON) {
        // QRect's right edge is inclusive: in a cell 200 wide and 18 high the edit ends at 181 and
        // the button covers 182 to 199.
        clEditRect.setRight(clCell.width() - m_iRowHeight - 1);
        m_pclButton->setGeometry(clCell.width() - m_iRowHeight, 0, m_iRowHeight, m_iRowHeight);
        m_pclButton->show();
    } else {
        m_pclButton->hide();
    }
    if (fHasDropDown() && m_clValueList.fIsEmpty()) {
        // Nothing to choose: no button, the edit reaches the right edge again.
        clEditRect.setRight(clCell.width() - 1);
        m_pclButton->hide();
    }
    // Passing the control's own value starts no timer here; it only brings the edit field's text
    // up to date.
    vSetValue(m_clValue, false);
    // A row height of 18 gives an offset of 3. setTop leaves the bottom edge where it is, so the
    // field gets lower in height by that much.
    m_iEditTop = (m_iRowHeight - 12) >> 1;
    clEditRect.setTop(clEditRect.top() + m_iEditTop);
    m_pclEdit->setGeometry(clEditRect);
    m_pclEdit->setVisible(m_iFlags & IPC_EDIT);
    m_pclEdit->vApplyColors();
    // setParent hides a widget, so the move has to come before show().
    if (parentWidget() != pclCellWindow(m_pclParentList))
        setParent(pclCellWindow(m_pclParentList));
    setGeometry(clCell);
    show();
    raise();
    vTakeFocus();
    return true;
}

void CInPlaceControl::vHide()
{
    if (!m_pclParentList)
        return;
    // Cleared before the editor is hidden, because hiding it takes the focus away and vOnFocusLost
    // would otherwise call vHide again.
    m_fActive = false;
    vRest();
    m_clChangeTimer.stop();
    if (!m_clValue.fEquals(m_clLastNotified) && m_fEnabled) {
        // Noted before the call, so that a TextChanged that leads back here finds nothing left to
        // report.
        m_clLastNotified = m_clValue;
        TextChanged();
    }
}

void CInPlaceControl::vDetach()
{
    m_fActive = false;
    m_clChangeTimer.stop();
    // Ends a Select that is still waiting, with the chosen row as it stands.
    if (m_pclListBoxDlg)
        m_pclListBoxDlg->vStop();
    vRest();
}

void CInPlaceControl::vTakeFocus()
{
    // The control's focus is its edit field's, where it has one.
    if (m_iFlags & IPC_EDIT)
        m_pclEdit->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void CInPlaceControl::vRest()
{
    hide();
    if (parentWidget() == pclCellWindow(m_pclParentList))
        setParent(pclRestingWindow(m_pclParentList));
}

void CInPlaceControl::vSetValue(const CIPCValue& clValue, bool fFromEdit)
{
    // A differing value starts the delay anew: with 750 ms, steady typing is reported only after a
    // pause of that length. With a delay of 0 the report is left to vHide.
    m_clChangeTimer.stop();
    if (!clValue.fEquals(m_clValue)) {
        m_clValue.vAssign(clValue);
        update();
        if (m_iChangeDelay != 0)
            m_clChangeTimer.start(m_iChangeDelay, this);
    }
    // A value that came from the edit field is already shown there and isn't written back.
    if ((m_iFlags & IPC_EDIT) && !fFromEdit && m_pclEdit->text() != clValue.cStrGetText())
        m_pclEdit->vShowValue(clValue);
}

void CInPlaceControl::timerEvent(QTimerEvent* pclEvent)
{
    if (pclEvent->timerId() != m_clChangeTimer.timerId() || m_clValue.fEquals(m_clLastNotified)) {
        QWidget::timerEvent(pclEvent);
        return;
    }
    m_clLastNotified = m_clValue;
    // A QBasicTimer repeats until it is stopped.
    m_clChangeTimer.stop();
    if (m_fEnabled)
        TextChanged();
}

int CInPlaceControl::iGetChangeTimerId() const
{
    return m_clChangeTimer.isActive() ? m_clChangeTimer.timerId() : 0;
}

void CInPlaceControl::vPostTypedValue(const CIPCValue& clValue)
{
    // The value is captured as a copy and set once control is back in the event loop; with this as
    // the context, Qt drops the call if the control is deleted first.
    QMetaObject::invokeMethod(this, [this, clValue] { vSetValue(clValue, true); }, Qt::QueuedConnection);
}

bool CInPlaceControl::fIsInFamily(const QWidget* pclWidget) const
{
    // The popup and its list count too: Select moves the focus into the list, which would
    // otherwise end the editing it serves.
    return pclWidget
           && (pclWidget == this || pclWidget == m_pclEdit || pclWidget == m_pclButton
               || (m_pclListBoxDlg && (pclWidget == m_pclListBoxDlg || pclWidget == m_pclListBoxDlg->pclGetListBox())));
}

void CInPlaceControl::vOnFocusLost()
{
    // The flag covers a single loss and is used up by it.
    if (m_fSkipNextFocusLoss) {
        m_fSkipNextFocusLoss = false;
        return;
    }
    if (!m_fActive)
        return;
    // Qt names the window that receives the focus before the old one hears of its loss.
    if (!fIsInFamily(QApplication::focusWidget())) {
        vHide();
        // Hiding a running popup counts as a cancel and so ends the wait in OnEllipsis.
        if (m_pclListBoxDlg && m_pclListBoxDlg->isVisible())
            m_pclListBoxDlg->hide();
    }
}

bool CInPlaceControl::fHandleKey(int iKey)
{
    switch (iKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Giving the list the focus is what ends editing: the loss reaches vOnFocusLost, and that
        // calls vHide, which reports the change.
        m_pclParentList->setFocus(Qt::OtherFocusReason);
        return false;
    case Qt::Key_Escape:
        // Set back before the focus moves, so that vHide compares the start value. If "a" was
        // changed to "b" and "b" already reported, vHide now reports "a"; if "b" was still
        // pending, nothing is reported.
        m_clValue = m_clStartValue;
        m_pclParentList->setFocus(Qt::OtherFocusReason);
        return false;
    case Qt::Key_Down:
        // fShowAt hides the button when the value list is empty, so Down opens nothing then.
        if (fHasDropDown() && m_pclButton->isVisible())
            OnEllipsis();
        return false;
    default:
        return KeyDown(iKey);
    }
}

void CInPlaceControl::OnEllipsis()
{
    if (!fHasDropDown()) {
        vEllipsisClicked();
        return;
    }
    // The popup is made on first use: a list of many rows has few that open it.
    if (!m_pclListBoxDlg)
        m_pclListBoxDlg = new CIPCListBoxDlg(this);
    // Select runs an event loop in which the control may be deleted; pclChosen would then point
    // into the deleted popup.
    QPointer<CInPlaceControl> pclAlive(this);
    CIPCValue* pclChosen = m_pclListBoxDlg->Select(QRect(mapToGlobal(QPoint(0, 0)), size()));
    if (!pclAlive)
        return;
    vTakeFocus();
    if (pclChosen) {
        vSetValue(*pclChosen, false);
        // Leaving the editor right after a choice lets vHide report it at once instead of after
        // the change delay. After a cancel the editor keeps the focus and editing goes on.
        m_pclParentList->setFocus(Qt::OtherFocusReason);
    }
}

bool CInPlaceControl::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclWatched == m_pclEdit || pclWatched == m_pclButton) {
        if (pclEvent->type() == QEvent::KeyPress) {
            // Tab too reaches the control, before the focus chain sees it.
            if (!fHandleKey(static_cast<QKeyEvent*>(pclEvent)->key()))
                return true;
        } else if (pclEvent->type() == QEvent::FocusOut) {
            // The event isn't consumed, so the edit field or button still handles its own loss of
            // focus.
            vOnFocusLost();
        }
    }
    return QWidget::eventFilter(pclWatched, pclEvent);
}

void CInPlaceControl::keyPressEvent(QKeyEvent* pclEvent)
{
    // The edit field and the button pass here the keys they leave alone;
    // fHandleKey has seen those already. No key goes on to the list below.
    if (QApplication::focusWidget() == this)
        fHandleKey(pclEvent->key());
    pclEvent->accept();
}

bool CInPlaceControl::event(QEvent* pclEvent)
{
    // Tab and Shift+Tab go to the row before the focus chain sees them.
    if (pclEvent->type() == QEvent::KeyPress) {
        const int iKey = static_cast<QKeyEvent*>(pclEvent)->key();
        if ((iKey == Qt::Key_Tab || iKey == Qt::Key_Backtab) && !fHandleKey(iKey))
            return true;
    }
    return QWidget::event(pclEvent);
}

void CInPlaceControl::mousePressEvent(QMouseEvent* pclEvent)
{
    // Without an edit field the whole cell works as the drop-down button.
    if (fHasDropDown() && !(m_iFlags & IPC_EDIT))
        OnEllipsis();
    QWidget::mousePressEvent(pclEvent);
}

void CInPlaceControl::focusOutEvent(QFocusEvent* pclEvent)
{
    QWidget::focusOutEvent(pclEvent);
    vOnFocusLost();
}

void CInPlaceControl::paintEvent(QPaintEvent*)
{
    QPainter clDC(this);
    vDrawControl(clDC, rect());
}

void CInPlaceControl::vDrawValue(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState,
                                 COLORREF crBackground)
{
    using namespace InPlaceColors;
    clDC.save();
    clDC.setFont(m_pclParentList->font());
    QRect clTextRect = clRect;
    if (m_iFlags & IPC_ICON) {
        vDrawIcon(clValue, clDC, clRect, uiState);
        // The icon area is a square of the row's height, with a small gap before the text.
        clTextRect.setLeft(clRect.left() + clRect.height() + 3);
    }
    COLORREF crText = crBlack;
    const bool fSelected = uiState & s_uiStateSelected;
    // Navy is used only with the control's own background; a selected value drawn on a caller's
    // colour keeps that colour and, unless a case below applies, black text.
    if (fSelected && crBackground == crOwnBackground) {
        clDC.fillRect(clTextRect, clColor(crNavy));
        crText = m_crBackground;
    } else {
        clDC.fillRect(clTextRect, clColor(crBackground == crOwnBackground ? m_crBackground : crBackground));
    }
    // Later tests override earlier ones: disabled wins over invalid, and invalid over reference.
    if (clValue.fIsReference())
        crText = fSelected ? crReferenceSelected : crReference;
    if (clValue.cStrGetText() == cStrInvalidValue())
        crText = crInvalid;
    if (!m_fEnabled)
        crText = crDisabled;
    clDC.setPen(clColor(crText));
    // The icon can leave no room for text: a cell 15 wide and 18 high gives a width of -6, which
    // is raised to 0.
    const QString clStrShown =
        clDC.fontMetrics().elidedText(clValue.cStrGetText(), Qt::ElideRight, qMax(0, clTextRect.width()));
    clDC.drawText(clTextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, clStrShown);
    clDC.restore();
}

void CInPlaceControl::vDrawControl(QPainter& clDC, const QRect& clRect)
{
    if (!(m_iFlags & IPC_EDIT)) {
        // Without an edit field the control paints the value itself, and never as selected, since
        // s_uiStateControl doesn't contain the selected bit.
        vDrawValue(m_clValue, clDC, clRect.adjusted(0, 0, 0, 1), s_uiStateControl, InPlaceColors::crOwnBackground);
        return;
    }
    const QRect clGrown = clRect.adjusted(0, 0, 1, 1);
    // The band above the edit field, the icon area and the gap before the button.
    clDC.fillRect(clGrown, InPlaceColors::clColor(m_crBackground));
    if (m_iFlags & IPC_ICON)
        vDrawIcon(m_clValue, clDC, clGrown, s_uiStateControl);
}

void CInPlaceControl::vDrawIcon(const CIPCValue&, QPainter&, const QRect&, unsigned) {}

void CInPlaceControl::vFillList() {}

void CInPlaceControl::vEllipsisClicked()
{
    CInteraction::instance().iMessageBox(QStringLiteral("Ellipse-Button clicked\n"), MB_OK);
}

void CInPlaceControl::vInit() {}

bool CInPlaceControl::fIsGroup() const
{
    return false;
}

bool CInPlaceControl::fIsExpanded() const
{
    return true;
}

void CInPlaceControl::vToggle() {}

bool CInPlaceControl::fIsValid(const CIPCValue&)
{
    return true;
}

CIPCValue* CInPlaceControl::pChooseValue(CIPCValue* pclEntry)
{
    // The picked entry is stored as it is. An override that returns null makes OnEllipsis leave
    // the value alone and keep editing.
    return pclEntry;
}

QString CInPlaceControl::cStrGetKey() const
{
    return m_clStrKey;
}

void CInPlaceControl::TextChanged() {}

bool CInPlaceControl::KeyDown(int)
{
    // By default unhandled keys go on, which is how typed characters reach the edit field.
    return true;
}

void CInPlaceControl::vEnable(bool fEnable)
{
    // Kept apart from Qt's enabled state, which also depends on the parent widgets.
    m_fEnabled = fEnable;
    setEnabled(fEnable);
    m_pclEdit->setEnabled(fEnable);
    m_pclButton->setEnabled(fEnable);
}

QChar CInPlaceControl::cFilterChar(QChar cChar)
{
    return cChar;
}

void CInPlaceControl::vSetBkColor(COLORREF crColor)
{
    m_crBackground = crColor;
    m_pclEdit->vApplyColors();
    update();
}

void CInPlaceControl::vClearList()
{
    // The popup's list points into this array, so it is emptied in the same call, before it can be
    // painted again. Entry pointers held elsewhere end here too.
    m_clValueList.vRemoveAll();
    if (m_pclListBoxDlg)
        m_pclListBoxDlg->pclGetListBox()->clGetModel().vSetValues({});
}
