// The container's main window.
#include "Server/CMainFrame.h"

#include "Server/ApplicationHandler/CApplicationHandler.h"
#include "Server/ApplicationHandler/CDlgBarNavigation.h"
#include "Server/ApplicationHandler/CMenuMerge.h"
#include "Server/CAnimation.h"
#include "Server/CSplashWindow.h"
#include "Server/RegisterDatenbank/CWindowSettingsRegistry.h"

#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CheckReport.h"
#include "Platform/System/CChannelEndpoint.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/FocusStops.h"
#include "UiTools/WindowTools.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedLayout>
#include <QStatusBar>

#include <array>

// Runs the container's main window from its hidden creation to the end of the program. The
// constructor builds the areas, loads the settings and opens the channel endpoint; the application
// then adds its views, menu and status fields, and vRestoreAndShow makes the window visible. Menu
// items and shortcut keys meet in vOnMenuCommand, which handles the container's commands and
// passes on the application's. Requests from other programs arrive in clOnChannelMessage, and a
// close from there or from the user ends in closeEvent, which may refuse it or store the settings
// and quit. The flags for shown, closed and close requested keep these paths in order.
const QString CMainFrame::s_clStrTitle = QStringLiteral("BORVANE Telluvo!");

namespace {

// The available geometry leaves out space such as a task bar; 800 by 600 stands in when there is
// no screen.
QSize clMainFrameScreenSize()
{
    const QScreen* pclScreen = QGuiApplication::primaryScreen();
    return pclScreen ? pclScreen->availableGeometry().size() : QSize(800, 600);
}

} // namespace

// The container's menu is created in the initialiser list because vSetMainMenu, called in the
// body, dereferences it.
CMainFrame::CMainFrame(bool fIgnoreWindowSettings)
    : m_pclContainerMenu(pclCreateContainerMenu())
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(s_clStrTitle);

    auto* pclClient = new QWidget(this);
    auto* pclLayout = new QHBoxLayout(pclClient);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    pclLayout->setSpacing(0);
    m_pclNavigationBar = new CDlgBarNavigation(pclClient);
    m_pclNavigationParent = m_pclNavigationBar->pclGetNavigationView();
    // The cast is unchecked: the navigation view must already have a QStackedLayout when the bar's
    // constructor returns.
    m_pclNavigationLayout = static_cast<QStackedLayout*>(m_pclNavigationParent->layout());
    m_pclManagerArea = new QWidget(pclClient);
    m_pclManagerArea->setObjectName(QStringLiteral("ManagerArea"));
    m_pclManagerLayout = new QStackedLayout(m_pclManagerArea);
    pclLayout->addWidget(m_pclNavigationBar);
    pclLayout->addWidget(m_pclManagerArea, 1);
    setCentralWidget(pclClient);

    statusBar()->setObjectName(QStringLiteral("59393"));
    statusBar()->setMinimumWidth(200);
    // Without an application yet, the menu bar starts with the container's own commands; a later
    // call rebuilds it.
    vSetMainMenu(nullptr);
    vAddKey(ID_HELP, QKeySequence(Qt::Key_F1));
    vAddKey(ID_NEXT_PANE, QKeySequence(Qt::Key_F6));
    vAddKey(ID_PREV_PANE, QKeySequence(Qt::SHIFT | Qt::Key_F6));

    CWindowSettingsRegistry clRegistry;
    m_clStrColorSchemeFile = clRegistry.vGetColorSchemeFile();
    vLoadColors(m_clStrColorSchemeFile);
    // The defaults go in first, so every path below leaves usable settings. A stored length of 0
    // keeps them silently, the expected size replaces them as a whole, and another length keeps
    // them and tells the user.
    m_clWindowSettings = WINDOWSETTINGS::clGetDefault(clMainFrameScreenSize());
    // The first width of the navigation holds as many characters of its entries as the platform's did.
    m_clWindowSettings.iNavigationExtent = iWidthInApplicationFont(m_clWindowSettings.iNavigationExtent);
    if (!fIgnoreWindowSettings) {
        const WINDOWSETTINGS clStored = clRegistry.vGetWindowSettings();
        if (clStored.iLength == WINDOWSETTINGS::s_iSize)
            m_clWindowSettings = clStored;
        else if (clStored.iLength != 0)
            CInteraction::instance().iMessageBox(
                QStringLiteral("Die gespeicherten Daten für die letzten Fenstereinstellungen können nicht verwendet werden, "
                               "da sie in einer alten bzw. unbekannten Form vorliegen.\r\n"
                               "Es werden die Standardeinstellungen verwendet."),
                MB_OK);
    }

    // The endpoint comes last, so a message can only meet a window whose widgets and settings are
    // complete.
    m_pclEndpoint = std::make_unique<CChannelEndpoint>(windowTitle());
    m_pclEndpoint->vSetHandler([this](const CChannelMessage& clMessage) { return clOnChannelMessage(clMessage); });
    setProperty(g_szChannelHandleProperty, m_pclEndpoint->hWnd());
}

// Defined here because the header only declares CMenu and CChannelEndpoint forward, and unique_ptr
// needs the full types to delete them.
CMainFrame::~CMainFrame() = default;

void CMainFrame::vSetApplicationHandler(CApplicationHandler* pclHandler)
{
    m_pclApplicationHandler = pclHandler;
    m_pclNavigationBar->vSetApplicationHandler(pclHandler);
}

quint32 CMainFrame::hGetChannelHandle() const
{
    return m_pclEndpoint->hWnd();
}

void CMainFrame::vSetSplashText(const QString& clStrText)
{
    if (m_pclSplash)
        m_pclSplash->vSetStatusText(clStrText);
}

// The pointer is cleared after closing, so a repeated request gets false and the channel answers 1
// the first time and 0 after that.
bool CMainFrame::fCloseSplash()
{
    if (!m_pclSplash)
        return false;
    m_pclSplash->vClose();
    m_pclSplash = nullptr;
    return true;
}

// A QStackedLayout makes the first widget it receives current at once; the hide keeps that one
// unseen too until it is asked for.
void CMainFrame::vAddNavigationView(QWidget* pclView)
{
    m_pclNavigationLayout->addWidget(pclView);
    pclView->hide();
}

void CMainFrame::vAddManagerFrame(QWidget* pclFrame)
{
    m_pclManagerLayout->addWidget(pclFrame);
    pclFrame->hide();
}

// The view must have been added before. The explicit show is needed because setCurrentWidget does
// nothing for a view that is already current, as the first one added is although it was hidden.
void CMainFrame::vShowNavigationView(QWidget* pclView)
{
    m_pclNavigationLayout->setCurrentWidget(pclView);
    pclView->show();
}

void CMainFrame::vShowManagerFrame(QWidget* pclFrame)
{
    m_pclManagerLayout->setCurrentWidget(pclFrame);
    pclFrame->show();
}

// The application's menu is kept as a plain pointer and is not owned here. The callbacks read the
// application handler when they run, so the menu can be built before a handler is set. The status
// bar's check mark asks isVisibleTo, which gives the right state even while the main window itself
// is hidden.
void CMainFrame::vSetMainMenu(CMenu* pclApplicationMenu)
{
    m_pclApplicationMenu = pclApplicationMenu;
    vBuildMainMenu(
        *menuBar(), pclApplicationMenu, *m_pclContainerMenu, [this](unsigned uiId) { vOnMenuCommand(uiId); },
        [this](CCmdUI& clUpdate) {
            // The application's own commands get their state from the application.
            if (m_pclApplicationHandler && clUpdate.m_nID >= 40000 && clUpdate.m_nID <= 41000)
                m_pclApplicationHandler->vOnUpdateMenuCommand(clUpdate);
            else if (clUpdate.m_nID == ID_VIEW_STATUS_BAR)
                clUpdate.m_pMenu->CheckMenuItem(ID_VIEW_STATUS_BAR, statusBar()->isVisibleTo(this) ? MF_CHECKED : MF_UNCHECKED);
        });
}

// The action has no text and sits in no menu; adding it to the window is what makes its shortcut
// work. It runs the same command path as a menu item.
void CMainFrame::vAddKey(unsigned uiId, const QKeySequence& clKey)
{
    QAction* pclKey =
        pclCreateCommandAction(this, uiId, QString(), true, false, [this](unsigned uiCommand) { vOnMenuCommand(uiCommand); });
    pclKey->setShortcut(clKey);
    addAction(pclKey);
}

void CMainFrame::vOnMenuCommand(unsigned uiId)
{
    switch (uiId) {
    case ID_APP_EXIT:
        close();
        return;
    case ID_HELP_GENERAL:
    case ID_HELP:
        if (m_fnShowHelp)
            m_fnShowHelp(uiId == ID_HELP ? QStringLiteral("Context") : QString());
        return;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        vActivateNextPane(uiId == ID_PREV_PANE);
        return;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        return;
    case ID_APP_ABOUT:
        if (m_pclApplicationHandler)
            m_pclApplicationHandler->vSendSimpleCommand(37);
        return;
    default:
        // Both ends of the range belong to the application, the same range as in the state
        // callback of vSetMainMenu. Other unknown commands are dropped.
        if (uiId >= 40000 && uiId <= 41000 && m_pclApplicationHandler)
            m_pclApplicationHandler->vOnMenuCommand(uiId);
        return;
    }
}

void CMainFrame::vActivateNextPane(bool fPrevious)
{
    const std::array<QWidget*, 2> aclPanes = {m_pclNavigationParent, m_pclManagerArea};
    const int iPanes = int(aclPanes.size());
    const QWidget* pclFocus = QApplication::focusWidget();
    int iCurrent = -1;
    // isAncestorOf is false for the widget itself, so focus on the bare pane counts as no pane in
    // focus.
    for (int i = 0; i < iPanes; ++i)
        if (pclFocus && aclPanes[i]->isAncestorOf(pclFocus))
            iCurrent = i;
    // Without a pane in focus, F6 starts at the first and Shift+F6 at the last.
    const int iStart = iCurrent >= 0 ? iCurrent : fPrevious ? 0 : iPanes - 1;
    for (int iStep = 1; iStep <= iPanes; ++iStep) {
        // Adding iPanes before subtracting keeps the index from going negative. With two panes, F6
        // from pane 0 gives (0 + 1) % 2 = 1; without focus F6 starts at 1 and gives 2 % 2 = 0,
        // while Shift+F6 starts at 0 and gives (0 + 2 - 1) % 2 = 1. A hidden pane or one without a
        // tab stop is passed over, and if none is left the focus stays.
        const int iPane = (iStart + (fPrevious ? iPanes - iStep : iStep)) % iPanes;
        if (iPane == iCurrent || !aclPanes[iPane]->isVisible())
            continue;
        if (QWidget* pclControl = pclFirstTabStop(*aclPanes[iPane])) {
            pclControl->setFocus(fPrevious ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

// A window that was closed during the binding stays hidden. The navigation and the normal
// rectangle are set before the window shows, so a maximised window has a size to return to.
void CMainFrame::vRestoreAndShow()
{
    if (m_fClosed)
        return;
    m_fShown = true;
    m_pclNavigationBar->vSetExtentAndState({int(m_clWindowSettings.iNavigationExtent), int(m_clWindowSettings.iNavigationState)});
    const QRect clNormal = m_clWindowSettings.clGetNormalRect();
    if (clNormal.isValid())
        setGeometry(clNormal);
    switch (m_clWindowSettings.iShowCmd) {
    case WINDOWSETTINGS::SW_SHOWMAXIMIZED:
        showMaximized();
        break;
    case WINDOWSETTINGS::SW_SHOWMINIMIZED:
        // A minimised start must not take the focus; the attribute is taken back at once so that
        // later shows activate the window as usual.
        setAttribute(Qt::WA_ShowWithoutActivating);
        showMinimized();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default:
        show();
        break;
    }
    // A close request held back until now is carried out through the event loop, and closeEvent
    // can still refuse it.
    if (m_fCloseRequested)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CMainFrame::vSetTitle(const CVarDatumArray* pclParameters)
{
    QString clStrTitle = s_clStrTitle + QStringLiteral("       ") + QChar(0xA0);
    if (pclParameters && pclParameters->GetSize() > 0)
        clStrTitle += pclParameters->GetAt(0)->cStrGetText();
    setWindowTitle(clStrTitle);
    // The endpoint was created with the first title and does not learn of a change from
    // setWindowTitle, so it is told separately.
    m_pclEndpoint->vSetTitle(clStrTitle);
}

// The index must lie between 0 and the number of fields. It is the field's place in the list that
// the other field methods look up, so an insertion before existing fields raises their indices by
// one.
void CMainFrame::vInsertStatusField(int iFieldIndex, int iWidth)
{
    auto* pclField = new QLabel(statusBar());
    pclField->setMinimumWidth(iWidth);
    pclField->setObjectName(QStringLiteral("StatusField"));
    // An animation put into the field covers it less 2 pixels on every side.
    auto* pclLayout = new QHBoxLayout(pclField);
    pclLayout->setContentsMargins(2, 2, 2, 2);
    statusBar()->insertPermanentWidget(iFieldIndex, pclField);
    m_aclStatusFields.insert(iFieldIndex, pclField);
}

void CMainFrame::vSetStatusFieldText(int iFieldIndex, const QString& clStrText)
{
    // Under a running animation the text is kept, unseen, for when it stops.
    if (auto* pclLabel = qobject_cast<QLabel*>(m_aclStatusFields.value(iFieldIndex)))
        pclLabel->setText(clStrText);
}

// An index without a field gives null. A second call returns the animation already there instead
// of stacking another, and the field's former text is cleared only when a new one starts.
QWidget* CMainFrame::pclAddFieldAnimation(int iFieldIndex)
{
    auto* pclField = qobject_cast<QLabel*>(m_aclStatusFields.value(iFieldIndex));
    if (!pclField)
        return nullptr;
    if (auto* pclRunning = pclField->findChild<CAnimation*>(QString(), Qt::FindDirectChildrenOnly))
        return pclRunning;
    pclField->setText(QString());
    auto* pclAnimation = new CAnimation(pclField);
    pclField->layout()->addWidget(pclAnimation);
    pclAnimation->show();
    return pclAnimation;
}

void CMainFrame::vRemoveStatusField(int iFieldIndex)
{
    if (iFieldIndex < 0 || iFieldIndex >= m_aclStatusFields.size())
        return;
    // Taking the field out of the list first lowers the indices of those behind it by one: after
    // removing field 0, the former field 1 answers to 0.
    QWidget* pclField = m_aclStatusFields.takeAt(iFieldIndex);
    if (auto* pclAnimation = pclField->findChild<CAnimation*>(QString(), Qt::FindDirectChildrenOnly))
        pclAnimation->vStop();
    statusBar()->removeWidget(pclField);
    // The field (and its animation) may belong to the command that is running: it goes after the current message.
    pclField->hide();
    pclField->deleteLater();
}

CChannelAnswer CMainFrame::clOnChannelMessage(const CChannelMessage& clMessage)
{
    switch (clMessage.uiMessage) {
    case WM_KILL_SPLASHSCREEN:
        return CChannelAnswer{fCloseSplash() ? 1 : 0, {}};
    case WM_CLOSE:
        // While the application is still being bound (which may wait for other
        // programs), the request waits until the window has shown.
        if (m_fShown)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        else
            m_fCloseRequested = true;
        return CChannelAnswer{};
    case WM_SYSCOMMAND:
        if (clMessage.wParam == SC_RESTORE && m_fShown) {
            // Brought back as it was before it was minimised: maximised stays maximised.
            if (isMinimized())
                setWindowState(windowState() & ~Qt::WindowMinimized);
            raise();
            activateWindow();
        }
        return CChannelAnswer{};
    case WM_COPYDATA:
        if (!m_pclApplicationHandler || !m_pclApplicationHandler->pclGetActiveApplication())
            return CChannelAnswer{};
        PELLMOOR_CHECK(clMessage.dwData == WM_EnsureUptodate);
        // The data is ANSI text that ends at its first zero byte; what follows it is not passed
        // on.
        m_pclApplicationHandler->vEnsureUptodate(
            CCodePage::clStrFromAnsi(clMessage.baData.left(clMessage.baData.indexOf('\0'))));
        return CChannelAnswer{1, {}};
    default:
        return CChannelAnswer{};
    }
}

// A refusal by the application leaves window and settings untouched. Otherwise the settings are
// stored before the event is accepted, while the window still has its geometry and state to read.
void CMainFrame::closeEvent(QCloseEvent* pclEvent)
{
    if (m_pclApplicationHandler && !m_pclApplicationHandler->fMayClose()) {
        pclEvent->ignore();
        return;
    }
    vStoreSettings();
    pclEvent->accept();
    // Keeps a later vRestoreAndShow from bringing the window back.
    m_fClosed = true;
    // The main window ends the program, also when it was closed before it showed.
    QCoreApplication::quit();
}

// Starts from the settings in use, so values not replaced here survive. The length written is the
// one the constructor demands at the next start; with another it would fall back to the defaults.
void CMainFrame::vStoreSettings()
{
    WINDOWSETTINGS clSettings = m_clWindowSettings;
    clSettings.iLength = WINDOWSETTINGS::s_iSize;
    clSettings.iPlacementLength = WINDOWSETTINGS::s_iPlacementSize;
    // Closed before it showed, the window keeps the placement it would have had.
    if (m_fShown) {
        // Minimised is tested first because a window minimised from the maximised state carries
        // both states.
        clSettings.iShowCmd = isMinimized()   ? WINDOWSETTINGS::SW_SHOWMINIMIZED
                              : isMaximized() ? WINDOWSETTINGS::SW_SHOWMAXIMIZED
                                              : WINDOWSETTINGS::SW_SHOWNORMAL;
        // While maximised or minimised, the current geometry is not the size to return to;
        // normalGeometry is, and geometry only fills in when that is invalid.
        clSettings.vSetNormalRect(normalGeometry().isValid() ? normalGeometry() : geometry());
        const std::array<int, 2> aiExtentAndState = m_pclNavigationBar->clGetExtentAndState();
        clSettings.iNavigationExtent = aiExtentAndState[0];
        clSettings.iNavigationState = aiExtentAndState[1];
    }
    CWindowSettingsRegistry clRegistry;
    clRegistry.vSetWindowSettings(clSettings);
    // The scheme in use may have changed while the program ran.
    vGetAktColFileName(&m_clStrColorSchemeFile);
    clRegistry.vSetColorSchemeFile(m_clStrColorSchemeFile);
}
