// The main frame: port protocol, supervision, title, tray tip, closing.
#include "Portwarden/CMainFrame.h"

#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "BasicTools/HelpTopic.h"
#include "Exception/CFileAccessException.h"
#include "Exception/CheckReport.h"
#include "Platform/System/CChannelEndpoint.h"
#include "Platform/System/CException.h"
#include "Platform/System/CMessageChannel.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Portwarden/CChannelRequesterLink.h"
#include "Portwarden/Dialoge/CHttpSvrDoc.h"
#include "Portwarden/Dialoge/CHttpSvrView.h"
#include "Portwarden/RegisterDatenbank/CWindowSettingsRegistry.h"
#include "Portwarden/ShellNotify/CShellNotify.h"
#include "Portwarden/WebServer/CAsyncSocketFrame.h"
#include "Portwarden/WebServer/CPortHandler.h"
#include "Portwarden/WebServer/CPortParameterInterface.h"
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CRoutingPattern.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QtEndian>

using Portwarden::CWindowSettingsRegistry;

namespace {

const QString s_clStrTitleBase = QStringLiteral("Borvane WebServer");
constexpr int s_iSupervisionMs = 3000;

CPortRecord clRecordFrom(const CPortParameterInterface& clIn)
{
    CPortRecord clRecord;
    clRecord.m_clStrAryRootDirectorys = clIn.m_clStrAryRootDirectorys.clGetAll();
    clRecord.m_clStrAryRoutingPatterns = clIn.m_clStrAryRoutingFilter.clGetAll();
    for (const QString& clStrPattern : std::as_const(clRecord.m_clStrAryRoutingPatterns))
        if (!CRoutingPattern::fIsValid(clStrPattern))
            qWarning().noquote() << QStringLiteral("Das Routing-Muster \"%1\" ist kein gültiger regulärer Ausdruck; es leitet keine "
                                                   "Anfrage weiter.").arg(clStrPattern);
    clRecord.m_clStrServerName = clIn.m_clStrName.cStrGet();
    clRecord.m_clStrIconFolder = clIn.m_clStrIconFolder.cStrGet();
    clRecord.m_clStrRoutingServer = clIn.m_clStrRoutingServer.cStrGet();
    clRecord.m_clStrRoutingPrefix = clIn.m_clStrRoutingUrl.cStrGet();
    clRecord.m_iCodeBaseIndex = clIn.m_iAppletRootIndex;
    clRecord.m_uiPortId = clIn.m_uiPortId;
    clRecord.m_fListing = clIn.m_fFolderListing != 0;
    clRecord.m_fListingIcons = clIn.m_fListingIcons != 0;
    clRecord.m_fIconsByUrl = clIn.m_fIconsViaPort != 0;
    clRecord.m_uiRateLimit = clIn.m_dwBytesPerSecond;
    clRecord.m_fRouting = clIn.m_bRouting != 0;
    clRecord.m_iRoutingPort = int(clIn.m_uiRoutingPort);
    clRecord.m_iRoutingTimeout = clIn.m_iRoutingTimeout;
    clRecord.m_fValid = true;
    return clRecord;
}

// The 56-byte window settings: size, the placement (length 44, flags, show
// command, minimised and maximised positions, normal rectangle), 156 and 1.
QByteArray clSettingsRecord(const QRect& clNormal, int iShowCommand)
{
    const qint32 aiValues[14] = {56, 44, 0, iShowCommand, -1, -1, 0, 0, clNormal.left(), clNormal.top(),
                                 clNormal.right() + 1, clNormal.bottom() + 1, 156, 1};
    QByteArray clRecord(56, 0);
    for (int i = 0; i < 14; ++i)
        qToLittleEndian(aiValues[i], clRecord.data() + 4 * i);
    return clRecord;
}

} // namespace

CMainFrame::CMainFrame(CHttpSvrDoc& clDoc, CShellNotify* pclTray, bool fDefaultPlacement,
                       const QString& clStrHelpFolder)
    : m_clDoc(clDoc)
    , m_pclTray(pclTray)
    , m_clStrHelpFolder(clStrHelpFolder)
    , m_pclLink(std::make_unique<CChannelRequesterLink>())
{
    setObjectName("MainFrame");
    // The scheme the server last ran with (the built-in one without a name), before any control is made.
    vLoadColors(CWindowSettingsRegistry().cStrGetColorSchemeFile());
    statusBar()->setObjectName("59393");
    QMenu* pclFile = menuBar()->addMenu("&Datei");
    pclFile->addAction("&Beenden", this, &CMainFrame::vCloseWithoutQuestion);
    QMenu* pclView = menuBar()->addMenu("&Ansicht");
    QAction* pclClear = pclView->addAction("Liste Löschen");
    pclView->addSeparator();
    QAction* pclStatus = pclView->addAction("&Statuszeile");
    pclStatus->setCheckable(true);
    pclStatus->setChecked(true);
    connect(pclStatus, &QAction::toggled, statusBar(), &QWidget::setVisible);
    QMenu* pclHelp = menuBar()->addMenu("&Hilfe");
    pclHelp->addAction("&Allgemeine Hilfe...", this, &CMainFrame::vShowHelp);
    pclHelp->addSeparator();
    pclHelp->addAction("&Über Borvane WebServer...");

    m_pclMdi = new QMdiArea(this);
    setCentralWidget(m_pclMdi);
    m_pclView = new CHttpSvrView(m_clDoc);
    QMdiSubWindow* pclChild = m_pclMdi->addSubWindow(m_pclView, Qt::FramelessWindowHint);
    pclChild->showMaximized();
    connect(pclClear, &QAction::triggered, m_pclView, &CHttpSvrView::vClearList);

    const CServerLimits clLimits = CWindowSettingsRegistry().clGetLimits();
    const QHostAddress clAddress(CWindowSettingsRegistry().cStrGetListenAddress());
    m_pclPortHandler = std::make_unique<CPortHandler>(m_pclLink.get(), clLimits,
                                                      clAddress.isNull() ? QHostAddress(QHostAddress::LocalHost) : clAddress);
    m_clDoc.vSetServerName(m_pclPortHandler->cStrGetHostName());
    vApplySettings(fDefaultPlacement);

    m_pclEndpoint = std::make_unique<CChannelEndpoint>(s_clStrTitleBase);
    m_pclEndpoint->vSetHandler([this](const CChannelMessage& clMessage) { return clHandleMessage(clMessage); });
    connect(&m_clSupervision, &QTimer::timeout, this, &CMainFrame::vSupervise);
    m_clSupervision.start(s_iSupervisionMs);
    vRefreshTitle();
    vSubclassWindow(this);
}

CMainFrame::~CMainFrame()
{
    m_clSupervision.stop();
    m_pclEndpoint.reset();
    m_pclPortHandler.reset();
}

void CMainFrame::vApplySettings(bool fDefaultPlacement)
{
    const QRect clScreen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                            : QRect(0, 0, 800, 600);
    QRect clNormal(0, 0, qMin(800, clScreen.width()), qMin(600, clScreen.height()));
    clNormal.moveCenter(clScreen.center());
    if (!fDefaultPlacement) {
        const QByteArray clRecord = CWindowSettingsRegistry().clGetWindowSettings();
        if (clRecord.size() == CWindowSettingsRegistry::s_iSettingsSize && qFromLittleEndian<qint32>(clRecord.constData()) == 56) {
            const auto iAt = [&](int i) { return qFromLittleEndian<qint32>(clRecord.constData() + 4 * i); };
            clNormal = QRect(QPoint(iAt(8), iAt(9)), QPoint(iAt(10) - 1, iAt(11) - 1));
            m_iStoredShowCommand = iAt(3);
        } else if (!clRecord.isEmpty()) {
            CInteraction::instance().iMessageBox(
                "Die gespeicherten Daten für die letzten Fenstereinstellungen können nicht verwendet werden, da sie "
                "in einer alten bzw. unbekannten Form vorliegen.\r\nEs werden die Standardeinstellungen verwendet.",
                MB_OK);
        }
    }
    m_clStoredNormal = clNormal;
    setGeometry(clNormal);
}

void CMainFrame::vRestorePlacement()
{
    constexpr int s_iShowMaximized = 3;
    constexpr int s_iShowMinimized = 2;
    setGeometry(m_clStoredNormal);
    if (m_iStoredShowCommand == s_iShowMaximized) {
        showMaximized();
    } else if (m_iStoredShowCommand == s_iShowMinimized) {
        // Shown without taking the focus from the program in front.
        setAttribute(Qt::WA_ShowWithoutActivating);
        showNormal();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    } else {
        showNormal();
    }
}

void CMainFrame::vShowHelp()
{
    const QString clStrHelpFile = QDir(m_clStrHelpFolder).filePath("Portwarden.chm");
    if (!clLocateHelpTopic(clStrHelpFile).fFound) {
        CInteraction::instance().iReportException(CFileAccessException(clStrHelpFile, nullptr), MB_OK,
                                                  CInteraction::ReportTitle::Pellmoor);
        return;
    }
    CInteraction::CHelpRequest clRequest;
    clRequest.clStrTopic = clStrHelpFile;
    QRect clPlace(0, 0, 800, 550);
    clPlace.moveCenter(frameGeometry().center());
    clRequest.oclRect = clPlace;
    CInteraction::instance().fShowHelp(clRequest);
}

CChannelAnswer CMainFrame::clHandleMessage(const CChannelMessage& clMessage)
{
    if (clMessage.uiMessage == WM_COPYDATA)
        return {lRequestPort(clMessage), {}};
    if (clMessage.uiMessage == s_uiReleasePort) {
        vReleasePort(unsigned(clMessage.lParam), clMessage.wParam);
        return {};
    }
    if (clMessage.uiMessage == s_uiRestorePlacement)
        vRestorePlacement();
    return {};
}

qint64 CMainFrame::lRequestPort(const CChannelMessage& clMessage)
{
    if (clMessage.dwData != s_uiGetNewPort) {
        vReportFailedCondition("psCopyData->dwData == WM_GETNEWPORT", __FILE__, __LINE__, false);
        return 0;
    }
    if (clMessage.baData.size() != s_iRecordSize) {
        vReportFailedCondition("psCopyData->cbData == sizeof ( CPortParameterInterface )", __FILE__, __LINE__, false);
        return 0;
    }
    CPortParameterInterface clIn;
    if (!clIn.fFromBytes(clMessage.baData))
        return 0;
    CPortRecord clRecord = clRecordFrom(clIn);
    clRecord.m_hRequester = clMessage.wParam;
    clRecord.m_pclHitSink = &m_clDoc;
    if (clRecord.m_clStrIconFolder.isEmpty() && clRecord.m_fListingIcons)
        clRecord.m_clStrIconFolder = QDir(m_clStrHelpFolder).filePath("BrowserFileListIcons");
    const unsigned uiPort = m_pclPortHandler->iRequestPort(clRecord);
    vRefreshTitle();
    return uiPort;
}

void CMainFrame::vReleasePort(unsigned uiPort, std::uint64_t hRequester)
{
    // A port number is handed out again once it is free, even to another
    // requester after a restart: only the requester the port was opened for releases it.
    CAsyncSocketFrame* pclListener = nullptr;
    if (m_pclPortHandler->fFindPort(uiPort, pclListener) && pclListener->clGetRecord().m_hRequester != hRequester) {
        qWarning().noquote() << QStringLiteral("Freigabe von Port %1 abgelehnt: das Fenster %2 hat ihn nicht angefordert.")
                                    .arg(QString::number(uiPort), QString::number(hRequester));
        return;
    }
    const int iLeft = m_pclPortHandler->iReleasePort(uiPort);
    if (iLeft == 0) {
        // Closed from the event loop: the release's answer goes out first,
        // and a request that came meanwhile keeps the server.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_pclPortHandler->iGetPortCount() == 0)
                    vCloseWithoutQuestion();
            },
            Qt::QueuedConnection);
        return;
    }
    vRefreshTitle();
    // Until the next supervision round the tip counts the ports only.
    if (m_pclTray) {
        m_pclTray->vSetTip(QStringLiteral("%1 Port(s) aktiv").arg(iLeft));
        m_pclTray->vShowIcon(s_uiTrayIcon);
    }
}

void CMainFrame::vSupervise()
{
    QList<QPair<unsigned, std::uint64_t>> aclGone;
    for (int i = 0; i < m_pclPortHandler->iGetPortCount(); ++i) {
        CAsyncSocketFrame* pclListener = nullptr;
        m_pclPortHandler->fGetPortAt(i, pclListener);
        const std::uint64_t hRequester = pclListener->clGetRecord().m_hRequester;
        if (hRequester != 0 && m_pclLink->fIsGone(hRequester))
            aclGone.append({pclListener->uiGetPort(), hRequester});
    }
    for (const auto& [uiPort, hRequester] : aclGone)
        vReleasePort(uiPort, hRequester);
    vRefreshTitle();
}

QString CMainFrame::cStrTitleText()
{
    const QString clStrText = QStringLiteral("\"%1\" auf %2 mit %3 aktiven Port(s)")
                                  .arg(m_pclPortHandler->cStrGetHostName(), m_pclPortHandler->cStrGetIpAddresses(),
                                       QString::number(m_pclPortHandler->iGetPortCount()));
    return clStrText.left(CShellNotify::s_iMaxTip);
}

void CMainFrame::vRefreshTitle()
{
    const QString clStrText = cStrTitleText();
    if (m_pclTray && m_pclTray->cStrGetTip() != clStrText) {
        m_pclTray->vSetTip(clStrText);
        m_pclTray->vShowIcon(s_uiTrayIcon);
    }
    const QString clStrTitle = s_clStrTitleBase + QString(7, ' ') + QChar(0xA0) + clStrText;
    setWindowTitle(clStrTitle);
    if (m_pclEndpoint && m_pclEndpoint->cStrGetTitle() != clStrTitle) {
        // A runtime folder that went with the session takes the title file's place: the server goes on.
        try {
            m_pclEndpoint->vSetTitle(clStrTitle);
        } catch (const CFileException& clError) {
            qWarning().noquote() << clError.cStrGetErrorMessage();
        }
    }
}

void CMainFrame::vCloseFromTray()
{
    close();
}

void CMainFrame::vCloseWithoutQuestion()
{
    m_fCloseWithoutQuestion = true;
    close();
    m_fCloseWithoutQuestion = false;
}

void CMainFrame::closeEvent(QCloseEvent* pclEvent)
{
    const int iPorts = m_pclPortHandler->iGetPortCount();
    // The tray's "&Beenden" and the window's own close ask; the server's own closes do not.
    if (!m_fCloseWithoutQuestion && iPorts > 0) {
        const QString clStrQuestion = QStringLiteral("Es ist/sind noch %1 Port(s) geöffnet.\r\nWollen Sie den "
                                                     "WebServer wirklich beenden?").arg(iPorts);
        if (CInteraction::instance().iMessageBox(clStrQuestion, MB_YESNO) != IDYES) {
            pclEvent->ignore();
            return;
        }
    }
    if (!m_fClosed) {
        m_fClosed = true;
        vSaveSettings();
    }
    // A server that is ending takes no more requests: its window goes at once,
    // so a requester starts a new server instead of waiting on this one.
    m_pclEndpoint.reset();
    pclEvent->accept();
    QCoreApplication::quit();
}

void CMainFrame::vSaveSettings()
{
    CWindowSettingsRegistry clRegistry;
    clRegistry.vSetWindowSettings(clSettingsRecord(normalGeometry(), isMaximized() ? 3 : 1));
    QString clStrScheme;
    vGetAktColFileName(&clStrScheme);
    clRegistry.vSetColorSchemeFile(clStrScheme);
}

void CMainFrame::changeEvent(QEvent* pclEvent)
{
    QMainWindow::changeEvent(pclEvent);
    // Minimised, the window is hidden instead: the server is seen only as its tray icon.
    if (pclEvent->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            hide();
        },
        Qt::QueuedConnection);
}
