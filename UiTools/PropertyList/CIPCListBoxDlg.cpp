/*
 * Turns the owner's value list into a choice that its caller can wait for. Select fills the list,
 * places the popup and runs a nested event loop until vStop ends it. Whoever ends the loop leaves
 * the outcome in the list's chosen row, -1 for a cancel, and Select reads that row only after the
 * loop has returned. The rows are pointers into the owner's value array, so the chosen entry is
 * copied before the owner sees it.
 */
#include "UiTools/PropertyList/CIPCListBoxDlg.h"

#include "UiTools/PropertyList/CIPCListBox.h"
#include "UiTools/PropertyList/CInPlaceControl.h"
#include "UiTools/PropertyList/InPlaceColors.h"
#include "UiTools/PropertyList/InPlaceListPlacement.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>

CIPCListBoxDlg::CIPCListBoxDlg(CInPlaceControl* pclOwner)
    : QWidget(pclOwner, Qt::Popup | Qt::FramelessWindowHint), m_pclOwner(pclOwner)
{
    setObjectName(QStringLiteral("IPCListBoxDlg"));
    m_pclListBox = new CIPCListBox(this, pclOwner);
    hide();
}

CIPCListBoxDlg::~CIPCListBoxDlg()
{
    // Deletion while Select waits has to end its loop; Select then finds its QPointer null and
    // touches no member.
    vStop();
}

void CIPCListBoxDlg::vStop()
{
    m_fRunning = false;
    if (m_pclLoop)
        m_pclLoop->exit();
}

void CIPCListBoxDlg::vFill()
{
    CIPCValueArray& clValues = m_pclOwner->clGetValueList();
    std::vector<CIPCValue*> vecValues;
    vecValues.reserve(static_cast<size_t>(clValues.iGetSize()));
    for (int i = 0; i < clValues.iGetSize(); ++i)
        vecValues.push_back(clValues.pGetAt(i));
    // Only the pointers are sorted, the owner's array keeps its order. Texts that differ in case
    // alone, such as "a" and "A", stay in list order.
    if (m_pclOwner->iGetFlags() & CInPlaceControl::IPC_SORTED)
        std::stable_sort(vecValues.begin(), vecValues.end(), [](const CIPCValue* pcl1, const CIPCValue* pcl2) {
            return pcl1->cStrGetText().compare(pcl2->cStrGetText(), Qt::CaseInsensitive) < 0;
        });
    CIPCListBoxModel& clModel = m_pclListBox->clGetModel();
    clModel.vSetValues(std::move(vecValues));
    int iSelect = clModel.rowCount() > 0 ? 0 : -1;
    const CIPCValue& clCurrent = m_pclOwner->clGetValue();
    for (int i = 0; i < clModel.rowCount(); ++i) {
        const CIPCValue* pclValue = clModel.pGetValue(i);
        // fEquals ignores the reference flag, so it is compared here: a literal "5" doesn't select
        // an entry that is a reference with the value "5".
        if (pclValue->fEquals(clCurrent) && pclValue->fIsReference() == clCurrent.fIsReference()) {
            iSelect = i;
            break;
        }
    }
    if (iSelect >= 0)
        m_pclListBox->setCurrentIndex(clModel.index(iSelect));
}

CIPCValue* CIPCListBoxDlg::Select(const QRect& rcParent)
{
    // Cleared first, so that the choice of an earlier opening can't pass for this one.
    m_pclListBox->vSetChosen(-1);
    vFill();
    // The control's own screen: its panels and its neighbours don't count as room.
    QScreen* pclScreen = QGuiApplication::screenAt(rcParent.center());
    // No screen is found when the centre of the control lies outside them all.
    if (!pclScreen)
        pclScreen = m_pclOwner->screen();
    const QRect rcPopup = rcPlaceInPlaceList(rcParent, pclScreen->availableGeometry(), m_pclOwner->iGetRowHeight(),
                                             m_pclListBox->clGetModel().rowCount());
    setGeometry(rcPopup);
    // One pixel is left free on each side for the frame that paintEvent draws.
    m_pclListBox->setGeometry(rect().adjusted(1, 1, -1, -1));
    QPalette clPalette = m_pclListBox->palette();
    clPalette.setColor(QPalette::Base, InPlaceColors::clColor(m_pclOwner->crGetBkColor()));
    m_pclListBox->setPalette(clPalette);
    m_pclListBox->scrollTo(m_pclListBox->currentIndex());
    show();
    m_pclListBox->setFocus(Qt::PopupFocusReason);

    // An event handled in the loop may delete the control and this popup with it; after that not
    // even a member may be read.
    QPointer<CIPCListBoxDlg> pclAlive(this);
    QEventLoop clLoop;
    m_pclLoop = &clLoop;
    m_fRunning = true;
    qApp->installEventFilter(this);
    clLoop.exec();
    if (!pclAlive)
        return nullptr;
    qApp->removeEventFilter(this);
    m_pclLoop = nullptr;
    // Must be cleared before hide(): hideEvent takes a hide while running for a cancel and would
    // reset the chosen row to -1.
    m_fRunning = false;
    hide();
    const CIPCValue* pclChosen = m_pclListBox->clGetModel().pGetValue(m_pclListBox->iGetChosen());
    if (!pclChosen)
        return nullptr;
    // The owner gets the copy, which stays valid until the next Select or the end of the popup,
    // even if the value list is cleared meanwhile.
    m_clResult.vAssign(*pclChosen);
    return m_pclOwner->pChooseValue(&m_clResult);
}

bool CIPCListBoxDlg::fIsListBoxWindow(const QObject* pclObject) const
{
    // The parents are walked because a press on a row arrives at the list's viewport, a child of
    // the list.
    for (; pclObject; pclObject = pclObject->parent())
        if (pclObject == m_pclListBox)
            return true;
    return false;
}

bool CIPCListBoxDlg::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // While the list is open, a click anywhere but on the list cancels and is dropped.
    const QEvent::Type eType = pclEvent->type();
    if (m_fRunning && pclWatched->isWidgetType()
        && (eType == QEvent::MouseButtonPress || eType == QEvent::NonClientAreaMouseButtonPress)
        && !fIsListBoxWindow(pclWatched)) {
        m_pclListBox->vSetChosen(-1);
        vStop();
        return true;
    }
    return QWidget::eventFilter(pclWatched, pclEvent);
}

void CIPCListBoxDlg::hideEvent(QHideEvent* pclEvent)
{
    // The window system closed the popup (a click outside): nothing chosen.
    if (m_fRunning) {
        m_pclListBox->vSetChosen(-1);
        vStop();
    }
    QWidget::hideEvent(pclEvent);
}

void CIPCListBoxDlg::focusOutEvent(QFocusEvent* pclEvent)
{
    QWidget::focusOutEvent(pclEvent);
    m_pclOwner->vOnFocusLost();
}

void CIPCListBoxDlg::paintEvent(QPaintEvent*)
{
    QPainter clDC(this);
    clDC.setPen(palette().color(QPalette::WindowText));
    clDC.drawRect(rect().adjusted(0, 0, -1, -1));
}
