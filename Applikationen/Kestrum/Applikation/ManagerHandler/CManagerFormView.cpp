#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCwnd.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerHostServices.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerPaneLayout.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerTabCtrl.h"
#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitMarks.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {

CManagerContainer* s_pclManagerPaneHost = nullptr;

struct SManagerPaneButton {
    int iId;
    int iBit;
    QStyle::StandardPixmap ePicture;
    const char* pszToolTip;
};

// In the order of the host's button list (bits 1, 2, 16, 8, 4, 64, 32).
constexpr std::array<SManagerPaneButton, 7> s_aclManagerPaneButtons = {{
    {1080, 1, QStyle::SP_DialogResetButton, "Wiederherstellen"},
    {1081, 2, QStyle::SP_DialogApplyButton, "Übernehmen"},
    {1086, 16, QStyle::SP_ArrowBack, "Zurück"},
    {1085, 8, QStyle::SP_ArrowForward, "Vorwärts"},
    {1083, 4, QStyle::SP_DirHomeIcon, "Navigationseintrag erneut aufrufen"},
    {1087, 64, QStyle::SP_BrowserReload, "Seite aktualisieren"},
    {1084, 32, QStyle::SP_BrowserStop, "Abbrechen"},
}};

constexpr int s_iManagerPaneButtonSize = 22;
constexpr int s_iManagerPaneIconSize = 20;

CDefaultSettingsAccess* pclManagerPaneSettings(const CManagerContainer& clHost)
{
    CApplikationInterface* pclApplication = clHost.pclGetApplikationInterface();
    return pclApplication ? pclApplication->m_pclSettings : nullptr;
}

} // namespace

void CManagerFormView::vSetApplicationHost(CManagerContainer* pclHost)
{
    s_pclManagerPaneHost = pclHost;
}

QWidget* CManagerFormView::pclCreateView(QWidget* pclParent)
{
    return s_pclManagerPaneHost ? new CManagerFormView(*s_pclManagerPaneHost, pclParent) : nullptr;
}

CManagerFormView::CManagerFormView(CManagerContainer& clHost, QWidget* pclParent)
    : QWidget(pclParent), m_clHost(clHost)
{
    setObjectName(QStringLiteral("ManagerFormView"));
    // The pane, its text, its tabs and its buttons are marked: they take the
    // marked area's colours, the tabs as buttons in the navigation font.
    setProperty(Tintkit::pszMarkedProperty, true);
    m_pclHostWnd = new CManagerCwnd(this);
    // Where no manager's view covers it, the host shows the dialog's ground, not the bar's.
    m_pclHostWnd->setAutoFillBackground(true);
    m_pclNoManagerText = new QLabel(this);
    m_pclNoManagerText->setObjectName(QStringLiteral("1082"));
    m_pclNoManagerText->setAlignment(Qt::AlignCenter);
    m_pclNoManagerText->setWordWrap(true);
    m_pclNoManagerText->setText(QStringLiteral(
        "Für den ausgewählten Eintrag ist in der aktuellen Einstellung kein Manager verfügbar.\r\n\r\n"
        "Wählen Sie im Menü unter Ansicht die Einträge 'erweiterte Ansicht' oder 'interne Hilfe', um verfügbare "
        "Manager darzustellen."));
    QFont clBold = m_pclNoManagerText->font();
    clBold.setPointSize(10);
    clBold.setBold(true);
    m_pclNoManagerText->setFont(clBold);
    m_pclNoManagerText->setProperty(Tintkit::pszMarkedProperty, true);
    m_pclNoManagerText->hide();
    // Measured once on the width the pane starts with.
    m_clTextExtent = QFontMetrics(clBold)
                         .boundingRect(QRect(0, 0, 378, 10000), Qt::AlignCenter | Qt::TextWordWrap, m_pclNoManagerText->text())
                         .size();

    m_pclTabCtrl = new CManagerTabCtrl(this);
    m_pclTabCtrl->setProperty(Tintkit::pszButtonLookProperty, true);
    m_pclTabCtrl->setProperty(Tintkit::pszMarkedProperty, true);
    if (CManagerHostServices* pclServices = clHost.pclGetServices()) {
        m_pclTabCtrl->m_fnCycleFocus = [pclServices](int iPosition) { pclServices->vCycleFocusFrom(iPosition); };
        m_pclTabCtrl->m_fnNoteFocus = [pclServices, pclTabs = m_pclTabCtrl] { pclServices->vNoteFocusWindow(pclTabs); };
    }
    connect(m_pclTabCtrl, &QTabBar::currentChanged, this, &CManagerFormView::vOnTabChanged);
    vCreateButtons();

    m_clHost.vSetPaneWindows(m_pclHostWnd, m_pclNoManagerText);
    std::array<QAbstractButton*, 7> aclButtons {};
    for (std::size_t i = 0; i < m_aclButtons.size(); ++i)
        aclButtons[i] = m_aclButtons[i];
    m_clHost.vSetPaneTabs(this, m_pclTabCtrl, aclButtons);
    vSubclassWindow(this);
    resize(378, 230);
    vLayout();
}

CManagerFormView::~CManagerFormView()
{
    const int iTab = m_pclTabCtrl->currentIndex();
    const auto* pclRecord = iTab >= 0 ? static_cast<const CManagerInfo*>(m_pclTabCtrl->tabData(iTab).value<void*>()) : nullptr;
    CDefaultSettingsAccess* pclSettings = pclManagerPaneSettings(m_clHost);
    if (pclRecord && pclSettings)
        pclSettings->vSetDWord(RNI_LastManagerId, std::uint32_t(pclRecord->m_lId));
    // A manager view that goes with the pane may still switch buttons: the
    // host must not lay out a pane half gone.
    m_clHost.vSetPaneTabs(nullptr, nullptr, {});
}

void CManagerFormView::vCreateButtons()
{
    for (std::size_t i = 0; i < s_aclManagerPaneButtons.size(); ++i) {
        const SManagerPaneButton& clSpec = s_aclManagerPaneButtons[i];
        auto* pclButton = new QToolButton(this);
        pclButton->setObjectName(QString::number(clSpec.iId));
        pclButton->setIcon(style()->standardIcon(clSpec.ePicture));
        pclButton->setToolTip(QString::fromUtf8(clSpec.pszToolTip));
        pclButton->setFixedSize(s_iManagerPaneButtonSize, s_iManagerPaneButtonSize);
        pclButton->setIconSize(QSize(s_iManagerPaneIconSize, s_iManagerPaneIconSize));
        pclButton->setAutoRaise(true);
        pclButton->setProperty(Tintkit::pszMarkedProperty, true);
        pclButton->hide();
        const int iBit = clSpec.iBit;
        connect(pclButton, &QToolButton::clicked, this, [this, iBit] { m_clHost.vSendToolbarCommand(iBit); });
        m_aclButtons[i] = pclButton;
    }
}

void CManagerFormView::resizeEvent(QResizeEvent* pclEvent)
{
    QWidget::resizeEvent(pclEvent);
    vLayout();
}

void CManagerFormView::vBarChanged()
{
    vLayout();
}

void CManagerFormView::vLayout()
{
    CDefaultSettingsAccess* pclSettings = pclManagerPaneSettings(m_clHost);
    const bool fBarBelow = pclSettings && pclSettings->dwGetDWord(RNI_Navigation) != 0;
    const int iTabHeight = m_pclTabCtrl->sizeHint().height();
    const int iBarHeight = std::max(iTabHeight, s_iManagerPaneButtonSize) + 4;
    const SManagerPaneLayout clLayout = SManagerPaneLayout::clCompute(
        size(), m_clTextExtent, iBarHeight, iTabHeight, QSize(s_iManagerPaneButtonSize, s_iManagerPaneButtonSize), fBarBelow,
        m_clHost.iGetButtonsOn());
    m_pclHostWnd->setGeometry(clLayout.clHost);
    m_pclNoManagerText->setGeometry(clLayout.clText);
    m_pclTabCtrl->setGeometry(clLayout.clTabs);
    for (std::size_t i = 0; i < SManagerPaneLayout::s_aiPlacementBits.size(); ++i) {
        for (std::size_t j = 0; j < s_aclManagerPaneButtons.size(); ++j) {
            if (s_aclManagerPaneButtons[j].iBit == SManagerPaneLayout::s_aiPlacementBits[i])
                m_aclButtons[j]->setGeometry(clLayout.aclButtons[i]);
        }
    }
}

int CManagerFormView::iTabOf(const void* pvRecord) const
{
    for (int i = 0; i < m_pclTabCtrl->count(); ++i) {
        if (m_pclTabCtrl->tabData(i).value<void*>() == pvRecord)
            return i;
    }
    return -1;
}

void CManagerFormView::vSetTabQuietly(int iTab)
{
    m_fRevertingTab = true;
    m_pclTabCtrl->setCurrentIndex(iTab);
    m_fRevertingTab = false;
}

void CManagerFormView::vOnTabChanged(int iTab)
{
    if (m_fRevertingTab)
        return;
    // Only compared, never followed: the tabs may be rebuilt while the question is open.
    const void* pvChosen = m_pclTabCtrl->tabData(iTab).value<void*>();
    // The manager on screen is asked before it is left; a refusal keeps its tab.
    if (!m_clHost.fIsHideable(false, nullptr, nullptr)) {
        vSetTabQuietly(iTabOf(m_clHost.pclGetCurrentManager()));
        return;
    }
    // A save on the way out sends its change, whose delivery can select the
    // entry again and put the current manager's tab back.
    if (const int iChosen = iTabOf(pvChosen); iChosen >= 0)
        vSetTabQuietly(iChosen);
    m_clHost.vActivateSelectedTab(m_pclTabCtrl, true);
}
