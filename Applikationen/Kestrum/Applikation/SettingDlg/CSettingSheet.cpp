#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingSheet.h"

#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CDatensicherungPage.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CDirectoriesPage.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CGenerierungPage.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingPage.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CWebRoutingPage.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CWebServerPage.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "Controls/Tintkit/SchemedWindows.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

template <typename Page>
CSettingPage* pclMakePage(CSettingSheet& clSheet)
{
    return new Page(clSheet);
}


} // namespace

CSettingSheet::CSettingSheet(const QString& clStrCaption, QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("SettingSheet"));
    setWindowTitle(clStrCaption);
    m_pclTabs = new QTabWidget(this);
    m_pclTabs->setObjectName(QStringLiteral("12320"));
    const std::pair<QString, std::function<CSettingPage*(CSettingSheet&)>> aclTabs[] = {
        {QStringLiteral("Generierung"), &pclMakePage<CGenerierungPage>},
        {QStringLiteral("Datensicherung"), &pclMakePage<CDatensicherungPage>},
        {QStringLiteral("Web-Server"), &pclMakePage<CWebServerPage>},
        {QStringLiteral("Web-Routing"), &pclMakePage<CWebRoutingPage>},
        {QStringLiteral("Verzeichnisse"), &pclMakePage<CDirectoriesPage>},
    };
    // Every page's controls are made at once, so that the sheet takes the
    // room of its largest page from the start and keeps it on every tab;
    // a page reads its settings only when it is first shown.
    for (const auto& [clStrTitle, fnMake] : aclTabs) {
        CTab clTab;
        clTab.pclPage = fnMake(*this);
        m_pclTabs->addTab(clTab.pclPage, clStrTitle);
        m_aclTabs.push_back(clTab);
    }
    auto* pclButtons = new QDialogButtonBox(this);
    QPushButton* pclOk = pclButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    QPushButton* pclCancel = pclButtons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    pclCancel->setObjectName(QStringLiteral("2"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclTabs);
    pclLayout->addWidget(pclButtons);

    connect(pclOk, &QPushButton::clicked, this, [this] {
        if (fApply())
            accept();
    });
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pclTabs, &QTabWidget::currentChanged, this, &CSettingSheet::vOnTabChanged);
    // Ctrl+Tab and Ctrl+PgDn show the next page, Ctrl+Shift+Tab and Ctrl+PgUp
    // the previous one, wherever the focus is on the sheet.
    const std::pair<QKeySequence, int> aclPageKeys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                                        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                                        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& [clKey, iStep] : aclPageKeys) {
        auto* pclPageKey = new QShortcut(clKey, this);
        connect(pclPageKey, &QShortcut::activated, this, [this, iStep = iStep] {
            const int iCount = m_pclTabs->count();
            m_pclTabs->setCurrentIndex((m_pclTabs->currentIndex() + iStep + iCount) % iCount);
        });
    }
    auto* pclHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(pclHelp, &QShortcut::activated, this, [] {
        CDBHelpServices::OpenHTMLHelp(QStringLiteral("Quillon.chm::/hlp_extern/area_menue/datei/menue_datei_15.htm"), QString(),
                                      nullptr);
    });
}

CSettingSheet::~CSettingSheet() = default;

void CSettingSheet::vInitOnce()
{
    if (m_fInitDone)
        return;
    m_fInitDone = true;
    vSubclassWindow(this);
    // The room of the largest page, whichever page shows first: the tabs
    // take the largest size hint already, a page whose labels wrap may need
    // more height at that width.
    QSize clLargest;
    for (const CTab& clTab : m_aclTabs)
        clLargest = clLargest.expandedTo(clTab.pclPage->sizeHint());
    int iWrapped = clLargest.height();
    for (const CTab& clTab : m_aclTabs)
        if (clTab.pclPage->hasHeightForWidth())
            iWrapped = std::max(iWrapped, clTab.pclPage->heightForWidth(clLargest.width()));
    m_pclTabs->setMinimumSize(m_pclTabs->sizeHint() + QSize(0, iWrapped - clLargest.height()));
    m_fRoutingActive = m_pclApplikationInterface->m_pclSettings->dwGetDWord(RNI_RoutingServerValid) != 0;
    clShowPage(0);
    m_iShownTab = 0;
}

void CSettingSheet::setVisible(bool fVisible)
{
    if (fVisible)
        vInitOnce();
    QDialog::setVisible(fVisible);
}

int CSettingSheet::iDoModal()
{
    vInitOnce();
    // The sheet's own OK (1) never mixes with the change bits.
    return exec() == QDialog::Accepted ? m_iChangeFlags : 2;
}

CSettingPage& CSettingSheet::clShowPage(int iTab)
{
    vInitOnce();
    CTab& clTab = m_aclTabs.at(static_cast<size_t>(iTab));
    if (!clTab.fShown) {
        clTab.fShown = true;
        clTab.pclPage->vInitPage();
    }
    if (m_pclTabs->currentIndex() != iTab)
        m_pclTabs->setCurrentIndex(iTab);
    else
        clTab.pclPage->vSetActive();
    // The page's controls take their places now, not with the next event.
    if (QLayout* pclLayout = clTab.pclPage->layout())
        pclLayout->activate();
    return *clTab.pclPage;
}

void CSettingSheet::vOnTabChanged(int iTab)
{
    if (m_fSwitchingBack || iTab < 0)
        return;
    // Leaving a page takes its entries: out-of-range numbers keep it shown.
    if (m_iShownTab >= 0 && m_iShownTab != iTab) {
        const CTab& clLeft = m_aclTabs.at(static_cast<size_t>(m_iShownTab));
        if (clLeft.fShown && !clLeft.pclPage->fCheck()) {
            m_fSwitchingBack = true;
            m_pclTabs->setCurrentIndex(m_iShownTab);
            m_fSwitchingBack = false;
            return;
        }
    }
    m_iShownTab = iTab;
    clShowPage(iTab);
}

bool CSettingSheet::fApply()
{
    // Every shown page checks first, so that a refusal leaves every setting
    // as it was and a later Cancel changes nothing.
    for (size_t i = 0; i < m_aclTabs.size(); ++i) {
        CSettingPage* pclPage = m_aclTabs[i].pclPage;
        if (m_aclTabs[i].fShown && !(pclPage->fCheck() && pclPage->fMayApply())) {
            m_fSwitchingBack = true;
            m_pclTabs->setCurrentIndex(static_cast<int>(i));
            m_fSwitchingBack = false;
            m_iShownTab = static_cast<int>(i);
            return false;
        }
    }
    m_iChangeFlags = 0;
    for (CTab& clTab : m_aclTabs)
        if (clTab.fShown)
            clTab.pclPage->vApply();
    return true;
}
