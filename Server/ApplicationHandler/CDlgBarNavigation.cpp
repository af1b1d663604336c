// The navigation bar of the main window.
#include "Server/ApplicationHandler/CDlgBarNavigation.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "Server/ApplicationHandler/CApplicationHandler.h"
#include "Server/ApplicationHandler/NavigationBarPictures.h"

#include "BasicTools/CRegistry.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Controls/Tintkit/TintkitMarks.h"
#include "Exception/CheckReport.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QStackedLayout>
#include <QToolButton>

const char* const CDlgBarNavigation::s_pszSettingsKey = "Software\\Borvane\\Pellmoor\\Applikationen\\Telluvo!";

namespace {

constexpr int s_iNavButtonSize = 24;

// Buttons from the left, in their order, with their tool tips and pictures.
struct SNavBarButton {
    // Becomes the button's object name, under which pclGetButton finds it.
    int iId;
    const char* pszToolTip;
    EN_NavigationBarPicture enPicture;
};
// The row index also picks the command from s_aiNavBarCommands, so both tables must change
// together: 1046 stands third and therefore sends 16. m_apclTreeButtons needs a row here for each
// of its entries.
constexpr SNavBarButton s_aclNavBarButtons[] = {
    {1042, "Schließt alle offenen Äste.", NBP_CollapseAll},
    {1043, "Öffnet die Äste aller Einträge.", NBP_ExpandAll},
    {1046, "Schließt alle unteren Äste des aktuellen Knotens.", NBP_CollapseBelow},
    {1044, "Öffnet alle unteren Äste des aktuellen Knotens.", NBP_ExpandBelow},
};
// The application command of each tree button.
constexpr int s_aiNavBarCommands[] = {14, 15, 16, 17};

QToolButton* pclNavBarButton(QWidget* pclParent, int iId, const QString& clStrToolTip)
{
    auto* pclButton = new QToolButton(pclParent);
    pclButton->setObjectName(QString::number(iId));
    pclButton->setToolTip(clStrToolTip);
    pclButton->setFixedSize(s_iNavButtonSize, s_iNavButtonSize);
    pclButton->setIconSize(QSize(iNavigationBarPictureSize, iNavigationBarPictureSize));
    pclButton->setAutoRaise(true);
    return pclButton;
}

// Any value other than 0 puts the buttons at the bottom.
bool fNavigationButtonsAtBottom()
{
    try {
        CRegistry clRegistry(HKEY_CURRENT_USER);
        clRegistry.REG_vSetKey(QString::fromLatin1(CDlgBarNavigation::s_pszSettingsKey));
        return clRegistry.REG_dwQueryDWord(QStringLiteral("Navigation")) != 0;
    } catch (const CException&) {
        // A missing value puts the buttons above the view.
        return false;
    }
}

} // namespace

// The order matters: the buttons come first because the widths and the row height are worked out
// from their size, and vApplyState comes last because it uses the view, the splitter zone and all
// the buttons.
CDlgBarNavigation::CDlgBarNavigation(QWidget* pclParent) : QWidget(pclParent)
{
    setObjectName(QStringLiteral("144"));
    setAutoFillBackground(true);
    // The bar answers its colour question with the marked area's colours.
    setProperty(Tintkit::pszMarkedProperty, true);

    m_pclToggle = pclNavBarButton(this, 1041, QStringLiteral("Öffnet / minimiert das Navigationsfenster."));
    m_pclToggle->setIcon(clNavigationBarPicture(m_eNavState == NavAuf ? NBP_ToggleOpen : NBP_ToggleClosed));
    // The bar's default button, with the default button's double frame.
    m_pclToggle->setProperty(Tintkit::pszDefaultButtonProperty, true);
    connect(m_pclToggle, &QToolButton::clicked, this, &CDlgBarNavigation::vToggle);
    for (size_t i = 0; i < m_apclTreeButtons.size(); ++i) {
        const SNavBarButton& clButton = s_aclNavBarButtons[i];
        m_apclTreeButtons[i] = pclNavBarButton(this, clButton.iId, QString::fromUtf8(clButton.pszToolTip));
        m_apclTreeButtons[i]->setIcon(clNavigationBarPicture(clButton.enPicture));
        // Copied into the lambda by value, since the loop variables are gone when the button is
        // clicked.
        const int iCommand = s_aiNavBarCommands[i];
        connect(m_apclTreeButtons[i], &QToolButton::clicked, this, [this, iCommand] { vSendApplicationCommand(iCommand); });
    }

    m_iClosedWidth = m_pclToggle->width() + 6;
    // The row height of the colour scheme, corrected when the buttons do not fit.
    m_iButtonRowHeight = iGetNavSizeY();
    if (m_iButtonRowHeight < m_pclToggle->height()) {
        // With 24 pixel buttons the corrected row is 28 high, which leaves 2 pixels above and
        // below. The value is also written back so that the shared setting agrees with the bar.
        m_iButtonRowHeight = m_pclToggle->height() + 4;
        vSetNavSizeY(m_iButtonRowHeight);
    }
    m_fButtonsAtBottom = fNavigationButtonsAtBottom();
    // The narrowest width still shows the whole row of buttons.
    const int iButton = s_iNavButtonSize;
    // Follows the arithmetic of vPlaceButton: the fourth tree button starts at 3 * 29 + 4 = 91 and
    // ends at 115; a gap of 5 and the 24 of the toggle make 144, plus NAV_OFFSETRIGHT.
    m_iMinWidth = 3 * (iButton + 5) + 4 + iButton + 5 + iButton + NAV_OFFSETRIGHT;
    m_iWidth = m_iMinWidth;
    m_iOpenWidth = m_iWidth;

    m_pclNavigationView = new QWidget(this);
    m_pclNavigationView->setObjectName(QStringLiteral("Navigation-View"));
    new QStackedLayout(m_pclNavigationView);
    m_pclSplitterZone = new QWidget(this);
    m_pclSplitterZone->setObjectName(QStringLiteral("Splitter"));
    m_pclSplitterZone->setCursor(Qt::SizeHorCursor);
    // A child of the bar's parent, not of the bar, so that it can be drawn to the right of the bar
    // while dragging. Its coordinates are therefore those of the parent.
    m_pclSplitterLine = new QRubberBand(QRubberBand::Line, pclParent);

    vSubclassWindow(this);
    for (QWidget* pclWatched : std::initializer_list<QWidget*>{this, m_pclToggle, m_apclTreeButtons[0], m_apclTreeButtons[1],
                                                               m_apclTreeButtons[2], m_apclTreeButtons[3], m_pclSplitterZone})
        pclWatched->installEventFilter(this);
    setFixedWidth(m_iWidth);
    vApplyState();
}

// Only direct children are searched, so a widget inside the hosted view with the same number as
// its name is not found.
QToolButton* CDlgBarNavigation::pclGetButton(int iId) const
{
    return findChild<QToolButton*>(QString::number(iId), Qt::FindDirectChildrenOnly);
}

void CDlgBarNavigation::vLayout()
{
    if (!m_pclNavigationView)
        return;
    const QRect clClient = rect();
    // An empty bar places no buttons, as the checks in vPlaceButton require a width above
    // NAV_OFFSETRIGHT.
    if (clClient.width() == 0 || clClient.height() == 0) {
        m_pclNavigationView->setGeometry(clClient);
        return;
    }
    QRect clView = clClient.adjusted(0, 0, -NAV_OFFSETRIGHT, 0);
    if (m_fButtonsAtBottom)
        clView.setBottom(clView.bottom() - m_iButtonRowHeight);
    else
        clView.setTop(clView.top() + m_iButtonRowHeight);
    m_pclNavigationView->setGeometry(clView);
    m_pclSplitterZone->setGeometry(clClient.width() - s_iSplitterZone, 0, s_iSplitterZone, clClient.height());
    // Over the host window, under the toggle at the end of the button row.
    m_pclSplitterZone->raise();
    m_pclToggle->raise();
    // Despite its name this is the full height of the bar, from which vPlaceButton measures
    // upwards. With the buttons at the top the value is not used.
    const int iRowHeight = m_fButtonsAtBottom ? clClient.height() : 0;
    vPlaceButton(m_pclToggle, 1, false, clClient.width(), iRowHeight);
    for (size_t i = 0; i < m_apclTreeButtons.size(); ++i)
        vPlaceButton(m_apclTreeButtons[i], int(i) + 1, true, clClient.width(), iRowHeight);
}

// Numbers count from 1, from either edge. For a 24 pixel button, number 3 from the left starts at
// 2 * 29 + 4 = 62, and number 1 from the right in a bar 150 wide starts at 150 - 24 - 2 = 124.
// Vertically the button is centred in its row.
void CDlgBarNavigation::vPlaceButton(QToolButton* pclButton, int iButtonNumberIn, bool fFromLeft, int iAktParentWndWidthIn,
                                     int iAktParentWndHighIn)
{
    const QRect sRectButtonWnd = pclButton->geometry();
    const int iW = pclButton->width();
    const int iH = pclButton->height();
    PELLMOOR_CHECK(iButtonNumberIn > 0);
    PELLMOOR_CHECK(iAktParentWndWidthIn > NAV_OFFSETRIGHT);
    if (m_fButtonsAtBottom)
        PELLMOOR_CHECK(iAktParentWndHighIn > (sRectButtonWnd.height() + NAV_OFFSETBOTTOM));
    const int iTop = m_fButtonsAtBottom ? iAktParentWndHighIn - m_iButtonRowHeight + (m_iButtonRowHeight - iH) / 2
                                        : (m_iButtonRowHeight - iH) / 2;
    const int n = iButtonNumberIn;
    const int iLeft = fFromLeft ? (n - 1) * (iW + 5) + 4 : iAktParentWndWidthIn - n * iW - (n - 1) * 5 - 2;
    pclButton->move(iLeft, iTop);
    pclButton->update();
}

void CDlgBarNavigation::vSetWidth(int iWidth)
{
    m_iWidth = iWidth;
    setFixedWidth(iWidth);
}

// Brings widths, icons and visibility in line with m_eNavState. On entry with NavZu, m_iWidth must
// still hold the open width, because it is saved as such; a second run in the closed state would
// save the closed width instead.
void CDlgBarNavigation::vApplyState()
{
    // The navigation view's first child is its tree.
    QWidget* pclView = nullptr;
    if (auto* pclLayout = qobject_cast<QStackedLayout*>(m_pclNavigationView->layout()))
        pclView = pclLayout->currentWidget();
    QWidget* pclTree = pclView ? pclView->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    switch (m_eNavState) {
    case NavAuf:
        vSetWidth(m_iOpenWidth);
        m_pclToggle->setIcon(clNavigationBarPicture(NBP_ToggleOpen));
        if (pclTree)
            pclTree->show();
        vSendApplicationCommand(38, {3, 5});
        m_pclNavigationView->update();
        for (QToolButton* pclButton : m_apclTreeButtons)
            pclButton->setVisible(true);
        m_pclSplitterZone->show();
        break;
    case NavZu:
        // Saved before vSetWidth overwrites m_iWidth, so that the next opening restores the width
        // the user had.
        m_iOpenWidth = m_iWidth;
        vSetWidth(m_iClosedWidth);
        m_pclToggle->setIcon(clNavigationBarPicture(NBP_ToggleClosed));
        for (QToolButton* pclButton : m_apclTreeButtons)
            pclButton->setVisible(false);
        // A closed bar cannot be dragged wider.
        m_pclSplitterZone->hide();
        vSendApplicationCommand(38, {3, 0});
        if (pclTree)
            pclTree->hide();
        break;
    default:
        PELLMOOR_UNDEFINED_STATE();
        break;
    }
    // The tree buttons work only while the bar is open.
    for (QToolButton* pclButton : m_apclTreeButtons)
        pclButton->setEnabled(m_eNavState == NavAuf);
}

void CDlgBarNavigation::vToggle()
{
    m_eNavState = m_eNavState == NavAuf ? NavZu : NavAuf;
    vApplyState();
    if (m_eNavState == NavAuf) {
        // Laid out again from the event loop, when the bar can have received its new width from
        // the parent's layout; the buttons, visible again, are then repainted at their places.
        QMetaObject::invokeMethod(
            this,
            [this] {
                vLayout();
                for (QToolButton* pclButton : m_apclTreeButtons)
                    pclButton->repaint();
            },
            Qt::QueuedConnection);
    }
}

// Takes the pair that clGetExtentAndState returns; an unknown state leaves the bar as it is.
void CDlgBarNavigation::vSetExtentAndState(const std::array<int, 2>& aiExtentAndState)
{
    const int iState = aiExtentAndState[1];
    if (iState != NavAuf && iState != NavZu) {
        PELLMOOR_CHECK(iState == NavAuf || iState == NavZu);
        return;
    }
    m_eNavState = ENavState(iState);
    // A stored width too narrow for the buttons would hide them.
    const int iExtent = qMax(aiExtentAndState[0], m_iMinWidth);
    // For a closed bar the open width goes into m_iWidth, from where vApplyState moves it to
    // m_iOpenWidth. A pair of 300 and NavZu thus gives a closed bar that opens 300 wide, provided
    // the minimum is not larger.
    if (m_eNavState == NavAuf)
        m_iOpenWidth = iExtent;
    else
        m_iWidth = iExtent;
    vApplyState();
}

std::array<int, 2> CDlgBarNavigation::clGetExtentAndState() const
{
    PELLMOOR_CHECK(m_eNavState == NavAuf || m_eNavState == NavZu);
    // The width is the open one in both states, since m_iWidth holds only the closed width while
    // the bar is closed.
    return {m_eNavState == NavAuf ? m_iWidth : m_iOpenWidth, int(m_eNavState)};
}

void CDlgBarNavigation::vFocusToggleButton()
{
    // The window is activated first, because keyboard focus takes effect only in an active window.
    m_pclToggle->activateWindow();
    m_pclToggle->setFocus();
}

void CDlgBarNavigation::resizeEvent(QResizeEvent* pclEvent)
{
    QWidget::resizeEvent(pclEvent);
    vLayout();
}

// Keeps the line between the minimum width and s_iMinRightSpace before the frame's right edge; in
// a frame too narrow for both, the minimum width wins. Between the limits it follows the mouse
// during a drag and otherwise stays at the bar's present width.
int CDlgBarNavigation::iSplitterLineX(int iFrameX) const
{
    const int iFrameWidth = parentWidget() ? parentWidget()->width() : width();
    if (iFrameX <= m_iMinWidth)
        return m_iMinWidth;
    if (iFrameX >= iFrameWidth - s_iMinRightSpace)
        return qMax(m_iMinWidth, iFrameWidth - s_iMinRightSpace);
    return m_fDragging ? iFrameX : width();
}

void CDlgBarNavigation::vShowSplitterLine(int iX)
{
    // Remembered because the release takes this already limited position as the new width.
    m_iSplitterX = iX;
    m_pclSplitterLine->setGeometry(iX, y(), s_iSplitterLineWidth, height());
    m_pclSplitterLine->show();
    m_pclSplitterLine->raise();
}

bool CDlgBarNavigation::fOnSplitterMouse(QEvent* pclEvent)
{
    const auto eType = pclEvent->type();
    if (eType != QEvent::MouseButtonPress && eType != QEvent::MouseMove && eType != QEvent::MouseButtonRelease)
        return false;
    auto* pclMouse = static_cast<QMouseEvent*>(pclEvent);
    // Translated from the zone to the bar and then to the parent, the coordinates in which the
    // line is placed.
    const int iFrameX = mapToParent(m_pclSplitterZone->mapToParent(pclMouse->position().toPoint())).x();
    if (eType == QEvent::MouseButtonPress) {
        if (pclMouse->button() != Qt::LeftButton)
            return false;
        // The press grabs the mouse for the zone until the release.
        vShowSplitterLine(iSplitterLineX(iFrameX));
        // Set only after the line is shown, so that a press between the limits starts the line at
        // the bar's present width and only the moves follow the mouse.
        m_fDragging = true;
    } else if (m_fDragging && eType == QEvent::MouseMove) {
        vShowSplitterLine(iSplitterLineX(iFrameX));
    } else if (m_fDragging && pclMouse->button() == Qt::LeftButton) {
        m_fDragging = false;
        m_pclSplitterLine->hide();
        m_pclNavigationView->update();
        // The bar is resized once, at the release; during the drag only the line moves.
        vSetWidth(m_iSplitterX);
    }
    return true;
}

// Sees the events of the bar itself, its buttons and the splitter zone, so the keys are handled
// alike whichever of them has the focus.
bool CDlgBarNavigation::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclWatched == m_pclSplitterZone && fOnSplitterMouse(pclEvent))
        return true;
    if (pclEvent->type() == QEvent::KeyPress || pclEvent->type() == QEvent::KeyRelease) {
        auto* pclKey = static_cast<QKeyEvent*>(pclEvent);
        const bool fTab = pclKey->key() == Qt::Key_Tab || pclKey->key() == Qt::Key_Backtab;
        if (pclEvent->type() == QEvent::KeyPress) {
            if (fTab && !(pclKey->modifiers() & Qt::AltModifier)) {
                // Ctrl+Tab moves the focus on through the application; a plain Tab is swallowed.
                if (pclKey->modifiers() & Qt::ControlModifier)
                    vSendApplicationCommand(29, {4});
                return true;
            }
            if (pclKey->key() == Qt::Key_Control)
                vNoteFocus();
        } else if (fTab) {
            vNoteFocus();
        }
    }
    return QWidget::eventFilter(pclWatched, pclEvent);
}

// The values become the parameters in the order given: {3, 5} arrives as [0] = 3 and [1] = 5.
// Without a handler nothing is sent.
void CDlgBarNavigation::vSendApplicationCommand(int iCode, std::initializer_list<int> aiParameters)
{
    if (!m_pclApplicationHandler)
        return;
    CApCommand clCommand;
    clCommand.m_iCode = iCode;
    for (const int iValue : aiParameters)
        clCommand.m_clVDAryAllPara.iAddInt(iValue);
    m_pclApplicationHandler->fSendToActive(clCommand);
}

// Goes to the container, not to the application: command 30 stores the bar as the focus window,
// and command 31 returns it.
void CDlgBarNavigation::vNoteFocus()
{
    if (!m_pclApplicationHandler)
        return;
    CCoCommand clCommand;
    clCommand.m_iCode = 30;
    // Cast to QObject* first, because QWidget has more than one base class and the reader gets
    // only an untyped address.
    clCommand.m_clVDAryAllPara.iAddPointer(static_cast<QObject*>(this));
    m_pclApplicationHandler->vCommand(&clCommand);
}
